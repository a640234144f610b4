#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include <unistd.h>

#include "platform/base/CString.h"
#include "platform/gdi/CairoBackend.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FontMapper.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/gdi/TextShaper.h"

namespace {

class GdiTest : public ::testing::Test {
  protected:
    Surface surface{120, 80};
    CairoBackend backend{surface};
    DeviceContext dc{backend, POINT{10, 5}, RECT{0, 0, 120, 80}, 96};
    HDC hdc = &dc;

    void SetUp() override { surface.Fill(RGB(255, 255, 255)); }

    // Horizontal extent of the pixels of a colour in one row, device coordinates.
    std::pair<int, int> Extent(int y, COLORREF color) const {
        int first = -1, last = -1;
        for (int x = 0; x < surface.Width(); ++x) {
            if (surface.GetPixel(x, y) == color) {
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        return {first, last};
    }
    // Leftmost and rightmost column of dark ink in a band of rows.
    std::pair<int, int> InkColumns(int top, int bottom) const {
        int first = -1, last = -1;
        for (int x = 0; x < surface.Width(); ++x) {
            for (int y = top; y < bottom; ++y) {
                if (GetGValue(surface.GetPixel(x, y)) < 128) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
};

TEST_F(GdiTest, ColoursAreBgr) {
    EXPECT_EQ(RGB(0, 0, 255), 0xFF0000u);
    HBRUSH red = CreateSolidBrush(0x0000FF);
    RECT r{0, 0, 4, 3};
    ASSERT_EQ(FillRect(hdc, &r, red), 1);
    // The origin moves logical (0, 0) to device (10, 5); right and bottom are excluded.
    EXPECT_EQ(surface.GetPixel(10, 5), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(13, 7), 0x0000FFu);
    EXPECT_EQ(surface.GetPixel(14, 7), 0xFFFFFFu);
    EXPECT_EQ(surface.GetPixel(13, 8), 0xFFFFFFu);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_FALSE(DeleteObject(red));
}

TEST_F(GdiTest, SelectObjectAnswersThePrevious) {
    HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, 255, 0));
    HGDIOBJ old = SelectObject(hdc, pen);
    EXPECT_EQ(old, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(hdc, old), pen);
    // A pen deleted while selected lives until it is deselected.
    SelectObject(hdc, pen);
    EXPECT_TRUE(DeleteObject(pen));
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    EXPECT_EQ(SelectObject(hdc, pen), nullptr);
    EXPECT_EQ(SelectObject(nullptr, GetStockObject(WHITE_BRUSH)), nullptr);
}

TEST_F(GdiTest, RectangleAndEllipseStayInTheirBox) {
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(hdc, blue);
    Rectangle(hdc, 0, 0, 10, 6);                     // device 10..19 x 5..10
    EXPECT_EQ(surface.GetPixel(10, 5), 0u);          // border
    EXPECT_EQ(surface.GetPixel(19, 10), 0u);         // border, last pixel inside the box
    EXPECT_EQ(surface.GetPixel(20, 10), 0xFFFFFFu);  // outside
    EXPECT_EQ(surface.GetPixel(12, 7), RGB(0, 0, 255));
    Ellipse(hdc, 30, 0, 51, 21);  // device 40..60 x 5..25
    EXPECT_EQ(surface.GetPixel(50, 15), RGB(0, 0, 255));
    EXPECT_EQ(surface.GetPixel(40, 5), 0xFFFFFFu);  // the box corner is not on the ellipse
    auto [l, r] = Extent(15, 0);
    EXPECT_EQ(l, 40);
    EXPECT_EQ(r, 60);
    SelectObject(hdc, oldBrush);
    DeleteObject(blue);
}

TEST_F(GdiTest, PolygonAndLines) {
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    HGDIOBJ oldBrush = SelectObject(hdc, green);
    HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
    POINT tri[3] = {{0, 0}, {20, 0}, {0, 20}};
    EXPECT_TRUE(Polygon(hdc, tri, 3));
    EXPECT_EQ(surface.GetPixel(12, 7), RGB(0, 255, 0));
    EXPECT_EQ(surface.GetPixel(28, 22), 0xFFFFFFu);
    SelectObject(hdc, oldPen);
    POINT prev;
    MoveToEx(hdc, 40, 30, &prev);
    LineTo(hdc, 60, 30);
    EXPECT_EQ(surface.GetPixel(60, 35), 0u);
    SelectObject(hdc, oldBrush);
    DeleteObject(green);
}

TEST_F(GdiTest, LinesStopBeforeTheirLastPixelInEitherDirection) {
    MoveToEx(hdc, 0, 10, nullptr);
    LineTo(hdc, 10, 10);  // device 10..19 at y 15
    EXPECT_EQ(surface.GetPixel(10, 15), 0u);
    EXPECT_EQ(surface.GetPixel(19, 15), 0u);
    EXPECT_EQ(surface.GetPixel(20, 15), 0xFFFFFFu);
    MoveToEx(hdc, 40, 20, nullptr);
    LineTo(hdc, 30, 20);  // device 50 down to 41 at y 25
    EXPECT_EQ(surface.GetPixel(50, 25), 0u);
    EXPECT_EQ(surface.GetPixel(41, 25), 0u);
    EXPECT_EQ(surface.GetPixel(40, 25), 0xFFFFFFu);
    MoveToEx(hdc, 60, 0, nullptr);
    LineTo(hdc, 60, 10);  // vertical: device y 5..14 at x 70
    EXPECT_EQ(surface.GetPixel(70, 5), 0u);
    EXPECT_EQ(surface.GetPixel(70, 14), 0u);
    EXPECT_EQ(surface.GetPixel(70, 15), 0xFFFFFFu);
}

TEST_F(GdiTest, FontHeightsFollowThePlatform) {
    HFONT cell = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    HFONT character = CreateFont(-20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    TEXTMETRICW tm;
    HGDIOBJ old = SelectObject(hdc, cell);
    GetTextMetrics(hdc, &tm);
    EXPECT_EQ(tm.tmHeight, 20);  // positive: the cell height
    SelectObject(hdc, character);
    GetTextMetrics(hdc, &tm);
    EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 20);  // negative: the character height
    EXPECT_GT(tm.tmAveCharWidth, 5);
    SelectObject(hdc, old);
    DeleteObject(cell);
    DeleteObject(character);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
}

TEST_F(GdiTest, DrawTextAlignsAndReportsHeight) {
    HFONT font = CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    RECT calc{0, 0, 0, 0};
    const int h = DrawText(hdc, u"Two\nlines", -1, &calc, DT_CALCRECT);
    EXPECT_EQ(h, 2 * calc.bottom / 2);
    TEXTMETRICW tm;
    GetTextMetrics(hdc, &tm);
    EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);
    RECT box{0, 0, 100, 20};
    DrawText(hdc, u"Hi", -1, &box, DT_CENTER);
    auto [l, r] = InkColumns(5, 25);
    EXPECT_GT(l, 10 + 40);
    EXPECT_LT(r, 10 + 60);
    SelectObject(hdc, old);
    DeleteObject(font);
}

TEST_F(GdiTest, OpaqueTextFillsItsBackground) {
    SetBkColor(hdc, RGB(255, 255, 0));
    TextOut(hdc, 0, 0, u"A", 1);
    EXPECT_EQ(surface.GetPixel(10, 5), RGB(255, 255, 0));
}

TEST_F(GdiTest, PersianRunsRightToLeft) {
    // A Persian word starting with a tall letter (alef) at its right end, in a left-aligned box.
    HFONT font = CreateFont(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    HGDIOBJ old = SelectObject(hdc, font);
    SetBkMode(hdc, TRANSPARENT);
    RECT whole{0, 0, 110, 40};
    DrawText(hdc, u"\u0627\u0628\u0628\u0628", -1, &whole, DT_LEFT | DT_SINGLELINE);
    SIZE s;
    GetTextExtentPoint32(hdc, u"\u0627\u0628\u0628\u0628", 4, &s);
    // The alef stands alone at the right: ink in its upper part only near the right end.
    auto [l, r] = InkColumns(5 + 2, 5 + 12);
    ASSERT_GE(l, 0);
    EXPECT_GT(l, 10 + s.cx / 2);
    EXPECT_LE(r, 10 + s.cx);
    SelectObject(hdc, old);
    DeleteObject(font);
}

TEST_F(GdiTest, PngSnapshot) {
    // A directory of this run's own, so that parallel runs do not meet.
    const auto dir =
        std::filesystem::temp_directory_path() / ("tavim-gdi-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = (dir / "snapshot.png").string();
    std::string error;
    EXPECT_TRUE(surface.SavePng(path, &error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 0u);
    EXPECT_FALSE(surface.SavePng("/nonexistent-dir/x.png", &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// Every script and sign the programs show has a face: Persian, Thai, the sun sign, Latin.
TEST(FontFallback, EveryScriptThePagesShowHasAFace) {
    LOGFONTW lf;
    lf.lfHeight = 12;
    const char16_t face[] = u"Arial";
    std::copy(std::begin(face), std::end(face), lf.lfFaceName);
    const FontSpec resolved = FontMapper::Resolve(lf);
    for (const char16_t* text :
         {u"\u0634\u0647\u0631\u0647\u0627 \u06F1\u06F3\u06F8\u06F9",
          u"\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", u"\u263C", u"Sptember \u0661\u0662"}) {
        TextRequest request{&resolved, text, 0, false};
        EXPECT_EQ(TextShaper::ForThisThread().UnknownGlyphs(request), 0) << Utf16ToUtf8(text);
    }
}

// A cell height holds letters of the device face's size (cell = 1.207 em) and keeps the
// Persian face's descent (0.293 em) below its baseline; a character height is the em itself,
// with the usual face's cell, so that dialog units stay put.
TEST(FontMapperMetrics, CellHeightsUseTheDeviceFacesProportions) {
    LOGFONTW lf;
    lf.lfHeight = 2414;
    EXPECT_NEAR(FontMapper::Resolve(lf).emPixels, 2000.0, 0.01);
    TEXTMETRICW tm = FontMapper::NominalMetrics(lf);
    EXPECT_EQ(tm.tmDescent, 586);
    EXPECT_EQ(tm.tmAscent, 1828);
    EXPECT_EQ(tm.tmHeight, 2414);
    lf.lfHeight = -11;
    EXPECT_DOUBLE_EQ(FontMapper::Resolve(lf).emPixels, 11.0);
    tm = FontMapper::NominalMetrics(lf);
    EXPECT_EQ(tm.tmAscent, 10);
    EXPECT_EQ(tm.tmHeight, 12);
}

struct DrawTextCase {
    UINT format;
    int expectLeft;  // where the text's box starts, from the left of a 100-wide box
    int expectTop;   // from the top of a 40-high box
};

void PrintTo(const DrawTextCase& c, std::ostream* out) {
    *out << "format " << c.format << ", left " << c.expectLeft << ", top " << c.expectTop;
}

class DrawTextPlacement : public ::testing::TestWithParam<DrawTextCase> {};

TEST_P(DrawTextPlacement, FlagsPlaceTheLine) {
    Surface surface(120, 60);
    CairoBackend backend(surface);
    DeviceContext dc(backend, POINT{0, 0}, RECT{0, 0, 120, 60}, 96);
    HFONT font = CreateFont(20, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    HGDIOBJ old = SelectObject(&dc, font);
    SIZE extent;
    GetTextExtentPoint32(&dc, u"Wide", 4, &extent);
    RECT box{0, 0, 100, 40};
    SetBkColor(&dc, RGB(255, 0, 0));  // the opaque background shows the line's box
    surface.Fill(RGB(255, 255, 255));
    EXPECT_EQ(DrawText(&dc, u"Wide", -1, &box, GetParam().format), 20);
    int left = -1, top = -1;
    for (int y = 0; y < 60 && top < 0; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (surface.GetPixel(x, y) == RGB(255, 0, 0)) {
                top = y;
                break;
            }
        }
    }
    for (int x = 0; x < 120 && left < 0; ++x) {
        for (int y = 0; y < 60; ++y) {
            if (surface.GetPixel(x, y) == RGB(255, 0, 0)) {
                left = x;
                break;
            }
        }
    }
    const int expectLeft = GetParam().expectLeft < 0     ? 100 - extent.cx
                           : GetParam().expectLeft == 50 ? (100 - extent.cx) / 2
                                                         : GetParam().expectLeft;
    EXPECT_EQ(left, expectLeft);
    EXPECT_EQ(top, GetParam().expectTop);
    SelectObject(&dc, old);
    DeleteObject(font);
}

// expectLeft: 0 left, 50 centred, -1 right.
INSTANTIATE_TEST_SUITE_P(Flags, DrawTextPlacement,
                         ::testing::Values(DrawTextCase{DT_LEFT, 0, 0},
                                           DrawTextCase{DT_CENTER, 50, 0},
                                           DrawTextCase{DT_RIGHT, -1, 0},
                                           DrawTextCase{DT_SINGLELINE | DT_VCENTER, 0, 10},
                                           DrawTextCase{DT_SINGLELINE | DT_BOTTOM, 0, 20},
                                           // Without DT_SINGLELINE the vertical flags do nothing.
                                           DrawTextCase{DT_VCENTER, 0, 0}));

TEST(DrawTextPrefixes, AmpersandsMarkMnemonicsUnlessAsked) {
    Surface surface(120, 40);
    CairoBackend backend(surface);
    DeviceContext dc(backend, POINT{0, 0}, RECT{0, 0, 120, 40}, 96);
    RECT a{0, 0, 0, 0};
    RECT b{0, 0, 0, 0};
    DrawText(&dc, u"&&OK", -1, &a, DT_CALCRECT);
    DrawText(&dc, u"&OK", -1, &b, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(a.right, b.right);  // both show "&OK"
    RECT c{0, 0, 0, 0};
    DrawText(&dc, u"&OK", -1, &c, DT_CALCRECT);
    EXPECT_LT(c.right, b.right);
}

}  // namespace
