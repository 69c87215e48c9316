/*
 * Tests the configuration-table look-up. config_root and user_number read DARUVE and REVEVA;
 * env_value copies an environment value, upper-cased, into a field; config_value finds a key's
 * value in CONFIG.TBL or a numbered CONFIG.Tnn file, trying several places in turn. The fixture
 * maps drives C:, D: and E: onto subfolders of one temporary folder through HALVARD_DRIVES and
 * works from E:\WORK, so every table place is a plain host file. lookup passes the key through an
 * 80-character line field and fills the value field with '#' first, so each check also proves the
 * whole value field was rewritten and blank-padded.
 */
#include "services/config_table.h"

#include "bridge/records.h"
#include "tests/support/host.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace wdornik;
using wdornik_test::scoped_environment;
using wdornik_test::temp_folder;

namespace {

// Drives C:, D: and E: in one temporary folder, the current directory on
// E:, and neither DARUVE nor REVEVA set.
class config_table : public ::testing::Test {
protected:
    config_table() {
        // Creates the three drive folders; E: gets a WORK subfolder to serve as the current
        // directory.
        for (const char *drive : {"c", "d", "e/WORK"}) drives.folder(drive);
        // Each drive letter is mapped to its folder, with entries separated by ';'.
        environment.set("HALVARD_DRIVES", "C=" + (drives.path() / "c").string() +
                                              ";D=" + (drives.path() / "d").string() +
                                              ";E=" + (drives.path() / "e").string());
        // Both are unset so the host's own environment cannot steer root or user-number selection.
        environment.unset("DARUVE");
        environment.unset("REVEVA");
        environment.change_directory(drives.path() / "e" / "WORK");
    }

    // A file on one of the drives, by its host path under the drives' folder.
    void table(const std::string &where, const std::string &content) { drives.file(where, content); }

    // Looks a key up as the report does: through a copy in a line field.
    std::string lookup(std::string_view key, ftnlen value_length = 80) {
        char line[80];
        assign(line, key);
        // Any byte config_value fails to write stays '#' and breaks the comparison with a fully
        // blank-padded expectation.
        std::vector<char> value(static_cast<std::size_t>(value_length), '#');
        config_value(line, text_field(value.data(), value_length));
        return std::string(value.begin(), value.end());
    }

    static std::string padded(const std::string &text, std::size_t length = 80) {
        // Precondition: text.size() must not exceed length.
        return text + std::string(length - text.size(), ' ');
    }

    scoped_environment environment;
    temp_folder drives;
};

// Look-ups that reach the drives.
class config_table_on_drives : public config_table {
protected:
    void SetUp() override { SKIP_WITHOUT_DRIVE_MAP(); }
};

}  // namespace

TEST_F(config_table, the_root_and_the_user_number_come_from_the_environment) {
    char root[10];
    // With DARUVE unset the length is 0 and the field is all blanks.
    EXPECT_EQ(config_root(root), 0);
    EXPECT_EQ(text_source(root).view(), std::string(10, ' '));

    environment.set("DARUVE", "c:\\cam");
    // The value is upper-cased and blank-padded, and 6 is its length.
    EXPECT_EQ(config_root(root), 6);
    EXPECT_EQ(text_source(root).view(), "C:\\CAM    ");

    // Longer than the field: cut, but its length is the whole value's.
    environment.set("DARUVE", "c:\\cam\\installation");
    // Returns 19 although the 10-character field takes only the first 10.
    EXPECT_EQ(config_root(root), 19);
    EXPECT_EQ(text_source(root).view(), "C:\\CAM\\INS");

    // REVEVA parsing: leading blanks are skipped and a sign is honoured. At most two digits are
    // read, so "123" gives 12, and reading stops at a non-digit. Empty, non-numeric or unset
    // values give 0.
    struct {
        const char *reveva;  // null: unset
        shortint expected;
    } const cases[] = {
        {"7", 7},  {"07", 7}, {"12", 12}, {"123", 12}, {"5X", 5}, {"X", 0},
        {"0", 0},  {"-5", -5}, {"  7", 7}, {"", 0},     {nullptr, 0},
    };
    for (const auto &c : cases) {
        if (c.reveva) {
            environment.set("REVEVA", c.reveva);
        } else {
            environment.unset("REVEVA");
        }
        EXPECT_EQ(user_number(), c.expected) << (c.reveva ? c.reveva : "(unset)");
    }
}

