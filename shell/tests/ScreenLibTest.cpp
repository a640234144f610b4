#include "shell/ScreenLib.h"

#include <gtest/gtest.h>

#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"

namespace {

// A dialog-like parent at (10, 20) with a 200 x 300 client area and children 1 to 4.
class ScreenLibTest : public ::testing::Test {
  protected:
    void SetUp() override {
        parent_ = CreateWindowEx(0, u"STATIC", u"parent", WS_POPUP | WS_VISIBLE, 10, 20, 200, 300,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        Add(1, RECT{5, 10, 65, 40});
        Add(2, RECT{30, 60, 50, 70});
        Add(3, RECT{100, 150, 140, 170});
        Add(4, RECT{20, 200, 100, 230});
    }
    void TearDown() override { DestroyWindow(parent_); }

    void Add(int id, RECT r) {
        ASSERT_NE(CreateWindowEx(0, u"STATIC", u"", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                 r.right - r.left, r.bottom - r.top, parent_,
                                 reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                                 nullptr),
                  nullptr);
    }
    // The control's rectangle in the parent's client coordinates.
    RECT At(int id) const {
        RECT r{};
        GetWindowRect(GetDlgItem(parent_, id), &r);
        POINT tl{r.left, r.top};
        POINT br{r.right, r.bottom};
        ScreenToClient(parent_, &tl);
        ScreenToClient(parent_, &br);
        return RECT{tl.x, tl.y, br.x, br.y};
    }

    HWND parent_ = nullptr;
};

void ExpectRect(const RECT& actual, const RECT& expected) {
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
}

TEST_F(ScreenLibTest, DockControlFillsTheClientAreaOrOneSide) {
    struct Case {
        int mode;
        RECT expected;
    };
    // The control is 60 x 30 before each dock.
    const Case cases[] = {
        {0, {0, 0, 200, 300}},   {7, {0, 0, 200, 300}},   {-1, {0, 0, 200, 300}},
        {1, {0, 0, 60, 300}},    {2, {140, 0, 200, 300}}, {3, {0, 0, 200, 30}},
        {4, {0, 270, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        MoveWindow(GetDlgItem(parent_, 1), 5, 10, 60, 30, TRUE);
        DockControl(parent_, 1, c.mode);
        ExpectRect(At(1), c.expected);
    }
}

TEST_F(ScreenLibTest, DockingAControlThatDoesNotExistDoesNothing) {
    DockControl(parent_, 1000, 0);
    DockControl(nullptr, 1, 0);
    ExpectRect(At(1), RECT{5, 10, 65, 40});
}

TEST(ScreenMarginTest, SevenPixelsAtNinetySixDotsPerInchScaled) {
    EXPECT_EQ(ScreenMarginAt(96), 7);
    EXPECT_EQ(ScreenMarginAt(131), 10);
    EXPECT_EQ(ScreenMarginAt(192), 14);
    EXPECT_EQ(ScreenMarginAt(48), 4);
    EXPECT_EQ(ScreenMargin(), 7);  // the device's default screen
}

TEST_F(ScreenLibTest, AlignControlsLinesUpOneEdgeAndKeepsSizes) {
    AlignControls(parent_, 0, 2, 1, 2, 3);
    ExpectRect(At(2), RECT{5, 60, 25, 70});
    ExpectRect(At(3), RECT{5, 150, 45, 170});
    AlignControls(parent_, 1, 1, 1, 2);
    ExpectRect(At(2), RECT{45, 60, 65, 70});
    AlignControls(parent_, 2, 1, 1, 3);
    ExpectRect(At(3), RECT{5, 10, 45, 30});
    AlignControls(parent_, 3, 1, 1, 4);
    ExpectRect(At(4), RECT{20, 10, 100, 40});
}

TEST_F(ScreenLibTest, MatchControlSizeTakesTheReferenceWidthOrHeight) {
    MatchControlSize(parent_, 0, 2, 1, 2, 3);
    ExpectRect(At(2), RECT{30, 60, 90, 70});
    ExpectRect(At(3), RECT{100, 150, 160, 170});
    MatchControlSize(parent_, 1, 1, 1, 4);
    ExpectRect(At(4), RECT{20, 200, 100, 230});
    MatchControlSize(parent_, 1, 1, 4, 2);
    ExpectRect(At(2), RECT{30, 60, 90, 90});
}

TEST_F(ScreenLibTest, StretchingUsesTheMarginAndTheLeftEdgeOnScreen) {
    // Only the counted controls move.
    StretchToDialogWidth(parent_, 1, 2, 3);
    ExpectRect(At(2), RECT{7, 60, 193, 70});
    ExpectRect(At(3), RECT{100, 150, 140, 170});
    // 300 - 150 - (10 + 100): the control's screen left is its gap from the screen's edge.
    StretchToBottom(parent_, 3);
    ExpectRect(At(3), RECT{100, 150, 140, 190});
}

TEST_F(ScreenLibTest, StackControlsPlacesEachAfterThePreviousOne) {
    StackControls(parent_, 0, 2, 1, 2, 3);
    ExpectRect(At(2), RECT{5, 47, 25, 57});
    ExpectRect(At(3), RECT{5, 64, 45, 84});
    StackControls(parent_, 1, 1, 3, 4);
    ExpectRect(At(4), RECT{52, 64, 132, 94});
}

TEST_F(ScreenLibTest, PlaceBesideControlLeavesRoomForTheSecond) {
    // A: 200 - 40 - 21 wide from the margin; B to its right, a margin apart, at A's top.
    PlaceBesideControl(parent_, 1, 3, 0);
    ExpectRect(At(1), RECT{-3, 10, 136, 40});
    ExpectRect(At(3), RECT{143, 10, 183, 30});
    PlaceBesideControl(parent_, 4, 2, 1);
    // Stretched: 300 - 200 - (10 - 3) down to the bottom.
    ExpectRect(At(4), RECT{-3, 200, 156, 293});
    ExpectRect(At(2), RECT{163, 200, 183, 210});
}

}  // namespace
