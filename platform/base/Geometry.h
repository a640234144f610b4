// Points, sizes and rectangles in device pixels, with the platform's value types and the
// framework's wrappers. A rectangle includes its left and top edges and excludes its right and
// bottom edges.
#pragma once

#include <iosfwd>

#include "platform/base/WinTypes.h"

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// The platform's rectangle helpers. Null pointers answer FALSE and change nothing.
BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(LPRECT rect);
BOOL CopyRect(LPRECT dst, LPCRECT src);
BOOL OffsetRect(LPRECT rect, int dx, int dy);
BOOL InflateRect(LPRECT rect, int dx, int dy);
BOOL IsRectEmpty(LPCRECT rect);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL PtInRect(LPCRECT rect, POINT pt);
// Empty result (all zero) and FALSE when the two do not overlap.
BOOL IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b);
// An empty operand does not count; both empty gives an empty result and FALSE.
BOOL UnionRect(LPRECT dst, LPCRECT a, LPCRECT b);

class CSize : public SIZE {
  public:
    CSize() = default;
    CSize(int width, int height) : SIZE{width, height} {}
    CSize(const SIZE& size) : SIZE(size) {}  // NOLINT: implicit like the framework's
    friend bool operator==(const CSize& a, const CSize& b) { return a.cx == b.cx && a.cy == b.cy; }
};

class CPoint : public POINT {
  public:
    CPoint() = default;
    CPoint(int px, int py) : POINT{px, py} {}
    CPoint(const POINT& pt) : POINT(pt) {}  // NOLINT
    void Offset(int dx, int dy) {
        x += dx;
        y += dy;
    }
    CPoint& operator+=(const SIZE& s) {
        x += s.cx;
        y += s.cy;
        return *this;
    }
    CPoint& operator-=(const SIZE& s) {
        x -= s.cx;
        y -= s.cy;
        return *this;
    }
    friend CPoint operator+(CPoint a, const SIZE& s) { return a += s; }
    friend CPoint operator-(CPoint a, const SIZE& s) { return a -= s; }
    friend CSize operator-(const CPoint& a, const CPoint& b) { return {a.x - b.x, a.y - b.y}; }
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

class CRect : public RECT {
  public:
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}  // NOLINT
    CRect(const POINT& topLeft, const SIZE& size)
        : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(const POINT& topLeft, const POINT& bottomRight)
        : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return {Width(), Height()}; }
    CPoint TopLeft() const { return {left, top}; }
    CPoint BottomRight() const { return {right, bottom}; }
    CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT pt) const { return ::PtInRect(this, pt); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT src) { ::CopyRect(this, src); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT pt) { ::OffsetRect(this, pt.x, pt.y); }
    void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void MoveToXY(int x, int y) { ::OffsetRect(this, x - left, y - top); }
    void NormalizeRect();
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    BOOL EqualRect(LPCRECT other) const { return ::EqualRect(this, other); }

    operator LPRECT() { return this; }         // NOLINT
    operator LPCRECT() const { return this; }  // NOLINT
    friend bool operator==(const CRect& a, const CRect& b) { return ::EqualRect(&a, &b) != 0; }
    CRect& operator+=(const POINT& pt) {
        OffsetRect(pt);
        return *this;
    }
    CRect& operator-=(const POINT& pt) {
        OffsetRect(-pt.x, -pt.y);
        return *this;
    }
    friend CRect operator&(const CRect& a, const CRect& b) {
        CRect r;
        ::IntersectRect(&r, &a, &b);
        return r;
    }
    friend CRect operator|(const CRect& a, const CRect& b) {
        CRect r;
        ::UnionRect(&r, &a, &b);
        return r;
    }
};

// Lets test frameworks print the values.
void PrintTo(const RECT& rect, std::ostream* os);
void PrintTo(const POINT& pt, std::ostream* os);
