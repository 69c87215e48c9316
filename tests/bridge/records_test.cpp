/*
 * Tests the record layer in two groups. Internal records are formatted into, and read from, fixed
 * character fields that carry no terminator, so every position of a field counts. The
 * external_records fixture runs each test with a fresh temporary folder as the current directory,
 * where files open on units by plain names. Names can pass through variable translation and the
 * HALVARD_DRIVES drive map, and their length is checked both as given and once resolved.
 */
#include "bridge/records.h"

#include "bridge/file_names.h"

#include "tests/support/host.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

using namespace wdornik;
using wdornik_test::file_content;
using wdornik_test::scoped_environment;
using wdornik_test::temp_folder;

// Width 2 with at least 2 digits: 7 gets a leading zero, while 123 needs three places and -1 needs
// a sign plus two digits, so both fill the field with asterisks.
TEST(internal_records, integer_edits) {
    struct {
        const char *format;
        shortint value;
        const char *expected;
    } const cases[] = {
        {"(I2.2)", 7, "07"},
        {"(I2.2)", 123, "**"},
        {"(I2.2)", -1, "**"},
        {"(I2)", 7, " 7"},
        {"(I2)", 12, "12"},
        {"(i2.2)", 0, "00"},
    };
    for (const auto &c : cases) {
        // Exactly two characters and no terminator, so the expected text covers the whole field.
        char field[2];
        EXPECT_EQ(write_internal(field, c.format, c.value), 0);
        EXPECT_EQ(text_source(field).view(), c.expected) << c.format << ' ' << c.value;
    }
}

TEST(internal_records, a_write_fills_its_record_and_blanks_the_rest) {
    char name[10];
    assign(name, "CONFIG.TBL");
    shortint user = 7;
    // sub(9, 10) addresses positions 9 through 10, counted from 1, which are the BL of the
    // ten-character name and become 07.
    write_internal(text_field(name).sub(9, 10), "(I2.2)", user);
    EXPECT_EQ(text_source(name).view(), "CONFIG.T07");

    char line[12];
    assign(line, "XXXXXXXXXXXX");
    // A writes the two-character literal and I3 right-justifies 42 in three places, giving N= 42;
    // the remaining seven positions are blanked over the X's.
    write_internal(line, "(a,i3)", "N=", shortint{42});
    EXPECT_EQ(text_source(line).view(), "N= 42       ");
}

TEST(internal_records, a_read_keeps_what_it_gathered_before_an_error) {
    struct {
        const char *record, *format;
        shortint expected;
        bool fails;
    } const cases[] = {
        {"7", "(i1)", 7, false},   {"07", "(i2)", 7, false},  {"123", "(i2)", 12, false},
        {"-5", "(i2)", -5, false}, {"5X", "(i2)", 5, true},   {"X", "(i1)", 0, true},
    };
    for (const auto &c : cases) {
        shortint number = 0;
        // (i2) takes only two characters, so 123 reads as 12; in 5X the 5 already gathered stays
        // when X raises the error, and a lone X leaves the starting 0.
        const integer error = try_read_internal(std::string_view(c.record), c.format, number);
        EXPECT_EQ(number, c.expected) << c.record;
        EXPECT_EQ(error != 0, c.fails) << c.record;
    }
}

namespace {

class external_records : public ::testing::Test {
protected:
    external_records() { environment.change_directory(folder.path()); }

    scoped_environment environment;
    temp_folder folder;
};

}  // namespace

TEST_F(external_records, records_written_are_lines_and_read_back_cut_and_padded) {
    ASSERT_EQ(try_open_file(LOG_UNIT, "out.txt", "NEW"), 0);
    char line[6];
    assign(line, "AB");
    // The whole six-character field is written, so the blanks after AB reach the file.
    write_record(LOG_UNIT, "(a)", line);
    write_record(LOG_UNIT, "(a,i3)", "N=", shortint{7});
    EXPECT_EQ(close_file(LOG_UNIT, "KEEP"), 0);
    EXPECT_EQ(file_content(folder.path() / "out.txt"),
              "AB    " + std::string(wdornik_test::record_end) + "N=  7" + std::string(wdornik_test::record_end));

    folder.file("in.txt", std::string(100, 'L') + "\nshort\nno line end");
    ASSERT_EQ(open_file(TABLE_UNIT, "in.txt", "OLD"), 0);
    char record[80];
    // A80 keeps the first 80 of the 100 characters, and the next read starts at short, so the rest
    // of that line is skipped.
    EXPECT_EQ(try_read_record(TABLE_UNIT, "(a80)", record), 0);
    EXPECT_EQ(text_source(record).view(), std::string(80, 'L'));
    EXPECT_EQ(try_read_record(TABLE_UNIT, "(a80)", record), 0);
    EXPECT_EQ(text_source(record).view(), "short" + std::string(75, ' '));
    // A last line without its line end is never a record.
    EXPECT_EQ(try_read_record(TABLE_UNIT, "(a80)", record), -1);
    close_file(TABLE_UNIT);
}

