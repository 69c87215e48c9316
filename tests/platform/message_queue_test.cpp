#include "test_windows.h"

namespace {

using MessageQueueTest = FrameworkTest;

std::vector<std::string> CharsIn(const std::vector<std::string>& log)
{
    std::vector<std::string> chars;
    for (const std::string& line : log) {
        if (line.rfind("view char", 0) == 0) chars.push_back(line);
    }
    return chars;
}

TEST_F(MessageQueueTest, each_pump_dispatches_exactly_one_message)
{
    StartApp();
    Backend().Type("a\rb\r");
    // Type-ahead of two lines: the first Enter's character must be seen
    // before anything of the second line is dispatched.
    MSG msg;
    while (CharsIn(EventLog()).size() < 2) ASSERT_TRUE(m_app->PumpMessage());
    EXPECT_EQ(CharsIn(EventLog()), (std::vector<std::string>{"view char 97", "view char 13"}));
    EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));

    // Key-down and its character are two pumps: the key-down alone gives
    // the key-down handler and no character yet (Enter's key-up, which
    // nobody handles, comes first).
    EventLog().clear();
    while (EventLog().empty()) ASSERT_TRUE(m_app->PumpMessage());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"view keydown 66"}));
    ASSERT_TRUE(m_app->PumpMessage());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"view keydown 66", "view char 98"}));
}

TEST_F(MessageQueueTest, peek_without_removing_leaves_the_message_for_the_next_take)
{
    StartApp();
    PostMessage(Frame()->m_hWnd, WM_COMMAND, ID_TEST_FRAME_ONLY, 0);
    MSG first;
    MSG second;
    ASSERT_TRUE(PeekMessage(&first, nullptr, 0, 0, PM_NOREMOVE));
    ASSERT_TRUE(PeekMessage(&second, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(first.message, WM_COMMAND);
    EXPECT_EQ(second.message, WM_COMMAND);
    ASSERT_TRUE(m_app->PumpMessage());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"frame wm_command 40003", "frame command 40003"}));
    EXPECT_FALSE(PeekMessage(&first, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessageQueueTest, quit_comes_after_posted_messages_and_ends_the_pump)
{
    StartApp();
    PostQuitMessage(3);
    PostMessage(Frame()->m_hWnd, WM_COMMAND, ID_TEST_FRAME_ONLY, 0);
    EXPECT_TRUE(m_app->PumpMessage());
    EXPECT_EQ(EventLog(), (std::vector<std::string>{"frame wm_command 40003", "frame command 40003"}));
    EXPECT_FALSE(m_app->PumpMessage());
    EXPECT_EQ(m_app->m_msgCur.message, WM_QUIT);
    EXPECT_EQ(m_app->m_msgCur.wParam, 3u);
}

TEST_F(MessageQueueTest, messages_for_a_destroyed_window_are_dropped)
{
    StartApp();
    HWND frame = Frame()->m_hWnd;
    PostMessage(frame, WM_COMMAND, ID_TEST_FRAME_ONLY, 0);
    Frame()->DestroyWindow();
    EXPECT_TRUE(m_app->PumpMessage());
    EXPECT_TRUE(EventLog().empty());
    EXPECT_FALSE(m_app->PumpMessage());  // the main window's end posted quit
    EXPECT_EQ(CWnd::FromHandle(frame), nullptr);
}

// Records the idle counts the loop asks for.
class IdleApp : public TestApp {
public:
    std::vector<LONG> counts;
    BOOL OnIdle(LONG lCount) override
    {
        counts.push_back(lCount);
        return CWinApp::OnIdle(lCount);
    }
};

TEST_F(MessageQueueTest, run_loop_idles_with_a_running_count_then_ends_on_quit)
{
    auto app = std::make_unique<IdleApp>();
    IdleApp& idle = *app;
    m_app = std::move(app);
    ASSERT_TRUE(m_app->InitInstance());
    Pump();
    Backend().Advance(50).Close();
    EXPECT_EQ(m_app->Run(), 0);
    // Idle once the start-up messages are done, counting from 0 until the
    // idle step reports no more work.
    ASSERT_GE(idle.counts.size(), 2u);
    EXPECT_EQ(idle.counts[0], 0);
    EXPECT_EQ(idle.counts[1], 1);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

}  // namespace
