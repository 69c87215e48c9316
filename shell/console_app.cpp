#include "shell/console_app.h"

#include "resources/resource.h"
#include "resources/resources.h"
#include "shell/console_calls.h"
#include "shell/console_doc.h"
#include "shell/console_service.h"
#include "shell/console_view.h"
#include "shell/line_read.h"
#include "shell/main_frame.h"
#include "shell/process_end.h"
#include "shell/run_text_program.h"
#include "shell/window_console.h"

CConsoleApp::CConsoleApp() : CWinApp("Halvard") { SetResources(ProgramResources()); }

CConsoleApp::~CConsoleApp() = default;

BOOL CConsoleApp::InitInstance() {
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CConsoleDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CConsoleView)));
    OnFileNew();
    return TRUE;
}

int CConsoleApp::Run() {
    m_pArguments = std::make_unique<CArgumentVector>(m_lpCmdLine.c_str());

    CWindowConsole console(*this);
    SetConsoleService(&console);

    // Let the new window paint before the text program starts computing.
    g_bPollOnly = 1;
    WaitForInput();

    run_text_program(m_pArguments->Count(), m_pArguments->Values());

    g_pMainFrame->CloseFrame();
    SetConsoleService(nullptr);
    return ExitInstance();
}

// Dispatches one message at a time and looks at the flags after each, so a
// read ends right after the message that ended it; whatever was typed
// behind it stays queued for the next read.
int CConsoleApp::WaitForInput() {
    if (!m_pMainWnd) PostQuitMessage(0);

    MSG msg;
    if (g_bPollOnly) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) PumpMessage();
        g_bPollOnly = 0;
        return 0;
    }

    g_bReadQuit = 0;
    g_bReadInterrupted = 0;
    for (;;) {
        for (LONG lIdleCount = 0; !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);) {
            if (!OnIdle(lIdleCount++)) break;
            if (g_bReadInterrupted) return CONSOLE_READ_INTERRUPT;
            if (g_bReadQuit) return CONSOLE_READ_QUIT;
        }
        if (g_bReadInterrupted) return CONSOLE_READ_INTERRUPT;
        if (g_bReadQuit) return CONSOLE_READ_QUIT;
        if (!g_bReading) return CONSOLE_READ_LINE;
        // The quit message means the window is gone: the read can never end.
        if (!PumpMessage()) EndProcess();
    }
}