TEST_F(external_records, open_status_is_tested_against_the_file) {
    folder.file("old.txt", "x\n");
    EXPECT_NE(try_open_file(TABLE_UNIT, "old.txt", "NEW"), 0);
    EXPECT_NE(try_open_file(TABLE_UNIT, "missing.txt", "OLD"), 0);
    EXPECT_EQ(try_open_file(TABLE_UNIT, "E:\\OLD.TXT", "OLD"), ENOENT);  // E: is not mapped
}

TEST_F(external_records, close_with_delete_removes_the_file) {
    folder.file("wdornik.log", "old\n");
    ASSERT_TRUE(file_exists("wdornik.log"));
    open_file(LOG_UNIT, "wdornik.log", "OLD");
    close_file(LOG_UNIT, "DELETE");
    EXPECT_FALSE(file_exists("wdornik.log"));
}

TEST_F(external_records, names_go_through_translation_and_the_drive_map) {
    SKIP_WITHOUT_DRIVE_MAP();
    folder.file("cam/config.tbl", "x\n");
    folder.folder("cam/lib");
    environment.set("HALVARD_DRIVES", "C=" + folder.path().string());
    environment.set("*07", "C:\\CAM");

    char name[80];
    assign(name, "C:\\CAM\\CONFIG.TBL");
    EXPECT_TRUE(file_exists(name));
    // *07 is replaced by its value C:\CAM, and the trailing blanks are dropped.
    EXPECT_TRUE(file_exists("*07\\CONFIG.TBL   "));
    // The 15-byte view holds a ten-character name, a NUL and junk; only the name before the NUL
    // counts, and its trailing \. asks for a folder.
    EXPECT_TRUE(file_exists(std::string_view("\\CAM\\LIB\\.\0junk", 15)));
    EXPECT_FALSE(file_exists("C:\\CAM\\SCRATCH\\."));
    EXPECT_FALSE(file_exists("C:\\CAM\\CONFIG.TBL\\."));  // a file is not a folder
    EXPECT_FALSE(file_exists("D:\\CAM\\CONFIG.TBL"));

    ASSERT_EQ(try_open_file(LOG_UNIT, "C:\\CAM\\NEW.LOG", "NEW"), 0);
    close_file(LOG_UNIT);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "cam" / "NEW.LOG"));
}

TEST_F(external_records, names_longer_than_the_library_takes_never_reach_it) {
    const std::string longest(MAX_FILE_NAME, 'n');
    ASSERT_EQ(try_open_file(LOG_UNIT, longest, "NEW"), 0);
    close_file(LOG_UNIT);
    EXPECT_TRUE(file_exists(longest));

    // One character past MAX_FILE_NAME gives ENAMETOOLONG and creates nothing.
    const std::string too_long(MAX_FILE_NAME + 1, 'n');
    EXPECT_EQ(try_open_file(LOG_UNIT, too_long, "NEW"), ENAMETOOLONG);
    EXPECT_FALSE(file_exists(too_long));
    EXPECT_FALSE(file_exists(std::string(5000, 'n')));

    // Too long only once translated, or once resolved on the host.
    environment.set("*01", std::string(250, 'n'));
    // The name as given is short, but the translated *01 alone is 250 characters.
    EXPECT_EQ(try_open_file(LOG_UNIT, "*01\\LOG.TXT", "NEW"), ENAMETOOLONG);
    EXPECT_FALSE(file_exists("*01\\LOG.TXT"));
#ifndef _WIN32
    // The DOS name is short; only the host path, lengthened by a 200-character folder under the
    // drive root, passes the limit.
    environment.set("HALVARD_DRIVES", "C=" + folder.path().string() + "/" + std::string(200, 'd'));
    EXPECT_EQ(try_open_file(LOG_UNIT, "C:\\" + std::string(60, 'n'), "NEW"), ENAMETOOLONG);
#endif
}
