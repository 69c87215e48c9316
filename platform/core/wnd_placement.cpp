// CWnd geometry and placement: rectangles on the surface, showing, moving,
// and the native window's state and size.
#include "platform/core/wnd.h"

#include "platform/core/window_registry.h"

using platform::detail::ClientSizeRect;

RECT CWnd::NonClientInsets() const
{
    return (m_dwExStyle & WS_EX_CLIENTEDGE) ? RECT{2, 2, 2, 2} : RECT{};
}

RECT CWnd::SurfaceWindowRect() const
{
    if (m_pParentWnd == nullptr || IsPopup()) return m_rcWindow;
    RECT parent = m_pParentWnd->SurfaceClientRect();
    return OffsetRect(m_rcWindow, parent.left, parent.top);
}

RECT CWnd::SurfaceClientRect() const
{
    RECT window = SurfaceWindowRect();
    RECT client = ClientSizeRect(window, NonClientInsets());
    RECT insets = NonClientInsets();
    return OffsetRect(client, window.left + insets.left, window.top + insets.top);
}

RECT CWnd::VisibleSurfaceRect(bool clientOnly) const
{
    if (m_hWnd == nullptr) return RECT{};
    RECT visible = clientOnly ? SurfaceClientRect() : SurfaceWindowRect();
    const CWnd* child = this;
    for (const CWnd* w = this; w != nullptr; child = w, w = w->m_pParentWnd) {
        if ((w->m_dwStyle & WS_VISIBLE) == 0) return RECT{};
        if (w != this) {
            visible = IntersectRect(visible, child->IsPopup() ? w->SurfaceWindowRect()
                                                              : w->SurfaceClientRect());
        }
    }
    return visible;
}

void CWnd::GetClientRect(LPRECT lpRect) const { *lpRect = ClientSizeRect(m_rcWindow, NonClientInsets()); }

void CWnd::GetWindowRect(LPRECT lpRect) const { *lpRect = SurfaceWindowRect(); }

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    RECT client = SurfaceClientRect();
    lpPoint->x += client.left;
    lpPoint->y += client.top;
}

// Takes the native window's state and size as they are now; a change of
// size invalidates everything and, when asked, tells the window at once.
void CWnd::AdoptNativeState(bool sendSize)
{
    WINDOWPLACEMENT wp = m_native->GetPlacement();
    m_dwStyle &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    if (wp.showCmd == static_cast<UINT>(SW_SHOWMINIMIZED)) m_dwStyle |= WS_MINIMIZE;
    if (wp.showCmd == static_cast<UINT>(SW_SHOWMAXIMIZED)) m_dwStyle |= WS_MAXIMIZE;
    SIZE size = m_native->ClientSize();
    RECT drawable{0, 0, size.cx, size.cy};
    if (drawable == m_rcWindow) return;
    m_rcWindow = drawable;
    InvalidateTree();
    if (sendSize) {
        RECT client;
        GetClientRect(&client);
        UINT kind = IsIconic() ? SIZE_MINIMIZED : IsZoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        SendMessage(WM_SIZE, kind, MAKELPARAM(client.right, client.bottom));
    }
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    if (m_hWnd == nullptr) return FALSE;
    BOOL wasVisible = (m_dwStyle & WS_VISIBLE) != 0;
    bool show = nCmdShow != SW_HIDE;
    if (IsTopLevel()) {
        m_native->Show(nCmdShow == SW_SHOWDEFAULT ? SW_SHOWNORMAL : nCmdShow);
        if (show) {
            m_dwStyle |= WS_VISIBLE;
        } else {
            m_dwStyle &= ~WS_VISIBLE;
        }
        AdoptNativeState(true);
        if (show && !wasVisible) InvalidateTree();
        return wasVisible;
    }
    if (show == static_cast<bool>(wasVisible)) return wasVisible;
    if (show) {
        m_dwStyle |= WS_VISIBLE;
        InvalidateTree();
    } else {
        RECT area = VisibleSurfaceRect(false);
        m_dwStyle &= ~WS_VISIBLE;
        GetTopLevelParent()->RedrawArea(area);
    }
    return wasVisible;
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    MoveWindow(RECT{x, y, x + nWidth, y + nHeight}, bRepaint);
}

// Child windows and popups only: a top-level window is placed through its
// placement.
void CWnd::MoveWindow(const RECT& rect, BOOL bRepaint)
{
    if (m_hWnd == nullptr || IsTopLevel()) return;
    RECT oldArea = VisibleSurfaceRect(false);
    RECT oldClient;
    GetClientRect(&oldClient);
    m_rcWindow = rect;
    RECT client;
    GetClientRect(&client);
    bool resized = client != oldClient;
    if (bRepaint && (m_dwStyle & WS_VISIBLE) && rect != oldArea) {
        GetTopLevelParent()->RedrawArea(oldArea);
        InvalidateTree();
    }
    if (resized) {
        if (m_pClass->style & (CS_HREDRAW | CS_VREDRAW)) InvalidateTree();
        SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const
{
    if (m_hWnd == nullptr) return FALSE;
    if (IsTopLevel()) {
        *lpwndpl = m_native->GetPlacement();
    } else {
        *lpwndpl = WINDOWPLACEMENT{};
        lpwndpl->showCmd = (m_dwStyle & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
        lpwndpl->rcNormalPosition = m_rcWindow;
    }
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (m_hWnd == nullptr) return FALSE;
    if (!IsTopLevel()) {
        MoveWindow(lpwndpl->rcNormalPosition);
        ShowWindow(static_cast<int>(lpwndpl->showCmd));
        return TRUE;
    }
    bool wasVisible = (m_dwStyle & WS_VISIBLE) != 0;
    m_native->SetPlacement(*lpwndpl);
    if (lpwndpl->showCmd != static_cast<UINT>(SW_HIDE)) m_dwStyle |= WS_VISIBLE;
    AdoptNativeState(true);
    if (!wasVisible && (m_dwStyle & WS_VISIBLE)) InvalidateTree();
    return TRUE;
}

