// CWnd input: focus, capture, and routing the backend's keys and mouse to
// the window they are for.
#include "platform/core/wnd.h"

#include "platform/core/window_registry.h"

namespace {
HWND g_focus = nullptr;
HWND g_capture = nullptr;
}  // namespace

void platform::detail::ForgetInputWindow(HWND hwnd)
{
    if (g_capture == hwnd) g_capture = nullptr;
    if (g_focus == hwnd) g_focus = nullptr;
}

bool CWnd::InputEnabled() const
{
    for (const CWnd* w = this; w != nullptr; w = w->m_pParentWnd) {
        if (w->m_dwStyle & WS_DISABLED) return false;
        if (w->IsPopup()) break;  // a popup takes input while its owner is disabled
    }
    return true;
}

UINT CWnd::NcHitTest(POINT) const { return HTBORDER; }

CWnd* CWnd::SetCapture()
{
    HWND old = g_capture;
    HWND self = m_hWnd;
    g_capture = self;
    // The window that held the mouse is told, so that a press it tracks (a
    // held scroll arrow) ends instead of repeating with no release to come.
    if (old != self) {
        if (CWnd* w = FromHandle(old)) w->SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(self));
    }
    return FromHandle(old);
}

CWnd* CWnd::GetCapture() { return FromHandle(g_capture); }

BOOL ReleaseCapture()
{
    HWND old = g_capture;
    g_capture = nullptr;
    if (CWnd* w = CWnd::FromHandle(old)) w->SendMessage(WM_CAPTURECHANGED);
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    HWND old = g_focus;
    if (old == m_hWnd) return this;
    g_focus = m_hWnd;
    if (CWnd* w = FromHandle(old)) w->SendMessage(WM_KILLFOCUS, reinterpret_cast<WPARAM>(m_hWnd));
    if (FromHandle(m_hWnd) == this) SendMessage(WM_SETFOCUS, reinterpret_cast<WPARAM>(old));
    return FromHandle(old);
}

CWnd* CWnd::GetFocus() { return FromHandle(g_focus); }

// ---- routing of backend messages

CWnd* CWnd::WindowFromSurfacePoint(POINT p)
{
    std::vector<CWnd*> order = TreeInPaintOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (PtInRect((*it)->VisibleSurfaceRect(false), p)) return *it;
    }
    return nullptr;
}

bool CWnd::RouteNativeMessage(MSG& msg, bool apply)
{
    CWnd* top = FromHandle(msg.hwnd);
    if (top == nullptr || !top->IsTopLevel()) return false;
    switch (msg.message) {
    case WM_SIZE: {
        if (apply) top->AdoptNativeState(false);
        RECT client;
        top->GetClientRect(&client);
        msg.lParam = MAKELPARAM(client.right, client.bottom);
        return true;
    }
    case WM_PAINT:
        if (apply) top->InvalidateTree();
        return true;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: {
        CWnd* target = FromHandle(g_focus);
        if (target == nullptr || target->GetTopLevelParent() != top) target = top;
        if (!target->InputEnabled()) return false;
        msg.hwnd = target->m_hWnd;
        return true;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
        POINT p{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        msg.pt = p;
        CWnd* target = FromHandle(g_capture);
        if (target != nullptr && target->GetTopLevelParent() == top) {
            RECT client = target->SurfaceClientRect();
            msg.hwnd = target->m_hWnd;
            msg.lParam = MAKELPARAM(p.x - client.left, p.y - client.top);
            return true;
        }
        target = top->WindowFromSurfacePoint(p);
        if (target == nullptr || !target->InputEnabled()) return false;
        msg.hwnd = target->m_hWnd;
        RECT client = target->SurfaceClientRect();
        if (PtInRect(client, p)) {
            msg.lParam = MAKELPARAM(p.x - client.left, p.y - client.top);
        } else {
            msg.message = msg.message - WM_MOUSEMOVE + WM_NCMOUSEMOVE;
            msg.wParam = target->NcHitTest(p);
            msg.lParam = MAKELPARAM(p.x, p.y);
        }
        return true;
    }
    default:
        return true;
    }
}

