#include "shell/main_frame.h"

#include "shell/process_end.h"

CMainFrame* g_pMainFrame = nullptr;

IMPLEMENT_DYNCREATE(CMainFrame, CPersistSDI)

const platform::MessageMap& CMainFrame::GetThisMessageMap() {
    using namespace platform;
    static const MessageMap map{&CPersistSDI::GetThisMessageMap,
                                {
                                    OnWmClose(&CMainFrame::OnClose),
                                }};
    return map;
}

CMainFrame::CMainFrame() { g_pMainFrame = this; }

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    // The caption until the document is attached and the title takes over.
    cs.lpszName = "Vantor";
    return CFrameWnd::PreCreateWindow(cs);
}

void CMainFrame::OnClose() {
    // The framework's close saves the placement on the way; the text
    // program, suspended in a read below this handler, never resumes.
    CFrameWnd::OnClose();
    EndProcess();
}

void CMainFrame::CloseFrame() { CFrameWnd::OnClose(); }
