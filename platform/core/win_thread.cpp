#include "platform/core/win_thread.h"

#include "platform/core/message_queue.h"
#include "platform/core/wnd.h"

namespace {
CWinThread* g_pThread = nullptr;
}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread* GetThread() { return g_pThread; }

CWinThread::CWinThread() { g_pThread = this; }

CWinThread::~CWinThread()
{
    if (g_pThread == this) g_pThread = nullptr;
}

void CWinThread::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText)
{
    m_dialogBkColor = clrCtlBk;
    m_dialogTextColor = clrCtlText;
}

BOOL CWinThread::PumpMessage()
{
    // A modal loop inside the dispatch pumps again and so overwrites
    // m_msgCur; this message is worked on in a copy of its own.
    MSG msg;
    BOOL more = GetMessage(&msg, nullptr, 0, 0);
    m_msgCur = msg;
    if (!more) return FALSE;
    if (!PreTranslateMessage(&msg)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg)
{
    for (CWnd* w = CWnd::FromHandle(pMsg->hwnd); w != nullptr;) {
        // The parent is taken first: the window may not survive its turn.
        HWND parent = w->GetParent() != nullptr ? w->GetParent()->m_hWnd : nullptr;
        if (w->PreTranslateMessage(pMsg)) return TRUE;
        w = CWnd::FromHandle(parent);
    }
    return FALSE;
}
