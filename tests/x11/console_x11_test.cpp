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

#include "platform/backends/x11/backend_x11.h"
#include "platform/core/backend.h"
#include "shell/console_app.h"
#include "shell/console_calls.h"
#include "shell/console_view.h"
#include "tests/shell/stand_in_text_program.h"
#include "tests/support/scoped_environment.h"
#include "x_server.h"

// Xlib last: its macros (None, Bool) clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

class console_x11 : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_x11::StartXServer();
        environment.set("XDG_CONFIG_HOME", settings.path().string());
        std::string error;
        std::unique_ptr<platform::Backend> backend = platform::CreateX11Backend(error);
        ASSERT_TRUE(backend) << error;
        platform::SetBackend(std::move(backend));
        app = std::make_unique<CConsoleApp>();
        ASSERT_TRUE(app->InitInstance());
        observer = XOpenDisplay(nullptr);
        ASSERT_TRUE(observer);
    }
    void TearDown() override
    {
        the_text_program() = {};
        if (app && app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        platform::SetBackend(nullptr);
        if (observer)
            XCloseDisplay(observer);
    }

    // How long the screen may take to show what is awaited: a loaded
    // machine running the sanitizers can take seconds, and the wait costs
    // nothing when all goes well.
    static bool Eventually(const std::function<bool()>& done)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

    // The program's window, wherever the window manager put it.
    ::Window FindByName(::Window parent)
    {
        ::Window root = 0, up = 0, *children = nullptr, found = 0;
        unsigned count = 0;
        if (!XQueryTree(observer, parent, &root, &up, &children, &count))
            return 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            char* name = nullptr;
            if (XFetchName(observer, children[i], &name) && name) {
                if (std::string(name) == "Halvard - Vantor")
                    found = children[i];
                XFree(name);
            }
            if (!found)
                found = FindByName(children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }
    bool Shown()
    {
        id = FindByName(DefaultRootWindow(observer));
        return id != 0 && test_x11::Viewable(observer, id);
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

    wdornik_test::temp_folder settings;
    wdornik_test::scoped_environment environment;
    std::unique_ptr<CConsoleApp> app;
    Display* observer = nullptr;
    ::Window id = 0;
};

TEST_F(console_x11, each_line_is_on_the_screen_before_the_next_is_written)
{
    int shown = 0;
    the_text_program().body = [&] {
        ASSERT_TRUE(Eventually([&] { return Shown(); }));
        for (int line = 1; line <= 5; ++line) {
            // Padded with blanks to its field's length, as the text
            // program's lines are.
            char text[80];
            std::snprintf(text, sizeof text, "Line %-74d", line);
            console_write_line(text);
            ASSERT_TRUE(Eventually([&] { return TextBands() == line + 1; }))
                << "line " << line << " is not shown; rows with ink: " << TextBands();
            ++shown;
        }
    };
    app->Run();
    EXPECT_EQ(shown, 5);
}

}  // namespace
