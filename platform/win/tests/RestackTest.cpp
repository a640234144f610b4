#include <gtest/gtest.h>

#include <atomic>

#include "platform/win/TestDriver.h"
#include "platform/win/WindowApi.h"

namespace {

std::atomic<int> g_paints{0};

LRESULT CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        ++g_paints;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// A window that repaints on every paint message would never let the queue go idle if asking
// for the place it already has among its siblings made it repaint.
TEST(RestackTest, AWindowKeptInItsPlaceIsNotRepainted) {
    WNDCLASSW wc;
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = u"RestackTestWindow";
    RegisterClass(&wc);
    HWND parent = CreateWindowEx(0, u"RestackTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                 100, nullptr, nullptr, nullptr, nullptr);
    HWND lower = CreateWindowEx(0, u"RestackTestWindow", u"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                parent, nullptr, nullptr, nullptr);
    HWND upper = CreateWindowEx(0, u"RestackTestWindow", u"", WS_CHILD | WS_VISIBLE, 10, 10, 50, 50,
                                parent, nullptr, nullptr, nullptr);
    TestDriver driver;
    ASSERT_TRUE(driver.WaitForIdle());

    g_paints = 0;
    SetWindowPos(upper, HWND_TOP, 10, 10, 50, 50, 0);
    SetWindowPos(parent, HWND_TOPMOST, 0, 0, 100, 100, SWP_SHOWWINDOW);
    SetWindowPos(parent, HWND_TOPMOST, 0, 0, 100, 100, SWP_SHOWWINDOW);
    ASSERT_TRUE(driver.WaitForIdle());
    const int afterTopmost = g_paints;  // becoming topmost may repaint once, not again
    SetWindowPos(upper, HWND_TOP, 10, 10, 50, 50, 0);
    SetWindowPos(parent, HWND_TOPMOST, 0, 0, 100, 100, SWP_SHOWWINDOW);
    ASSERT_TRUE(driver.WaitForIdle());
    EXPECT_EQ(g_paints, afterTopmost);

    // A real change of order repaints what comes up.
    SetWindowPos(lower, HWND_TOP, 0, 0, 50, 50, 0);
    ASSERT_TRUE(driver.WaitForIdle());
    EXPECT_GT(g_paints, afterTopmost);
    DestroyWindow(parent);
    UnregisterClass(u"RestackTestWindow", nullptr);
}

// A message box shown by a topmost dialog stays above it when the dialog asks to be topmost
// again (as a full-screen dialog does at every paint).
TEST(RestackTest, OwnedWindowsStayAboveTheirOwnerWhenItIsRestacked) {
    WNDCLASSW wc;
    wc.lpfnWndProc = CountingProc;
    wc.lpszClassName = u"RestackOwnerWindow";
    RegisterClass(&wc);
    HWND owner = CreateWindowEx(0, u"RestackOwnerWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                100, nullptr, nullptr, nullptr, nullptr);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 100, 100, SWP_SHOWWINDOW);
    HWND owned = CreateWindowEx(0, u"RestackOwnerWindow", u"", WS_POPUP | WS_VISIBLE, 10, 10, 50,
                                50, owner, nullptr, nullptr, nullptr);
    // A list dropped from a box on the owned window: owned by that window in turn.
    HWND child = CreateWindowEx(0, u"RestackOwnerWindow", u"", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                                owned, nullptr, nullptr, nullptr);
    HWND list = CreateWindowEx(WS_EX_TOPMOST, u"RestackOwnerWindow", u"", WS_POPUP | WS_VISIBLE, 15,
                               15, 10, 10, child, nullptr, nullptr, nullptr);
    HWND other = CreateWindowEx(0, u"RestackOwnerWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(WindowFromPoint({40, 40}), owned);
    EXPECT_EQ(WindowFromPoint({20, 20}), list);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 100, 100, SWP_SHOWWINDOW);
    EXPECT_EQ(WindowFromPoint({40, 40}), owned);
    EXPECT_EQ(WindowFromPoint({20, 20}), list);
    EXPECT_EQ(WindowFromPoint({80, 80}), owner);
    BringWindowToTop(owner);
    EXPECT_EQ(WindowFromPoint({40, 40}), owned);
    EXPECT_EQ(WindowFromPoint({20, 20}), list);
    SetWindowPos(owned, HWND_TOP, 10, 10, 50, 50, 0);
    EXPECT_EQ(WindowFromPoint({20, 20}), list);
    DestroyWindow(other);
    DestroyWindow(owner);
    UnregisterClass(u"RestackOwnerWindow", nullptr);
}

}  // namespace
