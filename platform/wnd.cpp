/*
 * Implements CWnd on top of a registry that maps integer handles to window objects. Windows form
 * parent and child trees under top-level windows, each top-level window is backed by a native
 * window from the current backend, and every window draws on its top-level window's surface.
 * Creation registers the handle, then either links the window to its parent or creates a native
 * window, and then sends WM_CREATE and WM_SIZE; destruction unwinds the children first and
 * unregisters the handle last. Painting is deferred: invalidation records a pending rectangle per
 * window, and FindWindowToPaint and DispatchPaint later turn it into WM_PAINT. Native keyboard and
 * mouse messages are readdressed by RouteNativeMessage, using the focus and capture handles kept
 * in this file.
 */
#include "platform/wnd.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/bevel.h"
#include "platform/message_queue.h"
#include "platform/system_metrics.h"
#include "platform/win_app.h"

namespace {

// Built on first use inside the function. A handle that is not in this map, including nullptr,
// makes FromHandle return nullptr.
std::unordered_map<HWND, CWnd*>& Handles()
{
    static std::unordered_map<HWND, CWnd*> handles;
    return handles;
}

// Top-level windows in creation order, so that painting order never
// depends on hashing.
std::vector<CWnd*>& TopLevels()
{
    static std::vector<CWnd*> windows;
    return windows;
}

// Starts at 1 and is only ever incremented, so no window gets the null handle and no handle is
// given out twice.
std::uintptr_t g_nextHandle = 1;
HWND g_focus = nullptr;
HWND g_capture = nullptr;

// The fields are, in order: the name matched by FindWindowClass, the class style tested in
// MoveWindow, whether OnEraseBkgnd fills the background, and the system colour index it fills
// with.
const platform::WindowClass kClasses[] = {
    {platform::kFrameOrViewClass, CS_HREDRAW | CS_VREDRAW, true, COLOR_WINDOW},
    {platform::kScrollBarClass, CS_HREDRAW | CS_VREDRAW, false, 0},
    {platform::kDialogClass, 0, false, 0},
};
// Used for a null name or a name not in the table: no class style and no background fill.
const platform::WindowClass kPlainClass{"", 0, false, 0};

// A linear strcmp over the table. The first entry whose name matches wins.
const platform::WindowClass* FindWindowClass(LPCSTR name)
{
    if (name != nullptr) {
        for (const platform::WindowClass& wc : kClasses) {
            if (std::strcmp(wc.name, name) == 0) return &wc;
        }
    }
    return &kPlainClass;
}

// A window that was not given a place comes up here until placed.
constexpr RECT kDefaultTopLevelRect{0, 0, 640, 480};

// Each side is clamped at zero, so a window smaller than its borders gets an empty client area. A
// 3x10 window with 2-pixel insets gives width max(0, 3-4) = 0 and height 6, that is {0,0,0,6}.
RECT ClientSizeRect(const RECT& window, const RECT& insets)
{
    LONG w = std::max<LONG>(0, window.right - window.left - insets.left - insets.right);
    LONG h = std::max<LONG>(0, window.bottom - window.top - insets.top - insets.bottom);
    return RECT{0, 0, w, h};
}

}  // namespace

namespace platform::detail {
// Lets code outside the class reach the routing and paint lookup through free functions.
bool RouteNativeMessage(MSG& msg, bool apply) { return CWnd::RouteNativeMessage(msg, apply); }
HWND FindWindowToPaint() { return CWnd::FindWindowToPaint(); }
}  // namespace platform::detail

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

const platform::MessageMap& CWnd::GetThisMessageMap()
{
    // Adds no entries of its own; lookups chain to CCmdTarget's map.
    static const platform::MessageMap map{&CCmdTarget::GetThisMessageMap, {}};
    return map;
}

CWnd::CWnd() = default;

