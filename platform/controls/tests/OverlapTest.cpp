// Windows over windows: an owned window above its owner, taps through plain labels, drawing
// outside a paint under a window above, and a group box's caption: changed, and kept inside its
// frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/gdi/Gdi.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

// Fills the whole client area with the colour Make stored in the window's user data and returns 1
// to report the erase done. Each test window therefore shows one solid, known colour for Pixel to
// check; all other messages go to the default procedure.
LRESULT FilledProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(window, &r);
        HBRUSH brush =
            CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(window, GWL_USERDATA)));
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class OverlapTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSW wc;
        wc.lpfnWndProc = FilledProc;
        wc.lpszClassName = u"OverlapTestWindow";
        RegisterClass(&wc);
    }
    // Rectangle edges are exclusive, so {50, 50, 150, 150} gives a 100 x 100 window. The colour is
    // stored after creation, so the window is invalidated with erase to make its next paint use
    // that colour.
    HWND Make(DWORD style, DWORD exStyle, RECT r, HWND parentOrOwner, COLORREF colour) {
        HWND w = CreateWindowEx(exStyle, u"OverlapTestWindow", u"", style, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parentOrOwner, nullptr, nullptr,
                                nullptr);
        SetWindowLongPtr(w, GWL_USERDATA, static_cast<LONG_PTR>(colour));
        InvalidateRect(w, nullptr, TRUE);
        return w;
    }
    TestDriver driver_;
};

TEST_F(OverlapTest, AnOwnedWindowStaysAboveItsTopmostOwner) {
    HWND owner =
        Make(WS_POPUP | WS_VISIBLE, WS_EX_TOPMOST, {0, 0, 200, 200}, nullptr, RGB(255, 0, 0));
    HWND owned = Make(WS_POPUP | WS_VISIBLE, 0, {50, 50, 150, 150}, owner, RGB(0, 255, 0));
    ASSERT_TRUE(driver_.WaitForIdle());
    EXPECT_EQ(driver_.Pixel(100, 100), RGB(0, 255, 0));
    // Sent to the bottom, and its owner made topmost again, it stays above the owner.
    SetWindowPos(owned, HWND_BOTTOM, 50, 50, 100, 100, SWP_SHOWWINDOW);
    SetWindowPos(owner, HWND_TOPMOST, 0, 0, 200, 200, SWP_SHOWWINDOW);
    ASSERT_TRUE(driver_.WaitForIdle());
    // The hit test and the drawn pixel must agree: (100, 100) lies inside the owned window, while
    // (10, 10) lies only inside the owner.
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), owned);
    EXPECT_EQ(driver_.Pixel(100, 100), RGB(0, 255, 0));
    EXPECT_EQ(driver_.Pixel(10, 10), RGB(255, 0, 0));
    DestroyWindow(owned);
    DestroyWindow(owner);
}

// At (50, 25) the plain label covers the button, yet the tap must reach the button. (50, 60) is
// outside every child, so the parent gets it, and (50, 120) is inside the notifying label, which
// takes it.
TEST_F(OverlapTest, APlainLabelLetsTapsThroughAndANotifyingOneTakesThem) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}, nullptr, RGB(200, 200, 200));
    HWND button = CreateWindowEx(0, u"BUTTON", u"OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10,
                                 80, 30, parent, nullptr, nullptr, nullptr);
    HWND plain = CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 50, parent,
                                nullptr, nullptr, nullptr);
    HWND notifying = CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE | SS_NOTIFY, 0, 100,
                                    100, 50, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    EXPECT_EQ(WindowFromPoint(POINT{50, 25}), button);
    EXPECT_EQ(WindowFromPoint(POINT{50, 60}), parent);
    EXPECT_EQ(WindowFromPoint(POINT{50, 120}), notifying);
    (void)plain;
    DestroyWindow(parent);
}

// Drawing through a window DC, outside any paint, fills the lower window's whole client area with
// black. (10, 10) turns black, but (100, 100) under the upper window must stay green, so such
// drawing has to be clipped by windows above.
TEST_F(OverlapTest, DrawingOutsideAPaintLeavesTheWindowAboveOnTop) {
    HWND lower = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}, nullptr, RGB(255, 0, 0));
    HWND upper = Make(WS_POPUP | WS_VISIBLE, 0, {50, 50, 150, 150}, lower, RGB(0, 255, 0));
    ASSERT_TRUE(driver_.WaitForIdle());
    HDC dc = GetDC(lower);
    RECT all{0, 0, 200, 200};
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &all, black);
    DeleteObject(black);
    ReleaseDC(lower, dc);
    ASSERT_TRUE(driver_.WaitForIdle());
    EXPECT_EQ(driver_.Pixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(driver_.Pixel(100, 100), RGB(0, 255, 0));
    DestroyWindow(upper);
    DestroyWindow(lower);
}

