#include "backdrop/Pardel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/TestDriver.h"
#include "resources/Resources.h"

namespace {

// The backdrop's dialog made but not shown, so that no erase ends it.
class PardelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(BackdropTemplate().style & WS_VISIBLE);
        dialog_ = CreateDialogIndirectParam(nullptr, &template_, nullptr, &BackdropDlgProc, 0);
        ASSERT_NE(dialog_, nullptr);
    }
    void TearDown() override { DestroyWindow(dialog_); }

    DialogTemplate template_ = BackdropTemplate();
    HWND dialog_ = nullptr;
};

TEST_F(PardelTest, InitialisationNamesTheDialog) {
    WCHAR text[64] = {};
    GetWindowText(dialog_, text, 64);
    EXPECT_EQ(std::u16string(text), u"Full Screen Sample");
}

TEST_F(PardelTest, CancelDoesNotEndTheDialogButOkDoes) {
    SendMessage(dialog_, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    INT_PTR result = -7;
    EXPECT_FALSE(IsDialogEnded(dialog_, &result));
    SendMessage(dialog_, WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(IsDialogEnded(dialog_, &result));
    EXPECT_EQ(result, 0);
}

TEST_F(PardelTest, BackgroundIsGreyAndStaticsWhiteOnRed) {
    HDC dc = GetDC(nullptr);  // the screen, to look at the brushes' colours
    const auto dialogBrush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog_, WM_CTLCOLORDLG, reinterpret_cast<WPARAM>(dc), 0));
    const auto staticBrush = reinterpret_cast<HBRUSH>(
        SendMessage(dialog_, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), 0));
    EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
    RECT r{0, 0, 4, 4};
    FillRect(dc, &r, dialogBrush);
    EXPECT_EQ(TestDriver().Pixel(1, 1), RGB(150, 150, 150));
    FillRect(dc, &r, staticBrush);
    EXPECT_EQ(TestDriver().Pixel(1, 1), RGB(250, 0, 0));
    ReleaseDC(nullptr, dc);
}

}  // namespace
