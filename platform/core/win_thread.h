// CWinThread: what windows and controls need to know of the running
// application: its main window, its message pump (which a modal dialog
// runs too), and the colours its dialogs are drawn in.
// CWinApp derives from it; keeping these here lets the lower wings of the
// framework reach them without knowing the application class.
#pragma once

#include "platform/core/cmd_target.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)

public:
    CWinThread();
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};

    // Takes exactly one message, waiting for it if need be, pre-translates,
    // translates and dispatches it. FALSE for WM_QUIT.
    //
    // This fixes the order in which a key is handled: first the accelerator
    // table (pre-translation: a key that becomes a command types nothing),
    // then the key-down itself (the view's scrolling keys: Page Up, Page
    // Down, Up, Down), and only then the character that translation posted
    // behind it (Enter, Backspace, printable text). Backends therefore post
    // every key-down with its character and never decide which one wins.
    virtual BOOL PumpMessage();
    // Offers the message to its window and each parent in turn.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    COLORREF GetDialogBkColor() const { return m_dialogBkColor; }
    COLORREF GetDialogTextColor() const { return m_dialogTextColor; }

protected:
    COLORREF m_dialogBkColor = RGB(192, 192, 192);
    COLORREF m_dialogTextColor = RGB(0, 0, 0);
};

// The one application's thread object, or null.
CWinThread* GetThread();
