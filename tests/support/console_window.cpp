/*
 * Brings the console window up and down for tests. Open resets the shell's read flags and installs
 * a scripted backend. Start runs InitInstance and routes the console calls to a window console.
 * Close removes that routing and then the window, the application and the backend.
 */
#include "tests/support/console_window.h"

#include "shell/console_service.h"
#include "shell/console_view.h"
#include "shell/line_read.h"

namespace wdornik_test {

void ConsoleWindow::Open() {
    // These flags are globals of the shell, so a read state left by an earlier test would
    // otherwise carry over.
    g_bReading = g_bPollOnly = g_bReadInterrupted = g_bReadQuit = 0;
    g_pszReadBuffer = nullptr;
    auto backend = std::make_unique<ScriptedBackend>();
    m_pBackend = backend.get();
    platform::SetBackend(std::move(backend));
    m_environment.set(profile_folder_variable, m_settings.path().string());
    m_pApp = std::make_unique<CConsoleApp>();
}

bool ConsoleWindow::Start() {
    if (!m_pApp->InitInstance()) return false;
    m_pConsole = std::make_unique<CWindowConsole>(*m_pApp);
    SetConsoleService(m_pConsole.get());
    // With g_bPollOnly set, this WaitForInput handles what the start posted without waiting for a
    // read.
    g_bPollOnly = 1;
    m_pApp->WaitForInput();
    return true;
}

void ConsoleWindow::Pump() { PumpScript(*m_pApp, Backend()); }

bool ConsoleWindow::SizeForRows(int nLines) {
    // The frame adds a menu bar (20 pixels) and the view's sunken edge
    // (2 pixels at each side) around the text area; a row is 16 pixels.
    const int nTextHeight = nLines * 16 + 8;
    Window().UserMove(RECT{10, 10, 500, 10 + nTextHeight + 24});
    Pump();
    return g_pConsoleView->GetPageLines() == nLines;
}

void ConsoleWindow::Close() {
    // The calls are routed away first, so no console call reaches a console whose window is being
    // destroyed.
    SetConsoleService(nullptr);
    if (m_pApp && m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
    m_pApp.reset();
    m_pConsole.reset();
    platform::SetBackend(std::make_unique<ScriptedBackend>());
}

}  // namespace wdornik_test
