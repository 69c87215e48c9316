#include "shell/window_console.h"

#include "shell/console_app.h"
#include "shell/console_doc.h"
#include "shell/console_view.h"
#include "shell/line_read.h"

// The window is built before the text program runs and closed only after
// it returns (a close by the user ends the process), so the view and the
// document exist for every call.

void CWindowConsole::WriteLine(const char* pszText) {
    // The text and the scroll bar reach the screen together. The input row
    // is emptied without drawing: the view is at its end once the line is
    // added and draws the input row with the line.
    CPresentBatch batch;
    g_pConsoleView->SetInputLine("", FALSE);
    g_pConsoleDoc->AppendLine(pszText);
    g_pConsoleView->ShowNewestLine(g_pConsoleDoc);
    g_pConsoleView->RepaintAfterNewLine();
}

int CWindowConsole::ReadLine(char* pszBuffer) {
    pszBuffer[0] = '\0';
    g_bReading = 1;
    g_pszReadBuffer = pszBuffer;
    const int nStatus = m_app.WaitForInput();
    g_pszReadBuffer = nullptr;
    g_bReading = 0;
    return nStatus;
}

void CWindowConsole::SetPrompt(const char* pszText) {
    g_pConsoleView->SetPrompt(pszText);
    g_pConsoleView->RepaintAll();
}
