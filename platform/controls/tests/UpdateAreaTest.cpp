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

// The same for a window above: a box over the middle of a full-screen dialog whose top and
// bottom bars are marked apart would be erased away and never drawn again.
TEST(UpdateAreaTest, AWindowAboveBetweenTwoInvalidatedStripsRepaints) {
    HWND below = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                nullptr, nullptr, nullptr);
    HWND above = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 10, 40, 80, 20, below,
                                nullptr, nullptr, nullptr);
    HWND unrelated = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 200, 200, 10, 10,
                                    nullptr, nullptr, nullptr, nullptr);
    for (HWND w : {below, above, unrelated}) {
        ValidateRect(w, nullptr);
    }
    const RECT top{0, 0, 100, 10};
    const RECT bottom{0, 90, 100, 100};
    InvalidateRect(below, &top, TRUE);
    RECT area{};
    EXPECT_FALSE(GetUpdateRect(above, &area, FALSE));
    InvalidateRect(below, &bottom, TRUE);
    EXPECT_TRUE(GetUpdateRect(above, &area, FALSE));
    EXPECT_EQ(area.bottom - area.top, 20);
    EXPECT_FALSE(GetUpdateRect(unrelated, &area, FALSE));
    DestroyWindow(unrelated);
    DestroyWindow(below);
}

}  // namespace
