#include "tests/support/recording_console.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "shell/console_calls.h"

namespace {
recording_console console;
}

recording_console& the_console() { return console; }
void reset_console() { console = {}; }

// The real consoles ask the system about their terminal and leave errno
// changed, and so does this one, so that nothing may count on it surviving
// a console call.
extern "C" void console_write_line(const char* text) {
    console.transcript.emplace_back(text);
    errno = ENOTTY;
}

extern "C" int console_read_line(char* buffer) {
    console.transcript.push_back(read_mark);
    errno = ENOTTY;
    scripted_read next{CONSOLE_READ_LINE, {}};
    if (!console.script.empty()) {
        next = console.script.front();
        console.script.pop_front();
    }
    // Like the real consoles: the buffer is emptied first and receives at
    // most a whole input line, and only for a committed line.
    buffer[0] = '\0';
    if (next.status == CONSOLE_READ_LINE) {
        const size_t kept = std::min<size_t>(next.text.size(), CONSOLE_LINE_CAPACITY - 1);
        std::memcpy(buffer, next.text.data(), kept);
        buffer[kept] = '\0';
    }
    return next.status;
}

extern "C" void console_set_prompt(const char* text) {
    console.transcript.push_back("<prompt:" + std::string(text) + ">");
}
