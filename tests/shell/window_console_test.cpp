/*
 * Tests the console window through the console calls. It checks that lines moved up on the screen
 * match a whole repaint pixel for pixel, and that rows at uneven pixel spacing or a change the
 * screen did not follow force a whole redraw. It also checks where a written line and the prompt
 * land, how many presents a write costs, the scroll range and position, and what a write does to
 * input left by an interrupted read. Each test starts the window from the shared fixture on the
 * scripted headless backend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "shell/console_calls.h"
#include "stand_in_text_program.h"

namespace {

using WindowConsoleTest = ConsoleWindowTest;

// Writes the scrolling lines and, at some of them (the picture on the
// screen having followed a run of lines by then), compares the window's
// pixels with those of a whole repaint of the same state. Returns how many
// of the lines moved the picture instead of drawing it whole.
int WriteAndCompareWithRepaints(ConsoleWindowTest& test, int nLines) {
    int nMoved = 0;
    int nNextCheck = 1;
    for (int n = 1; n <= nLines; ++n) {
        // Clearing first leaves in the dump only what this one line drew.
        test.Window().Recording().Clear();
        console_write_line(scrolling_line(n).c_str());
        if (test.Window().Recording().Dump().find("  scroll ") != std::string::npos) ++nMoved;
        if (n != nNextCheck && n != nLines) continue;
        nNextCheck += n;
        const std::vector<COLORREF> written = test.Window().Recording().Pixels();
        // The whole repaint goes into the same recording, so any pixel that moving the picture got
        // wrong shows up as a difference.
        test.View().RepaintAll();
        EXPECT_TRUE(written == test.Window().Recording().Pixels()) << "after line " << n;
    }
    return nMoved;
}

TEST_F(WindowConsoleTest, lines_moved_up_on_the_screen_look_as_if_drawn_anew) {
    Backend().KeepPixels(true);
    Start();
    SizeForRows(20);
    console_set_prompt("> ");
    // Ctrl-C (0x03) ends the read with "half" still in the input row.
    Backend().Type("half\x03");  // the write empties an interrupted input
    ASSERT_EQ(Read(), CONSOLE_READ_INTERRUPT);
    const int nLines = 40;
    EXPECT_EQ(WriteAndCompareWithRepaints(*this, nLines), nLines) << "every line moves the picture";
    // A moved picture costs the rows at both ends, not the whole page.
    Drawn();
    console_write_line("one more");
    const std::string strDrawn = Window().Recording().Dump();
    size_t nTexts = 0;
    for (size_t nPos = 0; (nPos = strDrawn.find("  text ", nPos)) != std::string::npos; ++nPos) ++nTexts;
    // With 20 rows showing, a bound of 8 is well below one text call per row.
    EXPECT_LE(nTexts, 8u) << strDrawn;
}

TEST_F(WindowConsoleTest, where_rows_fall_between_pixels_each_line_is_drawn_whole) {
    // At 168 dpi a 16-pixel line is no whole number of 1/1440 inches: rows
    // rounded to pixels lie 15 or 16 pixels apart.
    Backend().KeepPixels(true);
    Backend().SetDotsPerInch(168);
    Start();
    // No line may be moved at this spacing, yet every compare with a repaint must still match.
    EXPECT_EQ(WriteAndCompareWithRepaints(*this, 40), 0);
}

TEST_F(WindowConsoleTest, a_line_after_a_change_the_screen_did_not_follow_is_drawn_whole) {
    Backend().KeepPixels(true);
    Start();
    SizeForRows(5);
    // Twelve lines in a five-row page leave enough behind to scroll back a page.
    WriteNumberedLines(12);
    struct Case {
        const char* pszChange;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"scrolled back a page", [&] { Backend().Key(VK_PRIOR); Pump(); }},
        {"a line added without drawing", [&] { Doc().AppendLine("unseen"); }},
    };
    for (const Case& c : cases) {
        // Each change leaves the screen out of step with the stored state, so the next write must
        // draw whole instead of scrolling.
        c.change();
        Drawn();
        console_write_line(scrolling_line(7).c_str());
        EXPECT_EQ(Drawn().find("  scroll "), std::string::npos) << c.pszChange;
        const std::vector<COLORREF> written = Window().Recording().Pixels();
        View().RepaintAll();
        EXPECT_TRUE(written == Window().Recording().Pixels()) << c.pszChange;
    }
}

TEST_F(WindowConsoleTest, a_written_line_is_drawn_at_once_above_the_input_row) {
    Start();
    console_set_prompt("> ");
    Drawn();
    console_write_line("first");
    const std::string strDrawn = Drawn();
    // The written line sits at y 353, one 16-pixel row above the prompt row at 369, both at the
    // margin x 8.
    EXPECT_NE(strDrawn.find("text 8,353 \"first\""), std::string::npos) << strDrawn;
    EXPECT_NE(strDrawn.find("text 8,369 \"> \""), std::string::npos) << strDrawn;
}

TEST_F(WindowConsoleTest, a_written_line_reaches_the_screen_in_one_present) {
    Start();
    WriteNumberedLines(3);
    const int nBefore = Window().Recording().PresentCount();
    console_write_line("next");
    // One write must cost exactly one present.
    EXPECT_EQ(Window().Recording().PresentCount(), nBefore + 1);
}

TEST_F(WindowConsoleTest, writing_while_scrolled_back_returns_to_the_end) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    Backend().Key(VK_PRIOR);
    Pump();
    ASSERT_FALSE(Doc().IsAtEnd());
    console_write_line("new");
    EXPECT_TRUE(Doc().IsAtEnd());
    // Ten lines plus "new" make 11, and both the range and the position end there.
    EXPECT_EQ(ScrollBar(), "0..11 at 11");
    EXPECT_EQ(View().GetScrollPos(), 11);
}

TEST_F(WindowConsoleTest, the_range_stays_at_200_beyond_200_lines) {
    Start();
    WriteNumberedLines(201);
    EXPECT_EQ(ScrollBar(), "0..200 at 200");
    EXPECT_EQ(Lines().front(), "line 2");
}

TEST_F(WindowConsoleTest, lines_are_stored_as_given) {
    Start();
    for (const char* pszText : {"", "tab\there", "new\nline"}) console_write_line(pszText);
    // Tab and newline stay inside the stored line; they are neither expanded nor split.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "tab\there", "new\nline"}));
}

TEST_F(WindowConsoleTest, a_write_discards_what_an_interrupted_read_left) {
    Start();
    Backend().Type("half\x03");
    ASSERT_EQ(Read(), CONSOLE_READ_INTERRUPT);
    ASSERT_STREQ(View().GetInput(), "half");
    console_write_line("next");
    EXPECT_STREQ(View().GetInput(), "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"next"});
}

TEST_F(WindowConsoleTest, an_empty_prompt_puts_the_input_at_the_margin) {
    Start();
    console_set_prompt("Name? ");
    Backend().Type("abc\r");
    std::string strRead;
    ASSERT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "abc");
    EXPECT_EQ(Lines(), std::vector<std::string>{"Name? abc"});
    Drawn();
    console_set_prompt("");
    const std::string strDrawn = Drawn();
    // With no prompt the mark on the input row runs from the margin, x 8 to 18 at y 385.
    EXPECT_NE(strDrawn.find("line 8,385 to 18,385"), std::string::npos) << strDrawn;
}

}  // namespace
