/*
 * Implements a device context that maps logical coordinates to device pixels and draws on a
 * platform Surface. AttachSurface supplies the surface, the origin of the drawable region and the
 * clip, both in surface pixels. TextOut, FillSolidRect and LineTo convert through the mapping
 * mode's origins and extents, add the origin, and go through PrepareDraw, which sets the surface
 * clip and grows m_rcDrawn by what can show. Pens and brushes only hold their settings; a null
 * selection falls back to a static black pen or white brush.
 */
#include "platform/core/dc.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Function-local statics, created on first use and shared by every context as its default
// selection.
CPen& StockBlackPen()
{
    static CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
    return pen;
}

CBrush& StockWhiteBrush()
{
    static CBrush brush(RGB(255, 255, 255));
    return brush;
}

// Orders each pair so left <= right and top <= bottom, since a negative extent can turn a mapped
// rectangle inside out.
RECT Normalized(RECT r)
{
    if (r.left > r.right) std::swap(r.left, r.right);
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    return r;
}

}  // namespace

BOOL CGdiObject::DeleteObject()
{
    // Only marks the object deleted, so a second call returns FALSE; the Create calls clear the
    // mark again.
    if (m_bDeleted) return FALSE;
    m_bDeleted = true;
    return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF color)
{
    m_nStyle = nPenStyle;
    m_nWidth = nWidth;
    m_color = color;
    m_bDeleted = false;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    m_bDeleted = false;
    return TRUE;
}

CDC::CDC() : m_pPen(&StockBlackPen()), m_pBrush(&StockWhiteBrush()) {}

CDC::~CDC() = default;

void CDC::AttachSurface(platform::Surface* surface, POINT origin, const RECT& clip)
{
    m_pSurface = surface;
    m_ptOrigin = origin;
    m_rcClip = clip;
}

