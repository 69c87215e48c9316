/*
 * Tests the wdornik helpers for fixed-length text fields: assignment, concatenation, cutting,
 * comparison, search, subfields and sources. Assignment and concatenation cut to the target or pad
 * it with blanks. A cut keeps whole UTF-8 characters when the text is valid UTF-8 and falls back
 * to bytes otherwise; on Windows every byte counts as an ANSI character. Subfields take one-based
 * inclusive positions clamped to the field, and a source or target may overlap its own field.
 */
#include "bridge/field.h"

#include <gtest/gtest.h>

#include <string>

using namespace wdornik;

namespace {

// Only the sign of compare's result is specified, so it is reduced to -1, 0 or 1.
int sign(int value) { return (value > 0) - (value < 0); }

}  // namespace

TEST(field, assignment_cuts_or_pads_to_the_target) {
    char five[5];
    assign(five, "ABC");
    EXPECT_EQ(text_source(five).view(), "ABC  ");

    char two[2];
    assign(two, "ABC");
    EXPECT_EQ(text_source(two).view(), "AB");

    // A field as a source gives all its bytes, NULs included.
    char source[4] = {'X', '\0', 'Y', ' '};
    // Four source bytes then two blanks: the NUL is copied as an ordinary byte.
    char copy[6];
    assign(copy, source);
    EXPECT_EQ(text_source(copy).view(), std::string_view("X\0Y   ", 6));
}

// "é" is two bytes in UTF-8, "€" three, "𝄞" four; alone, 0xE9 is Latin-1 "é".
TEST(field, cuts_never_end_inside_a_character) {
    struct Case {
        const char *what;
        std::string_view text;
        ftnlen room;
        std::string_view kept;
    };
    // `room` is the byte budget. A text with any invalid sequence, whether a stray continuation
    // byte, an overlong form or a surrogate, is cut as Latin-1 by bytes, even if that splits a
    // valid character later in it, as "ab\xA9\xC3" does.
    const Case cases[] = {
        {"a cut between characters", "ab\xC3\xA9", 2, "ab"},
        {"a cut inside a two-byte character", "ab\xC3\xA9z", 3, "ab"},
        {"a cut inside a three-byte character", "a\xE2\x82\xAC", 3, "a"},
        {"a cut inside a four-byte character", "\xF0\x9D\x84\x9Ez", 2, ""},
        {"a cut after a whole character", "a\xE2\x82\xAC" "b", 4, "a\xE2\x82\xAC"},
        {"Latin-1 is cut by bytes", "ab\xE9\xE9z", 3, "ab\xE9"},
        {"a stray continuation byte makes it Latin-1", "ab\xA9\xC3\xA9", 4, "ab\xA9\xC3"},
        {"an overlong form makes it Latin-1", "\xC0\xAF\xC3\xA9", 3, "\xC0\xAF\xC3"},
        {"a surrogate makes it Latin-1", "\xED\xA0\x80\xC3\xA9", 4, "\xED\xA0\x80\xC3"},
        {"nothing to cut", "ab\xC3\xA9", 9, "ab\xC3\xA9"},
    };
    for (const Case &c : cases) {
#ifdef _WIN32
        // The ANSI code page's text: every byte is a character, whatever
        // UTF-8 its bytes would also be.
        const std::string_view kept = c.text.substr(0, static_cast<std::size_t>(c.room));
#else
        const std::string_view kept = c.kept;
#endif
        EXPECT_EQ(cut_whole(c.text, c.room).view(), kept) << c.what;
        char field[16];
        // The target is only `room` bytes, at most 16, so assign must cut exactly as cut_whole
        // does; only the kept prefix is compared because the rest is blank padding.
        assign(text_field(field, c.room < 16 ? c.room : 16), c.text);
        EXPECT_EQ(std::string_view(field, kept.size()), kept) << c.what;
    }

    // A piece of a concatenation is cut the same way, and nothing follows it.
    char line[12];
    // Traced: "Your TMP=" takes 9 of 12 bytes, and the next piece's 3-byte cut would split "é", so
    // off Windows only "C:" is kept and a blank pads it; "x" gets no room.
    concat(line, {"Your TMP=", "C:\xC3\xA9\xC3\xA9", "x"});
#ifdef _WIN32
    EXPECT_EQ(text_source(line).view(), "Your TMP=C:\xC3");
#else
    EXPECT_EQ(text_source(line).view(), "Your TMP=C: ");
#endif
    char room[16];
    // Traced for 16 bytes: 9 + 3 + the 2-byte "é" + "x" = 15, then one blank.
    concat(room, {"Your TMP=", "C:\\\xC3\xA9", "x"});
    EXPECT_EQ(text_source(room).view(), "Your TMP=C:\\\xC3\xA9x ");
}

