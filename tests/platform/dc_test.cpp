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
    dc.TextOut(150, 240, "abc");
    CBrush brush(RGB(1, 2, 3));
    RECT fill{1200, 0, 3000, 300};
    dc.FillRect(&fill, &brush);
    RECT outside{1500, 1500, 3000, 3000};
    dc.FillRect(&outside, &brush);  // nothing of it can show
    EXPECT_EQ(dc.DrawnArea(), (RECT{10, 0, 100, 32}));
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

TEST_F(DcTest, zero_extents_are_refused)
{
    dc.SetWindowExt(0, 0);
    dc.SetViewportExt(0, 5);
    POINT p{15, 15};
    dc.LPtoDP(&p);
    EXPECT_EQ(p, (POINT{1, 1}));
}

}  // namespace
