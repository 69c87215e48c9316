/*
 * Implements the fixture's helpers on top of the shared ConsoleWindow support class. Start defers
 * to the support class's start and then throws away the drawing made so far. The other helpers
 * read a line through the console call, click and drag the scroll bar at points in its client
 * coordinates, and post commands. They also render the document, the scroll bar's range and the
 * text area's drawing as text that the tests compare.
 */
#include "console_window_fixture.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/console_calls.h"

void ConsoleWindowTest::Start() {
    ASSERT_TRUE(ConsoleWindow::Start());
    // Discards the start-up drawing so that a test's first Drawn shows only its own.
    Drawn();
}

int ConsoleWindowTest::Read(std::string* pText) {
    char szBuffer[CONSOLE_LINE_CAPACITY];
    // Filled with 'x' so that the returned text is only what the read wrote, up to its terminator.
    std::memset(szBuffer, 'x', sizeof szBuffer);
    const int nStatus = console_read_line(szBuffer);
    if (pText) *pText = szBuffer;
    return nStatus;
}

namespace {

POINT ScrollBarPoint(POINT point) {
    // Converts to screen coordinates, which the backend's mouse events take.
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
    // Posted so that Pump dispatches it through the loop, as a menu choice would be.
    PostMessage(m_pApp->m_pMainWnd->m_hWnd, WM_COMMAND, nID, 0);
    Pump();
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
        // A clip line starting with the bar's left edge opens the scroll bar's drawing, and every
        // line up to the next clip is skipped with it.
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