// The flag makes DestroyWindow skip PostNcDestroy, which would otherwise run on an object that is
// already being destroyed.
CWnd::~CWnd()
{
    if (m_hWnd != nullptr) {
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
    // Create always makes a child window, whatever style the caller passes.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID,
                    pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam)
{
    // A second create on a live window fails and changes nothing.
    if (m_hWnd != nullptr) return FALSE;
    CREATESTRUCT cs;
    cs.lpCreateParams = lpParam;
    cs.hMenu = nID;
    cs.hwndParent = pParentWnd != nullptr ? pParentWnd->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    // CW_USEDEFAULT in the left edge asks for default placement; the size is then zeroed, and a
    // top-level window gets kDefaultTopLevelRect.
    bool placeLater = rect.left == CW_USEDEFAULT;
    cs.cx = placeLater ? 0 : rect.right - rect.left;
    cs.cy = placeLater ? 0 : rect.bottom - rect.top;
    cs.style = dwStyle;
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // PreCreateWindow may edit cs. If it refuses, PostNcDestroy still runs even though no handle
    // ever existed.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    // The window is registered before WM_CREATE, so the handler can already use FromHandle and the
    // handle.
    m_hWnd = reinterpret_cast<HWND>(g_nextHandle++);
    Handles()[m_hWnd] = this;
    // WS_VISIBLE is held back, so the window stays hidden until ShowWindow runs after WM_CREATE
    // and WM_SIZE.
    m_dwStyle = cs.style & ~WS_VISIBLE;
    m_dwExStyle = cs.dwExStyle;
    m_strText = cs.lpszName != nullptr ? cs.lpszName : "";
    m_pClass = FindWindowClass(cs.lpszClass);
    m_pParentWnd = FromHandle(cs.hwndParent);
    // The parent link is kept only for a child or popup style; any other window with a parent
    // becomes top-level. Only children take the control ID.
    if (m_pParentWnd != nullptr && (cs.style & (WS_CHILD | WS_POPUP)) != 0) {
        if (cs.style & WS_CHILD) m_nID = static_cast<UINT>(cs.hMenu);
        m_pParentWnd->m_children.push_back(this);
        m_rcWindow = RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
    } else {
        m_pParentWnd = nullptr;
        RECT normal = cs.x == CW_USEDEFAULT ? kDefaultTopLevelRect
                                            : RECT{cs.x, cs.y, cs.x + cs.cx, cs.y + cs.cy};
        m_native = platform::CurrentBackend().CreateNativeWindow(m_hWnd, m_strText, normal);
        TopLevels().push_back(this);
        // Without sendSize this only takes the native client size into m_rcWindow; WM_SIZE is sent
        // further down.
        AdoptNativeState(false);
    }

    HWND self = m_hWnd;
    // A WM_CREATE handler returning -1 undoes the creation.
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyWindow();
        return FALSE;
    }
    // A handler may have destroyed the window itself; creation then reports failure.
    if (FromHandle(self) != this) return FALSE;
    RECT client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    if (cs.style & WS_VISIBLE) ShowWindow(SW_SHOW);
    return TRUE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow()
{
    // m_bDestroying makes a nested call, for example from a WM_DESTROY handler or from a child,
    // return FALSE.
    if (m_hWnd == nullptr || m_bDestroying) return FALSE;
    HWND self = m_hWnd;
    // What this window covered shows again, unless its parent goes too.
    if (m_pParentWnd != nullptr && !m_pParentWnd->m_bDestroying && (m_dwStyle & WS_VISIBLE)) {
        // Hiding runs before m_bDestroying is set, so the parent redraws the area this window
        // covered.
        ShowWindow(SW_HIDE);
    }
    m_bDestroying = true;
    SendMessage(WM_DESTROY);
    // Works on a copy, because each child removes itself from m_children. The membership check
    // skips a child that was already removed while an earlier sibling was being destroyed.
    std::vector<CWnd*> children = m_children;
    for (CWnd* child : children) {
        if (std::find(m_children.begin(), m_children.end(), child) != m_children.end()) {
            child->DestroyWindow();
        }
    }
    // Focus, capture and timers are cleared before WM_NCDESTROY, so no input or timer reaches a
    // window that is half torn down.
    if (g_capture == self) g_capture = nullptr;
    if (g_focus == self) g_focus = nullptr;
    platform::ThreadQueue().KillTimers(self);
    SendMessage(WM_NCDESTROY);

    // Unregistering comes after WM_NCDESTROY, so handlers up to that point still resolve this
    // handle.
    if (m_pParentWnd != nullptr) std::erase(m_pParentWnd->m_children, this);
    std::erase(TopLevels(), this);
    Handles().erase(self);
    m_native.reset();
    m_hWnd = nullptr;
    m_pParentWnd = nullptr;
    // The object is back in its uncreated state, so CreateEx may be called on it again.
    m_bDestroying = false;
    // The application ends when its main window goes.
    if (CWinApp* app = GetApp(); app != nullptr && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        PostQuitMessage(0);
    }
    // PostNcDestroy comes last, and no member is read after it.
    if (!m_bInDestructor) PostNcDestroy();
    return TRUE;
}

// ---- style, identity, relations

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd)
{
    // Only flips bits, with no repaint or WM_SIZE. Removing and adding the same flag already set
    // returns FALSE.
    DWORD style = (m_dwStyle & ~dwRemove) | dwAdd;
    if (style == m_dwStyle) return FALSE;
    m_dwStyle = style;
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd)
{
    DWORD style = (m_dwExStyle & ~dwRemove) | dwAdd;
    if (style == m_dwExStyle) return FALSE;
    m_dwExStyle = style;
    return TRUE;
}

