// Runs the text program on the console chosen for this run. For now that is
// always the stream console; the window will be chosen here when a display
// can be opened.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/console_service.h"
#include "shell/run_text_program.h"
#include "shell/stream_console.h"

int main(int argc, char** argv) {
    const char* pszUi = std::getenv("HALVARD_UI");
    if (pszUi && *pszUi && std::strcmp(pszUi, "stream") != 0) {
        std::fprintf(stderr, "wdornik: HALVARD_UI=%s: this build has only the stream console\n", pszUi);
        return 2;
    }
    CStreamConsole console(STDIN_FILENO, stdout);
    SetConsoleService(&console);
    run_text_program(argc, argv);
    SetConsoleService(nullptr);
    // The text program's result carries no meaning; a normal end is 0.
    return 0;
}
