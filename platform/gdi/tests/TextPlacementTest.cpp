// Where text lands in its rectangle with the mapped faces: every letter of both faces inside its
// line's cell, letters centred in a box lower than their line, an overhang on one side moved
// back inside where the other side has room, and widths that follow the size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/CairoBackend.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"

namespace {

class TextPlacementTest : public ::testing::Test {
  protected:
    Surface surface{400, 200};
    CairoBackend backend{surface};
    DeviceContext dc{backend, POINT{0, 0}, RECT{0, 0, 400, 200}, 96};
    std::vector<RECT> ink_;

    void SetUp() override {
        backend.SetTextObserver(
            [this](std::u16string_view, const std::vector<RECT>& ink, const RECT&) { ink_ = ink; });
    }
    void TearDown() override { backend.SetTextObserver(nullptr); }

    // The ink of text drawn once in box, in a font asked for by height (positive: cell height,
    // negative: character height).
    RECT Draw(int height, std::u16string_view text, RECT box, UINT format) {
        HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        HGDIOBJ old = SelectObject(&dc, font);
        ink_.clear();
        DrawText(&dc, text.data(), static_cast<int>(text.size()), &box, format);
        SelectObject(&dc, old);
        DeleteObject(font);
        RECT all{};
        for (const RECT& line : ink_) {
            UnionRect(&all, &all, &line);
        }
        return all;
    }

    int Width(int height, std::u16string_view text) {
        HFONT font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
        HGDIOBJ old = SelectObject(&dc, font);
        SIZE extent{};
        GetTextExtentPoint32(&dc, text.data(), static_cast<int>(text.size()), &extent);
        SelectObject(&dc, old);
        DeleteObject(font);
        return extent.cx;
    }
};

// The captions with the tallest and the deepest letters of the pages, in both scripts.
const std::u16string kTallAndDeep[] = {u"Magnetic North", u"Lunar Hejira", u"شمال مغناطیسی",
                                       u"طلوع آفتاب", u"جی پی اس"};

TEST_F(TextPlacementTest, EveryLetterOfBothFacesStaysInsideItsCell) {
    for (int cell : {11, 13, 15, 23, 26, 30}) {
        for (const std::u16string& text : kTallAndDeep) {
            const RECT box{10, 10, 390, 10 + cell};
            const RECT ink = Draw(cell, text, box, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
            EXPECT_GE(ink.top, box.top) << Utf16ToUtf8(text) << " at " << cell;
            EXPECT_LE(ink.bottom, box.bottom) << Utf16ToUtf8(text) << " at " << cell;
        }
    }
}

TEST_F(TextPlacementTest, InABoxLowerThanItsLineTheLettersAreCentred) {
    const RECT low{10, 10, 390, 36};  // 26 px for a 30-px line
    const RECT ink = Draw(30, u"Magnetic North", low, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    EXPECT_GE(ink.top, low.top);
    EXPECT_LE(ink.bottom, low.bottom);
    EXPECT_LE(std::abs((ink.top - low.top) - (low.bottom - ink.bottom)), 1);

    // In a taller box the line's cell is centred, as before: 5 px above it in a 40-px box.
    const RECT tall =
        Draw(30, u"Magnetic North", RECT{10, 10, 390, 50}, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    const RECT atTop = Draw(30, u"Magnetic North", RECT{10, 15, 390, 45}, DT_LEFT | DT_SINGLELINE);
    EXPECT_TRUE(EqualRect(&tall, &atTop));
}

TEST_F(TextPlacementTest, InEveryBoxLowerThanItsLineTheMarginsAboveAndBelowTheLettersAreEqual) {
    // From boxes that cut the letters (both margins negative) to one pixel lower than the line.
    // Centring the cell instead keeps the letters inside most of these boxes, but with margins
    // 2 to 5 px apart: only the two margins compared show it.
    for (int cell : {15, 23, 30}) {
        for (const std::u16string& text : kTallAndDeep) {
            for (int height = cell / 2; height < cell; ++height) {
                const RECT box{10, 10, 390, 10 + height};
                const RECT ink = Draw(cell, text, box, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
                const int above = ink.top - box.top;
                const int below = box.bottom - ink.bottom;
                EXPECT_TRUE(std::abs(above - below) <= 1)
                    << Utf16ToUtf8(text) << " at " << cell << " in " << height << " px: " << above
                    << " px above, " << below << " below";
            }
        }
    }
}

TEST_F(TextPlacementTest, AnOverhangMovesInsideWhereTheOtherSideHasRoom) {
    // Lower than its line, top-aligned: the descenders would be cut, there is room above.
    const RECT low{10, 10, 390, 36};
    EXPECT_GT(Draw(30, u"Magnetic North", low, DT_LEFT | DT_NOCLIP).bottom, low.bottom);
    RECT ink = Draw(30, u"Magnetic North", low, DT_LEFT);
    EXPECT_GE(ink.top, low.top);
    EXPECT_LE(ink.bottom, low.bottom);

    // The tail of the last letter reaches back before the start of the line.
    const RECT wide{10, 10, 390, 110};
    EXPECT_LT(Draw(80, u"اذان ظهر", wide, DT_LEFT | DT_NOCLIP).left, wide.left);
    EXPECT_GE(Draw(80, u"اذان ظهر", wide, DT_LEFT).left, wide.left);

    // Wider than its box on both sides: nothing can move it, it stays centred.
    const RECT narrow{100, 10, 130, 40};
    const RECT free = Draw(20, u"Christian", narrow, DT_CENTER | DT_NOCLIP);
    ink = Draw(20, u"Christian", narrow, DT_CENTER);
    EXPECT_LT(ink.left, narrow.left);
    EXPECT_GT(ink.right, narrow.right);
    EXPECT_TRUE(EqualRect(&ink, &free));
}

TEST_F(TextPlacementTest, WidthsFollowTheSizeWithoutWholePixelSteps) {
    // Letters stepped by whole pixels would make a caption up to one pixel a letter wider or
    // narrower at one size than at the next.
    for (int em = 9; em <= 24; ++em) {
        EXPECT_NEAR(Width(-2 * em, u"Lunar Calendar"), 2 * Width(-em, u"Lunar Calendar"), 1.5)
            << em;
    }
}

}  // namespace