// The strip at x 60 to 189 is reached by the long caption but not by "A"; more than 20 non-grey
// pixels there show the long caption was drawn. After the change, rows 0 to 4 across the strip
// must be exactly grey, so any remnant of the old caption fails.
TEST_F(OverlapTest, AGroupBoxWithAShorterCaptionShowsNothingOfTheOldOne) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 200, 200}, nullptr, RGB(204, 204, 204));
    HWND group =
        CreateWindowEx(0, u"BUTTON", u"A long caption here", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0,
                       0, 200, 100, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    int before = 0;
    for (int x = 60; x < 190; ++x) {
        for (int y = 0; y < 14; ++y) {
            before += driver_.Pixel(x, y) != RGB(204, 204, 204);
        }
    }
    EXPECT_GT(before, 20);
    SetWindowText(group, u"A");
    ASSERT_TRUE(driver_.WaitForIdle());
    for (int x = 60; x < 190; ++x) {
        for (int y = 0; y < 5; ++y) {
            EXPECT_EQ(driver_.Pixel(x, y), RGB(204, 204, 204)) << x << "," << y;
        }
    }
    DestroyWindow(parent);
}

// The caption's width and the line height of the controls' default font.
SIZE DefaultFontExtent(HWND window, const char16_t* text) {
    // The font is selected only for measuring, and the previous object is restored before the DC
    // is released; cy is the line height the font reports.
    HDC dc = GetDC(window);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE extent{};
    GetTextExtentPoint32(dc, text, static_cast<int>(std::u16string_view(text).size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(window, dc);
    return extent;
}

// The leftmost and rightmost dark caption pixels (not the light gap behind the text), in the
// rows above the frame's top line.
std::pair<int, int> CaptionInk(TestDriver& driver, int width, int lineHeight) {
    // Scans rows 0 to lineHeight/2 - 1 and columns up to 10 past width, so ink drawn outside the
    // frame is caught too. A pixel counts as ink when its red part is below 128, which the 204
    // grey is not. With no ink it returns {-1, -1}; a line height of 13 scans rows 0 to 5.
    int first = -1, last = -1;
    for (int y = 0; y < lineHeight / 2; ++y) {
        for (int x = 0; x < width + 10; ++x) {
            if (GetRValue(driver.Pixel(x, y)) < 128) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

// If the text is 70 px, width is 77, but indent 6 plus gap 2 plus text plus gap 2 would reach 80.
// The caption must therefore shift left: its ink ends before the right frame column width - 1 and
// starts before column 8, where an unshifted caption would start.
TEST_F(OverlapTest, AGroupCaptionTooLongForItsIndentEndsInsideTheFrame) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 240, 120}, nullptr, RGB(204, 204, 204));
    const SIZE text = DefaultFontExtent(parent, u"Lunar Calendar");
    // Room for the text and its gaps, but not for the whole indent as well.
    const int width = text.cx + 7;
    CreateWindowEx(0, u"BUTTON", u"Lunar Calendar", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0,
                   width, 80, parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    const auto [first, last] = CaptionInk(driver_, width, text.cy);
    ASSERT_GE(first, 0);
    EXPECT_LT(last, width - 1);
    EXPECT_LT(first, 8);
    DestroyWindow(parent);
}

// With 200 px the caption needs no shift, so its ink lies within columns 8 to 8 plus the text
// width.
TEST_F(OverlapTest, AGroupCaptionWithRoomKeepsItsIndent) {
    HWND parent = Make(WS_POPUP | WS_VISIBLE, 0, {0, 0, 240, 120}, nullptr, RGB(204, 204, 204));
    const SIZE text = DefaultFontExtent(parent, u"Shia");
    CreateWindowEx(0, u"BUTTON", u"Shia", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 80,
                   parent, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    const auto [first, last] = CaptionInk(driver_, 200, text.cy);
    // The text starts after the 6-px indent and the 2-px gap.
    EXPECT_GE(first, 8);
    EXPECT_LE(last, 8 + text.cx);
    DestroyWindow(parent);
}

}  // namespace