// Follows popups up through their owners as well, so a popup's top-level parent is its owner's
// top-level window.
CWnd* CWnd::GetTopLevelParent() const
{
    const CWnd* w = this;
    while (w->m_pParentWnd != nullptr) w = w->m_pParentWnd;
    return const_cast<CWnd*>(w);
}

// Checks all direct children before searching any grandchild, so the shallowest match wins; the
// BOOL argument is not used.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL) const
{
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
    // Handles are snapshotted because handlers may destroy or create children. A destroyed child
    // is skipped, and recursion happens only if the child survived its own message.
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
    // Unlike InputEnabled, the walk does not stop at popups. Every window on the way must be
    // visible, and a destroyed window reports FALSE.
    for (const CWnd* w = this; w != nullptr; w = w->m_pParentWnd) {
        if ((w->m_dwStyle & WS_VISIBLE) == 0) return FALSE;
    }
    return m_hWnd != nullptr;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    // Returns the previous disabled state and sends no message.
    BOOL wasDisabled = (m_dwStyle & WS_DISABLED) != 0;
    if (bEnable) {
        m_dwStyle &= ~WS_DISABLED;
    } else {
        m_dwStyle |= WS_DISABLED;
    }
    return wasDisabled;
}

void CWnd::SetWindowText(LPCSTR lpszString)
{
    // A null string is stored as empty; only a top-level window has a native caption to update.
    m_strText = lpszString != nullptr ? lpszString : "";
    if (m_native) m_native->SetCaption(m_strText);
}

bool CWnd::InputEnabled() const
{
    // A disabled window anywhere up to and including the nearest popup refuses input; windows
    // above that popup do not count.
    for (const CWnd* w = this; w != nullptr; w = w->m_pParentWnd) {
        if (w->m_dwStyle & WS_DISABLED) return false;
        if (w->IsPopup()) break;  // a popup takes input while its owner is disabled
    }
    return true;
}

// ---- geometry

RECT CWnd::NonClientInsets() const
{
    // A 2-pixel border on each side, the width of the sunken bevel that OnNcPaint draws.
    return (m_dwExStyle & WS_EX_CLIENTEDGE) ? RECT{2, 2, 2, 2} : RECT{};
}

RECT CWnd::SurfaceWindowRect() const
{
    // Top-level windows and popups are placed in surface coordinates; children are placed relative
    // to their parent's client area. A child at {5,5,25,25} under a client area starting at
    // (10,10) lands at {15,15,35,35}.
    if (m_pParentWnd == nullptr || IsPopup()) return m_rcWindow;
    RECT parent = m_pParentWnd->SurfaceClientRect();
    return OffsetRect(m_rcWindow, parent.left, parent.top);
}

RECT CWnd::SurfaceClientRect() const
{
    RECT window = SurfaceWindowRect();
    // Example: a window at {15,15,35,35} with a client edge has a client size of {0,0,16,16},
    // which is moved by (17,17) to {17,17,33,33}.
    RECT client = ClientSizeRect(window, NonClientInsets());
    RECT insets = NonClientInsets();
    return OffsetRect(client, window.left + insets.left, window.top + insets.top);
}

RECT CWnd::VisibleSurfaceRect(bool clientOnly) const
{
    if (m_hWnd == nullptr) return RECT{};
    RECT visible = clientOnly ? SurfaceClientRect() : SurfaceWindowRect();
    const CWnd* child = this;
    // Any hidden window on the way empties the result. At each step the rectangle is cut to the
    // ancestor's client area, or to its whole window rectangle when the step up came from a popup.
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

// The inverse of ClientToScreen; "screen" here means the top-level window's surface.
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    RECT client = SurfaceClientRect();
    lpPoint->x -= client.left;
    lpPoint->y -= client.top;
}