int CDC::SetMapMode(int nMapMode)
{
    int old = m_nMapMode;
    m_nMapMode = nMapMode;
    // MM_TEXT resets both extents to 1:1, so ToDevice becomes a plain shift; other modes keep the
    // extents they had.
    if (nMapMode == MM_TEXT) {
        m_windowExt = SIZE{1, 1};
        m_viewportExt = SIZE{1, 1};
    }
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize old = m_windowExt;
    // Extents mean something only in the anisotropic mode; a zero extent
    // would divide by zero and is refused, as Windows refuses it.
    if (m_nMapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_windowExt = SIZE{cx, cy};
    return old;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old = m_viewportExt;
    if (m_nMapMode == MM_ANISOTROPIC && cx != 0 && cy != 0) m_viewportExt = SIZE{cx, cy};
    return old;
}

POINT CDC::ToDevice(int x, int y) const
{
    // Subtracts the window origin, scales by viewport over window extent and adds the viewport
    // origin: with window extent 100, viewport extent 50 and zero origins, logical x 30 maps to
    // device 15.
    return POINT{MulDiv(x - m_windowOrg.x, m_viewportExt.cx, m_windowExt.cx) + m_viewportOrg.x,
                 MulDiv(y - m_windowOrg.y, m_viewportExt.cy, m_windowExt.cy) + m_viewportOrg.y};
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    for (int i = 0; i < count; ++i) points[i] = ToDevice(points[i].x, points[i].y);
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    for (int i = 0; i < count; ++i) {
        POINT& p = points[i];
        // The inverse of ToDevice: takes out the viewport origin, scales by window over viewport
        // extent and adds the window origin.
        p = POINT{MulDiv(p.x - m_viewportOrg.x, m_windowExt.cx, m_viewportExt.cx) + m_windowOrg.x,
                  MulDiv(p.y - m_viewportOrg.y, m_windowExt.cy, m_viewportExt.cy) + m_windowOrg.y};
    }
}

// A RECT is converted corner by corner: reading it as two POINTs through a
// cast breaks the aliasing rules, and optimised builds then use stale values.
void CDC::LPtoDP(RECT* rect) const
{
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    LPtoDP(corners, 2);
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CDC::DPtoLP(RECT* rect) const
{
    POINT corners[2] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
    DPtoLP(corners, 2);
    *rect = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void CDC::LPtoDP(SIZE* size) const
{
    // Sizes use only the magnitudes of the extents and ignore the origins, so a flipped axis still
    // gives a positive size: window 100 to viewport 50 turns a width of 40 into 20.
    size->cx = MulDiv(size->cx, std::abs(m_viewportExt.cx), std::abs(m_windowExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m_viewportExt.cy), std::abs(m_windowExt.cy));
}

void CDC::DPtoLP(SIZE* size) const
{
    size->cx = MulDiv(size->cx, std::abs(m_windowExt.cx), std::abs(m_viewportExt.cx));
    size->cy = MulDiv(size->cy, std::abs(m_windowExt.cy), std::abs(m_viewportExt.cy));
}

int CDC::GetDeviceCaps(int index) const
{
    // Only the two dots-per-inch indices are answered; any other index, or no surface, gives 0.
    if (m_pSurface == nullptr) return 0;
    SIZE dpi = m_pSurface->DotsPerInch();
    switch (index) {
    case LOGPIXELSX: return dpi.cx;
    case LOGPIXELSY: return dpi.cy;
    default: return 0;
    }
}

RECT CDC::ToSurfaceRect(const RECT& logical) const
{
    // Converts logical to device, orders the corners, then shifts into surface pixels by the
    // origin.
    RECT r = logical;
    LPtoDP(&r);
    return OffsetRect(Normalized(r), m_ptOrigin.x, m_ptOrigin.y);
}

// Sets the surface's clip for one drawing call whose device bounds are
// given; false when nothing of it can show.
bool CDC::PrepareDraw(const RECT& bounds)
{
    if (m_pSurface == nullptr) return false;
    RECT visible = IntersectRect(bounds, m_rcClip);
    if (IsRectEmpty(visible)) return false;
    // The surface gets the whole context clip, not the call's bounds; the bounds only decide
    // whether to draw and how far m_rcDrawn grows.
    m_pSurface->SetClip(m_rcClip);
    m_rcDrawn = UnionRect(m_rcDrawn, visible);
    return true;
}

BOOL CDC::TextOut(int x, int y, std::string_view text)
{
    if (m_pSurface == nullptr) return FALSE;
    if (text.empty()) return TRUE;
    POINT p = ToDevice(x, y);
    p.x += m_ptOrigin.x;
    p.y += m_ptOrigin.y;
    SIZE extent = m_pSurface->TextExtent(text);
    // Glyphs may reach out of their cells (an accent above, a descender
    // below), though never by a whole cell height: a string whose cells lie
    // just outside the clip is drawn too, for the ink that reaches in, as
    // it would be in a drawing of the whole window.
    const LONG reach = m_pSurface->Metrics().tmHeight;
    // The bounds reach one cell height beyond the text on each side and below: with tmHeight 16
    // and text 50 wide at (10, 20), the test box is (-6, 4)-(76, 52).
    RECT bounds{p.x - reach, p.y - reach, p.x + extent.cx + reach, p.y + 2 * reach};
    if (PrepareDraw(bounds)) m_pSurface->DrawString(p.x, p.y, text, m_textColor, m_bkColor);
    return TRUE;
}

CSize CDC::GetTextExtent(std::string_view text) const
{
    if (m_pSurface == nullptr) return CSize();
    SIZE size = m_pSurface->TextExtent(text);
    // The surface measures in device pixels, so the result is converted to logical units for the
    // caller.
    DPtoLP(&size);
    return size;
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* metrics) const
{
    if (m_pSurface == nullptr) return FALSE;
    TEXTMETRIC tm = m_pSurface->Metrics();
    // Each metric is scaled from device to logical units on its own axis, the same way DPtoLP
    // scales a size.
    auto vertical = [&](LONG v) { return MulDiv(v, std::abs(m_windowExt.cy), std::abs(m_viewportExt.cy)); };
    auto horizontal = [&](LONG v) { return MulDiv(v, std::abs(m_windowExt.cx), std::abs(m_viewportExt.cx)); };
    metrics->tmHeight = vertical(tm.tmHeight);
    metrics->tmAscent = vertical(tm.tmAscent);
    metrics->tmDescent = vertical(tm.tmDescent);
    metrics->tmInternalLeading = vertical(tm.tmInternalLeading);
    metrics->tmExternalLeading = vertical(tm.tmExternalLeading);
    metrics->tmAveCharWidth = horizontal(tm.tmAveCharWidth);
    metrics->tmMaxCharWidth = horizontal(tm.tmMaxCharWidth);
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

void CDC::FillRect(const RECT* rect, CBrush* brush)
{
    // A null brush means the selected one, which SelectObject never leaves null.
    FillSolidRect(*rect, brush != nullptr ? brush->m_color : m_pBrush->m_color);
}

void CDC::FillSolidRect(const RECT& rect, COLORREF color)
{
    RECT r = ToSurfaceRect(rect);
    if (PrepareDraw(r)) m_pSurface->FillRectangle(r, color);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old = m_ptCurrent;
    // The position is stored in device units without the origin, so the previous one is converted
    // back to logical units before it is returned.
    DPtoLP(&old);
    m_ptCurrent = ToDevice(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    POINT to = ToDevice(x, y);
    POINT from = m_ptCurrent;
    // The current position moves even when there is no surface, so the next LineTo starts from
    // here.
    m_ptCurrent = to;
    if (m_pSurface == nullptr) return FALSE;
    SIZE width{m_pPen->m_nWidth, m_pPen->m_nWidth};
    // The pen width is logical and is scaled like a size; anything below one device pixel,
    // including width 0, becomes 1.
    LPtoDP(&width);
    int w = std::max(1, static_cast<int>(width.cx));
    POINT a{from.x + m_ptOrigin.x, from.y + m_ptOrigin.y};
    POINT b{to.x + m_ptOrigin.x, to.y + m_ptOrigin.y};
    RECT bounds = Normalized(RECT{a.x, a.y, b.x, b.y});
    // The bounds pad the segment by the full width rather than half of it, so the visibility test
    // leans towards drawing.
    bounds = RECT{bounds.left - w, bounds.top - w, bounds.right + w, bounds.bottom + w};
    if (PrepareDraw(bounds)) m_pSurface->DrawLine(a, b, w, m_pPen->m_color);
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pen)
{
    CPen* old = m_pPen;
    m_pPen = pen != nullptr ? pen : &StockBlackPen();
    return old;
}

CBrush* CDC::SelectObject(CBrush* brush)
{
    CBrush* old = m_pBrush;
    m_pBrush = brush != nullptr ? brush : &StockWhiteBrush();
    return old;
}

BOOL CDC::ScrollDC(int dx, int dy, const RECT* lpRectScroll, const RECT* lpRectClip, CRgn* pRgnUpdate,
                   LPRECT lpRectUpdate)
{
    if (lpRectUpdate != nullptr) *lpRectUpdate = RECT{};
    // A non-null pRgnUpdate makes the call fail without scrolling.
    if (m_pSurface == nullptr || pRgnUpdate != nullptr) return FALSE;
    // The area starts as the clip and is narrowed by the scroll and clip rectangles, which are
    // given in logical units; from here on it is in surface pixels.
    RECT area = m_rcClip;
    if (lpRectScroll != nullptr) area = IntersectRect(area, ToSurfaceRect(*lpRectScroll));
    if (lpRectClip != nullptr) area = IntersectRect(area, ToSurfaceRect(*lpRectClip));
    if (IsRectEmpty(area)) return TRUE;
    m_pSurface->ScrollArea(area, dx, dy);
    // The whole area counts as drawn: what lies above it is drawn again
    // over it, and it all reaches the screen.
    m_rcDrawn = UnionRect(m_rcDrawn, area);

    // Uncovered: the area less the moved bits. A move along one axis leaves
    // a band; along both, the bounding rectangle is the whole area.
    RECT moved = IntersectRect(OffsetRect(area, dx, dy), area);
    RECT update{};
    // For example, scrolling the area (0,0)-(100,100) by dy -10 moves it to (0,0)-(100,90), which
    // leaves the band (0,90)-(100,100); a diagonal move, or one larger than the area, returns the
    // whole area.
    if (IsRectEmpty(moved) || (dx != 0 && dy != 0)) {
        update = area;
    } else if (dy < 0) {
        update = RECT{area.left, moved.bottom, area.right, area.bottom};
    } else if (dy > 0) {
        update = RECT{area.left, area.top, area.right, moved.top};
    } else if (dx < 0) {
        update = RECT{moved.right, area.top, area.right, area.bottom};
    } else if (dx > 0) {
        update = RECT{area.left, area.top, moved.left, area.bottom};
    }
    // Bits that came from under another window are that window's, not
    // this one's.
    if (m_areasAbove && (dx != 0 || dy != 0)) {
        // Each covered part of the area is shifted by (dx, dy) and cut back to the area. Because
        // the results are joined as bounding rectangles, the update can cover more than the exact
        // stale pixels.
        for (const RECT& above : m_areasAbove()) {
            RECT brought = IntersectRect(OffsetRect(IntersectRect(above, area), dx, dy), area);
            update = UnionRect(update, brought);
        }
    }
    if (lpRectUpdate != nullptr && !IsRectEmpty(update))
        *lpRectUpdate = OffsetRect(update, -m_ptOrigin.x, -m_ptOrigin.y);
    return TRUE;
}

int CDC::GetClipBox(LPRECT lpRect) const
{
    // The clip goes back through the origin and DPtoLP to logical units; the region kind is taken
    // from the device clip.
    RECT box = OffsetRect(m_rcClip, -m_ptOrigin.x, -m_ptOrigin.y);
    DPtoLP(&box);
    *lpRect = Normalized(box);
    return IsRectEmpty(m_rcClip) ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    // The clip only ever shrinks; nothing in this file widens it again except AttachSurface.
    m_rcClip = IntersectRect(m_rcClip, ToSurfaceRect(RECT{left, top, right, bottom}));
    return IsRectEmpty(m_rcClip) ? NULLREGION : SIMPLEREGION;
}
