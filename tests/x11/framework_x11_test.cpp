// The framework's small test windows (an application, frame, view and
// document that log what reaches them) on the X11 backend, driven with real
// X input: keys typed through the server, the pointer on the menu bar and
// the scroll bar, a close request as a window manager sends it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "platform/app/profile_file.h"
#include "platform/backends/x11/backend_x11.h"
#include "platform/core/backend.h"
#include "platform/core/message_queue.h"
#include "tests/platform/test_windows.h"
#include "tests/support/x11_app.h"
#include "tests/support/x_server.h"

// Xlib last: its macros (None, Bool, Expose) clash with names above.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

class x11_window : public wdornik_test::X11AppTest {
protected:
    void SetUp() override
    {
        X11AppTest::SetUp();
        EventLog().clear();
        TestFrame::s_exitOnClose = false;
    }

    // The profile the test application reads and writes (named after this
    // test program).
    fs::path Profile() const
    {
        char exe[4096] = {};
        ssize_t length = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
        return platform::ProfileFilePath(fs::path(std::string(exe, std::max<ssize_t>(0, length)))
                                             .stem()
                                             .string());
    }

    // Starts the application on the X11 backend and waits for its window
    // (for it to show, too, when it is to be seen).
    void StartApp(bool visible = true)
    {
        const int draws = TestView::s_nDraws;
        X11AppTest::StartApp(std::make_unique<TestApp>(), visible);
        // A window to be seen has painted its view, and nothing is pending.
        MSG msg;
        ASSERT_TRUE(PumpUntil([&] {
            return (!visible || TestView::s_nDraws > draws) &&
                   !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        }));
    }
    void Pump(long ms)
    {
        PumpUntil([] { return false; }, std::chrono::milliseconds(ms));
    }
    bool Logged(const std::string& line)
    {
        return std::find(EventLog().begin(), EventLog().end(), line) != EventLog().end();
    }

    RECT ScreenRect() { return test_x11::ScreenRect(observer, id); }
    void SendCloseRequest() { test_x11::SendCloseRequest(observer, id); }
    int Xdotool(const std::string& arguments)
    {
        return test_x11::Xdotool(arguments);
    }
    std::string WindowArg() const { return std::to_string(id); }
    // xdotool arguments that put the pointer at a point of the drawable area.
    std::string PointerAt(POINT p) const
    {
        return "mousemove --sync --window " + WindowArg() + " " + std::to_string(p.x) + " " +
               std::to_string(p.y) + " ";
    }
    TEXTMETRIC FontMetrics()
    {
        CClientDC dc(app->m_pMainWnd);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm;
    }
};

TEST_F(x11_window, typed_keys_reach_the_view_as_characters_scroll_keys_and_commands)
{
    StartApp();
    ASSERT_EQ(Xdotool("windowfocus --sync " + WindowArg()), 0);
    ASSERT_EQ(Xdotool("key --delay 10 a shift+b Return BackSpace ctrl+c Prior Next ctrl+Insert"), 0);
    ASSERT_TRUE(PumpUntil([&] {
        return std::count(EventLog().begin(), EventLog().end(), "view command 57634") == 2;
    }));

    const std::vector<std::string> expected{
        "view char 97",       "view char 66",    "view char 13",    "view char 8",
        "view command 57634", "view keydown 33", "view keydown 34", "view command 57634",
    };
    EXPECT_EQ(KeysSeen(), expected);
}