// Takes the native window's state and size as they are now; a change of
// size invalidates everything and, when asked, tells the window at once.
void CWnd::AdoptNativeState(bool sendSize)
{
    // Only valid for a top-level window, the only kind that has m_native. The minimize and
    // maximize flags are refreshed even when the size is unchanged.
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

// Returns the earlier visibility. A top-level window always passes the command on to the native
// window, even when visibility does not change.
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
        // The area is taken before the flag is cleared, since a hidden window's visible rectangle
        // is empty.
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
    // WM_SIZE follows only a change of client size; a plain move sends none.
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
        // For a child, the position stays relative to its parent's client area.
        lpwndpl->showCmd = (m_dwStyle & WS_VISIBLE) ? SW_SHOWNORMAL : SW_HIDE;
        lpwndpl->rcNormalPosition = m_rcWindow;
    }
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl)
{
    if (m_hWnd == nullptr) return FALSE;
    if (!IsTopLevel()) {
        // Moves first, then shows or hides, so the new place is what gets invalidated.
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

// ---- painting

platform::Surface* CWnd::Surface() const
{
    if (m_hWnd == nullptr) return nullptr;
    CWnd* top = GetTopLevelParent();
    return top->m_native ? &top->m_native->GetSurface() : nullptr;
}

void CWnd::PrepareDC(CDC& dc, bool clientOnly) const
{
    RECT origin = clientOnly ? SurfaceClientRect() : SurfaceWindowRect();
    // The origin makes (0,0) in the context fall on the client or window corner, and the clip is
    // the part still visible under the ancestors.
    dc.AttachSurface(Surface(), POINT{origin.left, origin.top}, VisibleSurfaceRect(clientOnly));
}

CDC* CWnd::GetDC()
{
    // The caller owns the context and must hand it back through ReleaseDC, which finishes the
    // drawing and deletes it.
    auto* dc = new CDC;
    PrepareDC(*dc, true);
    return dc;
}

CDC* CWnd::GetWindowDC()
{
    auto* dc = new CDC;
    PrepareDC(*dc, false);
    return dc;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (pDC == nullptr) return 0;
    FinishDrawing(*pDC);
    delete pDC;
    return 1;
}

void CWnd::FinishDrawing(CDC& dc, bool redrawAbove)
{
    platform::Surface* surface = dc.GetSurface();
    // Without a surface or a live window nothing is presented. Otherwise the surface is presented
    // even when nothing was drawn.
    if (surface == nullptr || m_hWnd == nullptr) return;
    if (redrawAbove && !IsRectEmpty(dc.DrawnArea())) RedrawAbove(dc.DrawnArea());
    surface->Present();
}

namespace {
void CollectPreOrder(CWnd* w, const std::vector<CWnd*>& (*children)(CWnd*), std::vector<CWnd*>& out)
{
    // The capture-less lambda passed below converts to this function pointer.
    out.push_back(w);
    for (CWnd* child : children(w)) CollectPreOrder(child, children, out);
}
}  // namespace

// Parents before children, earlier siblings before later ones: the order
// windows are drawn in, each one over those before it.
std::vector<CWnd*> CWnd::TreeInPaintOrder()
{
    std::vector<CWnd*> order;
    CollectPreOrder(this, [](CWnd* w) -> const std::vector<CWnd*>& { return w->m_children; }, order);
    return order;
}

// Redraws at once, over the area just drawn, every window that lies above
// this one, then the top-level window's overlay.
void CWnd::RedrawAbove(const RECT& surfaceArea)
{
    CWnd* top = GetTopLevelParent();
    // Painting the windows above ends in FinishDrawing, which calls back here; the flag stops that
    // recursion.
    if (top->m_bRedrawingAbove) return;  // the outer pass covers this area
    top->m_bRedrawingAbove = true;
    std::vector<CWnd*> order = top->TreeInPaintOrder();
    auto self = std::find(order.begin(), order.end(), this);
    std::vector<HWND> above;
    // Handles are collected first, because painting one window may destroy another.
    for (auto it = self + 1; it < order.end(); ++it) above.push_back((*it)->m_hWnd);
    for (HWND hwnd : above) {
        CWnd* w = FromHandle(hwnd);
        if (w == nullptr) continue;
        // Example: drawn area {10,10,50,50} and a window above whose visible rectangle is
        // {40,40,100,100} with client area {42,42,98,98}. The hit is {40,40,50,50} and the local
        // area is {0,0,8,8}; because the hit also covers border, the non-client part is
        // invalidated as well.
        RECT hit = IntersectRect(surfaceArea, w->VisibleSurfaceRect(false));
        if (IsRectEmpty(hit)) continue;
        RECT client = w->SurfaceClientRect();
        RECT local = OffsetRect(IntersectRect(hit, client), -client.left, -client.top);
        if (!IsRectEmpty(local)) w->InvalidateRect(&local, TRUE);
        if (hit != IntersectRect(hit, client)) w->InvalidateNonClient();
        // The window is painted at once rather than left for the loop, so it covers the new
        // drawing before the present.
        w->UpdateWindow();
    }
    RECT overlay = IntersectRect(surfaceArea, top->OverlayRect());
    if (!IsRectEmpty(overlay) && top->m_hWnd != nullptr) {
        CDC dc;
        top->PrepareDC(dc, false);
        dc.IntersectClipRect(&overlay);
        // The overlay is painted last and clipped to the drawn area. Its present comes from the
        // FinishDrawing call that led here.
        top->PaintOverlay(dc);
    }
    top->m_bRedrawingAbove = false;
}

void CWnd::PaintOverlay(CDC&) {}

void CWnd::RedrawArea(const RECT& surfaceArea)
{
    // Only invalidates, using whole window rectangles; the painting itself comes later through
    // FindWindowToPaint.
    for (CWnd* w : GetTopLevelParent()->TreeInPaintOrder()) {
        RECT hit = IntersectRect(surfaceArea, w->SurfaceWindowRect());
        if (IsRectEmpty(hit)) continue;
        RECT client = w->SurfaceClientRect();
        RECT local = OffsetRect(IntersectRect(hit, client), -client.left, -client.top);
        if (!IsRectEmpty(local)) w->InvalidateRect(&local, TRUE);
        if (hit != IntersectRect(hit, client)) w->InvalidateNonClient();
    }
}

void CWnd::InvalidateRect(const RECT* lpRect, BOOL bErase)
{
    if (m_hWnd == nullptr) return;
    RECT client;
    GetClientRect(&client);
    // The area is kept in client coordinates and clipped to the client area. Pending areas grow to
    // their bounding box: {0,0,10,10} then {20,5,30,15} gives {0,0,30,15}. Once erase is asked
    // for, it stays set until the paint.
    RECT area = lpRect != nullptr ? IntersectRect(*lpRect, client) : client;
    if (IsRectEmpty(area)) return;
    if (!m_paint.client) {
        m_paint.area = area;
    } else {
        m_paint.area = RECT{std::min(m_paint.area.left, area.left), std::min(m_paint.area.top, area.top),
                            std::max(m_paint.area.right, area.right),
                            std::max(m_paint.area.bottom, area.bottom)};
    }
    m_paint.client = true;
    m_paint.erase = m_paint.erase || bErase;
}

void CWnd::InvalidateTree()
{
    for (CWnd* w : TreeInPaintOrder()) {
        w->Invalidate(TRUE);
        RECT insets = w->NonClientInsets();
        // Non-client painting is queued only for windows that have a border.
        if (insets != RECT{}) w->InvalidateNonClient();
    }
}

void CWnd::UpdateWindow()
{
    // A hidden or fully clipped window keeps its pending state for later.
    if ((m_paint.client || m_paint.nonClient) && !IsRectEmpty(VisibleSurfaceRect(false))) {
        DispatchPaint();
    }
}

void CWnd::DispatchPaint()
{
    HWND self = m_hWnd;
    unsigned before = m_nPaints;
    SendMessage(WM_PAINT);
    // m_nPaints tells whether the handler began a paint. If it did not, the pending state is
    // cleared anyway, so the window is not picked again forever.
    if (FromHandle(self) == this && m_nPaints == before) m_paint = PaintState{};
}

HWND CWnd::FindWindowToPaint()
{
    // Top-level windows in creation order, and parents before their children.
    for (CWnd* top : TopLevels()) {
        for (CWnd* w : top->TreeInPaintOrder()) {
            if ((w->m_paint.client || w->m_paint.nonClient) &&
                !IsRectEmpty(w->VisibleSurfaceRect(false))) {
                return w->m_hWnd;
            }
        }
    }
    return nullptr;
}

void CWnd::BeginPaintInto(CDC& dc)
{
    ++m_nPaints;
    // Pending state is taken and cleared before painting, so invalidations made while painting
    // wait for the next round.
    PaintState state = m_paint;
    m_paint = PaintState{};
    if (state.nonClient) {
        CDC windowDC;
        PrepareDC(windowDC, false);
        OnNcPaint(windowDC);
        FinishDrawing(windowDC);
    }
    PrepareDC(dc, true);
    if (!state.client) {
        // With no client area pending, the clip is emptied, so the handler's drawing has no
        // effect.
        dc.IntersectClipRect(0, 0, 0, 0);
        return;
    }
    dc.IntersectClipRect(&state.area);
    // The erase is sent with the context already clipped to the pending area.
    if (state.erase) SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
}

void CWnd::OnNcPaint(CDC& dc)
{
    if ((m_dwExStyle & WS_EX_CLIENTEDGE) == 0) return;
    RECT w = SurfaceWindowRect();
    platform::DrawBevel(dc, RECT{0, 0, w.right - w.left, w.bottom - w.top}, platform::Bevel::Sunken);
}

UINT CWnd::NcHitTest(POINT) const { return HTBORDER; }

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) { pWnd->PrepareDC(*this, true); }

CClientDC::~CClientDC() { m_pWnd->FinishDrawing(*this); }

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) { pWnd->BeginPaintInto(*this); }

