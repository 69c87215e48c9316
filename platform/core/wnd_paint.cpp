// CWnd painting: device contexts, invalidation, WM_PAINT, and redrawing what
// lies above a window that has drawn.
#include "platform/core/wnd.h"

#include <algorithm>

#include "platform/core/bevel.h"
#include "platform/core/system_metrics.h"
#include "platform/core/window_registry.h"

using platform::detail::TopLevels;

platform::Surface* CWnd::Surface() const
{
    if (m_hWnd == nullptr) return nullptr;
    CWnd* top = GetTopLevelParent();
    return top->m_native ? &top->m_native->GetSurface() : nullptr;
}

void CWnd::PrepareDC(CDC& dc, bool clientOnly) const
{
    RECT origin = clientOnly ? SurfaceClientRect() : SurfaceWindowRect();
    dc.AttachSurface(Surface(), POINT{origin.left, origin.top}, VisibleSurfaceRect(clientOnly));
    // Asked by handle: the context may outlive the window.
    HWND self = m_hWnd;
    dc.SetAreasAbove([self] {
        CWnd* w = FromHandle(self);
        return w != nullptr ? w->AreasAbove() : std::vector<RECT>{};
    });
}

// The windows painted after this one, so drawn over it, by handle: painting
// one may destroy another.
std::vector<HWND> CWnd::WindowsAbove(bool skipDescendants)
{
    std::vector<CWnd*> order = GetTopLevelParent()->TreeInPaintOrder();
    std::vector<HWND> above;
    for (auto it = std::find(order.begin(), order.end(), this) + 1; it < order.end(); ++it) {
        if (skipDescendants && (*it)->IsDescendantOf(this)) continue;
        above.push_back((*it)->m_hWnd);
    }
    return above;
}

// What is drawn over this window: the windows after it in paint order, its
// children among them, and the top-level window's overlay.
std::vector<RECT> CWnd::AreasAbove()
{
    std::vector<RECT> areas;
    for (HWND hwnd : WindowsAbove(false)) {
        RECT area = FromHandle(hwnd)->VisibleSurfaceRect(false);
        if (!IsRectEmpty(area)) areas.push_back(area);
    }
    RECT overlay = GetTopLevelParent()->OverlayRect();
    if (!IsRectEmpty(overlay)) areas.push_back(overlay);
    return areas;
}

CDC* CWnd::GetDC()
{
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

namespace {

// How deep present batches nest, and the top-level windows whose presents
// they hold.
int g_nPresentBatches = 0;

std::vector<HWND>& HeldPresents()
{
    static std::vector<HWND> held;
    return held;
}

}  // namespace

CPresentBatch::CPresentBatch() { ++g_nPresentBatches; }

CPresentBatch::~CPresentBatch()
{
    if (--g_nPresentBatches > 0) return;
    std::vector<HWND> held;
    held.swap(HeldPresents());
    // A window destroyed meanwhile has nothing left to show.
    for (HWND hwnd : held)
        if (CWnd* top = CWnd::FromHandle(hwnd))
            if (platform::Surface* surface = top->Surface()) surface->Present();
}

void CWnd::FinishDrawing(CDC& dc, bool nonClient)
{
    platform::Surface* surface = dc.GetSurface();
    if (surface == nullptr || m_hWnd == nullptr || IsRectEmpty(dc.DrawnArea())) return;
    RedrawAbove(dc.DrawnArea(), nonClient);
    if (g_nPresentBatches > 0) {
        std::vector<HWND>& held = HeldPresents();
        HWND top = GetTopLevelParent()->m_hWnd;
        if (std::find(held.begin(), held.end(), top) == held.end()) held.push_back(top);
        return;
    }
    surface->Present();
}

namespace {
void CollectPreOrder(CWnd* w, const std::vector<CWnd*>& (*children)(CWnd*), std::vector<CWnd*>& out)
{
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
// this one, then the top-level window's overlay. Drawing in the non-client
// part never reaches the children, which lie in the client area.
void CWnd::RedrawAbove(const RECT& surfaceArea, bool skipDescendants)
{
    CWnd* top = GetTopLevelParent();
    if (top->m_bRedrawingAbove) return;  // the outer pass covers this area
    top->m_bRedrawingAbove = true;
    for (HWND hwnd : WindowsAbove(skipDescendants)) {
        CWnd* w = FromHandle(hwnd);
        if (w == nullptr) continue;
        RECT hit = IntersectRect(surfaceArea, w->VisibleSurfaceRect(false));
        if (IsRectEmpty(hit)) continue;
        RECT client = w->SurfaceClientRect();
        RECT local = OffsetRect(IntersectRect(hit, client), -client.left, -client.top);
        if (!IsRectEmpty(local)) w->InvalidateRect(&local, TRUE);
        if (hit != IntersectRect(hit, client)) w->InvalidateNonClient();
        w->UpdateWindow();
    }
    RECT overlay = IntersectRect(surfaceArea, top->OverlayRect());
    if (!IsRectEmpty(overlay) && top->m_hWnd != nullptr) {
        CDC dc;
        top->PrepareDC(dc, false);
        dc.IntersectClipRect(&overlay);
        top->PaintOverlay(dc);
    }
    top->m_bRedrawingAbove = false;
}

void CWnd::PaintOverlay(CDC&) {}

void CWnd::RedrawArea(const RECT& surfaceArea)
{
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
        if (insets != RECT{}) w->InvalidateNonClient();
    }
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL) const
{
    if (lpRect != nullptr) *lpRect = m_paint.client ? m_paint.area : RECT{};
    return m_paint.client ? TRUE : FALSE;
}

void CWnd::UpdateWindow()
{
    if ((m_paint.client || m_paint.nonClient) && !IsRectEmpty(VisibleSurfaceRect(false))) {
        DispatchPaint();
    }
}

void CWnd::DispatchPaint()
{
    HWND self = m_hWnd;
    unsigned before = m_nPaints;
    SendMessage(WM_PAINT);
    if (FromHandle(self) == this && m_nPaints == before) m_paint = PaintState{};
}

HWND CWnd::FindWindowToPaint()
{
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
    PaintState state = m_paint;
    m_paint = PaintState{};
    if (state.nonClient) {
        CDC windowDC;
        PrepareDC(windowDC, false);
        OnNcPaint(windowDC);
        FinishDrawing(windowDC, true);
    }
    PrepareDC(dc, true);
    if (!state.client) {
        dc.IntersectClipRect(0, 0, 0, 0);
        return;
    }
    dc.IntersectClipRect(&state.area);
    if (state.erase) SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(&dc));
}

void CWnd::OnNcPaint(CDC& dc)
{
    if ((m_dwExStyle & WS_EX_CLIENTEDGE) == 0) return;
    RECT w = SurfaceWindowRect();
    platform::DrawBevel(dc, RECT{0, 0, w.right - w.left, w.bottom - w.top}, platform::Bevel::Sunken);
}

CClientDC::CClientDC(CWnd* pWnd) : m_pWnd(pWnd) { pWnd->PrepareDC(*this, true); }

CClientDC::~CClientDC() { m_pWnd->FinishDrawing(*this); }

CPaintDC::CPaintDC(CWnd* pWnd) : m_pWnd(pWnd) { pWnd->BeginPaintInto(*this); }

CPaintDC::~CPaintDC() { m_pWnd->FinishDrawing(*this); }

BOOL CWnd::OnEraseBkgnd(CDC* pDC)
{
    if (pDC == nullptr || !m_pClass->hasBackground) return FALSE;
    RECT client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, GetSysColor(m_pClass->backgroundColor));
    return TRUE;
}

