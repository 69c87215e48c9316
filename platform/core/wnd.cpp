/*
 * Creates, tears down and routes messages for the framework's window tree. CreateEx hands out a
 * handle from a counter, records it in the handle map and either links the window under its parent
 * or makes it top-level with a backend native window. It then sends WM_CREATE and WM_SIZE and
 * shows it if asked. DestroyWindow undoes this in a fixed order: hide, WM_DESTROY, children, input
 * and timers, WM_NCDESTROY, unregister, PostNcDestroy. Messages go synchronously through
 * WindowProc to the message map, then DefWindowProc; the free SendMessage and DispatchMessage
 * resolve a handle first and drop messages for windows no longer in the map.
 */
#include "platform/core/wnd.h"

#include <algorithm>
#include <cstring>

#include "platform/core/message_queue.h"
#include "platform/core/system_metrics.h"
#include "platform/core/win_thread.h"
#include "platform/core/window_registry.h"

using platform::detail::Handles;
using platform::detail::TopLevels;

namespace {

// Starts at 1 so a handle is never null; it only grows, so a destroyed window's handle is not
// handed out again.
std::uintptr_t g_nextHandle = 1;

const platform::WindowClass kClasses[] = {
    {platform::kFrameOrViewClass, CS_HREDRAW | CS_VREDRAW, true, COLOR_WINDOW},
    {platform::kScrollBarClass, CS_HREDRAW | CS_VREDRAW, false, 0},
    {platform::kDialogClass, 0, false, 0},
};
// Used for a null or unknown class name: no redraw styles and no background.
const platform::WindowClass kPlainClass{"", 0, false, 0};

const platform::WindowClass* FindWindowClass(LPCSTR name)
{
    if (name != nullptr) {
        for (const platform::WindowClass& wc : kClasses) {
            if (std::strcmp(wc.name, name) == 0) return &wc;
        }
    }
    // Points into static storage, so m_pClass is never null after creation.
    return &kPlainClass;
}

// A window that was not given a place comes up here until placed.
constexpr RECT kDefaultTopLevelRect{0, 0, 640, 480};

}  // namespace

namespace platform::detail {
HWND FindWindowToPaint() { return CWnd::FindWindowToPaint(); }
bool RouteNativeMessage(MSG& msg, bool apply) { return CWnd::RouteNativeMessage(msg, apply); }
}  // namespace platform::detail

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const platform::MessageMap& CWnd::GetThisMessageMap()
{
    // No entries of its own; lookups fall through to CCmdTarget's map.
    static const platform::MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return map;
}

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    if (m_hWnd != nullptr) {
        // Makes DestroyWindow skip PostNcDestroy while the object is already being torn down.
        m_bInDestructor = true;
        DestroyWindow();
    }
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    auto it = Handles().find(hwnd);
    return it == Handles().end() ? nullptr : it->second;
}

// ---- creation and destruction

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    // Forces WS_CHILD and passes pContext on as the creation parameter.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam)
{
    // A window that already has a handle cannot be created twice.
    if (m_hWnd != nullptr) return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hMenu = nID;
    cs.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    // With CW_USEDEFAULT as left, the size is 0 and a top-level window starts at
    // kDefaultTopLevelRect.
    bool placeLater = rect.left == CW_USEDEFAULT;
    cs.cx = placeLater ? 0 : rect.right - rect.left;
    cs.cy = placeLater ? 0 : rect.bottom - rect.top;
    cs.style = dwStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    if (!PreCreateWindow(cs)) {
        // Called even though no handle was made, so a subclass's cleanup still runs on failure.
        PostNcDestroy();
        return FALSE;
    }

    m_hWnd = reinterpret_cast<HWND>(g_nextHandle++);
    // Registered before WM_CREATE so FromHandle finds the window inside its own handlers.
    Handles()[m_hWnd] = this;
    // WS_VISIBLE is held back here and applied by ShowWindow at the end, after WM_CREATE and
    // WM_SIZE.
    m_dwStyle = cs.style & ~WS_VISIBLE;
    m_dwExStyle = cs.dwExStyle;
    m_strText = cs.lpszName != nullptr ? cs.lpszName : "";
    m_pClass = FindWindowClass(cs.lpszClass);
    m_pParentWnd = FromHandle(cs.hwndParent);
    // A parent is kept only for WS_CHILD or WS_POPUP; only a child takes hMenu as its ID, so a
    // popup keeps ID 0.
    if (m_pParentWnd != nullptr && (cs.style & (WS_CHILD | WS_POPUP)) != 0) {
        if (cs.style & WS_CHILD) m_nID = static_cast<UINT>(cs.hMenu);
        m_pParentWnd->m_children.push_back(this);
        m_rcWindow = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    } else {
        // Any other window, even one given a parent, becomes top-level.
        m_pParentWnd = nullptr;
        RECT normal = cs.x == CW_USEDEFAULT ? kDefaultTopLevelRect
                                            : RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
        m_native = platform::CurrentBackend().CreateNativeWindow(m_hWnd, m_strText, normal);
        TopLevels().push_back(this);
        // false because WM_SIZE is sent below for every window.
        AdoptNativeState(false);
    }

    HWND self = m_hWnd;
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // The WM_CREATE handler may have destroyed the window; checking the map by the saved handle
    // catches that.
    if (FromHandle(self) != this) return FALSE;
    RECT client;
    GetClientRect(&client);
    // For a 200 by 100 client area this packs MAKELPARAM(200, 100).
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (cs.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    // Guards re-entry: a handler calling DestroyWindow during WM_DESTROY gets FALSE.
    if (m_hWnd == nullptr || m_bDestroying) return FALSE;
    HWND self = m_hWnd;
    // What this window covered shows again, unless its parent goes too.
    if (m_pParentWnd != nullptr && !m_pParentWnd->m_bDestroying && (m_dwStyle & WS_VISIBLE)) {
        ShowWindow(SW_HIDE);
    }
    m_bDestroying = true;
    SendMessage(WM_DESTROY);
    // Iterates a copy because each child erases itself from m_children; the find skips children
    // already destroyed by an earlier one.
    std::vector<CWnd*> children = m_children;
    for (CWnd* child : children) {
        if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) {
            child->DestroyWindow();
        }
    }
    // Focus, capture and timers are dropped while the handle still identifies the window.
    platform::detail::ForgetInputWindow(self);
    platform::ThreadQueue().KillTimers(self);
    SendMessage(WM_NCDESTROY);

    if (m_pParentWnd != nullptr) std::erase(m_pParentWnd->m_children, this);
    std::erase(TopLevels(), this);
    Handles().erase(self);
    m_native.reset();
    m_hWnd = nullptr;
    m_pParentWnd = nullptr;
    // Cleared so the object is back to its state before creation.
    m_bDestroying = false;
    // The application ends when its main window goes.
    if (CWinThread* app = GetThread(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        // GetMessage then returns FALSE, ending the PumpMessage loop.
        PostQuitMessage(0);
    }
    // Runs last, after every member access, since it may end the object's life.
    if (!m_bInDestructor) PostNcDestroy();
    return TRUE;
}

// ---- style, identity, relations

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd)
{
    DWORD style = (m_dwExStyle & ~dwRemove) | dwAdd;
    // FALSE when nothing changes, e.g. removing an unset bit and adding none.
    if (style == m_dwExStyle) return FALSE;
    m_dwExStyle = style;
    return TRUE;
}