TEST(field, assignment_within_one_field_reads_the_source_first) {
    char field[6] = {'A', 'B', 'C', 'D', 'E', 'F'};
    // Positions 2–6 receive 1–5 of the same bytes; "AABCDE" shows the source is read whole first,
    // since a forward byte copy would give "AAAAAA".
    assign(text_field(field).sub(2, 6), text_field(field).sub(1, 5));
    EXPECT_EQ(text_source(field).view(), "AABCDE");
}

TEST(field, concatenation_cuts_each_piece_to_the_room_left) {
    char line[12];
    // Traced: "Daruve=" takes 7 of 12 bytes, so "C:\CAM" is cut to its first 5.
    concat(line, {"Daruve=", "C:\\CAM"});
    EXPECT_EQ(text_source(line).view(), "Daruve=C:\\CA");

    char roomy[10];
    // An empty piece adds nothing and takes no room.
    concat(roomy, {"AB", "", "CD"});
    EXPECT_EQ(text_source(roomy).view(), "ABCD      ");
}

TEST(field, concatenation_may_read_its_own_target) {
    char path[10];
    assign(path, "C:\\CAM");
    // The piece is the target's own first six bytes; the result shows they are read before the
    // target is overwritten.
    concat(path, {"\\", text_field(path).sub(1, 6)});
    EXPECT_EQ(text_source(path).view(), "\\C:\\CAM   ");
}

TEST(field, comparison_pads_with_blanks_and_orders_bytes_unsigned) {
    struct {
        std::string_view a, b;
        int expected_sign;
    } const cases[] = {
        {"AB", "AB   ", 0},
        {"AB   ", "AB", 0},
        {std::string_view("AB\0", 3), "AB ", -1},  // a NUL is not a blank here
        {"AB", "ABC", -1},
        {"B", "AB", 1},
        {"\xC8", "A", 1},
        {"", "   ", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(sign(compare(c.a, c.b)), c.expected_sign) << '"' << c.a << "\" vs \"" << c.b << '"';
    }
}

TEST(field, substring_search_is_one_based_and_zero_when_absent) {
    struct {
        std::string_view text, pattern;
        int expected;
    } const cases[] = {
        {"C:\\DARUVE", "\\", 3},
        {"C:\\DARUVE", "DARUVE", 4},
        {"KEY=A=B", "=", 4},
        {"ABC", "ABCD", 0},
        {"ABC", "X", 0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(index_of(c.text, c.pattern), c.expected) << c.pattern << " in " << c.text;
    }
}

// sub(9, 10) starts at the ninth byte, field + 8. A last position past the end is clamped, a first
// position of 0 is treated as 1, and a start past the end or after the last position gives an
// empty subfield.
TEST(field, subfields_are_clamped_to_the_field) {
    char field[10];
    EXPECT_EQ(text_field(field).sub(9, 10).data(), field + 8);
    EXPECT_EQ(text_field(field).sub(9, 10).size(), 2);
    EXPECT_EQ(text_field(field).sub(0, 20).size(), 10);
    EXPECT_EQ(text_field(field).sub(11, 20).size(), 0);
    EXPECT_EQ(text_field(field).sub(5, 4).size(), 0);
}

// A string literal's terminator is dropped, but a char array source keeps every byte, a trailing
// NUL included.
TEST(field, a_literal_source_leaves_out_its_terminator) {
    EXPECT_EQ(text_source("ABC").size(), 3);
    char field[3] = {'A', 'B', '\0'};
    EXPECT_EQ(text_source(field).size(), 3);
}