TEST_F(x11_window, menu_items_are_chosen_with_the_pointer)
{
    StartApp();
    TEXTMETRIC tm = FontMetrics();
    // Bar and drop-down rows are a text line and 4 pixels high; the first
    // item's middle lies one row and a half down.
    const int row = tm.tmHeight + 4;
    const POINT file{6, row / 2}, quit{10, row + 1 + row / 2};
    ASSERT_EQ(Xdotool(PointerAt(file) + "mousedown 1 " + PointerAt(quit) + "mouseup 1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Logged("view command 32768"); }));

    CClientDC dc(app->m_pMainWnd);
    const POINT view{static_cast<LONG>(dc.GetTextExtent("File").cx + 2 * tm.tmAveCharWidth + 6),
                     row / 2};
    const POINT clear{view.x + 4, quit.y};
    ASSERT_EQ(Xdotool(PointerAt(view) + "click 1 " + PointerAt(clear) + "click 1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return Logged("view command 32769"); }));
}

TEST_F(x11_window, held_scroll_arrow_repeats_until_released)
{
    StartApp();
    CScrollBar& bar = static_cast<TestView*>(
                          static_cast<CFrameWnd*>(app->m_pMainWnd)->GetActiveView())
                          ->m_scrollBar;
    RECT client;
    bar.GetClientRect(&client);
    POINT downArrow{client.right / 2, client.bottom - 4};
    bar.ClientToScreen(&downArrow);

    auto scrolled = [](const std::string& line, UINT code) {
        return line.starts_with("view vscroll " + std::to_string(code));
    };
    auto countLineDowns = [&] {
        return std::count_if(EventLog().begin(), EventLog().end(),
                             [&](const std::string& line) { return scrolled(line, SB_LINEDOWN); });
    };
    EventLog().clear();
    ASSERT_EQ(Xdotool(PointerAt(downArrow) + "mousedown 1"), 0);
    ASSERT_TRUE(PumpUntil([&] { return countLineDowns() >= 3; })) << "repeats while held";
    ASSERT_EQ(Xdotool("mouseup 1"), 0);
    ASSERT_TRUE(PumpUntil([&] {
        return !EventLog().empty() && scrolled(EventLog().back(), SB_ENDSCROLL);
    }));
    const long lineDowns = countLineDowns();
    EXPECT_GE(lineDowns, 3) << "one at the press, then repeats while held";
    EXPECT_EQ(lineDowns + 1, static_cast<long>(EventLog().size())) << "nothing else";
}

TEST_F(x11_window, close_request_saves_the_placement_and_ends_the_process)
{
    const fs::path profile = Profile();
    ASSERT_TRUE(platform::WriteProfileEntry(profile, "Window size", "rect", "130 110 530 410"));
    // The window opens where the profile says; the user moves it; the window
    // manager's close request then ends the process with status 0 after the
    // new place is saved.
    EXPECT_EXIT(
        {
            TestFrame::s_exitOnClose = true;
            StartApp();
            if (ScreenRect() != RECT{130, 110, 530, 410})
                std::exit(2);
            XMoveWindow(observer, id, 150, 120);
            XSync(observer, False);
            if (!PumpUntil([&] {
                    WINDOWPLACEMENT placement;
                    app->m_pMainWnd->GetWindowPlacement(&placement);
                    return placement.rcNormalPosition == RECT{150, 120, 550, 420};
                }))
                std::exit(4);
            SendCloseRequest();
            Pump(20000);  // the close ends the process long before
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(platform::ReadProfileEntry(profile, "Window size", "rect"), "150 120 550 420");
    EXPECT_EQ(platform::ReadProfileEntry(profile, "Window size", "show"), "1");
}

TEST_F(x11_window, next_start_shows_the_window_in_its_saved_state)
{
    struct Case {
        const char* show;
        bool viewable;
        RECT screen;
    };
    const Case cases[] = {
        {"1", true, {130, 110, 530, 410}},
        {"3", true, {0, 0, 1024, 768}},
        // Without a window manager nobody could bring back an icon.
        {"2", true, {130, 110, 530, 410}},
    };
    const fs::path profile = Profile();
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteProfileEntry(profile, "Window size", "rect", "130 110 530 410"));
        ASSERT_TRUE(platform::WriteProfileEntry(profile, "Window size", "show", c.show));
        StartApp(c.viewable);
        EXPECT_EQ(Viewable(), c.viewable) << "show " << c.show;
        if (c.viewable) {
            EXPECT_EQ(ScreenRect(), c.screen) << "show " << c.show;
        }
        WINDOWPLACEMENT placement;
        app->m_pMainWnd->GetWindowPlacement(&placement);
        EXPECT_EQ(placement.rcNormalPosition, (RECT{130, 110, 530, 410})) << "show " << c.show;
        StopApp();
    }
}

}  // namespace
