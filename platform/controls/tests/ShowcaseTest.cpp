// Every control kind on one screen, in English and in Persian, rendered headless to PNG
// (kept in artefacts/ beside the test program) and checked by its pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/controls/tests/DialogItems.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/TabControl.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowManager.h"

namespace {

// Both colours are compared exactly with snapshot pixels below, so they must differ from anything
// the controls draw at those spots.
constexpr COLORREF kDialogColour = RGB(155, 155, 155);
constexpr COLORREF kLabelColour = RGB(152, 0, 152);

// One caption per control, so a single item list serves both languages.
struct Texts {
    const char16_t* label;
    const char16_t* centred;
    const char16_t* group;
    const char16_t* radio1;
    const char16_t* radio2;
    const char16_t* check;
    const char16_t* button;
    const char16_t* entry;
    const char16_t* tab1;
    const char16_t* tab2;
};

const Texts kEnglish{u"Aban",  u"Centred", u"Arrow Towards :", u"GPS",      u"List",
                     u"Farsi", u"EXIT",    u"Tehran",          u"Calendar", u"Settings"};
const Texts kPersian{u"\u0622\u0628\u0627\u0646",  // Aban, its first letter tall
                     u"\u0645\u06CC\u0627\u0646\u0647",
                     u"\u062C\u0647\u062A \u067E\u06CC\u06A9\u0627\u0646",
                     u"\u062C\u06CC \u067E\u06CC \u0627\u0633",
                     u"\u0641\u0647\u0631\u0633\u062A",
                     u"\u0641\u0627\u0631\u0633\u06CC",
                     u"\u062E\u0631\u0648\u062C",
                     u"\u062A\u0647\u0631\u0627\u0646",
                     u"\u062A\u0642\u0648\u06CC\u0645",
                     u"\u062A\u0646\u0638\u06CC\u0645\u0627\u062A"};

// Each brush is created on first call and kept for the process's life, because the caller of a
// WM_CTLCOLOR handler uses the returned brush after the procedure has returned.
HBRUSH DialogBrush() {
    static HBRUSH b = CreateSolidBrush(kDialogColour);
    return b;
}
HBRUSH LabelBrush() {
    static HBRUSH b = CreateSolidBrush(kLabelColour);
    return b;
}

// Control 10, the left label, gets white text on an opaque purple fill. Every other control that
// sends WM_CTLCOLORSTATIC draws transparently over the dialog's grey. FALSE leaves the remaining
// messages to default handling.
INT_PTR ShowcaseProc(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(DialogBrush());
        case WM_CTLCOLORSTATIC: {
            auto dc = reinterpret_cast<HDC>(wParam);
            if (GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == 10) {
                SetTextColor(dc, RGB(255, 255, 255));
                SetBkColor(dc, kLabelColour);
                return reinterpret_cast<INT_PTR>(LabelBrush());
            }
            SetBkMode(dc, TRANSPARENT);
            return reinterpret_cast<INT_PTR>(DialogBrush());
        }
        default:
            return FALSE;
    }
}

using tavim::testing::Item;

class ShowcaseTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShowcaseTest, EveryControlKindRendersWithItsColours) {
    const bool persian = GetParam();
    const Texts& t = persian ? kPersian : kEnglish;
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    // Sizes here and in the items are in dialog units, which the font turns into pixels.
    d.cx = 160;
    d.cy = 196;  // a 240 x 320 screen with this font
    d.fontFace = u"MS Shell Dlg";
    d.pointSize = 8;
    // Ids 10 to 19 are the ones that the procedure, the taps and the checks below refer to.
    d.items = {
        Item(u"STATIC", 10, t.label, SS_LEFT, 6, 6, 70, 14),
        Item(u"STATIC", 11, t.centred, SS_CENTER, 80, 6, 70, 14),
        Item(u"BUTTON", 12, t.group, BS_GROUPBOX | WS_GROUP, 4, 26, 150, 44),
        Item(u"BUTTON", 13, t.radio1, BS_AUTORADIOBUTTON | WS_GROUP, 10, 38, 60, 12),
        Item(u"BUTTON", 14, t.radio2, BS_AUTORADIOBUTTON, 10, 52, 60, 12),
        Item(u"BUTTON", 15, t.check, BS_AUTOCHECKBOX | WS_GROUP, 80, 38, 60, 12),
        Item(u"BUTTON", 16, t.button, BS_PUSHBUTTON, 80, 52, 60, 14),
        Item(u"COMBOBOX", 17, u"", CBS_DROPDOWNLIST | WS_VSCROLL, 6, 78, 70, 60),
        Item(u"COMBOBOX", 18, u"", CBS_DROPDOWN | WS_VSCROLL, 82, 78, 70, 60),
        Item(u"SysTabControl32", 19, u"", TCS_BOTTOM, 4, 100, 152, 90),
    };
    TestDriver driver;
    HWND dialog = CreateDialogIndirectParam(nullptr, &d, nullptr, ShowcaseProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Bring the radios over their group box, as the pages do.
    BringWindowToTop(GetDlgItem(dialog, 13));
    BringWindowToTop(GetDlgItem(dialog, 14));
    // Each combo box gets one entry, selected so that its text is drawn.
    for (int id : {17, 18}) {
        SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.entry));
        SendDlgItemMessage(dialog, id, CB_SETCURSEL, 0, 0);
    }
    for (const char16_t* tab : {t.tab1, t.tab2}) {
        // pszText is a non-const pointer, so each tab caption is first copied into a writable
        // string.
        std::u16string text = tab;
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendDlgItemMessage(dialog, 19, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    ASSERT_TRUE(driver.WaitForIdle());
    // Tapping 14 checks the second radio, which clears 13 in the same WS_GROUP group; tapping 15
    // turns the check box on.
    ASSERT_TRUE(driver.TapControl(14));
    ASSERT_TRUE(driver.TapControl(15));

    // Kept beside the test program, whatever directory it runs in.
    const auto dir = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artefacts";
    std::filesystem::create_directories(dir);
    // Gives showcase-en.png or showcase-fa.png, so the two runs don't overwrite each other.
    const std::string png =
        (dir / (std::string("showcase-") + (persian ? "fa" : "en") + ".png")).string();
    std::string error;
    ASSERT_TRUE(driver.Snapshot(png, &error)) << error;

    RECT dlg;
    GetWindowRect(dialog, &dlg);
    // The dialog's background from WM_CTLCOLORDLG, between the controls.
    EXPECT_EQ(driver.Pixel(dlg.left + 3, dlg.top + 3), kDialogColour);
    RECT label;
    GetWindowRect(GetDlgItem(dialog, 10), &label);
    // The label's background from WM_CTLCOLORSTATIC, at its far corner.
    EXPECT_EQ(driver.Pixel(label.right - 1, label.bottom - 1), kLabelColour);
    // The checked radio shows its mark; the other is empty.
    auto markCentre = [&](int id) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, id), &r);
        return driver.Pixel(r.left + 6, (r.top + r.bottom) / 2);
    };
    EXPECT_EQ(markCentre(14), RGB(0, 0, 0));
    EXPECT_EQ(markCentre(13), RGB(255, 255, 255));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 15), BST_CHECKED);

    // The label's text: where its tall first letter stands. Left to right, "Aban" starts at the
    // left; in Persian the first letter stands at the right end of the run.
    HDC dc = GetDC(dialog);
    // The label draws with the dialog's DS_SETFONT font, so that font is the one measured.
    HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(dialog, WM_GETFONT, 0, 0)));
    SIZE extent;
    GetTextExtentPoint32(dc, t.label, static_cast<int>(std::u16string_view(t.label).size()),
                         &extent);
    TEXTMETRICW tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    // Ink above the short letters' height: the tall letters only.
    const int tallTop = label.top + 1;
    const int tallBottom = label.top + tm.tmAscent - tm.tmAscent * 6 / 10;
    int rightmostTall = -1;
    int leftmostTall = -1;
    // For each column the first bright pixel in the band marks a tall letter. The leftmost column
    // is set once and the rightmost keeps moving, and the break skips to the next column.
    for (int x = label.left; x < label.left + extent.cx; ++x) {
        for (int y = tallTop; y < tallBottom; ++y) {
            const COLORREF p = driver.Pixel(x, y);
            if (GetGValue(p) > 128) {  // white text on purple
                if (leftmostTall < 0) {
                    leftmostTall = x;
                }
                rightmostTall = x;
                break;
            }
        }
    }
    ASSERT_GE(rightmostTall, 0);
    // With a 40 px run, Persian needs tall ink at label.left + 30 or beyond, while English needs
    // it before label.left + 10.
    if (persian) {
        EXPECT_GE(rightmostTall, label.left + extent.cx * 3 / 4);
    } else {
        EXPECT_LT(leftmostTall, label.left + extent.cx / 4);
    }
    DestroyWindow(dialog);
    // Waiting after destruction lets the messages it queues be handled before the next language's
    // run.
    driver.WaitForIdle();
}

// Runs the test with false, then true, named English and Persian in the test list.
INSTANTIATE_TEST_SUITE_P(Languages, ShowcaseTest, ::testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Persian" : "English"; });

}  // namespace
