#include "platform/base/Geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(Geometry, RectanglesExcludeTheirRightAndBottomEdges) {
    CRect r(10, 20, 30, 50);
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.Height(), 30);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 50)));
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 35));
}

TEST(Geometry, IntersectAndUnion) {
    const CRect a(0, 0, 10, 10);
    const CRect b(5, 5, 20, 20);
    EXPECT_EQ(a & b, CRect(5, 5, 10, 10));
    EXPECT_EQ(a | b, CRect(0, 0, 20, 20));
    CRect none;
    EXPECT_FALSE(none.IntersectRect(&a, CRect(10, 0, 20, 10)));  // touching is not overlapping
    EXPECT_TRUE(none.IsRectNull());
    // An empty rectangle does not count in a union.
    EXPECT_EQ(a | CRect(50, 50, 50, 50), a);
}

TEST(Geometry, MovingAndResizing) {
    CRect r(0, 0, 10, 10);
    r.OffsetRect(5, -5);
    EXPECT_EQ(r, CRect(5, -5, 15, 5));
    r.InflateRect(1, 2);
    EXPECT_EQ(r, CRect(4, -7, 16, 7));
    r.DeflateRect(1, 2);
    r.MoveToXY(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 10, 10));
    CRect flipped(10, 10, 0, 0);
    EXPECT_TRUE(flipped.IsRectEmpty());
    flipped.NormalizeRect();
    EXPECT_EQ(flipped, CRect(0, 0, 10, 10));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

}  // namespace
