#include "shell/stream_console.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "shell/console_calls.h"

namespace {

struct read_answer {
    int status;
    std::string text;
    bool operator==(const read_answer&) const = default;
    friend void PrintTo(const read_answer& answer, std::ostream* out) {
        *out << "status " << answer.status << " \"" << answer.text << "\"";
    }
};

// A stream console reading `input` from a pipe and writing into memory.
class stream_console : public testing::Test {
protected:
    void SetUp() override { m_pOutput = open_memstream(&m_pszOutput, &m_nOutputSize); }
    void TearDown() override {
        m_console.reset();
        std::fclose(m_pOutput);
        std::free(m_pszOutput);
        if (m_nInputFd >= 0) close(m_nInputFd);
        if (m_nWriteFd >= 0) close(m_nWriteFd);
    }

    // With bKeepOpen the input does not end after `input`: a read then waits.
    CStreamConsole& Console(const std::string& input, bool bKeepOpen = false) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        EXPECT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
        if (bKeepOpen)
            m_nWriteFd = fds[1];
        else
            close(fds[1]);
        m_nInputFd = fds[0];
        m_console = std::make_unique<CStreamConsole>(m_nInputFd, m_pOutput);
        return *m_console;
    }

    std::string Output() {
        std::fflush(m_pOutput);
        return std::string(m_pszOutput, m_nOutputSize);
    }

    static read_answer Read(CStreamConsole& console) {
        std::array<char, CONSOLE_LINE_CAPACITY> buffer;
        buffer.fill('#');
        const int status = console.ReadLine(buffer.data());
        return {status, buffer.data()};
    }

    std::FILE* m_pOutput = nullptr;
    char* m_pszOutput = nullptr;
    size_t m_nOutputSize = 0;
    int m_nInputFd = -1;
    int m_nWriteFd = -1;
    std::unique_ptr<CStreamConsole> m_console;
};

TEST_F(stream_console, prints_each_console_line_as_one_output_line) {
    CStreamConsole& console = Console("");
    console.WriteLine("Daruve=C:\\CAM");
    console.WriteLine("");
    console.WriteLine(" DUD/Zendrix_abort= fmt: end of file\n \n");
    console.WriteLine("tab\there\r");
    EXPECT_EQ(Output(),
              "Daruve=C:\\CAM\n"
              "\n"
              " DUD/Zendrix_abort= fmt: end of file   \n"
              "tab\there \n");
}

TEST_F(stream_console, reads_lines_keeping_254_characters_of_each) {
    const std::string long_line(300, 'x');
    const std::string line_of_253_and_cr = std::string(253, 'y') + "\r\n";
    CStreamConsole& console = Console("abc\n\n" + long_line + "\nnext\nwindows\r\n\r\n" +
                                      line_of_253_and_cr + "last without end\r");
    console.SetPrompt("Answer: ");
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "abc"}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, ""}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, std::string(254, 'x')}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "next"}));
    // A carriage return before the line end belongs to the line end.
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "windows"}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, ""}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, std::string(253, 'y')}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "last without end"}));
    // Not a terminal: no prompt is printed.
    EXPECT_EQ(Output(), "");
}

// The window takes printable characters only, and stores them as UTF-8.
TEST_F(stream_console, an_answer_holds_what_the_window_would_take) {
    struct Case {
        const char* what;
        std::string line;
        std::string answer;
    };
    const Case cases[] = {
        {"control codes are left out", "a\tb\x1b[Ac\x7f\x01\xC2\x85" "d", "ab[Acd"},
        {"UTF-8 is kept", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"Latin-1 is stored as UTF-8", "caf\xE9", "caf\xC3\xA9"},
        {"a character that does not fit whole is left out", std::string(253, 'k') + "\xC3\xA9" "x",
         std::string(253, 'k') + "x"},
    };
    std::string input;
    for (const Case& c : cases) input += c.line + "\n";
    CStreamConsole& console = Console(input);
    for (const Case& c : cases)
        EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, c.answer})) << c.what;
}

TEST_F(stream_console, end_of_input_ends_the_process_with_status_0) {
    CStreamConsole& console = Console("only\n");
    Read(console);
    EXPECT_EXIT(Read(console), testing::ExitedWithCode(0), "");
}

TEST_F(stream_console, ctrl_c_interrupts_a_read_with_an_empty_buffer) {
    CStreamConsole& console = Console("typed ahead\n");
    // Pressed while no read waits, it ends the next read; the line typed
    // ahead is left for the read after it.
    std::raise(SIGINT);
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_INTERRUPT, ""}));
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "typed ahead"}));
}

TEST_F(stream_console, ctrl_c_ends_a_read_that_waits_for_input) {
    CStreamConsole& console = Console("", true);
    const pthread_t reader = pthread_self();
    // However the two threads meet, the interrupt reaches the read: before
    // the wait it is pending, during the wait it wakes it.
    std::thread user([reader] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pthread_kill(reader, SIGINT);
    });
    EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_INTERRUPT, ""}));
    user.join();
}

TEST_F(stream_console, asks_at_the_terminal_when_the_output_goes_elsewhere) {
    int nMaster = -1;
    int nSlave = -1;
    ASSERT_EQ(openpty(&nMaster, &nSlave, nullptr, nullptr, nullptr), 0);
    const std::string typed = "yes\n";
    ASSERT_EQ(write(nMaster, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    char* pszAsked = nullptr;
    size_t nAskedSize = 0;
    std::FILE* pTerminal = open_memstream(&pszAsked, &nAskedSize);
    {
        CStreamConsole console(nSlave, m_pOutput, pTerminal);
        console.WriteLine("Go on?   ");
        console.SetPrompt("> ");
        EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "yes"}));
    }
    // The output keeps its lines as they are; the terminal shows the line
    // that asks and the prompt, with the answer to come after them.
    EXPECT_EQ(Output(), "Go on?   \n");
    std::fclose(pTerminal);
    EXPECT_EQ(std::string(pszAsked, nAskedSize), "Go on?> ");
    std::free(pszAsked);
    close(nSlave);
    close(nMaster);
}

}  // namespace
