#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "resources/resource.h"
#include "shell/console_calls.h"
#include "shell/line_read.h"

namespace {

using LineReadTest = ConsoleWindowTest;

TEST_F(LineReadTest, typed_keys_edit_the_input_line_until_enter) {
    struct Case {
        const char* pszWhat;
        std::string strTyped;
        std::string strRead;
    };
    const std::vector<Case> cases = {
        {"letters and Enter", "abc\r", "abc"},
        {"Enter alone", "\r", ""},
        {"Ctrl+Enter", "abc\n", "abc"},
        {"Backspace", "ab\bc\r", "ac"},
        {"Backspace on an empty line", "\b\bx\r", "x"},
        {"the printable range", " ~Az09!\r", " ~Az09!"},
#ifdef _WIN32
        // The ANSI code page's bytes (1252 under Wine), one character each:
        // the bytes it leaves undefined are control codes, the euro sign's
        // 0x80 is none.
        {"ignored codes", "a\t\x1b\x7f\x01\x1a\x81\x9D" "b\r", "ab"},
        {"characters beyond ASCII", "\xE9\x80\xC3\xA9\xFF\r", "\xE9\x80\xC3\xA9\xFF"},
        {"Backspace takes a byte", "a\xC3\xA9\b\b" "b\r", "ab"},
#else
        {"ignored codes", "a\t\x1b\x7f\x01\x1a\xC2\x85" "b\r", "ab"},
        {"characters beyond ASCII", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E\r",
         "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E"},
        {"Backspace takes a whole character", "a\xE2\x82\xAC\b\xC3\xA9\b\b" "b\r", "b"},
#endif
    };
    Start();
    console_set_prompt("> ");
    for (const Case& c : cases) {
        Backend().Type(c.strTyped);
        std::string strRead;
        EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE) << c.pszWhat;
        EXPECT_EQ(strRead, c.strRead) << c.pszWhat;
        EXPECT_EQ(Lines().back(), "> " + c.strRead) << c.pszWhat;
        EXPECT_STREQ(View().GetInput(), "") << c.pszWhat;
        EXPECT_EQ(g_bReading, 0);
        EXPECT_EQ(g_pszReadBuffer, nullptr);
    }
    // The prompt stays for the next read.
    EXPECT_STREQ(View().GetPrompt(), "> ");
}

TEST_F(LineReadTest, an_edit_repaints_the_input_row_only) {
    Start();
    console_set_prompt("> ");
    WriteNumberedLines(2);
    g_bReading = 1;
    Drawn();
    Backend().Type("a");
    Pump();
    // The fill starts at the row's top, where its text starts, so nothing
    // of a character that Backspace removes is left standing. The line
    // above is drawn clipped to the row, for what of its glyphs reaches in.
    EXPECT_EQ(Drawn(),
              "clip 2,369-471,388\n"
              "  fill 2,369-471,388 #ffffff\n"
              "  text 8,369 \"> \" #000000 on #ffffff\n"
              "  text 28,369 \"a\" #000000 on #ffffff\n"
              "  text 8,353 \"line 2\" #000000 on #ffffff\n"
              "  line 38,385 to 48,385 width 2 #000000\n");
    Backend().Type("\b\b\t");
    Pump();
    const std::string strDrawn = Drawn();
    for (size_t nPos = 0; (nPos = strDrawn.find("clip ", nPos)) != std::string::npos; ++nPos)
        EXPECT_EQ(strDrawn.substr(nPos, strDrawn.find('\n', nPos) - nPos), "clip 2,369-471,388");
}

TEST_F(LineReadTest, keys_are_dropped_while_no_read_is_in_progress) {
    Start();
    Backend().Type("abc");
    Pump();
    EXPECT_STREQ(View().GetInput(), "");
}

TEST_F(LineReadTest, typing_while_scrolled_back_returns_to_the_end_first) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    Backend().Key(VK_PRIOR).Type("x\r");
    std::string strRead;
    EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "x");
    EXPECT_TRUE(Doc().IsAtEnd());
    EXPECT_EQ(View().GetScrollPos(), 11);
}

TEST_F(LineReadTest, interrupt_and_quit_end_the_read_and_leave_the_text) {
    Start();
    struct Case {
        const char* pszWhat;
        std::function<void(wdornik_test::ScriptedBackend&)> act;
        int nStatus;
    };
    const std::vector<Case> cases = {
        {"Ctrl+C", [](auto& b) { b.Type("ab\x03"); }, CONSOLE_READ_INTERRUPT},
        {"Ctrl+Ins", [](auto& b) { b.Key(VK_INSERT, MK_CONTROL); }, CONSOLE_READ_INTERRUPT},
        {"File > Quit by the menu", [](auto& b) { b.Key('F', MK_ALT).Key('Q'); }, CONSOLE_READ_QUIT},
    };
    for (const Case& c : cases) {
        c.act(Backend());
        std::string strRead;
        EXPECT_EQ(Read(&strRead), c.nStatus) << c.pszWhat;
        EXPECT_EQ(strRead, "") << c.pszWhat;
        EXPECT_STREQ(View().GetInput(), "ab") << c.pszWhat;
    }
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(m_pApp->m_pMainWnd, nullptr);

    // The text left over is shown again and can be entered.
    Backend().Type("c\r");
    std::string strRead;
    EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "abc");
}

