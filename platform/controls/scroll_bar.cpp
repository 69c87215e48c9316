/*
 * Implements the vertical scroll bar: range and position setters, geometry recomputed from the
 * client size on every call, drawing, and mouse tracking. A press runs through OnLButtonDown and
 * Send, then repeats by timer or drags in OnMouseMove, and ends in OnLButtonUp or OnCaptureChanged
 * through EndTracking. m_pressed is the shared tracking state: None means idle, and Thumb makes
 * drawing use m_trackPos instead of m_nPos. Each code goes through Send, which reports whether the
 * parent's handler destroyed the control, and callers that check it stop when it did.
 */
#include "platform/controls/scroll_bar.h"

#include <algorithm>

#include "platform/core/bevel.h"
#include "platform/core/system_metrics.h"

namespace {
// OnTimer ignores any other timer id.
constexpr UINT_PTR kRepeatTimer = 1;

// a * b / c rounded to the nearest, for 0 <= a and 0 < c. A range may span
// the whole of int, so its width and the offsets in it only fit in 64 bits;
// a width below 2^32 times a pixel count below 2^31 stays below 2^63.
long long ScaleRounded(long long a, long long b, long long c) { return (a * b + c / 2) / c; }
}

IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

CScrollBar* platform::detail::ScrollBarFromHandle(HWND hwnd)
{
    // The dynamic_cast yields null when the handle's window is not a CScrollBar.
    return dynamic_cast<CScrollBar*>(CWnd::FromHandle(hwnd));
}

const platform::MessageMap& CScrollBar::GetThisMessageMap()
{
    using namespace platform;
    static const MessageMap map{&CWnd::GetThisMessageMap, {
        OnWmPaint(&CScrollBar::OnPaint),
        OnWmMouse(WM_LBUTTONDOWN, &CScrollBar::OnLButtonDown),
        OnWmMouse(WM_MOUSEMOVE, &CScrollBar::OnMouseMove),
        OnWmMouse(WM_LBUTTONUP, &CScrollBar::OnLButtonUp),
        OnWmTimer(&CScrollBar::OnTimer),
        OnMessage(WM_CAPTURECHANGED, &CScrollBar::OnCaptureChanged),
    }};
    return map;
}

BOOL CScrollBar::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(platform::kScrollBarClass, nullptr, dwStyle, rect, pParentWnd, nID);
}

BOOL CScrollBar::PreCreateWindow(CREATESTRUCT& cs)
{
    // Only a vertical, right-aligned bar is narrowed: x 100, cx 40 and a system width of 17 give x
    // 123 and cx 17, so the right edge stays at 140.
    if ((cs.style & SBS_VERT) && (cs.style & SBS_RIGHTALIGN)) {
        int width = GetSystemMetrics(SM_CXVSCROLL);
        cs.x += cs.cx - width;
        cs.cx = width;
    }
    return TRUE;
}

int CScrollBar::SetScrollPos(int nPos, BOOL bRedraw)
{
    int old = m_nPos;
    // Clamped into the range: in 0..10, asking for 15 gives 10. The returned value is the position
    // before the call.
    m_nPos = std::max(m_nMin, std::min(nPos, m_nMax));
    if (bRedraw) RedrawThumb();
    return old;
}

void CScrollBar::SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw)
{
    m_nMin = nMinPos;
    // A reversed range collapses: (10, 5) becomes 10..10, an empty range with no thumb.
    m_nMax = std::max(nMinPos, nMaxPos);
    m_nPos = std::max(m_nMin, std::min(m_nPos, m_nMax));
    if (bRedraw) RedrawThumb();
}

void CScrollBar::GetScrollRange(int* lpMinPos, int* lpMaxPos) const
{
    *lpMinPos = m_nMin;
    *lpMaxPos = m_nMax;
}

BOOL CScrollBar::EnableScrollBar(UINT nArrowFlags)
{
    m_arrows = nArrowFlags;
    Redraw();
    return TRUE;
}

// ---- geometry

int CScrollBar::ArrowSize() const
{
    RECT client;
    GetClientRect(&client);
    // As wide as the bar but at most half its height: 17 wide and 30 tall gives 15.
    return std::min<int>(client.right, client.bottom / 2);
}

bool CScrollBar::HasThumb() const
{
    RECT client;
    GetClientRect(&client);
    int arrow = ArrowSize();
    // The thumb is square, one arrow tall, so the gutter must hold it: a 40-pixel bar with
    // 17-pixel arrows leaves only 6 and shows no thumb.
    return m_nMax > m_nMin && m_arrows != ESB_DISABLE_BOTH && arrow > 0 &&
           client.bottom - 2 * arrow >= arrow;
}

int CScrollBar::ThumbTop(int pos) const
{
    RECT client;
    GetClientRect(&client);
    int arrow = ArrowSize();
    // Travel is the gutter less the thumb: a 200-pixel bar with 17-pixel arrows gives 149.
    int travel = client.bottom - 3 * arrow;
    long long width = static_cast<long long>(m_nMax) - m_nMin;
    // Range 0..100, position 50 and travel 149 give (7450 + 50) / 100 = 75, so the top is 92. Only
    // reached after HasThumb, which guarantees a non-zero width.
    return arrow + static_cast<int>(ScaleRounded(static_cast<long long>(pos) - m_nMin, travel, width));
}