TEST_F(config_table, an_environment_value_keeps_at_most_254_characters) {
    // The locator's work fields hold 255 characters: 254 and the NUL.
    table("c/CONFIG.TBL", "UNC$SYSTEM=FIXED\n");
    // Values of 253 and 254 characters are kept whole, and 255 is cut to 254. The same limit
    // applies in config_root and env_value.
    for (const std::size_t length : {253u, 254u, 255u}) {
        // For example, at 255 the value is "c:\" plus 252 'r'. kept is 254, so the expected root
        // is "C:\" plus 251 'R', then one blank to fill the 255-character field.
        const std::string value = "c:\\" + std::string(length - 3, 'r');
        environment.set("DARUVE", value);
        const std::size_t kept = std::min<std::size_t>(length, 254);
        std::string expected = "C:\\" + std::string(kept - 3, 'R');

        char root[255];
        EXPECT_EQ(config_root(root), static_cast<shortint>(kept)) << length;
        EXPECT_EQ(text_source(root).view(), expected + std::string(255 - kept, ' ')) << length;
        char wide[300];
        // The 300-character field is wider than the limit, so the cut at 254 comes from the value,
        // not from the field.
        EXPECT_EQ(env_value("DARUVE", wide), static_cast<shortint>(kept)) << length;
#ifndef _WIN32
        // No table under a root that long: the next place gives the value.
        EXPECT_EQ(lookup("UNC$SYSTEM"), padded("FIXED")) << length;
#endif
    }
}

TEST_F(config_table, an_environment_value_is_upper_cased_into_what_the_field_holds) {
    // Trailing blanks in the value are dropped: the result is 6 and only 6 bytes are written,
    // leaving the field's last two '#'.
    environment.set("WDORNIK_TEST_VALUE", "d:\\lib  ");
    char value[8] = {'#', '#', '#', '#', '#', '#', '#', '#'};
    // The name ends at its first blank, so the text after it does not change which variable is
    // read.
    EXPECT_EQ(env_value("WDORNIK_TEST_VALUE plus a comment", value), 6);
    EXPECT_EQ(text_source(value).view(), "D:\\LIB##");

    char short_value[3];
    // A 3-byte field receives "D:\", but the return is still the full length, 6.
    EXPECT_EQ(env_value("WDORNIK_TEST_VALUE", short_value), 6);
    EXPECT_EQ(text_source(short_value).view(), "D:\\");

    // An unset variable returns 0.
    EXPECT_EQ(env_value("WDORNIK_TEST_UNSET_VALUE", short_value), 0);
}

TEST_F(config_table_on_drives, the_table_under_the_root_gives_the_value_in_capitals) {
    environment.set("DARUVE", "c:\\cam");
    // Blanks may surround '=', and the value ends at the first blank after it. A mixed-case key
    // and a mixed-case table line still match.
    table("c/CAM/CONFIG.TBL", "UNC$SYSTEM = c:\\cam\\system main\nUnc$Library=d:\\lib\n");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("C:\\CAM\\SYSTEM"));
    EXPECT_EQ(lookup("Unc$library"), padded("D:\\LIB"));

    // The key is upper-cased in the caller's field.
    char key[12];
    assign(key, "unc$system");
    char value[20];
    config_value(key, value);
    EXPECT_EQ(text_source(key).view(), "UNC$SYSTEM  ");
}

TEST_F(config_table_on_drives, a_numbered_user_has_a_table_of_its_own) {
    environment.set("DARUVE", "C:\\CAM");
    table("c/CAM/CONFIG.TBL", "UNC$SYSTEM=SHARED\n");
    // With REVEVA 5 the look-up reads CONFIG.T05 instead of CONFIG.TBL. With 6 there is no
    // CONFIG.T06, and the result is blank: the look-up does not fall back to CONFIG.TBL in the
    // same folder.
    table("c/CAM/CONFIG.T05", "UNC$SYSTEM=USER5\n");
    environment.set("REVEVA", "5");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("USER5"));
    environment.set("REVEVA", "6");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded(""));

    // A negative number names CONFIG.T**, not the shared table.
    environment.set("REVEVA", "-5");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded(""));
}

