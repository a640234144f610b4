#include <gtest/gtest.h>

#include "platform/win/WindowApi.h"

namespace {

// A window's update area is one rectangle: two strips invalidated apart become their bounding
// box, which its erase covers whole, so a child between the strips must repaint as well.
TEST(UpdateAreaTest, AChildBetweenTwoInvalidatedStripsRepaints) {
    HWND parent = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 10, 40, 20, 20, parent,
                                nullptr, nullptr, nullptr);
    ValidateRect(parent, nullptr);
    ValidateRect(child, nullptr);
    const RECT top{0, 0, 100, 10};
    const RECT bottom{0, 90, 100, 100};
    InvalidateRect(parent, &top, TRUE);
    InvalidateRect(parent, &bottom, TRUE);
    RECT area{};
    EXPECT_TRUE(GetUpdateRect(parent, &area, FALSE));
    EXPECT_EQ(area.top, 0);
    EXPECT_EQ(area.bottom, 100);
    EXPECT_TRUE(GetUpdateRect(child, &area, FALSE));
    EXPECT_EQ(area.bottom - area.top, 20);
    DestroyWindow(parent);
}

}  // namespace
