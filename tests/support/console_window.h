// The console window as the program opens it, on a fresh scripted headless
// backend, with a settings folder of its own for the profile file: the
// shell's window tests and the redraw benchmark start it alike.
#pragma once

#include <memory>

#include "shell/console_app.h"
#include "shell/window_console.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scripted_backend.h"

namespace wdornik_test {

class ConsoleWindow {
public:
    ConsoleWindow() = default;
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // Clears the console's flags, installs a fresh backend, points the
    // profile file's folder at the settings folder, and makes the application.
    void Open();
    // The application's start as the program makes it, without Run: its
    // window made, the console calls served by it, what the window system
    // posted at the start handled. False when InitInstance fails.
    bool Start();
    // Dispatches messages until the script is spent and nothing waits.
    void Pump();
    // Moves the window, as its user would, so that its text area holds
    // nLines whole rows; false when it does not.
    bool SizeForRows(int nLines);
    // The console calls go back to the standard streams, the window and the
    // application go, and a fresh backend stands in for the one they used.
    void Close();

    ScriptedBackend& Backend() { return *m_pBackend; }
    platform::HeadlessWindow& Window() { return *m_pBackend->TopWindow(); }

protected:
    std::unique_ptr<CConsoleApp> m_pApp;
    ScriptedBackend* m_pBackend = nullptr;
    std::unique_ptr<CWindowConsole> m_pConsole;
    temp_folder m_settings;
    scoped_environment m_environment;
};

}  // namespace wdornik_test
