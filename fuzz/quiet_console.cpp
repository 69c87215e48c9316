// The console calls for the fuzz targets: lines go nowhere, and every read
// answers an empty line at once, so an I/O error's abort prompt goes on.
#include "shell/console_calls.h"

extern "C" void console_write_line(const char*) {}

extern "C" int console_read_line(char* buffer) {
    buffer[0] = '\0';
    return CONSOLE_READ_LINE;
}

extern "C" void console_set_prompt(const char*) {}