TEST_F(config_table_on_drives, fallback_places_are_tried_in_order) {
    environment.set("DARUVE", "C:\\CAM");
    // The places in order: the root's table, C:\, then a DARUVE folder on C:, D: and E:. Each
    // file's value is its own path, so the result names the place that answered.
    const char *const places[] = {"c/CAM/CONFIG.TBL", "c/CONFIG.TBL", "c/DARUVE/CONFIG.TBL",
                                  "d/DARUVE/CONFIG.TBL", "e/DARUVE/CONFIG.TBL"};
    for (const char *place : places) table(place, "UNC$SYSTEM=" + std::string(place) + "\n");

    // Take the places away one by one, from the front.
    for (const char *place : places) {
        std::string expected = place;
        // The expected value is the place upper-cased, just as config_value upper-cases what it
        // returns.
        for (char &c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(lookup("UNC$SYSTEM"), padded(expected));
        // Removing the file that answered exposes the next place in the order.
        std::filesystem::remove(drives.path() / place);
    }
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded(""));
}

TEST_F(config_table_on_drives, without_daruve_the_first_place_is_the_root_of_the_current_drive) {
    // With DARUVE unset, the current drive E: is tried before C:.
    table("e/CONFIG.TBL", "UNC$SYSTEM=CURRENT\n");
    table("c/CONFIG.TBL", "UNC$SYSTEM=FIXED\n");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("CURRENT"));
    std::filesystem::remove(drives.path() / "e/CONFIG.TBL");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("FIXED"));
}

TEST_F(config_table_on_drives, the_first_line_that_begins_with_the_key_decides) {
    // "K=" plus 78 'V' fill columns 1 to 80 exactly, so TAIL lies beyond what is read.
    const std::string long_value(78, 'V');
    // The first line starting with the key decides, even when it yields nothing. "UNC$SYSTEMS=A"
    // wins by prefix, and a line without '=' or with an empty value gives blanks without trying
    // later lines. The value is the first word after the line's first '=', skipping blanks. Only
    // columns 1 to 80 are read, and the value is cut to the field length.
    struct {
        const char *what;
        std::string table, key;
        ftnlen value_length;
        std::string expected;
    } const cases[] = {
        {"by prefix", "UNC$SYSTEMS=A\nUNC$SYSTEM=B\n", "UNC$SYSTEM", 80, "A"},
        {"blank before the key", " UNC$SYSTEM=A\n", "UNC$SYSTEM", 80, ""},
        {"no =", "UNC$SYSTEM A\nUNC$SYSTEM=B\n", "UNC$SYSTEM", 80, ""},
        {"no value", "UNC$SYSTEM=   \nUNC$SYSTEM=B\n", "UNC$SYSTEM", 80, ""},
        {"blanks before, comment after", "KEY  =  c:\\x  the comment\n", "KEY", 80, "C:\\X"},
        {"= beyond the key", "KEYWORD=W\n", "KEY", 80, "W"},
        {"second =", "KEY=A=B C\n", "KEY", 80, "A=B"},
        {"to column 80", "K=" + long_value + "TAIL\n", "K", 80, long_value},
        {"= beyond column 80", std::string(80, 'K') + "=V\n", "K", 80, ""},
        {"cut to the field", "KEY=ABCDEFGH\n", "KEY", 5, "ABCDE"},
        {"absent", "OTHER=A\n", "KEY", 80, ""},
        {"empty table", "", "KEY", 80, ""},
    };
    for (const auto &c : cases) {
        table("e/CONFIG.TBL", c.table);
        EXPECT_EQ(lookup(c.key, c.value_length), padded(c.expected, c.value_length)) << c.what;
    }
}

TEST_F(config_table_on_drives, a_blank_key_belongs_to_every_line_so_the_first_line_decides) {
    // A key that is empty or all blanks is a prefix of every line, so line one decides. Its value
    // is taken after the first '=' wherever that sits, even after leading blanks.
    struct {
        const char *what;
        std::string table, expected;
    } const cases[] = {
        {"first line with a value", "UNC$SYSTEM=c:\\first\nB=2\n", "C:\\FIRST"},
        {"its = anywhere in the line", "   = spaced\nB=2\n", "SPACED"},
        {"first line without =", "REM no value here\nB=2\n", ""},
    };
    for (const auto &c : cases) {
        table("e/CONFIG.TBL", c.table);
        EXPECT_EQ(lookup(""), padded(c.expected)) << c.what;
        EXPECT_EQ(lookup("   "), padded(c.expected)) << c.what;
    }
}

