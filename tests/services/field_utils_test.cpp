/*
 * Tests the helpers that move text between blank-padded fixed-length fields and C strings:
 * trim_length, upper_field, env_to_field and cwd_to_field. The global-scope calls take explicit
 * field lengths. The fields are pre-filled with '#' so each check shows exactly which bytes a
 * helper wrote and where the NUL went.
 */
#include "services/field_utils.h"

#include "tests/support/host.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace wdornik;
using wdornik_test::scoped_environment;
using wdornik_test::temp_folder;

TEST(field_utils, significant_length_ignores_trailing_blanks_nuls_and_controls) {
    // Trailing blanks, NULs and control characters do not count. Leading blanks and an embedded
    // NUL do, so "A", NUL, "B" gives 3. A trailing byte above 127 counts too, so all 5 are kept in
    // the fifth case.
    struct {
        std::string_view field;
        shortint expected;
    } const cases[] = {
        {"     ", 0},
        {std::string_view("ABC\0  ", 6), 3},
        {std::string_view("A\0B  ", 5), 3},
        {"AB\t\r\n ", 2},
        {"AB  \xC8", 5},
        {" A", 2},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(trim_length(c.field), c.expected) << c.field;
    }
}

TEST(field_utils, upper_casing_stops_at_a_nul_and_leaves_other_bytes) {
    char field[14];
    // The 14 bytes hold a NUL at index 7, so only "c:\temp" before it is upper-cased.
    std::memcpy(field, "c:\\temp\0abc\xE9z ", sizeof field);
    upper_field(field);
    EXPECT_EQ(text_source(field).view(), std::string_view("C:\\TEMP\0abc\xE9z ", 14));

    char mixed[8];
    // Only a to z change; '{', '`' and '@', which sit next to the letter ranges, and the byte
    // above 127 stay as they are.
    std::memcpy(mixed, "az{`\xE9@Zx", sizeof mixed);
    upper_field(mixed);
    EXPECT_EQ(text_source(mixed).view(), "AZ{`\xE9@ZX");
}

TEST(field_utils, an_environment_value_is_placed_with_a_nul_and_the_rest_kept) {
    scoped_environment environment;
    environment.set("WDORNIK_TEST_VALUE", "C:\\TEMP");
    environment.set("WDORNIK_TEST_LONG", std::string(300, 'v'));
    environment.set("WDORNIK_TEST_WIDE", std::string(253, 'v') + "Ã©");
    environment.set("WDORNIK_TEST_EMPTY", "");
    environment.unset("WDORNIK_TEST_UNSET");

    char field[280];
    std::memset(field, '#', sizeof field);
    env_to_field("WDORNIK_TEST_VALUE", field);
    // sub(1, 9) is the first 9 characters: the 7-character value, its NUL, then an untouched '#'.
    EXPECT_EQ(text_source(field).sub(1, 9).view(), std::string_view("C:\\TEMP\0#", 9));

    std::memset(field, '#', sizeof field);
    // The 300-character value is cut to 254 characters, with the NUL in the 255th byte and the
    // rest untouched.
    env_to_field("WDORNIK_TEST_LONG", field);
    EXPECT_EQ(text_source(field).sub(1, 256).view(),
              std::string(254, 'v') + std::string("\0#", 2));

    // The cut at 254 bytes would split the last character: it is left out.
    // On Windows the value is the ANSI code page's, one character per byte.
    std::memset(field, '#', sizeof field);
    env_to_field("WDORNIK_TEST_WIDE", field);
#ifdef _WIN32
    EXPECT_EQ(text_source(field).sub(1, 256).view(),
              std::string(253, 'v') + std::string("\xC3\0#", 3));
#else
    EXPECT_EQ(text_source(field).sub(1, 255).view(),
              std::string(253, 'v') + std::string("\0#", 2));
#endif

    // Empty and unset variables leave every byte as it was; not even a NUL is written.
    for (const char *name : {"WDORNIK_TEST_EMPTY", "WDORNIK_TEST_UNSET"}) {
        std::memset(field, '#', sizeof field);
        env_to_field(name, field);
        EXPECT_EQ(text_source(field).view(), std::string(280, '#')) << name;
    }

    // The name is a C string in a field, read no further than its NUL.
    char name[80];
    blank(name);
    // The blanks after the NUL must not become part of the name.
    std::memcpy(name, "WDORNIK_TEST_VALUE\0", 19);
    std::memset(field, '#', sizeof field);
    ::env_to_field(name, field, sizeof name, sizeof field);
    EXPECT_EQ(text_source(field).sub(1, 8).view(), std::string_view("C:\\TEMP\0", 8));
}

TEST(field_utils, an_environment_value_never_runs_past_a_short_field) {
    scoped_environment environment;
    environment.set("WDORNIK_TEST_LONG", std::string(300, 'v'));
    environment.set("WDORNIK_TEST_WIDE", std::string(253, 'v') + "Ã©");
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    ::env_to_field("WDORNIK_TEST_LONG", buffer, 18, 10);
    EXPECT_EQ(text_source(buffer).view(), std::string(9, 'v') + std::string("\0######", 7));
}

TEST(field_utils, the_current_directory_in_dos_form_or_the_field_unchanged) {
    SKIP_WITHOUT_DRIVE_MAP();
    scoped_environment environment;
    temp_folder drive;
    drive.folder("WORK");
    // C: maps to the temporary folder, so its WORK subfolder reads back as C:\WORK.
    environment.set("HALVARD_DRIVES", "C=" + drive.path().string());
    environment.change_directory(drive.path() / "WORK");

    char field[280];
    std::memset(field, '#', sizeof field);
    cwd_to_field(field);
    EXPECT_EQ(text_source(field).sub(1, 9).view(), std::string_view("C:\\WORK\0#", 9));

    // Longer than the field can hold with its NUL.
    std::memset(field, '#', sizeof field);
    ::cwd_to_field(field, 7);
    EXPECT_EQ(text_source(field).view(), std::string(280, '#'));

    // Longer than 255 characters.
    std::string deep = "WORK";
    // 4 + 6 × 51 = 310 characters, past 255, so the field is left as it was.
    for (int i = 0; i < 6; ++i) deep += "/" + std::string(50, 'd');
    environment.change_directory(drive.folder(deep));
    cwd_to_field(field);
    EXPECT_EQ(text_source(field).view(), std::string(280, '#'));
}
