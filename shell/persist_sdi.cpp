#include "shell/persist_sdi.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The four numbers of the "rect" text, read as atoi reads (blanks skipped,
// a sign, digits up to the first other character; none gives 0) from the
// fixed positions 0, 5, 10 and 15 where "%04d" puts them. A number of five
// characters or more runs past the next position: it is read whole, and
// the next number is read from where it ends, so negative numbers and large
// screens come back as they were saved. A position past the end gives 0.
CRect ReadRect(const std::string& strText) {
    long anValues[4] = {};
    size_t nNext = 0;
    for (size_t i = 0; i < 4; ++i) {
        const size_t nPos = std::max(5 * i, nNext);
        nNext = nPos;
        if (nPos >= strText.size()) continue;
        const char* pszStart = strText.c_str() + nPos;
        char* pszEnd = nullptr;
        anValues[i] = std::strtol(pszStart, &pszEnd, 10);
        if (pszEnd != pszStart) nNext = static_cast<size_t>(pszEnd - strText.c_str());
    }
    auto clamp = [](long nValue) { return static_cast<int>(std::clamp<long>(nValue, INT_MIN, INT_MAX)); };
    return CRect(clamp(anValues[0]), clamp(anValues[1]), clamp(anValues[2]), clamp(anValues[3]));
}

// Whether a saved rectangle can be shown as it is: not empty or inverted,
// within the 16 bits window systems place windows in, and with at least 16
// by 16 pixels on the screen, so that the user can see it and take hold of
// it. Where the platform cannot tell the screen, any such rectangle goes.
bool IsUsableRect(const CRect& rc) {
    constexpr long kLowest = -32768, kHighest = 32767, kVisible = 16;
    const long nWidth = static_cast<long>(rc.right) - rc.left;
    const long nHeight = static_cast<long>(rc.bottom) - rc.top;
    for (long nValue : {static_cast<long>(rc.left), static_cast<long>(rc.top),
                        static_cast<long>(rc.right), static_cast<long>(rc.bottom)})
        if (nValue < kLowest || nValue > kHighest) return false;
    if (nWidth <= 0 || nHeight <= 0) return false;
    const CRect rcScreen(GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                         GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                         GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    if (rcScreen.right <= rcScreen.left || rcScreen.bottom <= rcScreen.top) return true;
    const long nSeenWide = std::min<long>(rc.right, rcScreen.right) - std::max<long>(rc.left, rcScreen.left);
    const long nSeenHigh = std::min<long>(rc.bottom, rcScreen.bottom) - std::max<long>(rc.top, rcScreen.top);
    return nSeenWide >= kVisible && nSeenHigh >= kVisible;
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
    CRect rcNormal = strRect.empty() ? s_rectDefault : ReadRect(strRect);
    // A damaged or stale place would open the window out of sight.
    if (!IsUsableRect(rcNormal)) rcNormal = s_rectDefault;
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
        // Windows also reports the icon's place (WPF_SETMINPOSITION) here;
        // only the way back counts.
        nMax = (wp.flags & WPF_RESTORETOMAXIMIZED) != 0 ? 1 : 0;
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
