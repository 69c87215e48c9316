// Runs the text program on the console chosen for this run: the window when
// a display can be opened (or HALVARD_UI=x11 demands it), the stream console
// otherwise or when HALVARD_UI=stream asks for it. Both take the command
// line through the same path.
#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "shell/console_choice.h"
#include "shell/command_line.h"
#include "shell/console_app.h"
#include "shell/console_service.h"
#include "shell/process_end.h"
#include "shell/run_outcome.h"
#include "shell/run_text_program.h"
#include "shell/stream_console.h"
#include "shell/usage.h"

// The one application object. It is made before main runs, as the framework
// expects, and stays idle when the stream console is chosen.
CConsoleApp theApp;

namespace {

// A standard descriptor that is not open would be the next one the program
// opens, the log's say, and what is meant for the console would land in
// that file. Each one missing is opened on the null device.
bool IsStandardDescriptorMissing(int fd) {
#ifdef _WIN32
    // A desktop program started without standard handles has none (-2).
    const intptr_t handle = _get_osfhandle(fd);
    return handle == -1 || handle == -2;
#else
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
#endif
}

void OpenMissingStandardDescriptors() {
#ifdef _WIN32
    const char* pszNullDevice = "NUL";
#else
    const char* pszNullDevice = "/dev/null";
#endif
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (!IsStandardDescriptorMissing(fd)) continue;
        const int opened = open(pszNullDevice, fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

int RunOnStreamConsole(const std::string& strCommandLine) {
    CStreamConsole console(STDIN_FILENO, stdout);
    SetConsoleService(&console);
    static CArgumentVector arguments(strCommandLine.c_str());
    run_text_program(arguments.Count(), arguments.Values());
    SetConsoleService(nullptr);
    // The text program's result carries no meaning; a normal end is 0.
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    OpenMissingStandardDescriptors();
    // Asking for help or the version runs nothing and writes nothing.
    if (const std::optional<std::string> answer = ShellAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }

    BeginRun(RunSettingsFrom(std::getenv("HALVARD_STATUS"), std::getenv("HALVARD_SUMMARY"), std::time(nullptr)));
    // Closing the window or the end of input during a read ends the process
    // from deep inside the run; it ends through the same door.
    SetProcessEnd(&FinishRun);

    ConsoleChoice choice = ChooseConsole(std::getenv("HALVARD_UI"));
    if (!choice.error.empty()) {
        std::fprintf(stderr, "wdornik: %s\n", choice.error.c_str());
        return FinishRun(2);
    }
    const std::string strCommandLine = JoinArguments(argc, argv);
    if (choice.kind == ConsoleKind::Stream) return FinishRun(RunOnStreamConsole(strCommandLine));
    platform::SetBackend(std::move(choice.backend));
    return FinishRun(RunApplication(strCommandLine));
}
