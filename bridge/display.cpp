#include "bridge/display.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "bridge/io_errors.h"
#include "shell/console_calls.h"

namespace {

// Room for the longest converted field and its terminator.
using field_text = std::array<char, FIELD_CSTRING_MAX + 1>;

field_text to_line(const char* field, int32_t length) {
    field_text line{};
    field_to_cstring(line.data(), field, length);
    return line;
}

}  // namespace

int field_to_cstring(char* destination, const char* field, int32_t length) {
    if (length <= 0) return 0;  // no room even for the terminator
    // The field's last position (or position 131 of a longer one) is the
    // terminator's, so the text keeps one character less than the room.
    const size_t room = std::min<size_t>(length, FIELD_CSTRING_MAX + 1);
    const size_t kept = strnlen(field, room - 1);
    std::memmove(destination, field, kept);
    destination[kept] = '\0';
    return 0;
}

int display_field(const char* text, const int16_t* mode, int32_t text_length) {
    // Only DISPLAY_LINE is in use. Any other code is shown the same way
    // rather than dropped, so that no message of the program is ever lost.
    (void)mode;
    console_write_line(to_line(text, text_length).data());
    return 0;
}

int prompt_and_read(const char* prompt, char* answer, int32_t prompt_length,
                    int32_t answer_length) {
    // The prompt stands as an ordinary output line; the input row shows none.
    const field_text prompt_line = to_line(prompt, prompt_length);
    if (prompt_line[0] != '\0') console_write_line(prompt_line.data());

    // Pre-blank the answer the way the program's own fields are blanked:
    // what the read leaves after its zero byte is blank up to position 79.
    static const std::string blank_answer(79, ' ');
    field_to_cstring(answer, blank_answer.c_str(), answer_length);

    std::array<char, CONSOLE_LINE_CAPACITY> typed{};
    const int status = console_read_line(typed.data());
    if (status != CONSOLE_READ_LINE) {
        // An interrupt or a Quit answers with the empty line; a Quit first
        // asks whether to go on at all.
        typed[0] = '\0';
        if (status == CONSOLE_READ_QUIT) abort_prompt();
    }
    typed.back() = '\0';  // a full buffer still ends as a string
    field_to_cstring(answer, typed.data(), answer_length);
    console_set_prompt("");
    return 0;
}