TEST_F(LineReadTest, a_read_ends_after_the_message_that_ended_it) {
    Start();
    // Quit and then Enter: the Enter stays queued for the next read.
    Backend().Key('F', MK_ALT).Key('Q').Type("\r");
    EXPECT_EQ(Read(), CONSOLE_READ_QUIT);
    EXPECT_EQ(Read(), CONSOLE_READ_LINE);
}

TEST_F(LineReadTest, two_lines_typed_ahead_answer_two_reads) {
    Start();
    Backend().Type("one\rtwo\r");
    // Typed while the text program computes: the keys wait in the queue.
    MSG msg;
    ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    std::string strFirst;
    std::string strSecond;
    EXPECT_EQ(Read(&strFirst), CONSOLE_READ_LINE);
    EXPECT_EQ(Read(&strSecond), CONSOLE_READ_LINE);
    EXPECT_EQ(strFirst, "one");
    EXPECT_EQ(strSecond, "two");
}

TEST_F(LineReadTest, input_and_prompt_are_cut_at_their_capacity) {
    Start();
    const std::string strLong(300, 'k');
    console_set_prompt(std::string(150, 'p').c_str());
    EXPECT_EQ(std::string(View().GetPrompt()), std::string(100, 'p'));
    Backend().Type(strLong + "\r");
    std::string strRead;
    EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, std::string(254, 'k'));
    EXPECT_EQ(Lines().back(), std::string(100, 'p') + std::string(254, 'k'));
    View().SetInputLine(strLong.c_str());
    EXPECT_EQ(std::string(View().GetInput()), std::string(254, 'k'));
    // Text that is the view's own is taken as well.
    View().SetInputLine(View().GetInput() + 4);
    EXPECT_EQ(std::string(View().GetInput()), std::string(250, 'k'));
    console_set_prompt(View().GetPrompt());
    EXPECT_EQ(std::string(View().GetPrompt()), std::string(100, 'p'));
    // A character that no longer fits whole is not typed, nor set in part
    // (on Windows every byte is a whole character).
    View().SetInputLine("");
    Backend().Type(std::string(253, 'k') + "\xC3\xA9" "x\r");
    EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE);
#ifdef _WIN32
    const std::string strKept = std::string(253, 'k') + "\xC3";
    EXPECT_EQ(strRead, strKept);
#else
    const std::string strKept = std::string(253, 'k');
    EXPECT_EQ(strRead, strKept + "x");
#endif
    View().SetInputLine((std::string(253, 'k') + "\xC3\xA9").c_str());
    EXPECT_EQ(std::string(View().GetInput()), strKept);
}

TEST_F(LineReadTest, the_start_up_drain_dispatches_without_waiting_and_keeps_no_command) {
    Start();
    Backend().Type("\x03").Key('F', MK_ALT).Key('Q');
    g_bPollOnly = 1;
    EXPECT_EQ(m_pApp->WaitForInput(), 0);
    EXPECT_EQ(g_bPollOnly, 0);
    MSG msg;
    EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    // The commands set their flags, but the first read clears them.
    EXPECT_EQ(g_bReadInterrupted, 1);
    Backend().Advance(10).Type("\r");
    EXPECT_EQ(Read(), CONSOLE_READ_LINE);
}

TEST_F(LineReadTest, a_save_during_a_read_writes_an_empty_file_and_the_read_goes_on) {
    Start();
    WriteNumberedLines(3);
    const std::filesystem::path file = m_settings.path() / "console.txt";
    Backend().Type("ab").Key('S', MK_CONTROL);
    for (int k = 0; k < 20; ++k) Backend().Key(VK_BACK);
    Backend().Type(file.string() + "\r" + "c\r");
    std::string strRead;
    EXPECT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "abc");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
    EXPECT_EQ(Window().Caption(), "console.txt - Vantor");
}

TEST_F(LineReadTest, closing_the_window_during_a_read_ends_the_process_and_saves_the_placement) {
#ifdef _WIN32
    // There the statement runs in the program started again, whose fixture
    // keeps its profile in a folder of its own; the window runs under Wine
    // show this end with the saved placement.
    GTEST_SKIP() << "the child's profile folder is not the test's on Windows";
#endif
    EXPECT_EXIT(
        {
            Start();
            Window().UserMove(RECT{30, 40, 530, 440});
            Backend().Type("ab").Close();
            Read();
            std::exit(3);  // the read must never return
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_NE(ProfileText().find("[Window size]\nrect=0030 0040 0530 0440\nicon=0\nmax=0\n"), std::string::npos)
        << ProfileText();
}

TEST_F(LineReadTest, a_quit_message_reaching_the_wait_ends_the_process) {
    EXPECT_EXIT(
        {
            Start();
            PostQuitMessage(0);
            Read();
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