CPaintDC::~CPaintDC() { m_pWnd->FinishDrawing(*this); }

// ---- messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Synchronous: runs the window procedure directly, with no queue involved.
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Anything OnWndMsg does not handle falls to DefWindowProc.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        // A handled command returns 1; an unhandled one falls through to DefWindowProc.
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 1;
        return TRUE;
    }
    return DispatchToMap(message, 0, wParam, lParam, pResult) ? TRUE : FALSE;
}

// Only the low word, the command ID, is used.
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
void CWnd::OnNcDestroy() {}
void CWnd::OnClose() { DestroyWindow(); }
// Even a window that draws nothing validates its pending area through CPaintDC.
void CWnd::OnPaint() { CPaintDC dc(this); }
void CWnd::OnSize(UINT, int, int) {}

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    if (pDC == nullptr || !m_pClass->hasBackground) return FALSE;
    RECT client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, GetSysColor(m_pClass->backgroundColor));
    return TRUE;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void*)
{
    // Timers are keyed by handle and are killed in DestroyWindow.
    return platform::ThreadQueue().SetTimer(m_hWnd, nIDEvent, nElapse);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) { return platform::ThreadQueue().KillTimer(m_hWnd, nIDEvent); }

CWnd* CWnd::SetCapture()
{
    // Returns the previous holder without sending it WM_CAPTURECHANGED.
    CWnd* old = FromHandle(g_capture);
    g_capture = m_hWnd;
    return old;
}

