#include <gtest/gtest.h>

#include "platform/shell/DeviceResolution.h"
#include "platform/shell/ShellWindows.h"
#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"

namespace {

class DeviceResolutionTest : public ::testing::Test {
  protected:
    void TearDown() override { WindowManager::Instance().ResizeScreen(240, 320); }
};

TEST_F(DeviceResolutionTest, DisplayModeFollowsTheScreensSides) {
    struct Case {
        int width, height;
        DRA::DisplayMode mode;
    };
    for (const Case& c : {Case{240, 320, DRA::Portrait}, Case{320, 240, DRA::Landscape},
                          Case{240, 240, DRA::Square}, Case{480, 640, DRA::Portrait},
                          Case{641, 640, DRA::Landscape}}) {
        WindowManager::Instance().ResizeScreen(c.width, c.height);
        EXPECT_EQ(DRA::GetDisplayMode(), c.mode) << c.width << "x" << c.height;
    }
}

TEST_F(DeviceResolutionTest, RelayoutPlacesTheControlsOfTheOtherTemplate) {
    DialogTemplate portrait;
    portrait.style = WS_POPUP | DS_SETFONT;
    portrait.cx = 156;
    portrait.cy = 129;
    portrait.fontFace = u"MS Sans Serif";
    portrait.pointSize = 8;
    portrait.items = {{u"STATIC", 200, u"label", WS_VISIBLE, 7, 7, 50, 10},
                      {u"BUTTON", 1, u"OK", WS_VISIBLE, 7, 100, 50, 14}};
    DialogTemplate landscape = portrait;
    landscape.cx = 210;
    landscape.items = {{u"STATIC", 200, u"label", WS_VISIBLE, 57, 49, 112, 23},
                       {u"STATIC", 300, u"absent", WS_VISIBLE, 0, 0, 10, 10}};
    RegisterDialogTemplate(nullptr, 1102, portrait);
    RegisterDialogTemplate(nullptr, 1103, landscape);

    HWND dialog =
        CreateDialogIndirectParam(nullptr, FindDialogTemplate(nullptr, 1102), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    RECT expected{57, 49, 57 + 112, 49 + 23};
    MapDialogRect(dialog, &expected);
    RECT button;
    GetWindowRect(GetDlgItem(dialog, 1), &button);

    // Control 300 is not in the dialog: the others are placed, and the answer says so.
    EXPECT_FALSE(DRA::RelayoutDialog(nullptr, dialog, MAKEINTRESOURCE(1103)));
    RECT label;
    GetWindowRect(GetDlgItem(dialog, 200), &label);
    POINT origin{0, 0};
    ClientToScreen(dialog, &origin);
    OffsetRect(&label, -origin.x, -origin.y);
    EXPECT_TRUE(EqualRect(&label, &expected));
    RECT after;
    GetWindowRect(GetDlgItem(dialog, 1), &after);
    EXPECT_TRUE(EqualRect(&after, &button));  // not in the landscape template: it stays

    EXPECT_TRUE(DRA::RelayoutDialog(nullptr, dialog, MAKEINTRESOURCE(1102)));
    EXPECT_FALSE(DRA::RelayoutDialog(nullptr, dialog, MAKEINTRESOURCE(4711)));
    EXPECT_FALSE(DRA::RelayoutDialog(nullptr, nullptr, MAKEINTRESOURCE(1102)));
    DestroyWindow(dialog);
}

TEST_F(DeviceResolutionTest, ShellBarsScaleWithTheDotsPerInch) {
    EXPECT_EQ(ShellBarHeight(96), 26);
    EXPECT_EQ(ShellBarHeight(192), 52);
    EXPECT_EQ(ShellBarHeight(131), 35);
    const RECT sip = ShellWindowRect(ShellWindowKind::sipButton, 240, 320, 96);
    EXPECT_EQ(sip.top, 294);
    EXPECT_EQ((sip.left + sip.right) / 2, 120);
    // Without the device's shell, the shell windows are not there.
    EXPECT_EQ(FindShellWindow(ShellWindowKind::taskBar), nullptr);
}

}  // namespace