int CScrollBar::PositionAtThumbTop(int top) const
{
    RECT client;
    GetClientRect(&client);
    int arrow = ArrowSize();
    int travel = client.bottom - 3 * arrow;
    // Without travel every thumb top maps to the minimum, and the division is avoided.
    if (travel <= 0) return m_nMin;
    top = std::max(arrow, std::min(top, arrow + travel));
    long long width = static_cast<long long>(m_nMax) - m_nMin;
    // The inverse of ThumbTop: top 92 gives (75 * 100 + 74) / 149 = 50, back to the position it
    // came from.
    return static_cast<int>(m_nMin + ScaleRounded(top - arrow, width, travel));
}

RECT CScrollBar::PartRect(Part part) const
{
    RECT client;
    GetClientRect(&client);
    int arrow = ArrowSize();
    switch (part) {
    case Part::UpArrow:
        return RECT{0, 0, client.right, arrow};
    case Part::DownArrow:
        return RECT{0, client.bottom - arrow, client.right, client.bottom};
    case Part::Gutter:
        return RECT{0, arrow, client.right, client.bottom - arrow};
    case Part::Thumb: {
        if (!HasThumb()) return RECT{};
        // During a drag the thumb follows the pointer's position, not whatever the parent last
        // set.
        int top = ThumbTop(m_pressed == Part::Thumb ? m_trackPos : m_nPos);
        return RECT{0, top, client.right, top + arrow};
    }
    default:
        return RECT{};
    }
}

CScrollBar::Part CScrollBar::PartAt(POINT p) const
{
    // The thumb is tested before the gutter it lies inside.
    for (Part part : {Part::UpArrow, Part::DownArrow, Part::Thumb, Part::Gutter}) {
        if (PtInRect(PartRect(part), p)) return part;
    }
    return Part::None;
}

int CScrollBar::ActionFor(Part part, POINT p) const
{
    switch (part) {
    case Part::UpArrow:
        return (m_arrows & ESB_DISABLE_UP) ? -1 : static_cast<int>(SB_LINEUP);
    case Part::DownArrow:
        return (m_arrows & ESB_DISABLE_DOWN) ? -1 : static_cast<int>(SB_LINEDOWN);
    case Part::Gutter:
        if (!HasThumb()) return -1;
        // Above the thumb pages up, below it pages down.
        return p.y < PartRect(Part::Thumb).top ? static_cast<int>(SB_PAGEUP)
                                               : static_cast<int>(SB_PAGEDOWN);
    case Part::Thumb:
        return static_cast<int>(SB_THUMBTRACK);
    default:
        return -1;
    }
}

// ---- drawing

namespace {

void DrawArrow(CDC& dc, const RECT& button, bool up, bool enabled, bool pushed)
{
    // The triangle has a quarter of the button's width in rows, at least 2: 17 pixels gives 4 rows
    // 1, 3, 5 and 7 wide.
    int size = std::max<int>(2, (button.right - button.left) / 4);
    // A pushed arrow shifts one pixel right and down.
    int cx = (button.left + button.right) / 2 + (pushed ? 1 : 0);
    int top = (button.top + button.bottom) / 2 - size / 2 + (pushed ? 1 : 0);
    COLORREF color = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
    for (int row = 0; row < size; ++row) {
        int half = up ? row : size - 1 - row;
        dc.FillSolidRect(RECT{cx - half, top + row, cx + half + 1, top + row + 1}, color);
    }
}

}  // namespace

void CScrollBar::Draw(CDC& dc)
{
    RECT up = PartRect(Part::UpArrow);
    RECT down = PartRect(Part::DownArrow);
    bool upPushed = m_pressedShown && m_pressed == Part::UpArrow;
    bool downPushed = m_pressedShown && m_pressed == Part::DownArrow;
    platform::DrawBevel(dc, up, upPushed ? platform::Bevel::Pressed : platform::Bevel::Raised);
    DrawArrow(dc, up, true, (m_arrows & ESB_DISABLE_UP) == 0, upPushed);
    platform::DrawBevel(dc, down, downPushed ? platform::Bevel::Pressed : platform::Bevel::Raised);
    DrawArrow(dc, down, false, (m_arrows & ESB_DISABLE_DOWN) == 0, downPushed);
    dc.FillSolidRect(PartRect(Part::Gutter), GetSysColor(COLOR_SCROLLBAR));
    if (HasThumb()) platform::DrawBevel(dc, PartRect(Part::Thumb), platform::Bevel::Raised);
    // Records a full draw, so RedrawThumb may repaint only the gutter.
    m_bDrawn = true;
    m_rcThumbDrawn = PartRect(Part::Thumb);
}

void CScrollBar::Redraw()
{
    // A hidden or uncreated bar keeps its new state and is drawn by its next paint.
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    CClientDC dc(this);
    Draw(dc);
}

