/*
 * Tests RunApplication with the_text_program(). The run opens the console window, hands the
 * command-line arguments to the program body, and serves console calls while the body runs.
 * Afterwards it closes the window and saves the window placement in the profile. SetUp resets
 * the_text_program() so the body, count and captured arguments of one test do not carry into the
 * next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "stand_in_text_program.h"
#include "shell/console_calls.h"

namespace {

class ConsoleAppTest : public ConsoleWindowTest {
public:
    void SetUp() override {
        ConsoleWindowTest::SetUp();
        the_text_program() = {};
    }
};

std::string Field(const std::string& strArgument) {
    // Each argument is expected as an 80-byte field: its text, a NUL, blank padding to 79 bytes,
    // and a final NUL.
    std::string strField = strArgument + '\0';
    strField.resize(79, ' ');
    return strField + '\0';
}

TEST_F(ConsoleAppTest, run_hands_the_arguments_over_and_closes_the_window_after) {
    bool bWindowOpen = false;
    // Records whether both the view and the main window existed while the body ran.
    the_text_program().body = [&] { bWindowOpen = g_pConsoleView != nullptr && m_pApp->m_pMainWnd != nullptr; };
    EXPECT_EQ(RunApplication("  nulqnsq  \"C:\\My Files\"  third"), 0);
    EXPECT_TRUE(bWindowOpen);
    // The count is one more than the three arguments given.
    EXPECT_EQ(the_text_program().count, 4);
    EXPECT_EQ(the_text_program().first, Field("nulqnsq"));
    EXPECT_EQ(the_text_program().second, Field("C:\\My Files"));
    // After the run, both pointers have been reset to null.
    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_EQ(g_pConsoleView, nullptr);
    // The window size entries are written when the window closes.
    EXPECT_NE(ProfileText().find("[Window size]\nrect=0010 0010 0500 0400\nicon=0\nmax=0\n"), std::string::npos)
        << ProfileText();
}

TEST_F(ConsoleAppTest, the_window_has_painted_and_serves_the_console_calls_when_the_program_starts) {
    std::string strPaintedFirst;
    std::vector<std::string> lines;
    int nStatus = -1;
    std::string strRead;
    the_text_program().body = [&] {
        strPaintedFirst = Window().Recording().Dump();
        console_write_line("hello");
        console_set_prompt("? ");
        nStatus = Read(&strRead);
        lines = Lines();
    };
    // A command dispatched by the start-up drain does not end the first read.
    Backend().Type("\x03").Advance(10).Type("yes\r");
    EXPECT_EQ(RunApplication(""), 0);
    EXPECT_NE(strPaintedFirst.find("line 8,385 to 18,385"), std::string::npos) << "the caret";
    EXPECT_EQ(nStatus, CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "yes");
    // The prompt and the echoed input share one line.
    EXPECT_EQ(lines, (std::vector<std::string>{"hello", "? yes"}));
}

TEST_F(ConsoleAppTest, closing_the_window_during_the_start_up_drain_ends_the_process) {
#ifdef _WIN32
    // There the statement runs in the program started again, whose fixture
    // keeps its profile in a folder of its own; the window runs under Wine
    // show this end with the saved placement.
    GTEST_SKIP() << "the child's profile folder is not the test's on Windows";
#endif
    // The window is closed before the run. Exit code 0 shows the process ended in the close path,
    // not in the body (3) and not after the run (4).
    EXPECT_EXIT(
        {
            the_text_program().body = [] { std::exit(3); };
            Backend().Close();
            RunApplication("");
            std::exit(4);
        },
        ::testing::ExitedWithCode(0), "");
    // The placement was saved before the process ended.
    EXPECT_NE(ProfileText().find("[Window size]"), std::string::npos);
}

}  // namespace
