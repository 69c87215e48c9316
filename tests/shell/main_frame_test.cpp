#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console_window.h"
#include "shell/main_frame.h"

namespace {

class MainFrameTest : public ConsoleWindowTest {
public:
    // Closes the window as the application does at the end of a run, and
    // starts a new application with the profile the first one left.
    void Restart() {
        g_pMainFrame->CloseFrame();
        ASSERT_EQ(m_pApp->m_pMainWnd, nullptr);
        m_pApp.reset();
        SetUp();
        Start();
    }

    // A new application on a new backend, without a profile.
    void Afresh() {
        const std::filesystem::path profile = ProfileFile();
        TearDown();
        std::filesystem::remove(profile);
        SetUp();
    }

    std::string Entry(const char* pszEntry) {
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
        EXPECT_EQ(Entry("rect"), "0030 0040 0530 0440");
        EXPECT_EQ(Entry("icon"), c.pszIcon);
        EXPECT_EQ(Entry("max"), c.pszMax);
        EXPECT_EQ(Window().State(), c.nStateAtStart);
        Window().UserRestore();
        Pump();
        EXPECT_EQ(Window().State(), c.nStateRestored);
        Window().UserRestore();
        Pump();
        EXPECT_EQ(Text(NormalRect()), "30,40,530,440");
        // The frame has no bars, so their entries never appear.
        EXPECT_EQ(Entry("tool"), "(none)");
        EXPECT_EQ(Entry("status"), "(none)");
        Afresh();
    }
}

TEST_F(MainFrameTest, numbers_of_the_rectangle_read_back_from_their_positions) {
    struct Case {
        RECT rcNormal;
        const char* pszWritten;
    };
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

TEST_F(MainFrameTest, a_short_rectangle_text_gives_zero_for_what_it_lacks) {
    m_pApp->WriteProfileString("Window size", "rect", "0030 0040 0500");
    Start();
    EXPECT_EQ(Text(NormalRect()), "30,40,500,0");
}

TEST_F(MainFrameTest, the_placement_is_restored_once) {
    Start();
    Window().UserMinimize();
    Pump();
    g_pMainFrame->ActivateFrame();
    EXPECT_EQ(Window().State(), SW_SHOWNORMAL);
}

}  // namespace
