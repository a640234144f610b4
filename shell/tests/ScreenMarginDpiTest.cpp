// The margin follows the display's resolution, read at its first use: a program of its own, so
// that the screen is set before anything reads it.
#include <gtest/gtest.h>

#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"
#include "shell/ScreenLib.h"

namespace {

TEST(ScreenMarginDpiTest, MarginOfADisplayOfOneHundredThirtyOneDotsPerInch) {
    WindowManager::Instance().GetScreen().SetDpi(131);
    ASSERT_EQ(ScreenMargin(), 10);
    HWND parent = CreateWindowEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 200, 300, nullptr,
                                 nullptr, nullptr, nullptr);
    HWND child = CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 30, 40, 20, 10, parent,
                                reinterpret_cast<HMENU>(std::intptr_t{5}), nullptr, nullptr);
    StretchToDialogWidth(parent, 1, 5);
    RECT r{};
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.right, 190);
    // Read once: a later change of the display leaves it.
    WindowManager::Instance().GetScreen().SetDpi(192);
    EXPECT_EQ(ScreenMargin(), 10);
    DestroyWindow(parent);
}

}  // namespace
