#include "platform/backends/headless/backend_headless.h"
#include "platform/core/dc.h"

#include <gtest/gtest.h>

namespace {

// A context on the headless surface prepared as the console view prepares
// its own: 1/1440 inch logical units at 96 dots per inch.
class DcTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dc.AttachSurface(&surface, POINT{0, 0}, RECT{0, 0, 1000, 1000});
        dc.SetMapMode(MM_ANISOTROPIC);
        dc.SetWindowExt(1440, 1440);
        dc.SetViewportExt(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY));
    }
    platform::RecordingSurface surface;
    CDC dc;
};

TEST_F(DcTest, one_pixel_is_15_logical_units_at_96_dpi)
{
    struct Case {
        POINT device;
        POINT logical;
    };
    const Case toLogical[] = {{{0, 0}, {0, 0}}, {{1, 1}, {15, 15}}, {{2, 2}, {30, 30}}, {{-3, 7}, {-45, 105}}};
    for (const Case& c : toLogical) {
        POINT p = c.device;
        dc.DPtoLP(&p);
        EXPECT_EQ(p, c.logical) << c.device.x << "," << c.device.y;
    }
    // Back to pixels, rounded to the nearest.
    const Case toDevice[] = {{{10, 16}, {150, 240}}, {{6, 0}, {90, 0}}, {{19, 3}, {288, 48}},
                             {{0, 0}, {7, 7}},       {{1, 1}, {8, 8}},    {{-1, 0}, {-8, -7}}};
    for (const Case& c : toDevice) {
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p, c.device) << c.logical.x << "," << c.logical.y;
    }
}

TEST_F(DcTest, text_is_measured_in_logical_units)
{
    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight + tm.tmExternalLeading, 240);
    EXPECT_EQ(dc.GetTextExtent("w").cx, 150);
    EXPECT_EQ(dc.GetTextExtent("prompt").cx, 900);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetTextExtent("w").cx, 10);
    dc.SetWindowExt(1440, 1440);  // means nothing in MM_TEXT
    EXPECT_EQ(dc.GetTextExtent("w").cx, 10);
}

TEST_F(DcTest, drawing_goes_to_the_surface_in_pixels_within_the_clip)
{
    dc.SetBkColor(RGB(255, 255, 0));
    dc.IntersectClipRect(0, 0, 1500, 1500);  // 100 x 100 pixels
    RECT box{};
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, (RECT{0, 0, 1500, 1500}));
    dc.TextOut(150, 240, "abc");
    CBrush brush(RGB(1, 2, 3));
    RECT fill{1200, 0, 3000, 300};
    dc.FillRect(&fill, &brush);
    RECT outside{1500, 1500, 3000, 3000};
    dc.FillRect(&outside, &brush);  // nothing of it can show
    // The text's cells with a cell height around them, where its glyphs
    // may reach, and the fill, each within the clip.
    EXPECT_EQ(dc.DrawnArea(), (RECT{0, 0, 100, 48}));
    // The caret's pen: two pixels measured in logical units.
    POINT width[2] = {{0, 0}, {2, 2}};
    dc.DPtoLP(width, 2);
    CPen pen(PS_SOLID, width[1].x - width[0].x, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(150, 480);
    dc.LineTo(300, 480);
    EXPECT_EQ(dc.SelectObject(old), &pen);
    EXPECT_EQ(surface.Dump(),
              "clip 0,0-100,100\n"
              "  text 10,16 \"abc\" #000000 on #ffff00\n"
              "  fill 80,0-200,20 #010203\n"
              "  line 10,32 to 20,32 width 2 #000000\n");
}

// A 12 x 12 surface whose pixels all differ; the context's client area
// starts at (2, 1) of it and its scroll rectangle is 8 x 8 client pixels.
TEST(DcScrollTest, bits_move_within_the_rectangle_and_the_rest_is_left_to_draw)
{
    struct Case {
        const char* what;
        int dx, dy;
        RECT above;   // a window drawn over this one, in surface pixels
        RECT update;  // client pixels
    };
    const Case cases[] = {
        {"up", 0, -3, {}, {0, 5, 8, 8}},
        {"right", 2, 0, {}, {0, 0, 2, 8}},
        {"on both axes", 1, 1, {}, {0, 0, 8, 8}},
        {"out of the rectangle", 0, 9, {}, {0, 0, 8, 8}},
        {"up, partly from under a window above", 0, -3, {7, 7, 9, 21}, {0, 3, 8, 8}},
    };
    for (const Case& c : cases) {
        platform::RecordingSurface surface(96, true);
        surface.Resize(SIZE{12, 12});
        auto original = [](LONG x, LONG y) { return static_cast<COLORREF>(y * 12 + x + 1); };
        for (LONG y = 0; y < 12; ++y)
            for (LONG x = 0; x < 12; ++x) surface.FillRectangle({x, y, x + 1, y + 1}, original(x, y));
        CDC dc;
        dc.AttachSurface(&surface, POINT{2, 1}, RECT{2, 1, 12, 12});
        const RECT above = c.above;
        if (!IsRectEmpty(above)) dc.SetAreasAbove([above] { return std::vector<RECT>{above}; });
        const RECT scroll{0, 0, 8, 8};
        const RECT clip{-5, -5, 100, 100};
        RECT update{1, 1, 1, 1};
        ASSERT_TRUE(dc.ScrollDC(c.dx, c.dy, &scroll, &clip, nullptr, &update)) << c.what;
        EXPECT_EQ(update, c.update) << c.what;
        const RECT area{2, 1, 10, 9};
        const RECT target = IntersectRect(OffsetRect(area, c.dx, c.dy), area);
        for (LONG y = 0; y < 12; ++y) {
            for (LONG x = 0; x < 12; ++x) {
                const COLORREF expected =
                    PtInRect(target, POINT{x, y}) ? original(x - c.dx, y - c.dy) : original(x, y);
                ASSERT_EQ(surface.Pixels()[y * 12 + x], expected) << c.what << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(dc.DrawnArea(), area) << c.what;
    }
}

TEST_F(DcTest, zero_extents_are_refused)
{
    dc.SetWindowExt(0, 0);
    dc.SetViewportExt(0, 5);
    POINT p{15, 15};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{1, 1}));
}

}  // namespace
