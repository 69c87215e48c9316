// The console window on the X11 backend, in this process, watched through a
// connection of its own while a stand-in text program holds between two
// lines. Nothing dispatches messages while the text program computes, so a
// line must be on the screen by the time the call that writes it returns,
// not at the next line or the next event.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "shell/console_app.h"
#include "shell/console_calls.h"
#include "shell/console_view.h"
#include "tests/shell/stand_in_text_program.h"
#include "tests/support/x11_app.h"

// Xlib last: its macros (None, Bool) clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class console_x11 : public wdornik_test::X11AppTest {
protected:
    void SetUp() override
    {
        X11AppTest::SetUp();
        StartApp(std::make_unique<CConsoleApp>());
    }
    void TearDown() override
    {
        the_text_program() = {};
        X11AppTest::TearDown();
    }

    // Bands of pixel rows of the view, as the screen shows them, that hold
    // anything but the white background in a strip at its left: one band a
    // text row, and the caret's.
    int TextBands()
    {
        // The view's client area in the window's pixels (the framework's
        // screen is the window's drawable area).
        RECT view{};
        g_pConsoleView->GetClientRect(&view);
        POINT corner{0, 0};
        g_pConsoleView->ClientToScreen(&corner);
        view = OffsetRect(view, corner.x, corner.y);
        XImage* image = XGetImage(observer, id, view.left, view.top, 80,
                                  static_cast<unsigned>(view.bottom - view.top), AllPlanes,
                                  ZPixmap);
        if (!image)
            return 0;
        const unsigned long white = WhitePixel(observer, DefaultScreen(observer));
        int bands = 0;
        bool inBand = false;
        for (int y = 0; y < image->height; ++y) {
            bool ink = false;
            for (int x = 0; x < image->width && !ink; ++x)
                ink = XGetPixel(image, x, y) != white;
            if (ink && !inBand)
                ++bands;
            inBand = ink;
        }
        XDestroyImage(image);
        return bands;
    }
};

// The view's client area as the screen shows it once the server has carried
// out everything the application drew so far: the caption, changed after
// that drawing, reaches the observer only after it. Rows from the top.
std::vector<unsigned long> ShownView(Display* observer, unsigned long id, CWnd& frame, int mark)
{
    const std::string caption = "mark " + std::to_string(mark);
    frame.SetWindowText(caption.c_str());
    const bool marked = wdornik_test::eventually([&] {
        char* name = nullptr;
        const bool same = XFetchName(observer, id, &name) && name && caption == name;
        XFree(name);
        return same;
    });
    EXPECT_TRUE(marked) << caption;
    RECT view{};
    g_pConsoleView->GetClientRect(&view);
    POINT corner{0, 0};
    g_pConsoleView->ClientToScreen(&corner);
    XImage* image = XGetImage(observer, id, corner.x, corner.y, static_cast<unsigned>(view.right),
                              static_cast<unsigned>(view.bottom), AllPlanes, ZPixmap);
    std::vector<unsigned long> pixels;
    if (!image)
        return pixels;
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            pixels.push_back(XGetPixel(image, x, y));
    XDestroyImage(image);
    return pixels;
}

// Each line moves the picture already on the screen up a row and draws only
// what changed; what the screen then shows must be what a repaint of the
// whole view shows, glyphs that reach out of their cells and all. Checked
// after runs of lines of growing length, up to past the buffer's 200 lines.
TEST_F(console_x11, lines_moved_up_on_the_screen_look_as_if_drawn_anew)
{
    int checks = 0;
    the_text_program().body = [&] {
        CDC* dc = g_pConsoleView->GetDC();
        g_pConsoleView->OnPrepareDC(dc);
        const int dpi = dc->GetDeviceCaps(LOGPIXELSY);
        g_pConsoleView->ReleaseDC(dc);
        ASSERT_EQ(g_pConsoleView->GetLineHeight() * dpi % 1440, 0)
            << "rows fall between pixels: the lines would be drawn whole";
        CWnd& frame = *app->m_pMainWnd;
        console_set_prompt("> ");
        const unsigned long white = WhitePixel(observer, DefaultScreen(observer));
        int next = 1;
        for (int n = 1; n <= 205; ++n) {
            console_write_line(scrolling_line(n).c_str());
            if (n != next && n != 205)
                continue;
            next += n;
            const std::vector<unsigned long> written = ShownView(observer, id, frame, 2 * n);
            g_pConsoleView->RepaintAll();
            const std::vector<unsigned long> repainted = ShownView(observer, id, frame, 2 * n + 1);
            ASSERT_FALSE(written.empty());
            EXPECT_NE(std::count(written.begin(), written.end(), white),
                      static_cast<long>(written.size()));
            EXPECT_TRUE(written == repainted) << "after line " << n;
            ++checks;
        }
    };
    app->Run();
    EXPECT_EQ(checks, 9);
}

TEST_F(console_x11, each_line_is_on_the_screen_before_the_next_is_written)
{
    int shown = 0;
    the_text_program().body = [&] {
        for (int line = 1; line <= 5; ++line) {
            // Padded with blanks to its field's length, as the text
            // program's lines are.
            char text[80];
            std::snprintf(text, sizeof text, "Line %-74d", line);
            console_write_line(text);
            ASSERT_TRUE(wdornik_test::eventually([&] { return TextBands() == line + 1; }))
                << "line " << line << " is not shown; rows with ink: " << TextBands();
            ++shown;
        }
    };
    app->Run();
    EXPECT_EQ(shown, 5);
}

}  // namespace