void CScrollBar::RedrawThumb()
{
    if (m_hWnd == nullptr || !IsWindowVisible()) return;
    const RECT thumb = PartRect(Part::Thumb);
    // Nothing to do when the thumb has not moved since it was drawn.
    if (m_bDrawn && thumb == m_rcThumbDrawn) return;
    CClientDC dc(this);
    if (!m_bDrawn) {
        Draw(dc);
        return;
    }
    const RECT gutter = PartRect(Part::Gutter);
    // Refilling the gutter erases the old thumb; the clip keeps this drawing inside the gutter.
    dc.IntersectClipRect(&gutter);
    dc.FillSolidRect(gutter, GetSysColor(COLOR_SCROLLBAR));
    if (!IsRectEmpty(thumb)) platform::DrawBevel(dc, thumb, platform::Bevel::Raised);
    m_rcThumbDrawn = thumb;
}

void CScrollBar::OnPaint()
{
    // A paint of part of the bar leaves the rest as it was drawn before,
    // perhaps with the thumb elsewhere: the next move draws it whole.
    RECT update{};
    GetUpdateRect(&update);
    RECT client;
    GetClientRect(&client);
    // Whole only when the update area, clipped to the client, is the entire client.
    const bool whole = IntersectRect(update, client) == client;
    CPaintDC dc(this);
    Draw(dc);
    if (!whole) m_bDrawn = false;
}

// ---- mouse

bool CScrollBar::Send(UINT code, int pos)
{
    // The handle is saved because the parent's handler may destroy the control; comparing
    // FromHandle with this afterwards tells whether it still exists.
    HWND self = m_hWnd;
    if (CWnd* parent = GetParent()) {
        // The code goes in the low word and the position in the high word, with the control's
        // handle in lParam.
        parent->SendMessage(WM_VSCROLL, MAKEWPARAM(code, pos), reinterpret_cast<LPARAM>(self));
    }
    return FromHandle(self) == this;
}

void CScrollBar::OnLButtonDown(UINT, CPoint point)
{
    Part part = PartAt(point);
    int code = ActionFor(part, point);
    // A disabled arrow, or a gutter without a thumb, ignores the press.
    if (code < 0) return;
    // Capture brings moves and the release even when the pointer leaves the bar.
    SetCapture();
    m_pressed = part;
    m_pressedCode = code;
    m_pointer = point;
    if (part == Part::Thumb) {
        // Keeps the grab point under the pointer: a thumb top of 92 pressed at 100 gives an offset
        // of 8.
        m_dragOffset = point.y - PartRect(Part::Thumb).top;
        m_trackPos = m_nPos;
        // A thumb press sends nothing until the thumb moves.
        return;
    }
    m_pressedShown = true;
    Redraw();
    // If the first code destroyed the control, no timer is started.
    if (!Send(static_cast<UINT>(code))) return;
    SetTimer(kRepeatTimer, part == Part::Gutter ? kGutterRepeatMs : kArrowRepeatMs);
}

void CScrollBar::OnMouseMove(UINT, CPoint point)
{
    if (m_pressed == Part::None) return;
    m_pointer = point;
    if (m_pressed == Part::Thumb) {
        int pos = PositionAtThumbTop(point.y - m_dragOffset);
        if (pos == m_trackPos) return;
        m_trackPos = pos;
        Redraw();
        Send(SB_THUMBTRACK, pos);
        return;
    }
    // For an arrow or the gutter, the pushed look follows the pointer leaving and returning.
    bool shown = PartAt(point) == m_pressed;
    if (shown != m_pressedShown) {
        m_pressedShown = shown;
        Redraw();
    }
}

void CScrollBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kRepeatTimer || m_pressed == Part::None || m_pressed == Part::Thumb) return;
    // Repeats only while the pointer rests where the press's code still
    // applies: on the arrow, or in the gutter on the same side of the thumb.
    if (PartAt(m_pointer) == m_pressed && ActionFor(m_pressed, m_pointer) == m_pressedCode) {
        Send(static_cast<UINT>(m_pressedCode));
    }
}

void CScrollBar::EndTracking()
{
    // Cleared before capture is released, so a WM_CAPTURECHANGED arriving then finds nothing to
    // end.
    m_pressed = Part::None;
    m_pressedShown = false;
    KillTimer(kRepeatTimer);
    if (GetCapture() == this) ReleaseCapture();
    Redraw();
}

void CScrollBar::OnLButtonUp(UINT, CPoint)
{
    if (m_pressed == Part::None) return;
    // Read before EndTracking clears m_pressed.
    bool dragged = m_pressed == Part::Thumb;
    int pos = m_trackPos;
    EndTracking();
    // A drag reports its final position first; if that destroyed the control, SB_ENDSCROLL is not
    // sent.
    if (dragged && !Send(SB_THUMBPOSITION, pos)) return;
    Send(SB_ENDSCROLL);
}

LRESULT CScrollBar::OnCaptureChanged(WPARAM, LPARAM)
{
    // Another window took capture mid-press: tracking stops without sending the release codes.
    if (m_pressed != Part::None) EndTracking();
    return 0;
}