CWnd* CWnd::GetCapture() { return FromHandle(g_capture); }

BOOL ReleaseCapture()
{
    // Capture is cleared before the message, so the handler already sees none held.
    HWND old = g_capture;
    g_capture = nullptr;
    if (CWnd* w = CWnd::FromHandle(old)) w->SendMessage(WM_CAPTURECHANGED);
    return TRUE;
}

CWnd* CWnd::SetFocus()
{
    HWND old = g_focus;
    // The new focus is stored before either message. WM_SETFOCUS is sent only if this window
    // survived the old window's WM_KILLFOCUS handler.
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
    // The last painted window under the point wins.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if (PtInRect((*it)->VisibleSurfaceRect(false), p)) return *it;
    }
    return nullptr;
}

bool CWnd::RouteNativeMessage(MSG& msg, bool apply)
{
    // Returns false to drop the message. With apply false, msg is rewritten but no window state
    // changes.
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
        // Keys go to the focus only when it lies in this top-level window, and otherwise to the
        // top-level window itself.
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
        // A capturing window gets every mouse message in its top-level window, with no enabled
        // check; its client coordinates can then be negative.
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
            // WM_MOUSEMOVE, WM_LBUTTONDOWN and WM_LBUTTONUP are consecutive in Windows, as are
            // their non-client forms, so the offset maps each message to its non-client
            // counterpart.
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

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* w = CWnd::FromHandle(hwnd);
    // An unknown handle gets 0.
    return w != nullptr ? w->SendMessage(message, wParam, lParam) : 0;
}

LRESULT DispatchMessage(const MSG* msg)
{
    CWnd* w = CWnd::FromHandle(msg->hwnd);
    if (w == nullptr) return 0;
    // WM_PAINT goes through DispatchPaint, so the pending state is cleared even if the handler
    // paints nothing.
    if (msg->message == WM_PAINT) {
        w->DispatchPaint();
        return 0;
    }
    return w->WindowProc(msg->message, msg->wParam, msg->lParam);
}
