// The console window on the X11 backend, in this process, watched through a
// connection of its own while a stand-in text program holds between two
// lines. Nothing dispatches messages while the text program computes, so a
// line must be on the screen by the time the call that writes it returns,
// not at the next line or the next event.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>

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