TEST_F(config_table_on_drives, line_ends) {
    // A last line with no line end is not read. CR before LF is dropped: in the column-80 case,
    // "UNC$SYSTEM=" plus 68 'x' fill 79 columns, and the CR in column 80 is not part of the value.
    struct {
        const char *what;
        std::string table, expected;
    } const cases[] = {
        {"last line without a line end", "A=1\nUNC$SYSTEM=C:\\CAM\\SYSTEM", ""},
        {"last line with a line end", "A=1\nUNC$SYSTEM=C:\\CAM\\SYSTEM\n", "C:\\CAM\\SYSTEM"},
        {"CR LF", "A=1\r\nUNC$SYSTEM=C:\\CAM\\SYSTEM\r\nB=2\r\n", "C:\\CAM\\SYSTEM"},
        {"CR LF, value and blanks", "UNC$SYSTEM=C:\\CAM  \r\n", "C:\\CAM"},
        {"CR LF, no value", "UNC$SYSTEM=\r\nUNC$SYSTEM=B\r\n", ""},
        {"CR LF, CR in column 80", "UNC$SYSTEM=" + std::string(68, 'x') + "\r\n",
         std::string(68, 'X')},
    };
    for (const auto &c : cases) {
        table("e/CONFIG.TBL", c.table);
        EXPECT_EQ(lookup("UNC$SYSTEM"), padded(c.expected)) << c.what;
    }
}

TEST_F(config_table_on_drives, each_look_up_reads_the_table_from_its_first_line) {
    // Keys asked out of table order each find their line, so no read position carries over between
    // look-ups.
    table("e/CONFIG.TBL", "UNC$SYSTEM=S\nUNC$LIBRARY=L\nUNC$SCRATCH=T\n");
    EXPECT_EQ(lookup("Unc$scratch"), padded("T"));
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("S"));
    EXPECT_EQ(lookup("Unc$library"), padded("L"));

    // Each look-up also leaves the table unit free.
    EXPECT_EQ(try_open_file(TABLE_UNIT, "\\CONFIG.TBL", "OLD"), 0);
    close_file(TABLE_UNIT);
}

TEST_F(config_table_on_drives, bad_input_gives_a_blank_value) {
    // Only 80 columns are read: the key and '=' take 11, leaving 69 characters of value.
    std::string odd = "UNC$SYSTEM=" + std::string(5000, 'x') + "\n";
    // Explicit lengths keep the embedded NULs inside the strings.
    odd += std::string("NUL\0KEY=A\n", 10);
    odd += "HIGH=\xC8\xE9z\n";
    odd.append("CUT=ab\0cd\n", 10);
    odd.append("ZERO=\0\n", 7);
    table("e/CONFIG.TBL", odd);
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded(std::string(69, 'X')));
    // Bytes above 127 pass through unchanged, while the ASCII letter is upper-cased.
    EXPECT_EQ(lookup("HIGH"), padded("\xC8\xE9Z"));
    // A NUL ends the value: "ab" then NUL gives AB, and a value that starts with NUL is blank.
    EXPECT_EQ(lookup("CUT"), padded("AB"));
    EXPECT_EQ(lookup("ZERO"), padded(""));
    // A key of 80 'K' matches no line in this table.
    EXPECT_EQ(lookup(std::string(80, 'K')), padded(""));

    // A key longer than a line never matches, even a line of its characters.
    char key[100];
    // A 90-character key in a 100-character field.
    assign(key, std::string(90, 'K'));
    char value[10];
    config_value(key, value);
    EXPECT_EQ(text_source(value).view(), std::string(10, ' '));

    // A root too long for any name: no table there, and no harm done.
    environment.set("DARUVE", std::string(300, 'r'));
    table("c/CONFIG.TBL", "UNC$SYSTEM=FIXED\n");
    EXPECT_EQ(lookup("UNC$SYSTEM"), padded("FIXED"));
}
