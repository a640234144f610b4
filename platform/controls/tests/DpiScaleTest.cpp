// The look at twice the dots per inch: a screen of 480 x 640 at 192 dpi shows the same picture
// as one of 240 x 320 at 96 dpi at twice the pixels. The same controls, placed at twice the
// pixels with a font twice as high, get rectangles within 2 px of twice their own, and their
// marks, arrows, scroll bars, tab items and frames measure twice as many pixels. Between whole
// factors (120 and 144 dpi) the marks, lines and the combo box's button round to the nearest pixel.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/controls/MessageBox.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/TabControl.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowManager.h"

namespace {

constexpr COLORREF kDialogColour = RGB(155, 155, 155);
constexpr COLORREF kInk = RGB(0, 0, 0);

HBRUSH DialogBrush() {
    static HBRUSH b = CreateSolidBrush(kDialogColour);
    return b;
}

INT_PTR Proc(HWND, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_CTLCOLORDLG:
            return reinterpret_cast<INT_PTR>(DialogBrush());
        case WM_CTLCOLORSTATIC:
            SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
            return reinterpret_cast<INT_PTR>(DialogBrush());
        default:
            return FALSE;
    }
}

// What the test measures of one screen, in pixels.
struct Picture {
    std::map<int, RECT> rects;  // each control's, relative to the dialog; 100 + i: tab item i
    int checkMark = 0;          // the check box mark's width
    int checkLine = 0;          // its frame's thickness
    int radioMark = 0;          // the radio mark's width
    int comboButton = 0;        // the combo box's button with its frame and dividing line
    int scrollBar = 0;          // the dropped list's scroll bar with the list's frame
    int boxFrame = 0;           // the message box's frame
    int boxCaption = 0;         // the message box's title band
};

// Ink pixels in a row, from x on in step dx, while the colour is not the background.
int RunOf(const TestDriver& d, int x, int y, int dx, COLORREF background) {
    int n = 0;
    while (n < 200 && d.Pixel(x + n * dx, y) != background) {
        ++n;
    }
    return n;
}

// The combo box's button with its dividing line, seen from the right edge through the paper on
// the row dy below the field's top.
int ComboButtonOf(const TestDriver& d, HWND combo, int dy) {
    RECT field;
    GetWindowRect(combo, &field);
    const int row = field.top + dy;
    int x = field.right - 1;
    while (x > field.left && d.Pixel(x, row) == kInk) {
        --x;  // the frame
    }
    while (x > field.left && d.Pixel(x, row) != kInk) {
        --x;  // the button's paper
    }
    while (x > field.left && d.Pixel(x, row) == kInk) {
        --x;  // the dividing line
    }
    return field.right - 1 - x;
}

