#include <fstream>
#include <sstream>

#include "resources/resource.h"
#include "test_windows.h"
#include "tests/support/golden_file.h"

namespace {

using FrameWndTest = FrameworkTest;

TEST_F(FrameWndTest, commands_go_view_then_document_then_frame_then_application)
{
    struct Case {
        UINT command;
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        {ID_TEST_VIEW_AND_DOC, {"view command 40001"}},
        {ID_TEST_DOC_ONLY, {"doc command 40002"}},
        {ID_TEST_FRAME_ONLY, {"frame command 40003"}},
        {ID_TEST_APP_ONLY, {"app command 40004"}},
        {ID_TEST_NOBODY, {}},
    };
    StartApp();
    for (const Case& c : cases) {
        EventLog().clear();
        PostMessage(Frame()->m_hWnd, WM_COMMAND, c.command, 0);
        Pump();
        std::vector<std::string> handled;
        for (const std::string& line : EventLog()) {
            if (line.find(" command ") != std::string::npos) handled.push_back(line);
        }
        EXPECT_EQ(handled, c.handled) << c.command;
    }
}

TEST_F(FrameWndTest, caption_is_document_title_then_frame_title_and_follows_it)
{
    StartApp();
    EXPECT_EQ(Window().Caption(), "Untitled - Vantor");
    Doc()->SetTitle("Halvard");
    EXPECT_EQ(Window().Caption(), "Halvard - Vantor");
    Doc()->SetTitle("report.txt");
    EXPECT_EQ(Window().Caption(), "report.txt - Vantor");
}

TEST_F(FrameWndTest, view_fills_the_client_area_below_the_menu_inside_a_sunken_edge)
{
    StartApp();
    RECT frameClient;
    Frame()->GetClientRect(&frameClient);
    RECT view;
    View()->GetWindowRect(&view);
    RECT viewClient;
    View()->GetClientRect(&viewClient);
    int menu = platform::RecordingSurface::kLineHeight + 4;
    EXPECT_EQ(view, (RECT{0, menu, 640, 480}));
    EXPECT_EQ(frameClient, (RECT{0, 0, 640, 480 - menu}));
    EXPECT_EQ(viewClient, (RECT{0, 0, 636, 480 - menu - 4}));

    // The window's first picture: menu bar, edge, view, scroll bar.
    expect_golden_file(Dump(), "tests/platform/golden/frame_first_paint.txt");
}

TEST_F(FrameWndTest, user_close_hides_closes_the_document_destroys_the_frame_and_quits)
{
    StartApp();
    Backend().Close();
    EXPECT_FALSE(Pump());  // the quit message came
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Backend().TopWindow(), nullptr);
    EXPECT_NE(m_app->GetProfileString("Window size", "rect"), "");
}

TEST_F(FrameWndTest, close_that_ends_the_process_exits_with_status_0_after_saving)
{
#ifdef _WIN32
    // A death test's child on Windows is a new process that runs the whole
    // test again, in a settings folder of its own; the close that saves and
    // ends the process is checked on the real window under Wine instead.
    GTEST_SKIP() << "the child keeps its profile in a folder of its own";
#endif
    TestFrame::s_exitOnClose = true;
    EXPECT_EXIT(
        {
            StartApp();
            Backend().Close();
            Pump();
            std::exit(7);  // not reached: the close ends the process
        },
        testing::ExitedWithCode(0), "");
    // The child wrote the placement on its way out.
    m_app = std::make_unique<TestApp>();
    EXPECT_EQ(m_app->GetProfileString("Window size", "rect"), "0 0 640 480");
}

struct PlacementCase {
    const char* name;
    std::vector<wdornik_test::ScriptedBackend& (wdornik_test::ScriptedBackend::*)()> actions;
    int savedState;      // what the next start shows
    int restoredState;   // what restoring from there gives
};

TEST_F(FrameWndTest, placement_round_trips_through_the_profile_in_each_state)
{
    const RECT normal{10, 10, 500, 400};
    using B = wdornik_test::ScriptedBackend;
    const PlacementCase cases[] = {
        {"normal", {}, SW_SHOWNORMAL, SW_SHOWNORMAL},
        {"maximized", {&B::Maximize}, SW_SHOWMAXIMIZED, SW_SHOWNORMAL},
        {"minimized from maximized", {&B::Maximize, &B::Minimize}, SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED},
        {"minimized from normal", {&B::Minimize}, SW_SHOWMINIMIZED, SW_SHOWNORMAL},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(m_configDir);
        StartApp();
        WINDOWPLACEMENT wp;
        wp.showCmd = SW_SHOWNORMAL;
        wp.rcNormalPosition = normal;
        Frame()->SetWindowPlacement(&wp);
        for (auto action : c.actions) (Backend().*action)();
        Backend().Close();
        Pump();
        m_app.reset();

        StartApp();
        EXPECT_EQ(Window().State(), c.savedState);
        Frame()->GetWindowPlacement(&wp);
        EXPECT_EQ(wp.rcNormalPosition, normal);
        Backend().Restore();
        Pump();
        EXPECT_EQ(Window().State(), c.restoredState);
        // The frame and its view follow the native window's new size.
        RECT view;
        View()->GetWindowRect(&view);
        SIZE size = Window().ClientSize();
        EXPECT_EQ(view.right, size.cx);
        EXPECT_EQ(view.bottom, size.cy);
        Frame()->DestroyWindow();
        Pump();
        m_app.reset();
    }
}

TEST_F(FrameWndTest, borders_and_scroll_bar_width_come_from_the_system_metrics)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), 1);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 17);
}

TEST_F(FrameWndTest, a_view_destroyed_on_its_own_leaves_no_active_view_behind)
{
    StartApp();
    HWND frame = Frame()->m_hWnd;
    View()->DestroyWindow();
    EXPECT_EQ(Frame()->GetActiveView(), nullptr);
    EXPECT_EQ(Frame()->GetActiveDocument(), nullptr);
    // Routing and painting still reach the frame, not the view that went.
    EventLog().clear();
    SendMessage(frame, WM_COMMAND, ID_TEST_FRAME_ONLY, 0);
    Frame()->Invalidate();
    Pump();
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"frame wm_command 40003", "frame command 40003"}));
}

// A view that joins its document and then refuses to come up.
class RefusingView : public CView {
    DECLARE_DYNCREATE(RefusingView)
public:
    void OnDraw(CDC*) override {}
    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        CView::OnCreate(lpcs);
        return -1;
    }
};

IMPLEMENT_DYNCREATE(RefusingView, CView)

const platform::MessageMap& RefusingView::GetThisMessageMap()
{
    static const platform::MessageMap map{&CView::GetThisMessageMap, {
        platform::OnWmCreate(&RefusingView::OnCreate),
    }};
    return map;
}

TEST_F(FrameWndTest, a_view_that_fails_to_come_up_fails_the_new_document_cleanly)
{
    CSingleDocTemplate docTemplate(IDR_MAINFRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                   RUNTIME_CLASS(RefusingView));
    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), nullptr);
    EXPECT_EQ(Backend().TopWindow(), nullptr);
    // The failed attempt left nothing behind: the next one gets as far again.
    EXPECT_EQ(docTemplate.OpenDocumentFile(nullptr), nullptr);
}

}  // namespace
