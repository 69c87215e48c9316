#include <climits>

#include "test_windows.h"
#include "tests/support/golden_file.h"

namespace {

using Part = CScrollBar::Part;

// The test view's scroll bar: 17 x 456 pixels, arrows 17 high, range 0 to
// 10, so the thumb (17 high) travels 405 pixels below the up arrow.
class ScrollBarTest : public FrameworkTest {
protected:
    CScrollBar& Bar() { return View()->m_scrollBar; }
    // A point of the bar's client area in the window's drawable area.
    POINT At(int x, int y)
    {
        CPoint p(x, y);
        Bar().ClientToScreen(&p);
        return p;
    }
    void Down(int x, int y) { Backend().MouseDown(At(x, y).x, At(x, y).y); }
    void Move(int x, int y) { Backend().MouseMove(At(x, y).x, At(x, y).y); }
    void Up(int x, int y) { Backend().MouseUp(At(x, y).x, At(x, y).y); }
    std::vector<std::string> Scrolls()
    {
        std::vector<std::string> scrolls;
        for (const std::string& line : EventLog()) {
            if (line.rfind("view vscroll", 0) == 0) scrolls.push_back(line.substr(13));
        }
        return scrolls;
    }
};

TEST_F(ScrollBarTest, right_aligned_bar_takes_the_system_width_at_the_right_edge)
{
    StartApp();
    RECT bar;
    Bar().GetWindowRect(&bar);
    RECT view;
    View()->GetClientRect(&view);
    CPoint viewCorner(view.right, view.bottom);
    View()->ClientToScreen(&viewCorner);
    EXPECT_EQ(bar.right - bar.left, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_EQ(bar.right, viewCorner.x);
    EXPECT_EQ(bar.bottom, viewCorner.y);
    EXPECT_EQ(Bar().GetDlgCtrlID(), 1000);
}

TEST_F(ScrollBarTest, each_point_hits_one_part_and_maps_to_one_action)
{
    StartApp();
    struct Case {
        int pos;
        POINT p;
        Part part;
        int action;
    };
    const Case cases[] = {
        {0, {8, 0}, Part::UpArrow, SB_LINEUP},
        {0, {8, 16}, Part::UpArrow, SB_LINEUP},
        {0, {8, 17}, Part::Thumb, SB_THUMBTRACK},
        {0, {8, 33}, Part::Thumb, SB_THUMBTRACK},
        {0, {8, 34}, Part::Gutter, SB_PAGEDOWN},
        {0, {8, 438}, Part::Gutter, SB_PAGEDOWN},
        {0, {8, 439}, Part::DownArrow, SB_LINEDOWN},
        {0, {8, 455}, Part::DownArrow, SB_LINEDOWN},
        {0, {8, 456}, Part::None, -1},
        {0, {17, 200}, Part::None, -1},
        {5, {8, 200}, Part::Gutter, SB_PAGEUP},     // thumb at 219-236
        {5, {8, 230}, Part::Thumb, SB_THUMBTRACK},
        {5, {8, 240}, Part::Gutter, SB_PAGEDOWN},
        {10, {8, 421}, Part::Gutter, SB_PAGEUP},    // thumb at 422-439
        {10, {8, 422}, Part::Thumb, SB_THUMBTRACK},
    };
    for (const Case& c : cases) {
        Bar().SetScrollPos(c.pos, FALSE);
        EXPECT_EQ(Bar().PartAt(c.p), c.part) << c.pos << " at " << c.p.y;
        EXPECT_EQ(Bar().ActionFor(c.part, c.p), c.action) << c.pos << " at " << c.p.y;
    }
}

TEST_F(ScrollBarTest, disabled_arrows_and_an_empty_range_do_nothing)
{
    StartApp();
    Bar().EnableScrollBar(ESB_DISABLE_UP);
    EXPECT_EQ(Bar().ActionFor(Part::UpArrow, POINT{8, 5}), -1);
    EXPECT_EQ(Bar().ActionFor(Part::DownArrow, POINT{8, 450}), static_cast<int>(SB_LINEDOWN));
    Bar().EnableScrollBar(ESB_ENABLE_BOTH);
    Bar().SetScrollRange(0, 0);
    EXPECT_TRUE(IsRectEmpty(Bar().PartRect(Part::Thumb)));
    EXPECT_EQ(Bar().PartAt(POINT{8, 200}), Part::Gutter);
    EXPECT_EQ(Bar().ActionFor(Part::Gutter, POINT{8, 200}), -1);
}

TEST_F(ScrollBarTest, position_stays_within_the_range)
{
    StartApp();
    Bar().SetScrollPos(12);
    EXPECT_EQ(Bar().GetScrollPos(), 10);
    Bar().SetScrollRange(0, 0);
    EXPECT_EQ(Bar().GetScrollPos(), 0);
    Bar().SetScrollPos(1);
    EXPECT_EQ(Bar().GetScrollPos(), 0);
}

TEST_F(ScrollBarTest, clicks_send_their_code_then_end_scroll)
{
    StartApp();
    Bar().SetScrollPos(5);
    struct Case {
        POINT p;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {{8, 5}, {"0", "8"}},      // up arrow: line up (to 4)
        {{8, 450}, {"1", "8"}},    // down arrow: line down (back to 5)
        {{8, 100}, {"2", "8"}},    // gutter above the thumb: page up (to 2)
        {{8, 300}, {"3", "8"}},    // gutter below the thumb: page down
    };
    for (const Case& c : cases) {
        EventLog().clear();
        Down(c.p.x, c.p.y);
        Up(c.p.x, c.p.y);
        Pump();
        EXPECT_EQ(Scrolls(), c.sent) << c.p.y;
    }
}

TEST_F(ScrollBarTest, dragging_the_thumb_tracks_then_sets_the_position)
{
    StartApp();
    Down(8, 20);   // 3 pixels into the thumb at position 0
    Move(8, 101);  // thumb top 98: position 2
    Move(8, 102);  // same position: nothing sent
    Move(8, 600);  // held at the end: position 10
    Move(8, 700);
    Up(8, 700);
    Pump();
    EXPECT_EQ(Scrolls(), (std::vector<std::string>{"5 2", "5 10", "4 10", "8"}));
    EXPECT_EQ(Bar().GetScrollPos(), 10);
}

TEST_F(ScrollBarTest, held_arrow_repeats_every_100_ms_while_the_pointer_stays_on_it)
{
    StartApp();
    Down(8, 450);
    Backend().Advance(150);  // the press, and a repeat at 100
    Move(8, 200);            // off the arrow: 200 and 300 pass silently
    Backend().Advance(200);
    Move(8, 450);            // back on it: repeats again at 400
    Backend().Advance(100);
    Up(8, 450);
    Pump();
    EXPECT_EQ(Scrolls(), (std::vector<std::string>{"1", "1", "1", "8"}));
    Backend().Advance(500);  // released: no timer left
    Pump();
    EXPECT_EQ(Scrolls().size(), 4u);
}

TEST_F(ScrollBarTest, held_gutter_pages_every_200_ms_until_the_thumb_reaches_the_pointer)
{
    StartApp();
    Down(8, 300);             // thumb at 17; pages reach 3, 6, 9
    Backend().Advance(1000);  // at 9 the thumb (381-398) lies below the pointer
    Up(8, 300);
    Pump();
    EXPECT_EQ(Scrolls(), (std::vector<std::string>{"3", "3", "3", "8"}));
    EXPECT_EQ(Bar().GetScrollPos(), 9);
}

TEST_F(ScrollBarTest, pressed_arrow_is_drawn_pushed_in_and_the_thumb_follows)
{
    StartApp();
    Window().Recording().Clear();
    Down(8, 450);
    Up(8, 450);
    Pump();
    expect_golden_file(Dump(), "tests/platform/golden/scroll_bar_line_down.txt");
}

// A new position or range draws only where the thumb moves; the bar must
// then look as drawn whole.
TEST_F(ScrollBarTest, a_moved_thumb_looks_as_if_the_bar_were_drawn_anew)
{
    Backend().KeepPixels(true);
    StartApp();
    struct Step {
        int min, max, pos;
    };
    const Step steps[] = {{0, 10, 3}, {0, 10, 3}, {0, 20, 3}, {0, 20, 20}, {0, 0, 0}, {0, 5, 2}};
    for (const Step& step : steps) {
        Bar().SetScrollRange(step.min, step.max, TRUE);
        Bar().SetScrollPos(step.pos, TRUE);
        const std::vector<COLORREF> moved = Window().Recording().Pixels();
        Bar().EnableScrollBar(ESB_ENABLE_BOTH);  // draws the whole bar
        EXPECT_TRUE(moved == Window().Recording().Pixels())
            << step.min << ".." << step.max << " at " << step.pos;
    }
}

// A position set without drawing, then a paint of only part of the bar:
// the rest still shows the thumb where it was, so the next move must not
// take the screen for up to date.
TEST_F(ScrollBarTest, a_thumb_moved_after_a_partial_paint_looks_as_if_drawn_anew)
{
    Backend().KeepPixels(true);
    StartApp();
    Bar().SetScrollRange(0, 10, TRUE);
    Bar().SetScrollPos(10, TRUE);
    Bar().SetScrollPos(0, FALSE);
    RECT top{0, 0, 17, 30};  // the up arrow and the top of the thumb at 0
    Bar().InvalidateRect(&top);
    Pump();
    Bar().SetScrollPos(0, TRUE);
    const std::vector<COLORREF> moved = Window().Recording().Pixels();
    Bar().EnableScrollBar(ESB_ENABLE_BOTH);  // draws the whole bar
    EXPECT_TRUE(moved == Window().Recording().Pixels()) << "the thumb shows at the bottom too";
}

// The bar lies over the view: bits the view scrolls from under it are the
// bar's, so the view must draw them again. The bar is as tall as the view,
// so with the rows uncovered at the bottom that is the whole view.
TEST_F(ScrollBarTest, bits_a_view_scrolls_from_under_its_bar_are_left_to_draw)
{
    StartApp();
    RECT view{};
    View()->GetClientRect(&view);
    CDC* dc = View()->GetDC();
    RECT update{};
    ASSERT_TRUE(dc->ScrollDC(0, -10, nullptr, nullptr, nullptr, &update));
    View()->ReleaseDC(dc);
    EXPECT_EQ(update, view);
}

TEST_F(ScrollBarTest, thumb_spans_the_gutter_for_ranges_as_wide_as_int)
{
    StartApp();
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 10}, {-5, 5}, {-1, INT_MAX}, {INT_MIN, 0}, {INT_MIN, INT_MAX}};
    for (const Case& c : cases) {
        Bar().SetScrollRange(c.min, c.max, FALSE);
        Bar().SetScrollPos(c.min, FALSE);
        EXPECT_EQ(Bar().PartRect(Part::Thumb).top, 17) << c.min << ".." << c.max;
        Bar().SetScrollPos(c.max, FALSE);
        EXPECT_EQ(Bar().PartRect(Part::Thumb).top, 422) << c.min << ".." << c.max;
        // Dragged from the top to past the bottom, the thumb stops at the end.
        Bar().SetScrollPos(c.min, FALSE);
        Down(8, 20);
        Move(8, 700);
        Pump();
        EXPECT_EQ(Bar().PartRect(Part::Thumb).top, 422) << c.min << ".." << c.max;
        Up(8, 700);
        Pump();
    }
}

TEST_F(ScrollBarTest, a_press_ends_when_another_window_takes_the_capture)
{
    StartApp();
    Down(8, 450);
    Backend().Key(VK_F10);   // the menu bar takes every click from here
    Backend().Advance(500);  // no repeats once the bar has lost the mouse
    Backend().Key(VK_ESCAPE);
    Up(8, 450);
    Pump();
    EXPECT_EQ(Scrolls(), (std::vector<std::string>{"1"}));
}

TEST_F(ScrollBarTest, a_scroll_message_from_a_window_that_is_no_scroll_bar_names_no_control)
{
    StartApp();
    Bar().SetScrollPos(5, FALSE);
    // The test view moves the control it is given; here there is none.
    View()->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(Frame()->m_hWnd));
    EXPECT_EQ(Bar().GetScrollPos(), 5);
    View()->SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(Bar().m_hWnd));
    EXPECT_EQ(Bar().GetScrollPos(), 6);
}

}  // namespace
