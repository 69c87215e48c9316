/*
 * Tests how a file name field becomes text and how its leading prefixes are translated.
 * translated_file_name returns the result, and translate_file_name rewrites a buffer of
 * MAX_FILE_NAME + 1 bytes in place, returning 0 or an errno value.
 */
#include "bridge/file_names.h"

#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

using namespace wdornik;
using wdornik_test::scoped_environment;

// Text stops at the first NUL, then trailing blanks go; blanks inside the name stay.
TEST(file_names, a_name_field_ends_at_a_nul_and_loses_trailing_blanks) {
    EXPECT_EQ(file_name_text("wdornik.log   "), "wdornik.log");
    EXPECT_EQ(file_name_text(std::string_view("C:\\TEMP\0  \0", 11)), "C:\\TEMP");
    EXPECT_EQ(file_name_text(std::string_view("A B \0CD", 7)), "A B");
    EXPECT_EQ(file_name_text("     "), "");
}

TEST(file_names, translation_of_environment_and_folder_prefixes) {
    scoped_environment environment;
    environment.set("*01", "D:\\WORK");
    environment.unset("*02");

    // "*" plus two decimal digits at the start is replaced by that environment variable when it is
    // set; otherwise the name stays literal. A leading "?a" or "?c" is removed only at the start
    // and in that order, so "?c\?a" loses only "?c". Upper-case "?A" and prefixes later in the
    // name are left alone.
    struct {
        const char *name;
        const char *expected;
    } const cases[] = {
        {"*01\\LOG.TXT", "D:\\WORK\\LOG.TXT"},
        {"*01", "D:\\WORK"},
        {"*02\\LOG.TXT", "*02\\LOG.TXT"},  // unset: the literal name
        {"*02", "*02"},
        {"*0A\\LOG.TXT", "*0A\\LOG.TXT"},
        {"*1", "*1"},
        {"?a\\LOG.TXT", "LOG.TXT"},
        {"?a\\?c\\LOG.TXT", "LOG.TXT"},  // each prefix in turn, a before c
        {"?c\\?a\\LOG.TXT", "?a\\LOG.TXT"},
        {"?A\\LOG.TXT", "?A\\LOG.TXT"},
        {"?a", ""},
        {"C:\\CAM\\?a", "C:\\CAM\\?a"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(translated_file_name(c.name), c.expected) << c.name;

        char in_place[MAX_FILE_NAME + 1];
        std::strcpy(in_place, c.name);
        EXPECT_EQ(translate_file_name(in_place), 0);
        EXPECT_STREQ(in_place, c.expected) << c.name;
    }
}

// Traced: 250 + "\LOG.TXT" = 258 exceeds 255, so ENAMETOOLONG and the buffer is unchanged; 250 +
// "\ABCD" = 255 fits exactly.
TEST(file_names, a_translation_that_would_not_fit_leaves_the_name_alone) {
    scoped_environment environment;
    environment.set("*01", std::string(250, 'D'));

    char name[MAX_FILE_NAME + 1];
    std::strcpy(name, "*01\\LOG.TXT");
    EXPECT_EQ(translate_file_name(name), ENAMETOOLONG);
    EXPECT_STREQ(name, "*01\\LOG.TXT");

    // Exactly 255 characters still fit.
    std::strcpy(name, "*01\\ABCD");
    EXPECT_EQ(translate_file_name(name), 0);
    EXPECT_EQ(std::strlen(name), MAX_FILE_NAME);
}
