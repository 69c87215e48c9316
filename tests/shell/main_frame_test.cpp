/*
 * Checks the frame's saved window placement in the "Window size" profile section. Closing the
 * frame writes the normal rectangle and the icon and max flags. The next start reads them back
 * into the window's state and rectangle, or uses the default 10,10,500,400 where the saved
 * rectangle is malformed, out of range or too little on the screen. Restart closes the frame and
 * starts again on the same profile. Afresh removes the profile so that the next case of a loop
 * starts as a first run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "shell/main_frame.h"

namespace {

class MainFrameTest : public ConsoleWindowTest {
public:
    // Closes the window as the application does at the end of a run, and
    // starts a new application with the profile the first one left.
    void Restart() {
        // Closing the frame writes the entries; the application is then left with no main window.
        g_pMainFrame->CloseFrame();
        ASSERT_EQ(m_pApp->m_pMainWnd, nullptr);
        m_pApp.reset();
        // SetUp makes a new application on a new backend, and Start reads the profile left behind.
        SetUp();
        Start();
    }

    // A new application on a new backend, without a profile.
    void Afresh() {
        // The path is taken while the application that knows it still exists.
        const std::filesystem::path profile = ProfileFile();
        TearDown();
        std::filesystem::remove(profile);
        SetUp();
    }

    std::string Entry(const char* pszEntry) {
        // "(none)" marks an entry that is not there.
        return m_pApp->GetProfileString("Window size", pszEntry, "(none)");
    }

    RECT NormalRect() { return Window().GetPlacement().rcNormalPosition; }
};

std::string Text(const RECT& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

TEST_F(MainFrameTest, the_first_start_opens_at_the_default_rectangle) {
    // The show command the process was given does not matter.
    m_pApp->m_nCmdShow = SW_SHOWMINIMIZED;
    Start();
    EXPECT_EQ(Window().State(), SW_SHOWNORMAL);
    EXPECT_TRUE(Window().IsVisible());
    EXPECT_EQ(Text(NormalRect()), "10,10,500,400");
    EXPECT_EQ(Window().Caption(), "Halvard - Vantor");
}

TEST_F(MainFrameTest, the_placement_comes_back_in_each_state) {
    struct Case {
        const char* pszWhat;
        std::function<void(platform::HeadlessWindow&)> leave;
        const char* pszIcon;
        const char* pszMax;
        int nStateAtStart;
        int nStateRestored;
    };
    // A window left minimized keeps its max flag, so it comes back minimized; a first restore
    // brings back the state it had before, and a second one the normal rectangle.
    const std::vector<Case> cases = {
        {"normal", [](auto&) {}, "0", "0", SW_SHOWNORMAL, SW_SHOWNORMAL},
        {"maximized", [](auto& w) { w.UserMaximize(); }, "0", "1", SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
        {"minimized from maximized",
         [](auto& w) {
             w.UserMaximize();
             w.UserMinimize();
         },
         "1", "1", SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED},
        {"minimized from normal", [](auto& w) { w.UserMinimize(); }, "1", "0", SW_SHOWMINIMIZED, SW_SHOWNORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszWhat);
        Start();
        Window().UserMove(RECT{30, 40, 530, 440});
        c.leave(Window());
        Pump();
        Restart();
        // The rectangle is written as four numbers of four digits each.
        EXPECT_EQ(Entry("rect"), "0030 0040 0530 0440");
        EXPECT_EQ(Entry("icon"), c.pszIcon);
        EXPECT_EQ(Entry("max"), c.pszMax);
        EXPECT_EQ(Window().State(), c.nStateAtStart);
        Window().UserRestore();
        Pump();
        EXPECT_EQ(Window().State(), c.nStateRestored);
        // The second restore reaches the normal state, where the moved rectangle shows; in the
        // normal case both restores keep it normal.
        Window().UserRestore();
        Pump();
        EXPECT_EQ(Text(NormalRect()), "30,40,530,440");
        // The frame has no bars, so their entries never appear.
        EXPECT_EQ(Entry("tool"), "(none)");
        EXPECT_EQ(Entry("status"), "(none)");
        // Afresh, so that the next case starts without the profile this one left.
        Afresh();
    }
}

TEST_F(MainFrameTest, numbers_of_the_rectangle_read_back_from_their_positions) {
    struct Case {
        RECT rcNormal;
        const char* pszWritten;
    };
    // A negative number keeps its sign within four characters, as in "-005", and a number beyond
    // four digits is written whole; both read back as the same rectangle.
    for (const Case& c : {Case{{-5, 20, 400, 300}, "-005 0020 0400 0300"},
                          Case{{10, 20, 12345, 300}, "0010 0020 12345 0300"}}) {
        Start();
        Window().UserMove(c.rcNormal);
        Pump();
        Restart();
        EXPECT_EQ(Entry("rect"), c.pszWritten);
        EXPECT_EQ(Text(NormalRect()), Text(c.rcNormal));
        Afresh();
    }
}

TEST_F(MainFrameTest, numbers_of_five_characters_are_read_whole) {
    struct Case {
        RECT rcScreen;
        RECT rcNormal;
        const char* pszWritten;
    };
    const RECT rcLargeScreen{0, 0, 20000, 12000};
    // Five-character numbers, signed as in "-1200" or not as in "10000", must be read whole when
    // the next start parses them.
    for (const Case& c : {Case{{0, 0, 1024, 768}, {-1200, -1100, 200, 300}, "-1200 -1100 0200 0300"},
                          Case{rcLargeScreen, {10000, 10000, 12000, 11000}, "10000 10000 12000 11000"},
                          Case{rcLargeScreen, {-1000, 10, 10000, 11000}, "-1000 0010 10000 11000"}}) {
        // The screen is set before Start and again after SetUp, which starts over on a new
        // backend, so Restart cannot be used here.
        Backend().SetScreenRect(c.rcScreen);
        Start();
        Window().UserMove(c.rcNormal);
        Pump();
        g_pMainFrame->CloseFrame();
        m_pApp.reset();
        SetUp();
        Backend().SetScreenRect(c.rcScreen);
        Start();
        EXPECT_EQ(Entry("rect"), c.pszWritten);
        EXPECT_EQ(Text(NormalRect()), Text(c.rcNormal)) << c.pszWritten;
        Afresh();
    }
}

// A saved place where the window could not be seen, or not be taken hold
// of, gives way to the default one.
TEST_F(MainFrameTest, a_saved_rectangle_is_used_only_where_the_window_can_be_seen) {
    struct Case {
        const char* pszWhat;
        const char* pszRect;
        const char* pszUsed;
    };
    // Empty, inverted, short, unparsable and beyond-16-bit texts fall back to the default, as do
    // rectangles off the screen or with only a strip on it, such as "-480 0010 0010 0400" with 10
    // pixels right of 0. Rectangles partly or by a corner on the screen are used as written.
    const Case cases[] = {
        {"empty", "0100 0100 0100 0300", "10,10,500,400"},
        {"inverted", "0500 0100 0100 0300", "10,10,500,400"},
        {"too short a text", "0030 0040 0500", "10,10,500,400"},
        {"no numbers", "garbage", "10,10,500,400"},
        {"beyond 16 bits", "99999 0010 99999 0400", "10,10,500,400"},
        {"beyond 16 bits, negative", "-99999 0010 0500 0400", "10,10,500,400"},
        {"off the screen to the left", "-5000 0010 -4000 0400", "10,10,500,400"},
        {"off the screen to the bottom right", "2000 1000 2400 1300", "10,10,500,400"},
        {"too little on the screen", "-480 0010 0010 0400", "10,10,500,400"},
        {"partly on the screen", "-300 -100 0200 0400", "-300,-100,200,400"},
        {"a corner on the screen", "1000 0750 1400 1000", "1000,750,1400,1000"},
    };
    for (const Case& c : cases) {
        // Written before Start so that the first start reads it as if a run had left it.
        m_pApp->WriteProfileString("Window size", "rect", c.pszRect);
        Start();
        EXPECT_EQ(Text(NormalRect()), c.pszUsed) << c.pszWhat;
        EXPECT_EQ(Window().State(), SW_SHOWNORMAL) << c.pszWhat;
        Afresh();
    }
}

TEST_F(MainFrameTest, the_placement_is_restored_once) {
    Start();
    Window().UserMinimize();
    Pump();
    // After a minimize, a later ActivateFrame shows the window normally, without applying the
    // saved placement again.
    g_pMainFrame->ActivateFrame();
    EXPECT_EQ(Window().State(), SW_SHOWNORMAL);
}

}  // namespace
