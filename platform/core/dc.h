// Device contexts, pens and brushes.
//
// A CDC does the mapping-mode arithmetic itself and draws through the
// backend surface of its window in device pixels. It knows where its
// window's origin lies on the surface and the rectangle it may draw in;
// IntersectClipRect narrows that rectangle. Logical to device conversion
// uses the window and viewport extents in MM_ANISOTROPIC and the identity
// in MM_TEXT, rounding to the nearest pixel as MulDiv does.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/cmd_target.h"
#include "platform/core/geometry.h"

class CGdiObject : public CObject {
public:
    BOOL DeleteObject();

protected:
    bool m_bDeleted = false;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF color) { CreatePen(nPenStyle, nWidth, color); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF color);

    int m_nStyle = PS_SOLID;
    int m_nWidth = 0;  // logical units; 0 is one pixel
    COLORREF m_color = RGB(0, 0, 0);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);

    COLORREF m_color = RGB(255, 255, 255);
};

// Regions exist only as a name: ScrollDC takes none.
class CRgn;

constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

class CDC : public CObject {
public:
    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Draws on surface with device (0, 0) at origin and nothing outside
    // clip, both in surface pixels.
    void AttachSurface(platform::Surface* surface, POINT origin, const RECT& clip);
    platform::Surface* GetSurface() const { return m_pSurface; }
    // Where other windows are drawn over the one this context draws for, in
    // surface pixels, asked only when ScrollDC needs it. A context without
    // it has nothing above.
    void SetAreasAbove(std::function<std::vector<RECT>()> areasAbove)
    {
        m_areasAbove = std::move(areasAbove);
    }

    int SetMapMode(int nMapMode);
    CSize SetWindowExt(int cx, int cy);
    CSize SetViewportExt(int cx, int cy);
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(RECT* rect) const;
    void DPtoLP(SIZE* size) const;
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(RECT* rect) const;
    void LPtoDP(SIZE* size) const;
    int GetDeviceCaps(int index) const;

    BOOL TextOut(int x, int y, std::string_view text);
    BOOL TextOut(int x, int y, LPCSTR text, int count) { return TextOut(x, y, std::string_view(text, count)); }
    CSize GetTextExtent(std::string_view text) const;
    CSize GetTextExtent(LPCSTR text, int count) const { return GetTextExtent(std::string_view(text, count)); }
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }

    void FillRect(const RECT* rect, CBrush* brush);
    void FillSolidRect(const RECT& rect, COLORREF color);
    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);

    // Moves the pixels already drawn by dx, dy device pixels, as Windows
    // does: lpRectScroll and lpRectClip are logical (null: all this context
    // may draw in), and only bits inside both are moved or changed. What
    // the move uncovers, and what it brought in from under a window drawn
    // above this one, is left for the caller to draw: its bounding
    // rectangle goes to lpRectUpdate in client pixels (empty when nothing
    // is). Unlike Windows, bits moved out of lpRectScroll are dropped even
    // where lpRectClip is larger, and no update region is made: pRgnUpdate
    // must be null. FALSE when the context has no surface.
    BOOL ScrollDC(int dx, int dy, const RECT* lpRectScroll, const RECT* lpRectClip, CRgn* pRgnUpdate,
                  LPRECT lpRectUpdate);

    // The rectangle this context may draw in, in logical units; its kind
    // (NULLREGION when nothing can be drawn, else SIMPLEREGION).
    int GetClipBox(LPRECT lpRect) const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(const RECT* rect)
    {
        return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
    }

    // The part of the surface this context has drawn on so far.
    const RECT& DrawnArea() const { return m_rcDrawn; }

private:
    POINT ToDevice(int x, int y) const;
    RECT ToSurfaceRect(const RECT& logical) const;
    bool PrepareDraw(const RECT& bounds);

    platform::Surface* m_pSurface = nullptr;
    POINT m_ptOrigin{};
    RECT m_rcClip{};
    RECT m_rcDrawn{};
    int m_nMapMode = MM_TEXT;
    SIZE m_windowExt{1, 1};
    SIZE m_viewportExt{1, 1};
    POINT m_windowOrg{};
    POINT m_viewportOrg{};
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    POINT m_ptCurrent{};  // device units
    CPen* m_pPen;
    CBrush* m_pBrush;
    std::function<std::vector<RECT>()> m_areasAbove;
};
