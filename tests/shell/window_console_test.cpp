#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "shell/console_calls.h"

namespace {

using WindowConsoleTest = ConsoleWindowTest;

TEST_F(WindowConsoleTest, a_written_line_is_drawn_at_once_above_the_input_row) {
    Start();
    console_set_prompt("> ");
    Drawn();
    console_write_line("first");
    const std::string strDrawn = Drawn();
    EXPECT_NE(strDrawn.find("text 8,353 \"first\""), std::string::npos) << strDrawn;
    EXPECT_NE(strDrawn.find("text 8,369 \"> \""), std::string::npos) << strDrawn;
}

TEST_F(WindowConsoleTest, a_written_line_reaches_the_screen_in_one_present) {
    Start();
    WriteNumberedLines(3);
    const int nBefore = Window().Recording().PresentCount();
    console_write_line("next");
    EXPECT_EQ(Window().Recording().PresentCount(), nBefore + 1);
}

TEST_F(WindowConsoleTest, writing_while_scrolled_back_returns_to_the_end) {
    Start();
    SizeForRows(3);
    WriteNumberedLines(10);
    Backend().Key(VK_PRIOR);
    Pump();
    ASSERT_FALSE(Doc().IsAtEnd());
    console_write_line("new");
    EXPECT_TRUE(Doc().IsAtEnd());
    EXPECT_EQ(ScrollBar(), "0..11 at 11");
    EXPECT_EQ(View().GetScrollPos(), 11);
}

TEST_F(WindowConsoleTest, the_range_stays_at_200_beyond_200_lines) {
    Start();
    WriteNumberedLines(201);
    EXPECT_EQ(ScrollBar(), "0..200 at 200");
    EXPECT_EQ(Lines().front(), "line 2");
}

TEST_F(WindowConsoleTest, lines_are_stored_as_given) {
    Start();
    for (const char* pszText : {"", "tab\there", "new\nline"}) console_write_line(pszText);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "tab\there", "new\nline"}));
}

TEST_F(WindowConsoleTest, a_write_discards_what_an_interrupted_read_left) {
    Start();
    Backend().Type("half\x03");
    ASSERT_EQ(Read(), CONSOLE_READ_INTERRUPT);
    ASSERT_STREQ(View().GetInput(), "half");
    console_write_line("next");
    EXPECT_STREQ(View().GetInput(), "");
    EXPECT_EQ(Lines(), std::vector<std::string>{"next"});
}

TEST_F(WindowConsoleTest, an_empty_prompt_puts_the_input_at_the_margin) {
    Start();
    console_set_prompt("Name? ");
    Backend().Type("abc\r");
    std::string strRead;
    ASSERT_EQ(Read(&strRead), CONSOLE_READ_LINE);
    EXPECT_EQ(strRead, "abc");
    EXPECT_EQ(Lines(), std::vector<std::string>{"Name? abc"});
    Drawn();
    console_set_prompt("");
    const std::string strDrawn = Drawn();
    EXPECT_NE(strDrawn.find("line 8,385 to 18,385"), std::string::npos) << strDrawn;
}

}  // namespace
