/*
 * Tests the bridge calls that turn fixed-length text fields into console lines and read typed
 * answers back into fields, checking each against the recording console's transcript.
 * field_to_cstring keeps at most one byte less than the field and at most 130 bytes, stopping
 * early at a zero byte. display_field shows that converted text as one line. prompt_and_read shows
 * the converted prompt, reads a line and fills the answer field, whatever status ended the read.
 * Fixture tests start from a reset console, so the queued answers and recorded lines are the
 * test's own.
 */
#include "bridge/display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_console.h"
#include "shell/console_calls.h"

namespace {

using lines = std::vector<std::string>;

// A named value whose address is what display_field takes as its line argument.
const int16_t display_line = DISPLAY_LINE;

// A field of `length` bytes holding `text`, blank-padded.
std::string field(std::string text, size_t length) {
    // A longer text is cut to `length`, and a shorter one is blank-padded like a fixed-length
    // field.
    text.resize(length, ' ');
    return text;
}

// Resetting in SetUp clears the transcript and any answers left queued by an earlier test.
class display_calls : public testing::Test {
protected:
    void SetUp() override { reset_console(); }
    const lines& transcript() { return the_console().transcript; }
};

TEST(field_to_cstring, keeps_the_text_before_the_last_position_or_a_zero_byte) {
    const std::string message = "Config.tbl=C:\\CAM\\CONFIG.TBL";
    struct conversion {
        std::string field;
        std::string expected;
    };
    // Traced: 80 bytes keep 79, since the last position is dropped; 131 and 280 bytes both keep
    // 130, the cap; 130 bytes keep 129; one byte keeps nothing; a zero byte ends the text early,
    // even at position 1.
    const std::vector<conversion> cases = {
        {field(message, 80), field(message, 79)},  // trailing blanks stay
        {std::string(280, 'x'), std::string(130, 'x')},
        {std::string(131, 'y'), std::string(130, 'y')},
        {std::string(130, 'z'), std::string(129, 'z')},
        {"q", ""},
        {std::string("ab\0cd  ", 7), "ab"},
        {std::string("\0bc", 3), ""},
    };
    for (const auto& c : cases) {
        // Filled with '#' and longer than the 131 bytes at most written, so any byte written past
        // the terminator would show.
        std::string destination(140, '#');
        field_to_cstring(destination.data(), c.field.data(), static_cast<int32_t>(c.field.size()));
        EXPECT_EQ(destination.c_str(), c.expected) << "field of " << c.field.size();
        // Nothing past the terminator is touched.
        EXPECT_EQ(destination.find_first_not_of('#', c.expected.size() + 1), std::string::npos);
    }
}

// With a length of zero not even a terminator is written.
TEST(field_to_cstring, writes_nothing_for_a_field_without_room) {
    char destination = '#';
    field_to_cstring(&destination, "abc", 0);
    EXPECT_EQ(destination, '#');
}

// Even a field that converts to nothing, the one-byte blank, still becomes a line of its own.
TEST_F(display_calls, shows_a_field_as_one_line_of_its_converted_text) {
    const std::string message(26, 'm');
    const std::string wide(280, 'w');
    display_field(field(message, 80).data(), &display_line, 80);
    display_field(wide.data(), &display_line, 280);
    display_field(" ", &display_line, 1);
    EXPECT_EQ(transcript(), (lines{field(message, 79), std::string(130, 'w'), ""}));
}

// The queued "abc" is what the recording console's next read returns; the expected transcript has
// the converted prompt, the read's mark, then "<prompt:>".
TEST_F(display_calls, prompt_and_read_stores_the_typed_text_and_a_zero_byte) {
    the_console().answer(CONSOLE_READ_LINE, "abc");
    std::string answer(80, 'x');
    const std::string prompt = field(" Dornik Completed: enter any key...", 80);
    prompt_and_read(prompt.data(), answer.data(), 80, 80);

    EXPECT_EQ(transcript(), (lines{field(" Dornik Completed: enter any key...", 79), read_mark,
                                   "<prompt:>"}));
    // Traced for 80 bytes: 3 typed, a zero at 4, blanks through 79, and a zero in the last byte,
    // 3+1+75+1 = 80.
    EXPECT_EQ(answer, std::string("abc\0", 4) + std::string(75, ' ') + std::string(1, '\0'));
}

TEST_F(display_calls, prompt_and_read_cuts_the_answer_to_its_field) {
    struct answer_case {
        size_t length;
        std::string typed;
        std::string expected;
    };
    const std::string typed100(100, 't');
    // At most the first 80 bytes get the zero-and-blank pattern: the 100-byte field keeps its last
    // 20 'x'. A typed text longer than 79 in a 280-byte field is kept whole, with a zero right
    // after it and no blanks.
    const std::vector<answer_case> cases = {
        // The 80-character answer of the text program: 79 kept, zero at 80.
        {80, typed100, std::string(79, 't') + std::string(1, '\0')},
        // Short fields keep one character less than their length.
        {5, "abcdef", std::string("abcd\0", 5)},
        // Wide fields: 79 blanks at most, then the earlier content stays.
        {100, "ab", std::string("ab\0", 3) + std::string(76, ' ') + std::string(1, '\0') +
                        std::string(20, 'x')},
        {280, typed100, typed100 + std::string(1, '\0') + std::string(179, 'x')},
    };
    for (const auto& c : cases) {
        // Reset for each case, so front() is this case's first line and only this case's answer is
        // queued.
        reset_console();
        the_console().answer(CONSOLE_READ_LINE, c.typed);
        std::string answer(c.length, 'x');
        // A prompt length of 1 leaves no text to show after conversion, which the front() check
        // relies on.
        prompt_and_read("?", answer.data(), 1, static_cast<int32_t>(c.length));
        EXPECT_EQ(answer, c.expected) << "field of " << c.length;
        // A prompt that converts to nothing is not shown.
        EXPECT_EQ(transcript().front(), read_mark);
    }
}

// Only the converted prompt, "Name" from a length of 5, and the read appear; the interrupt adds no
// line.
TEST_F(display_calls, an_interrupt_answers_empty_without_a_word) {
    the_console().answer(CONSOLE_READ_INTERRUPT);
    std::string answer(80, 'x');
    prompt_and_read("Name?", answer.data(), 5, 80);
    EXPECT_EQ(transcript(), (lines{"Name", read_mark, "<prompt:>"}));
    EXPECT_EQ(answer[0], '\0');
}

// The text queued after the quit is consumed by the abort prompt's own read, and it is still not
// stored as the answer.
TEST_F(display_calls, a_quit_runs_the_abort_prompt_then_answers_empty) {
    the_console().answer(CONSOLE_READ_QUIT);
    the_console().answer(CONSOLE_READ_LINE, "ignored");
    std::string answer(80, 'x');
    prompt_and_read("Go?", answer.data(), 4, 80);
    EXPECT_EQ(transcript(),
              (lines{"Go?", read_mark, "Press <Enter> to try again and continue with error",
                     "or Close this window now to exit!", read_mark, "<prompt:>"}));
    // Traced: a zero, 78 blanks and a zero in position 80 make up the 80 bytes.
    EXPECT_EQ(answer, std::string(1, '\0') + std::string(78, ' ') + std::string(1, '\0'));
}

}  // namespace
