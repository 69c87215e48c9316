// The stream console's Ctrl+C on Windows: the system calls the console's
// handler on a thread of its own, and that must end a read that waits on
// the input, however the two threads meet.
#include "shell/stream_console.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>

#include "shell/console_calls.h"

namespace {

struct read_answer {
    int status;
    std::string text;
    bool operator==(const read_answer&) const = default;
    friend void PrintTo(const read_answer& answer, std::ostream* out)
    {
        *out << "status " << answer.status << " \"" << answer.text << "\"";
    }
};

read_answer Read(CStreamConsole& console)
{
    std::array<char, CONSOLE_LINE_CAPACITY> buffer;
    buffer.fill('#');
    const int status = console.ReadLine(buffer.data());
    return {status, buffer.data()};
}

TEST(stream_console_win32, ctrl_c_ends_a_read_that_waits_for_input)
{
    // A console of the test's own, so that the Ctrl+C sent to every process
    // on it reaches no other.
    FreeConsole();
    ASSERT_TRUE(AllocConsole());
    int fds[2];
    ASSERT_EQ(_pipe(fds, 4096, _O_BINARY), 0);
    std::FILE* output = std::tmpfile();
    ASSERT_TRUE(output);
    {
        CStreamConsole console(fds[0], output);
        std::atomic<bool> readEnded{false};
        std::thread user([&] {
            Sleep(50);  // the read most often waits by now; the outcome is the same if not
            GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
            // A read that the interrupt never ends is ended by a line, so
            // that the test fails rather than hangs.
            for (int waited = 0; waited < 20000 && !readEnded; waited += 10)
                Sleep(10);
            if (!readEnded)
                _write(fds[1], "not interrupted\n", 16);
        });
        EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_INTERRUPT, ""}));
        readEnded = true;
        user.join();

        // The input is as it was: the next line is the next read's.
        ASSERT_EQ(_write(fds[1], "next\n", 5), 5);
        EXPECT_EQ(Read(console), (read_answer{CONSOLE_READ_LINE, "next"}));
    }
    std::fclose(output);
    _close(fds[0]);
    _close(fds[1]);
}

}  // namespace
