/*
 * Runs the console application on a headless platform backend and reads its state back as text for
 * the tests. SetUp clears the line-read globals, installs a new backend and points the profile
 * folder at a temporary one. Start initialises the application, lets the window serve the console
 * calls and runs the start-up drain. Tests then queue input on the backend and call Pump, and
 * compare the document, the scroll bar and the drawing through the text helpers. TearDown takes
 * the service and the window down before the application goes.
 */
#include "console_window.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/console_calls.h"
#include "shell/console_service.h"
#include "shell/line_read.h"

void ConsoleWindowTest::SetUp() {
    // Every read flag starts at 0 so that no test begins inside a read left by the one before.
    g_bReading = g_bPollOnly = g_bReadInterrupted = g_bReadQuit = 0;
    g_pszReadBuffer = nullptr;
    auto backend = std::make_unique<platform::HeadlessBackend>();
    // The raw pointer is kept before SetBackend takes ownership.
    m_pBackend = backend.get();
    platform::SetBackend(std::move(backend));
    m_environment.set(wdornik_test::profile_folder_variable, m_settings.path().string());
    m_pApp = std::make_unique<CConsoleApp>();
}

void ConsoleWindowTest::Start() {
    ASSERT_TRUE(m_pApp->InitInstance());
    m_pConsole = std::make_unique<CWindowConsole>(*m_pApp);
    SetConsoleService(m_pConsole.get());
    // With poll-only set, WaitForInput dispatches what is queued without waiting; the line-read
    // tests expect it to clear the flag again.
    g_bPollOnly = 1;
    m_pApp->WaitForInput();
    // Drops the start-up drawing so that a test's first Drawn shows only what followed.
    Drawn();
}

void ConsoleWindowTest::Pump() {
    MSG msg;
    for (;;) {
        // PM_NOREMOVE only checks the queue; PumpMessage then takes and dispatches the message.
        // The loop returns only once the queue is empty and the script is spent, and WaitMessage
        // blocks until the script posts its next event.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            m_pApp->PumpMessage();
        } else if (Backend().ScriptDone()) {
            return;
        } else {
            WaitMessage();
        }
    }
}

int ConsoleWindowTest::Read(std::string* pText) {
    char szBuffer[CONSOLE_LINE_CAPACITY];
    // Filled with 'x' so that only what console_read_line wrote comes back as text.
    std::memset(szBuffer, 'x', sizeof szBuffer);
    const int nStatus = console_read_line(szBuffer);
    if (pText) *pText = szBuffer;
    return nStatus;
}

void ConsoleWindowTest::SizeForRows(int nLines) {
    // The frame adds a menu bar (20 pixels) and the view's sunken edge
    // (2 pixels at each side) around the text area; a row is 16 pixels.
    const int nTextHeight = nLines * 16 + 8;
    // For three rows the text area is 56 pixels and the window runs from 10 down to 90, the other
    // 24 pixels going to the menu bar and edges.
    Window().UserMove(RECT{10, 10, 500, 10 + nTextHeight + 24});
    Pump();
    ASSERT_EQ(View().GetPageLines(), nLines);
}

namespace {

POINT ScrollBarPoint(POINT point) {
    // The backend's mouse events take screen coordinates.
    g_pConsoleView->GetScrollBar()->ClientToScreen(&point);
    return point;
}

}  // namespace

void ConsoleWindowTest::ClickScrollBar(POINT point) {
    const POINT at = ScrollBarPoint(point);
    Backend().Click(at.x, at.y);
    Pump();
}

void ConsoleWindowTest::DragScrollBar(POINT from, POINT to) {
    const POINT start = ScrollBarPoint(from);
    const POINT end = ScrollBarPoint(to);
    Backend().MouseDown(start.x, start.y).MouseMove(end.x, end.y).MouseUp(end.x, end.y);
    Pump();
}

void ConsoleWindowTest::Command(UINT nID) {
    // Posted rather than sent, so that the command reaches the frame through the message loop, as
    // a menu choice does.
    PostMessage(m_pApp->m_pMainWnd->m_hWnd, WM_COMMAND, nID, 0);
    Pump();
}

void ConsoleWindowTest::TearDown() {
    // The service goes first, so no console call reaches the window once it is being destroyed.
    SetConsoleService(nullptr);
    if (m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->DestroyWindow();
    m_pApp.reset();
    m_pConsole.reset();
    // A new backend replaces this test's, so that its windows and script do not carry into the
    // next test.
    platform::SetBackend(std::make_unique<platform::HeadlessBackend>());
}

std::vector<std::string> ConsoleWindowTest::Lines() {
    std::vector<std::string> lines;
    CConsoleLine* pLine = Doc().GetCurrent();
    while (pLine && pLine->GetNewer()) pLine = pLine->GetNewer();
    for (; pLine; pLine = pLine->GetOlder()) lines.insert(lines.begin(), pLine->GetText());
    return lines;
}

std::string ConsoleWindowTest::Current() {
    return Doc().GetCurrent() ? Doc().GetCurrent()->GetText() : "(none)";
}

std::string ConsoleWindowTest::ScrollBar() {
    int nMin = 0;
    int nMax = 0;
    View().GetScrollBar()->GetScrollRange(&nMin, &nMax);
    return std::to_string(nMin) + ".." + std::to_string(nMax) + " at " +
           std::to_string(View().GetScrollBar()->GetScrollPos());
}

std::string ConsoleWindowTest::Drawn() {
    std::istringstream dump(Window().Recording().Dump());
    Window().Recording().Clear();
    CRect rcBar;
    View().GetScrollBar()->GetWindowRect(&rcBar);
    const std::string strBarClip = "clip " + std::to_string(rcBar.left) + ",";
    std::string strDrawn;
    bool bInBar = false;
    for (std::string strLine; std::getline(dump, strLine);) {
        // Scroll-bar drawing is told by its clip line, which begins with the bar's left edge;
        // every line after such a clip, up to the next clip, is left out, as are the "present"
        // lines.
        if (strLine.rfind("clip ", 0) == 0) bInBar = strLine.rfind(strBarClip, 0) == 0;
        if (!bInBar && strLine != "present") strDrawn += strLine + "\n";
    }
    return strDrawn;
}

std::filesystem::path ConsoleWindowTest::ProfileFile() const { return m_pApp->m_profilePath; }

std::string ConsoleWindowTest::ProfileText() const {
    std::ifstream file(ProfileFile());
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void WriteNumberedLines(int n) {
    for (int k = 1; k <= n; ++k) console_write_line(("line " + std::to_string(k)).c_str());
}
