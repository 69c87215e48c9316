// The shell's one top-level window. A close by the user ends the process at
// once, wherever the text program was waiting; the application closes it
// with CloseFrame after the text program has returned.
#pragma once

#include "shell/persist_sdi.h"

class CMainFrame : public CPersistSDI {
    DECLARE_DYNCREATE(CMainFrame)

public:
    // The framework's close without ending the process.
    void CloseFrame();

    DECLARE_MESSAGE_MAP()

protected:
    CMainFrame();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnClose();
};

// The main frame, set by its constructor and never cleared.
extern CMainFrame* g_pMainFrame;
