/*
 * Checks how the console view draws its rows and caret, and how its scroll position follows keys,
 * the scroll bar and Clear Buffer, all through the headless backend's recording of drawing calls.
 * Each test starts the window and fills the document through the console calls. It then acts
 * through the backend's script and Pump. Last, it compares what the recording holds: whole against
 * a golden file, filtered by Drawn, or cut down by Screen to the texts of one full repaint.
 * Recordings are cleared before an action, so only that action's drawing is judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "shell/console_calls.h"
#include "shell/line_read.h"
#include "resources/resource.h"
#include "tests/support/golden_file.h"

namespace {

using ConsoleViewTest = ConsoleWindowTest;

// The texts of a full repaint in drawing order (bottom row first), the
// caret as "_".
std::vector<std::string> Screen(ConsoleWindowTest& test, CConsoleView& view) {
    // Cleared first so that drawing left from earlier steps adds no rows.
    test.Window().Recording().Clear();
    view.RepaintAll();
    std::vector<std::string> rows;
    std::string strDump = test.Window().Recording().Dump();
    for (size_t nPos = 0; (nPos = strDump.find("  text ", nPos)) != std::string::npos; ++nPos) {
        const size_t nOpen = strDump.find('"', nPos);
        rows.push_back(strDump.substr(nOpen + 1, strDump.find("\" #", nOpen) - nOpen - 1));
    }
    // A line entry is the caret; it is appended after all texts, wherever it stands in the dump,
    // so "_" ends the list whenever a caret was drawn.
    if (strDump.find("  line ") != std::string::npos) rows.push_back("_");
    // Cleared again so that a later Drawn or Screen does not see this repaint.
    test.Window().Recording().Clear();
    return rows;
}

TEST_F(ConsoleViewTest, rows_are_laid_out_in_logical_units_from_the_bottom) {
    Start();
    WriteNumberedLines(2);
    // At 96 dpi a "w" is 150 units and a line 240: the margin is 90, the
    // bottom row's top 288 above the text area's bottom and the caret 48
    // above it. Drawing on a context without mapping shows the units.
    platform::RecordingSurface surface;
    // The clip rectangle reaches far past the text area in every direction, so no row is left out
    // of the dump.
    CDC dc;
    dc.AttachSurface(&surface, POINT{0, 0}, RECT{-100000, -100000, 100000, 100000});
    View().DrawConsole(&dc, &Doc());
    const int nBottom = View().GetTextRect().bottom;
    ASSERT_EQ(nBottom, 5490);
    EXPECT_EQ(surface.Dump(),
              "clip -100000,-100000-100000,100000\n"
              "  text 90,4962 \"line 2\" #000000 on #ffffff\n"
              "  text 90,4722 \"line 1\" #000000 on #ffffff\n"
              "  line 90,5442 to 240,5442 width 2 #000000\n");
}

TEST_F(ConsoleViewTest, the_caret_follows_characters_not_bytes) {
    Start();
    // Two characters of two bytes each, then the same bytes read as Latin-1
    // after a byte that makes the text no UTF-8. On Windows, where text is
    // the ANSI code page's, each byte is a character.
    struct Case {
        const char* pszInput;
        int nCharacters;
    };
#ifdef _WIN32
    const Case cases[] = {{"\xC3\xA9\xC3\xA9", 4}, {"\xC3\xA9\xC3\xA9\xFF", 5}};
#else
    const Case cases[] = {{"\xC3\xA9\xC3\xA9", 2}, {"\xC3\xA9\xC3\xA9\xFF", 5}};
#endif
    // Each case draws on a surface of its own, so the search below sees only that case's drawing.
    for (const Case& c : cases) {
        View().SetInputLine(c.pszInput);
        platform::RecordingSurface surface;
        CDC dc;
        dc.AttachSurface(&surface, POINT{0, 0}, RECT{-100000, -100000, 100000, 100000});
        View().DrawConsole(&dc, &Doc());
        // Without a mapping on the context, the input is measured in its
        // pixels: 10 a character.
        const int nCaret = 90 + 10 * c.nCharacters;
        EXPECT_NE(surface.Dump().find("line " + std::to_string(nCaret) + ",5442 to " +
                                      std::to_string(nCaret + 150) + ",5442"),
                  std::string::npos)
            << surface.Dump();
    }
}

TEST_F(ConsoleViewTest, draws_the_input_row_under_the_lines_and_cuts_long_lines) {
    Start();
    WriteNumberedLines(2);
    // More than sixty characters make a line wider than the text area, so the golden file shows
    // where it is cut.
    console_write_line(std::string(60, 'L').append(" and the rest is cut at the scroll bar").c_str());
    // Tab and newline are written within one line, which the golden file keeps as a single row.
    console_write_line("tab\tand\nnewline stay one row");
    console_set_prompt("Answer: ");
    View().SetInputLine("abc");
    // Discards what the writes and settings drew, so the golden comparison holds only the full
    // repaint.
    Drawn();
    View().RepaintAll();
    expect_golden_file(Drawn(), "tests/shell/golden/console_at_end.txt");
}

TEST_F(ConsoleViewTest, an_empty_buffer_shows_the_input_row_alone) {
    Start();
    console_set_prompt("> ");
    View().SetInputLine("x");
    // Prompt and input are drawn as two texts and the caret closes the list; with no lines written
    // nothing else appears.
    EXPECT_EQ(Screen(*this, View()), (std::vector<std::string>{"> ", "x", "_"}));
}

TEST_F(ConsoleViewTest, scrolling_back_hides_the_input_row) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    console_set_prompt("> ");
    Drawn();
    Backend().Key(VK_UP);
    Pump();
    expect_golden_file(Drawn(), "tests/shell/golden/console_scrolled_back.txt");
    // Four texts, the bottom one at position 9 and then upward; scrolled back, the view draws no
    // prompt, input or caret.
    EXPECT_EQ(Screen(*this, View()), (std::vector<std::string>{"line 9", "line 8", "line 7", "line 6"}));
}

// One step of a scrolling script and what it leaves.
struct ScrollStep {
    // Names the step in each failure message.
    const char* pszWhat;
    // Performs the step on the fixture, a key or a scroll-bar action followed by Pump.
    std::function<void(ConsoleWindowTest&)> act;
    int nPosition;         // the view's scroll position and the control's
    const char* pszCurrent;  // the line in the bottom row
    // Whether the step drew any text starting with "line", that is, whether rows of the document
    // were repainted.
    bool bRedrawn;
};

// Pump after the key so that its messages are handled before the step's checks run.
void Key(ConsoleWindowTest& test, UINT vk) {
    test.Backend().Key(vk);
    test.Pump();
}

void RunSteps(ConsoleWindowTest& test, CConsoleView& view, CConsoleDoc& doc, const std::vector<ScrollStep>& steps) {
    for (const ScrollStep& step : steps) {
        // Cleared for each step so that bRedrawn judges only this step's drawing.
        test.Window().Recording().Clear();
        step.act(test);
        const std::string strDrawn = test.Window().Recording().Dump();
        EXPECT_EQ(view.GetScrollPos(), step.nPosition) << step.pszWhat;
        // The control's position is compared with the view's held at 0 or more, so a negative view
        // position would read as 0 on the bar.
        EXPECT_EQ(view.GetScrollBar()->GetScrollPos(), std::max(step.nPosition, 0)) << step.pszWhat;
        // A document with no current line shows as "(none)", as Current does.
        EXPECT_EQ(doc.GetCurrent() ? doc.GetCurrent()->GetText() : "(none)", std::string(step.pszCurrent))
            << step.pszWhat;
        // WriteNumberedLines gives every row a text starting with "line", so any repaint of the
        // rows is found by this search.
        EXPECT_EQ(strDrawn.find("\"line") != std::string::npos, step.bRedrawn) << step.pszWhat;
    }
}

TEST_F(ConsoleViewTest, keys_move_by_line_and_page_and_stop_at_both_ends) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    RunSteps(*this, View(), Doc(),
             {
                 {"Down at the end", [](auto& t) { Key(t, VK_DOWN); }, 10, "line 10", false},
                 {"Up", [](auto& t) { Key(t, VK_UP); }, 9, "line 9", true},
                 {"Down", [](auto& t) { Key(t, VK_DOWN); }, 10, "line 10", true},
                 {"Page Up", [](auto& t) { Key(t, VK_PRIOR); }, 7, "line 7", true},
                 {"Page Up", [](auto& t) { Key(t, VK_PRIOR); }, 4, "line 4", true},
                 {"Page Up", [](auto& t) { Key(t, VK_PRIOR); }, 1, "line 1", true},
                 {"Page Up at 1", [](auto& t) { Key(t, VK_PRIOR); }, 1, "line 1", true},
                 {"Up at the oldest", [](auto& t) { Key(t, VK_UP); }, 1, "line 1", false},
                 {"Home does nothing", [](auto& t) { Key(t, VK_HOME); }, 1, "line 1", false},
                 {"Page Down", [](auto& t) { Key(t, VK_NEXT); }, 4, "line 4", true},
                 {"Page Down", [](auto& t) { Key(t, VK_NEXT); }, 7, "line 7", true},
                 {"Page Down", [](auto& t) { Key(t, VK_NEXT); }, 10, "line 10", true},
                 {"Page Down at the end", [](auto& t) { Key(t, VK_NEXT); }, 10, "line 10", true},
             });
    EXPECT_TRUE(Doc().IsAtEnd());
}

TEST_F(ConsoleViewTest, the_scroll_bar_moves_by_arrow_gutter_and_thumb) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    CScrollBar& bar = *View().GetScrollBar();
    // Returns the middle of a part's rectangle in the bar's client coordinates, which
    // ClickScrollBar and DragScrollBar turn into screen ones.
    auto centre = [&bar](CScrollBar::Part part) {
        const CRect rc = bar.PartRect(part);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    };
    const POINT upArrow = centre(CScrollBar::Part::UpArrow);
    const POINT downArrow = centre(CScrollBar::Part::DownArrow);
    // One pixel below the up arrow: the gutter above the thumb whenever the view is not at its
    // top.
    const POINT gutterTop = POINT{upArrow.x, bar.PartRect(CScrollBar::Part::UpArrow).bottom + 1};
    RunSteps(*this, View(), Doc(),
             {
                 {"up arrow", [&](auto& t) { t.ClickScrollBar(upArrow); }, 9, "line 9", true},
                 {"gutter above the thumb", [&](auto& t) { t.ClickScrollBar(gutterTop); }, 6, "line 6", true},
                 {"down arrow", [&](auto& t) { t.ClickScrollBar(downArrow); }, 7, "line 7", true},
                 {"thumb dragged to the top",
                  [&](auto& t) { t.DragScrollBar(centre(CScrollBar::Part::Thumb), gutterTop); }, 0, "line 7",
                  true},
                 {"thumb dragged to the bottom",
                  [&](auto& t) {
                      // The drag ends one pixel above the down arrow, the lowest point of the
                      // gutter.
                      t.DragScrollBar(centre(CScrollBar::Part::Thumb),
                                      POINT{downArrow.x, bar.PartRect(CScrollBar::Part::DownArrow).top - 1});
                  },
                  10, "line 10", true},
             });
}

TEST_F(ConsoleViewTest, scroll_bar_range_and_position_follow_each_event) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(5);
    // Five lines give a range of 0 to 5 with the position at the newest line.
    EXPECT_EQ(ScrollBar(), "0..5 at 5") << "line written";
    Backend().Key(VK_UP).Key(VK_UP);
    Pump();
    EXPECT_EQ(ScrollBar(), "0..5 at 3") << "line moves";
    // A resize keeps the position at 3, both on the bar and in the view.
    Window().UserMove(RECT{10, 10, 520, 200});
    Pump();
    EXPECT_EQ(ScrollBar(), "0..5 at 3") << "resize";
    EXPECT_EQ(View().GetScrollPos(), 3);

    // A read is marked as in progress, since keys are dropped without one.
    g_bReading = 1;
    Backend().Type("a");
    Pump();
    // The typed key first takes the view back to the end, 5, before it edits the input.
    EXPECT_EQ(ScrollBar(), "0..5 at 5") << "typing while scrolled back";
    EXPECT_TRUE(Doc().IsAtEnd());
    Backend().Type("\r");
    Pump();
    // Enter adds the prompt and input as a sixth line, and the range grows with it.
    EXPECT_EQ(ScrollBar(), "0..6 at 6") << "line committed";
    EXPECT_EQ(View().GetScrollPos(), 6);

    Command(ID_VIEW_CLEAR_BUFFER);
    EXPECT_EQ(ScrollBar(), "0..0 at 0") << "Clear Buffer";
    // After clearing, the control shows 0..0 at 0 while the view's own position is 1.
    EXPECT_EQ(View().GetScrollPos(), 1);
}

TEST_F(ConsoleViewTest, clear_buffer_leaves_the_prompt_and_input_row) {
    Start();
    WriteNumberedLines(3);
    console_set_prompt("> ");
    View().SetInputLine("typed");
    Command(ID_VIEW_CLEAR_BUFFER);
    EXPECT_EQ(Doc().GetLineCount(), 0);
    EXPECT_EQ(Screen(*this, View()), (std::vector<std::string>{"> ", "typed", "_"}));
    // A second Clear Buffer on an empty document still leaves no lines.
    Command(ID_VIEW_CLEAR_BUFFER);
    EXPECT_EQ(Doc().GetLineCount(), 0);
}

}  // namespace
