#include "shell/persist_sdi.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The number at a fixed position of the "rect" text, read as atoi reads:
// blanks skipped, a sign, digits up to the first other character. A
// position past the end of the text, or without digits, gives 0.
int NumberAt(const std::string& strText, size_t nPos) {
    if (nPos >= strText.size()) return 0;
    const long nValue = std::strtol(strText.c_str() + nPos, nullptr, 10);
    return static_cast<int>(std::clamp<long>(nValue, INT_MIN, INT_MAX));
}

}  // namespace

IMPLEMENT_DYNAMIC(CPersistSDI, CFrameWnd)

const CRect CPersistSDI::s_rectDefault(10, 10, 500, 400);

const platform::MessageMap& CPersistSDI::GetThisMessageMap() {
    using namespace platform;
    static const MessageMap map{&CFrameWnd::GetThisMessageMap,
                                {
                                    OnWmDestroy(&CPersistSDI::OnDestroy),
                                }};
    return map;
}

CPersistSDI::CPersistSDI()
    : m_strSection("Window size"),
      m_strRect("rect"),
      m_strIcon("icon"),
      m_strMax("max"),
      m_strTool("tool"),
      m_strStatus("status") {}

void CPersistSDI::ActivateFrame(int nCmdShow) {
    if (!m_bFirstTime) {
        CFrameWnd::ActivateFrame(nCmdShow);
        return;
    }
    m_bFirstTime = FALSE;
    CWinApp* pApp = GetApp();
    const char* pszSection = m_strSection.c_str();

    const std::string strRect = pApp->GetProfileString(pszSection, m_strRect.c_str());
    CRect rcNormal = s_rectDefault;
    if (!strRect.empty())
        rcNormal = CRect(NumberAt(strRect, 0), NumberAt(strRect, 5), NumberAt(strRect, 10), NumberAt(strRect, 15));
    const bool bIconic = pApp->GetProfileInt(pszSection, m_strIcon.c_str(), 0) != 0;
    const bool bMaximized = pApp->GetProfileInt(pszSection, m_strMax.c_str(), 0) != 0;

    int nShow = SW_SHOWNORMAL;
    if (bIconic)
        nShow = SW_SHOWMINNOACTIVE;
    else if (bMaximized)
        nShow = SW_SHOWMAXIMIZED;

    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    wp.flags = bMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    wp.showCmd = static_cast<UINT>(nShow);
    wp.ptMinPosition = POINT{0, 0};
    wp.ptMaxPosition = POINT{-GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER)};
    wp.rcNormalPosition = rcNormal;

    ShowBar(IDW_TOOLBAR, pApp->GetProfileInt(pszSection, m_strTool.c_str(), 1));
    ShowBar(IDW_STATUS_BAR, pApp->GetProfileInt(pszSection, m_strStatus.c_str(), 1));
    SetWindowPlacement(&wp);
    CFrameWnd::ActivateFrame(nShow);
}

void CPersistSDI::ShowBar(UINT nID, int nCmdShow) {
    if (CWnd* pBar = GetDescendantWindow(static_cast<int>(nID))) pBar->ShowWindow(nCmdShow);
}

void CPersistSDI::OnDestroy() {
    WINDOWPLACEMENT wp;
    wp.length = sizeof wp;
    GetWindowPlacement(&wp);
    int nIcon = 0;
    int nMax = 0;
    if (wp.showCmd == SW_SHOWMAXIMIZED) {
        nMax = 1;
    } else if (wp.showCmd == SW_SHOWMINIMIZED) {
        nIcon = 1;
        nMax = wp.flags != 0 ? 1 : 0;
    }

    CWinApp* pApp = GetApp();
    const char* pszSection = m_strSection.c_str();
    const RECT& rc = wp.rcNormalPosition;
    char szRect[64];
    std::snprintf(szRect, sizeof szRect, "%04d %04d %04d %04d", rc.left, rc.top, rc.right, rc.bottom);
    pApp->WriteProfileString(pszSection, m_strRect.c_str(), szRect);
    pApp->WriteProfileInt(pszSection, m_strIcon.c_str(), nIcon);
    pApp->WriteProfileInt(pszSection, m_strMax.c_str(), nMax);
    WriteBarVisibility(IDW_TOOLBAR, m_strTool);
    WriteBarVisibility(IDW_STATUS_BAR, m_strStatus);

    CFrameWnd::OnDestroy();
}

void CPersistSDI::WriteBarVisibility(UINT nID, const std::string& strEntry) {
    if (CWnd* pBar = GetDescendantWindow(static_cast<int>(nID)))
        GetApp()->WriteProfileInt(m_strSection.c_str(), strEntry.c_str(), (pBar->GetStyle() & WS_VISIBLE) ? 1 : 0);
}
