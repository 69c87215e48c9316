// Point, size and rectangle classes over the Windows records, with the few
// members the framework and the shell use.
#pragma once

#include "platform/core/win_types.h"

class CPoint : public POINT {
public:
    CPoint() = default;
    CPoint(int x_, int y_) : POINT{x_, y_} {}
    CPoint(POINT p) : POINT(p) {}
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(int cx_, int cy_) : SIZE{cx_, cy_} {}
    CSize(SIZE s) : SIZE(s) {}
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsRectEmpty() const { return ::IsRectEmpty(*this); }
    bool PtInRect(POINT p) const { return ::PtInRect(*this, p); }
    void OffsetRect(int dx, int dy) { *this = ::OffsetRect(*this, dx, dy); }
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }
};
