// A group box's caption: at its indent when there is room, moved left when the indent would
// carry it past the frame's right edge.
#include <gtest/gtest.h>

#include "platform/gdi/Gdi.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

constexpr COLORREF kGrey = RGB(204, 204, 204);

LRESULT GreyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(window, &r);
        HBRUSH brush = CreateSolidBrush(kGrey);
        FillRect(reinterpret_cast<HDC>(wParam), &r, brush);
        DeleteObject(brush);
        return 1;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

class GroupBoxTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSW wc;
        wc.lpfnWndProc = GreyProc;
        wc.lpszClassName = u"GroupBoxTestWindow";
        RegisterClass(&wc);
    }
    void SetUp() override {
        parent_ = CreateWindowEx(0, u"GroupBoxTestWindow", u"", WS_POPUP | WS_VISIBLE, 0, 0, 240,
                                 120, nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(parent_); }

    int CaptionWidth(const char16_t* caption) {
        HDC dc = GetDC(parent_);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        SIZE extent{};
        GetTextExtentPoint32(dc, caption, static_cast<int>(std::u16string_view(caption).size()),
                             &extent);
        TEXTMETRICW tm{};
        GetTextMetrics(dc, &tm);
        lineHeight_ = tm.tmHeight;
        SelectObject(dc, old);
        ReleaseDC(parent_, dc);
        return extent.cx;
    }

    // The leftmost and rightmost dark caption pixels (not the light gap behind the text), in
    // the rows above the frame's top line.
    std::pair<int, int> CaptionInk(int width) {
        int first = -1, last = -1;
        for (int y = 0; y < lineHeight_ / 2; ++y) {
            for (int x = 0; x < width + 10; ++x) {
                if (GetRValue(driver_.Pixel(x, y)) < 128) {
                    first = first < 0 ? x : std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    TestDriver driver_;
    HWND parent_ = nullptr;
    int lineHeight_ = 0;
};

TEST_F(GroupBoxTest, ACaptionTooLongForItsIndentEndsInsideTheFrame) {
    const char16_t* caption = u"Lunar Calendar";
    const int text = CaptionWidth(caption);
    // Room for the text and its gaps, but not for the whole indent as well.
    const int width = text + 7;
    CreateWindowEx(0, u"BUTTON", caption, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, width, 80,
                   parent_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    const auto [first, last] = CaptionInk(width);
    ASSERT_GE(first, 0);
    EXPECT_LT(last, width - 1);
    EXPECT_LT(first, 8);
}

TEST_F(GroupBoxTest, ACaptionWithRoomKeepsItsIndent) {
    const int text = CaptionWidth(u"Shia");
    CreateWindowEx(0, u"BUTTON", u"Shia", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 0, 0, 200, 80,
                   parent_, nullptr, nullptr, nullptr);
    ASSERT_TRUE(driver_.WaitForIdle());
    const auto [first, last] = CaptionInk(200);
    // The text starts after the 6-px indent and the 2-px gap.
    EXPECT_GE(first, 8);
    EXPECT_LE(last, 8 + text);
}

}  // namespace
