// A frame that comes back where and as the user left it: its placement is
// written to the profile file when it is destroyed and read back when it is
// first shown.
#pragma once

#include <string>

#include "platform/app/framework.h"

class CPersistSDI : public CFrameWnd {
    DECLARE_DYNAMIC(CPersistSDI)

public:
    // Where the window opens when no placement is stored.
    static const CRect s_rectDefault;

    // The first call restores the stored placement and shows the frame in
    // the stored state, whatever show command is passed; later calls pass
    // theirs on.
    void ActivateFrame(int nCmdShow = -1) override;

    DECLARE_MESSAGE_MAP()

protected:
    CPersistSDI();

    void OnDestroy();

    std::string m_strSection;
    std::string m_strRect;
    std::string m_strIcon;
    std::string m_strMax;
    std::string m_strTool;
    std::string m_strStatus;
    BOOL m_bFirstTime = TRUE;

private:
    void ShowBar(UINT nID, int nCmdShow);
    void WriteBarVisibility(UINT nID, const std::string& strEntry);
};