Picture Draw(int scale) {
    Picture p;
    WindowManager::Instance().ResizeScreen(240 * scale, 320 * scale);
    WindowManager::Instance().GetScreen().SetDpi(96 * scale);
    TestDriver driver;
    DialogTemplate d;
    d.style = WS_POPUP | WS_VISIBLE;
    HWND dialog = CreateDialogIndirectParam(nullptr, &d, nullptr, Proc, 0);
    EXPECT_NE(dialog, nullptr);
    MoveWindow(dialog, 0, 0, 240 * scale, 320 * scale, TRUE);
    HFONT font = CreateFont(-11 * scale, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                            u"Tahoma");
    struct Control {
        const char16_t* cls;
        int id;
        const char16_t* text;
        DWORD style;
        RECT r;
    };
    const Control controls[] = {
        {u"STATIC", 10, u"Arrow Towards:", SS_LEFT, {6, 6, 100, 20}},
        {u"BUTTON", 11, u"Lunar Calendar", BS_GROUPBOX, {4, 24, 120, 90}},
        {u"BUTTON", 12, u"GPS", BS_AUTORADIOBUTTON, {10, 40, 80, 54}},
        {u"BUTTON", 13, u"Farsi", BS_AUTOCHECKBOX, {10, 60, 80, 74}},
        {u"BUTTON", 14, u"EXIT", BS_PUSHBUTTON, {130, 30, 200, 52}},
        {u"COMBOBOX", 15, u"", CBS_DROPDOWNLIST | WS_VSCROLL, {6, 100, 120, 160}},
        {u"SysTabControl32", 16, u"", TCS_BOTTOM, {0, 200, 240, 300}},
    };
    for (const Control& c : controls) {
        HWND w = CreateWindowEx(
            0, c.cls, c.text, c.style | WS_CHILD | WS_VISIBLE, c.r.left * scale, c.r.top * scale,
            (c.r.right - c.r.left) * scale, (c.r.bottom - c.r.top) * scale, dialog,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(c.id)), nullptr, nullptr);
        EXPECT_NE(w, nullptr);
        SendMessage(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    HWND combo = GetDlgItem(dialog, 15);
    for (const char16_t* entry : {u"Tehran", u"Karaj", u"Qom", u"Tabriz", u"Shiraz", u"Yazd"}) {
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    HWND tabs = GetDlgItem(dialog, 16);
    for (const char16_t* tab : {u"Calendar", u"Pray Time", u"Settings"}) {
        std::u16string text = tab;
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = text.data();
        SendMessage(tabs, TCM_INSERTITEM, 9, reinterpret_cast<LPARAM>(&item));
    }
    SendMessage(tabs, TCM_SETCURSEL, 0, 0);
    EXPECT_TRUE(driver.WaitForIdle());

    for (const Control& c : controls) {
        RECT r;
        GetWindowRect(GetDlgItem(dialog, c.id), &r);
        p.rects[c.id] = r;
    }
    for (int i = 0; i < 3; ++i) {
        RECT item{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        p.rects[100 + i] = item;
    }

    const std::string dir =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "artefacts").string();
    std::filesystem::create_directories(dir);
    const std::string name = "dpi-" + std::to_string(96 * scale);
    EXPECT_TRUE(driver.Snapshot(dir + "/" + name + ".png"));

    // The marks, on the row through their middle: from the control's left edge to the
    // background beyond the mark.
    const RECT check = p.rects[13];
    const int checkMiddle = (check.top + check.bottom) / 2;
    p.checkMark = RunOf(driver, check.left, checkMiddle, 1, kDialogColour);
    p.checkLine = RunOf(driver, check.left, checkMiddle, 1, RGB(255, 255, 255));
    const RECT radio = p.rects[12];
    p.radioMark =
        RunOf(driver, radio.left + 1, (radio.top + radio.bottom) / 2, 1, kDialogColour) + 1;
    RECT field;
    GetWindowRect(combo, &field);
    p.comboButton = ComboButtonOf(driver, combo, 3 * scale);

    // The dropped list, whose six entries need a scroll bar.
    EXPECT_TRUE(driver.TapControl(15));
    EXPECT_TRUE(driver.WaitForIdle());
    const int barRow = field.bottom + 2 * scale;
    auto inBar = [&](int px) {
        const COLORREF c = driver.Pixel(px, barRow);
        return c == kInk || c == RGB(128, 128, 128) || c == RGB(224, 224, 224);
    };
    int barLeft = field.right - 1;
    while (barLeft > field.left && inBar(barLeft)) {
        --barLeft;  // the frame, the thumb and the bar's track and line
    }
    p.scrollBar = field.right - 1 - barLeft;
    EXPECT_TRUE(driver.Snapshot(dir + "/" + name + "-list.png"));
    SendMessage(combo, CB_SHOWDROPDOWN, FALSE, 0);
    EXPECT_TRUE(driver.WaitForIdle());

    DestroyWindow(dialog);
    DeleteObject(font);
    driver.WaitForIdle();

    // A message box, its frame and title band (on a thread of its own, once this thread has no
    // window that its activation would wait for).
    {
        UiThread ui([] { MessageBox(nullptr, u"File Error!", u"Tavim", MB_OK); });
        TestDriver boxDriver(ui.Queue());
        EXPECT_TRUE(boxDriver.WaitForIdle());
        HWND box = GetParent(boxDriver.FindControl(IDOK));
        EXPECT_NE(box, nullptr);
        RECT r;
        GetWindowRect(box, &r);
        RECT ok;
        GetWindowRect(GetDlgItem(box, IDOK), &ok);
        p.rects[200] = RECT{r.left, r.top, r.right, r.bottom};
        p.rects[201] = ok;
        const int middle = (r.top + r.bottom) / 2;
        p.boxFrame = RunOf(boxDriver, r.left, middle, 1, RGB(255, 255, 255));
        int y = r.top + p.boxFrame;
        while (y < r.bottom && boxDriver.Pixel(r.left + 2 * p.boxFrame + 1, y) == RGB(0, 0, 128)) {
            ++y;
        }
        p.boxCaption = y - r.top;
        EXPECT_TRUE(boxDriver.Snapshot(dir + "/" + name + "-box.png"));
        EndDialog(box, IDOK);
        EXPECT_TRUE(ui.Join());
    }

    WindowManager::Instance().GetScreen().SetDpi(96);
    WindowManager::Instance().ResizeScreen(240, 320);
    return p;
}

TEST(DpiScaleTest, TwiceTheDotsPerInchDrawTheSamePictureAtTwiceThePixels) {
    const Picture small = Draw(1);
    const Picture large = Draw(2);

    EXPECT_EQ(small.checkMark, 13);
    EXPECT_EQ(small.checkLine, 1);
    EXPECT_EQ(large.checkMark, 2 * small.checkMark);
    EXPECT_EQ(large.checkLine, 2 * small.checkLine);
    EXPECT_NEAR(large.radioMark, 2 * small.radioMark, 1);
    EXPECT_EQ(large.comboButton, 2 * small.comboButton);
    EXPECT_GT(small.scrollBar, 5);
    EXPECT_EQ(large.scrollBar, 2 * small.scrollBar);
    EXPECT_EQ(small.boxFrame, 1);
    EXPECT_EQ(large.boxFrame, 2);
    EXPECT_EQ(large.boxCaption, 2 * small.boxCaption);

    for (const auto& [id, r] : small.rects) {
        const RECT& big = large.rects.at(id);
        EXPECT_NEAR(big.left, 2 * r.left, 2) << id;
        EXPECT_NEAR(big.top, 2 * r.top, 2) << id;
        EXPECT_NEAR(big.right, 2 * r.right, 2) << id;
        EXPECT_NEAR(big.bottom, 2 * r.bottom, 2) << id;
    }
}

// Between whole factors the look's sizes round to the nearest pixel: at 144 dpi a line of
// 1.5 px is 2 px and a mark of 19.5 px 20; at 120 dpi a button of 18.75 px is 19.
TEST(DpiScaleTest, BetweenWholeFactorsTheLookRoundsToTheNearestPixel) {
    struct Case {
        int dpi;
        int line;         // the check box mark's frame (1 px at 96 dpi)
        int mark;         // the check box mark (13 px)
        int comboButton;  // the combo box's button (15 px) with its dividing line (1 px)
    };
    constexpr Case kCases[] = {{120, 1, 16, 19 + 1}, {144, 2, 20, 23 + 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.dpi) + " dpi");
        WindowManager::Instance().GetScreen().SetDpi(c.dpi);
        TestDriver driver;
        DialogTemplate d;
        d.style = WS_POPUP | WS_VISIBLE;
        HWND dialog = CreateDialogIndirectParam(nullptr, &d, nullptr, Proc, 0);
        ASSERT_NE(dialog, nullptr);
        MoveWindow(dialog, 0, 0, 240, 320, TRUE);
        HFONT font = CreateFont(-(11 * c.dpi + 48) / 96, 0, 0, 0, FW_NORMAL, 0, 0, 0,
                                DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
        HWND check = CreateWindowEx(0, u"BUTTON", u"Farsi", BS_AUTOCHECKBOX | WS_CHILD | WS_VISIBLE,
                                    10, 10, 150, 30, dialog, nullptr, nullptr, nullptr);
        HWND combo = CreateWindowEx(0, u"COMBOBOX", u"",
                                    CBS_DROPDOWNLIST | WS_VSCROLL | WS_CHILD | WS_VISIBLE, 10, 60,
                                    150, 100, dialog, nullptr, nullptr, nullptr);
        for (HWND w : {check, combo}) {
            SendMessage(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        }
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Tehran"));
        SendMessage(combo, CB_SETCURSEL, 0, 0);
        EXPECT_TRUE(driver.WaitForIdle());

        RECT box;
        GetWindowRect(check, &box);
        const int middle = (box.top + box.bottom) / 2;
        EXPECT_EQ(RunOf(driver, box.left, middle, 1, RGB(255, 255, 255)), c.line);
        EXPECT_EQ(RunOf(driver, box.left, middle, 1, kDialogColour), c.mark);
        EXPECT_EQ(ComboButtonOf(driver, combo, 2 * c.line), c.comboButton);

        DestroyWindow(dialog);
        DeleteObject(font);
        driver.WaitForIdle();
    }
    WindowManager::Instance().GetScreen().SetDpi(96);
}

}  // namespace