CWnd* CWnd::GetTopLevelParent() const
{
    // A window without a parent returns itself.
    const CWnd* w = this;
    while (w->m_pParentWnd != nullptr) w = w->m_pParentWnd;
    return const_cast<CWnd*>(w);
}

bool CWnd::IsDescendantOf(const CWnd* ancestor) const
{
    for (const CWnd* w = m_pParentWnd; w != nullptr; w = w->m_pParentWnd) {
        if (w == ancestor) return true;
    }
    return false;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL) const
{
    // Direct children are searched before any grandchildren; bOnlyPerm is ignored, and nID 0
    // matches popups and children created with no ID.
    for (CWnd* child : m_children) {
        if (child->GetDlgCtrlID() == nID) return child;
    }
    for (CWnd* child : m_children) {
        if (CWnd* found = child->GetDescendantWindow(nID)) return found;
    }
    return nullptr;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep)
{
    // Handles are taken first so a child destroyed by an earlier send is skipped, and recursion
    // happens only if it still exists.
    std::vector<HWND> children;
    for (CWnd* child : m_children) children.push_back(child->m_hWnd);
    for (HWND hwnd : children) {
        if (CWnd* child = FromHandle(hwnd)) {
            child->SendMessage(message, wParam, lParam);
            if (bDeep && FromHandle(hwnd) == child) {
                child->SendMessageToDescendants(message, wParam, lParam, TRUE);
            }
        }
    }
}

BOOL CWnd::IsWindowVisible() const
{
    // Visible only when the window and every ancestor carry WS_VISIBLE.
    for (const CWnd* w = this; w != nullptr; w = w->m_pParentWnd) {
        if ((w->m_dwStyle & WS_VISIBLE) == 0) return FALSE;
    }
    return m_hWnd != nullptr;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    BOOL wasDisabled = (m_dwStyle & WS_DISABLED) != 0;
    if (bEnable) {
        m_dwStyle &= ~WS_DISABLED;
    } else {
        m_dwStyle |= WS_DISABLED;
    }
    // Returns the previous state: nonzero if the window was disabled before.
    return wasDisabled;
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    m_strText = lpszString != nullptr ? lpszString : "";
    if (m_native) m_native->SetCaption(m_strText);
}

void CWnd::SetIcon(std::span<const platform::IconImage> images)
{
    // Children have no native window, so this does nothing for them.
    if (m_native) m_native->SetIcon(images);
}

// ---- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Direct call: bypasses the queue and PreTranslateMessage.
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The message map is tried first; DefWindowProc runs only when nothing handled it.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    return DispatchToMap(message, 0, wParam, lParam, pResult) ? TRUE : FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM) { return OnCmdMsg(LOWORD(wParam)); }

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_CLOSE:
        OnClose();
        return 0;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_ERASEBKGND:
        // Returns the erase handler's result to the caller.
        return OnEraseBkgnd(reinterpret_cast<CDC*>(wParam));
    case WM_SYSKEYDOWN:
        // Alt+F4 closes the top-level window, wherever the focus is.
        if (wParam == VK_F4) GetTopLevelParent()->PostMessage(WM_CLOSE);
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnClose() { DestroyWindow(); }
// Constructing CPaintDC erases and validates, so a window with no handler stops asking for paint.
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnSize(UINT, int, int) {}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    // Timers are keyed by handle and killed in DestroyWindow.
    return platform::ThreadQueue().SetTimer(m_hWnd, nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return platform::ThreadQueue().KillTimer(m_hWnd, nIDEvent); }

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(hwnd);
    // An unknown handle yields 0 without sending.
    return w != nullptr ? w->SendMessage(message, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const MSG* msg)
{
    CWnd* w = CWnd::FromHandle(msg->hwnd);
    if (w == nullptr) return 0;
    if (msg->message == WM_PAINT) {
        // Paint goes through DispatchPaint rather than WindowProc, so the window is validated even
        // if its handler drew nothing.
        w->DispatchPaint();
        return 0;
    }
    return w->WindowProc(msg->message, msg->wParam, msg->lParam);
}
