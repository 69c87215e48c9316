/*
 * The three console calls forward to the service set with SetConsoleService. When none is set,
 * they fall back to a stream console on standard input and standard output.
 */
#include "shell/console_calls.h"

#include <cstdio>
#include <unistd.h>

#include "shell/console_service.h"
#include "shell/stream_console.h"

namespace {

CConsoleService* g_pConsoleService = nullptr;

CConsoleService& ConsoleService() {
    if (g_pConsoleService) return *g_pConsoleService;
    // Built on first use and kept until the process ends; setting a null service returns the calls
    // to it.
    static CStreamConsole standardStreams(STDIN_FILENO, stdout);
    return standardStreams;
}

}  // namespace

void SetConsoleService(CConsoleService* pService) { g_pConsoleService = pService; }

void console_write_line(const char* text) { ConsoleService().WriteLine(text); }

int console_read_line(char* buffer) { return ConsoleService().ReadLine(buffer); }

void console_set_prompt(const char* text) { ConsoleService().SetPrompt(text); }
