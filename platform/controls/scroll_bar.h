// The scroll-bar control (window class "SCROLLBAR"), vertical.
//
// Its parts are computed from the size, range and position whenever they
// are needed, never stored: an arrow button at each end as tall as the bar
// is wide (less when the bar is too short for two), the gutter between, and
// a square thumb in the gutter at the position's share of the range (none
// when the range is empty or the gutter is too short for it). PartAt does
// all hit testing and ActionFor maps a press to the one scroll code it
// sends. Like Windows, the control only reports: WM_VSCROLL goes to the
// parent, which moves the position with SetScrollPos.
//
// A press on an arrow or the gutter sends its code at once and again every
// kArrowRepeatMs or kGutterRepeatMs (a queued timer) while the button is
// held and the pointer stays where the code still applies; a press on the
// thumb drags it, sending SB_THUMBTRACK with each new position and
// SB_THUMBPOSITION on release. Every release ends with SB_ENDSCROLL.
#pragma once

#include "platform/core/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)

public:
    enum class Part { None, UpArrow, DownArrow, Gutter, Thumb };
    static constexpr UINT kArrowRepeatMs = 100;
    static constexpr UINT kGutterRepeatMs = 200;

    CScrollBar() = default;

    // SBS_RIGHTALIGN keeps the rectangle's right edge and height and takes
    // the system's scroll-bar width.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The position is kept within the range, as Windows keeps it.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos() const { return m_nPos; }
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH);
    void ShowScrollBar(BOOL bShow = TRUE) { ShowWindow(bShow ? SW_SHOW : SW_HIDE); }

    // Hit testing and the parts' rectangles, in client coordinates.
    Part PartAt(POINT p) const;
    RECT PartRect(Part part) const;
    // The code a press on part at p sends; -1 for none.
    int ActionFor(Part part, POINT p) const;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnCaptureChanged(WPARAM wParam, LPARAM lParam);

private:
    int ArrowSize() const;
    int ThumbTop(int pos) const;
    int PositionAtThumbTop(int top) const;
    bool HasThumb() const;
    void Draw(CDC& dc);
    void Redraw();
    // After a new position or range: only the gutter changes, and only
    // when the thumb moves, appears or goes.
    void RedrawThumb();
    // Sends a code to the parent; false when the control did not survive it.
    bool Send(UINT code, int pos = 0);
    void EndTracking();

    int m_nMin = 0;
    int m_nMax = 0;
    int m_nPos = 0;
    UINT m_arrows = ESB_ENABLE_BOTH;
    Part m_pressed = Part::None;
    int m_pressedCode = -1;
    POINT m_pointer{};
    int m_dragOffset = 0;  // pointer below the thumb's top when the drag began
    int m_trackPos = 0;
    bool m_pressedShown = false;  // the pressed part is drawn pushed in
    bool m_bDrawn = false;         // drawn whole since it was made
    RECT m_rcThumbDrawn{};         // where the thumb was drawn (empty: none)
};
