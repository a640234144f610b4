/*
 * Tests the dialog layer: template layout in dialog units, auto radio groups, combo boxes,
 * owner-drawn bottom tabs, rejected input, and nested modal loops. RecordingDlgProc appends one
 * Event per handled message to g_events under g_mutex, and tests read the log back by message type
 * through Events. DialogTest clears the log in SetUp, opens a modeless dialog with Open, and waits
 * for the driver to go idle before checking. It destroys the dialog in TearDown. The modal tests
 * run their dialogs on a UiThread and drive them with a TestDriver bound to that thread's queue,
 * so the log is written on one thread and read on another.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "platform/base/CString.h"
#include "platform/controls/MessageBox.h"
#include "platform/controls/tests/DialogItems.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/TabControl.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowManager.h"

namespace {

// One logged dialog-procedure message, cut down to what the tests compare. For WM_INITDIALOG,
// extra holds the creation lParam; for WM_NOTIFY, the tab control's current selection. For
// WM_DRAWITEM, code holds the control type and rect the item's rectangle.
struct Event {
    UINT message;
    WPARAM wParam;
    UINT code;  // WM_NOTIFY: the notification; WM_COMMAND: the high word
    int id;
    UINT extra;  // WM_COMMAND: the control's check state; WM_DRAWITEM: item
    RECT rect;
};

// Guards g_events, which is appended from whichever thread runs the dialog procedure and read from
// the test thread.
std::mutex g_mutex;
std::vector<Event> g_events;

void Record(const Event& e) {
    std::lock_guard lock(g_mutex);
    g_events.push_back(e);
}

// Returns a filtered copy in arrival order; copying under the lock lets callers index the result
// while later events keep arriving.
std::vector<Event> Events(UINT message) {
    std::lock_guard lock(g_mutex);
    std::vector<Event> out;
    for (const Event& e : g_events) {
        if (e.message == message) {
            out.push_back(e);
        }
    }
    return out;
}

// Shared by most tests. It returns TRUE for the four messages it logs and FALSE for the rest,
// which leaves those to the dialog manager's default handling.
INT_PTR RecordingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            // The creation parameter is narrowed to UINT; the 77 passed by the layout test fits.
            Record({message, wParam, 0, 0, static_cast<UINT>(lParam), {}});
            return TRUE;
        case WM_COMMAND: {
            HWND control = reinterpret_cast<HWND>(lParam);
            // The sender's check state is read when the notification arrives, so a test can tell
            // whether an auto button changed state before telling its parent.
            Record({message,
                    wParam,
                    HIWORD(wParam),
                    LOWORD(wParam),
                    static_cast<UINT>(SendMessage(control, BM_GETCHECK, 0, 0)),
                    {}});
            // Only IDOK ends the dialog, with 42; the nested modal test expects that value back
            // from the inner DialogBoxIndirectParam.
            if (LOWORD(wParam) == IDOK) {
                EndDialog(dialog, 42);
            }
            return TRUE;
        }
        case WM_NOTIFY: {
            const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
            // TCM_GETCURSEL on the sender shows whether the selection has already moved when
            // TCN_SELCHANGE arrives.
            Record({message,
                    wParam,
                    hdr->code,
                    static_cast<int>(hdr->idFrom),
                    static_cast<UINT>(SendMessage(hdr->hwndFrom, TCM_GETCURSEL, 0, 0)),
                    {}});
            return TRUE;
        }
        case WM_DRAWITEM: {
            const auto* dis = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            Record({message, wParam, dis->CtlType, static_cast<int>(dis->CtlID), dis->itemID,
                    dis->rcItem});
            // A distinctive fill lets the tab test find the owner's drawing by reading one pixel.
            // The brush is deleted as soon as the item is filled.
            HBRUSH b = CreateSolidBrush(RGB(0, 102, 115));
            FillRect(dis->hDC, &dis->rcItem, b);
            DeleteObject(b);
            return TRUE;
        }
        default:
            return FALSE;
    }
}

using tavim::testing::Item;

// A 160 x 200 dialog-unit template in 8-point MS Shell Dlg. The caption "Test" is what the
// bad-input test searches for, and what the nested test measures as 4 characters.
DialogTemplate Base(DWORD style = WS_POPUP | WS_VISIBLE | DS_SETFONT) {
    DialogTemplate t;
    t.style = style;
    t.cx = 160;
    t.cy = 200;
    t.caption = u"Test";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    return t;
}

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::lock_guard lock(g_mutex);
        g_events.clear();
    }
    // Waiting for idle after the destroy keeps this test's pending window messages from reaching
    // the next test.
    void TearDown() override {
        if (dialog) {
            DestroyWindow(dialog);
        }
        driver.WaitForIdle();
    }
    // Returns null when creation fails; callers assert on it before touching dialog.
    HWND Open(const DialogTemplate& t, LPARAM param = 0) {
        dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, param);
        driver.WaitForIdle();
        return dialog;
    }
    HWND dialog = nullptr;
    TestDriver driver;
};

TEST_F(DialogTest, DialogUnitsComeFromTheDialogFont) {
    DialogTemplate t = Base();
    t.items.push_back(Item(u"STATIC", 10, u"Label", SS_LEFT, 8, 16, 40, 12));
    ASSERT_TRUE(Open(t, 77));
    // The platform's base units for this font: average width of the letters, the height.
    HFONT font = reinterpret_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW lf;
    GetObject(font, sizeof lf, &lf);
    EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRICW tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    RECT r{8, 16, 48, 28};
    MapDialogRect(dialog, &r);
    // Horizontal dialog units are quarters of the average character width, rounded to nearest.
    // With an average width of 5 px, x = 8 maps to (8 * 5 + 2) / 4 = 10. Vertical units are
    // eighths of the height.
    EXPECT_EQ(r.left, (8 * tm.tmAveCharWidth + 2) / 4);
    EXPECT_EQ(r.top, (16 * tm.tmHeight + 4) / 8);
    RECT item;
    GetWindowRect(GetDlgItem(dialog, 10), &item);
    RECT origin;
    GetWindowRect(dialog, &origin);
    // The offset is measured from the dialog's window rectangle, so the test expects this
    // captionless popup's client area to start at the window's corner.
    EXPECT_EQ(item.left - origin.left, r.left);
    EXPECT_EQ(item.top - origin.top, r.top);
    EXPECT_EQ(item.right - item.left, (40 * tm.tmAveCharWidth + 2) / 4);
    auto init = Events(WM_INITDIALOG);
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].extra, 77u);
}

// WS_GROUP starts three groups in template order: {1, 2}, the group box with {4, 5}, and the check
// box 6. A tap in one group leaves the others' checks alone.
TEST_F(DialogTest, AutoRadioButtonsClearTheirGroupBeforeTheClickIsReported) {
    DialogTemplate t = Base();
    t.items.push_back(Item(u"BUTTON", 1, u"One", BS_AUTORADIOBUTTON | WS_GROUP, 4, 4, 60, 10));
    t.items.push_back(Item(u"BUTTON", 2, u"Two", BS_AUTORADIOBUTTON, 4, 16, 60, 10));
    t.items.push_back(Item(u"BUTTON", 3, u"Frame", BS_GROUPBOX | WS_GROUP, 2, 30, 120, 40));
    t.items.push_back(Item(u"BUTTON", 4, u"Three", BS_AUTORADIOBUTTON, 6, 40, 60, 10));
    t.items.push_back(Item(u"BUTTON", 5, u"Four", BS_AUTORADIOBUTTON, 6, 52, 60, 10));
    t.items.push_back(Item(u"BUTTON", 6, u"Check", BS_AUTOCHECKBOX | WS_GROUP, 4, 80, 60, 10));
    ASSERT_TRUE(Open(t));
    // CheckDlgButton produces no WM_COMMAND; the count of four clicks below relies on that.
    CheckDlgButton(dialog, 1, BST_CHECKED);
    CheckDlgButton(dialog, 4, BST_CHECKED);
    // The radios are brought over their group box, as the pages do; the group stays the
    // template's.
    BringWindowToTop(GetDlgItem(dialog, 4));
    BringWindowToTop(GetDlgItem(dialog, 5));
    driver.WaitForIdle();
    // Tapping 2 clears 1 but not 4, which lies in the next group even though it was brought above
    // the group box.
    ASSERT_TRUE(driver.TapControl(2));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 1), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 4), BST_CHECKED);
    ASSERT_TRUE(driver.TapControl(5));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 4), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), BST_CHECKED);
    ASSERT_TRUE(driver.TapControl(6));
    ASSERT_TRUE(driver.TapControl(6));
    // Two radio taps and two check-box taps. clicks[2] and clicks[3] are the check box toggling
    // on, then off.
    auto clicks = Events(WM_COMMAND);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[0].id, 2);
    EXPECT_EQ(clicks[0].code, BN_CLICKED);
    EXPECT_EQ(clicks[0].extra, BST_CHECKED);  // already checked when the parent hears of it
    EXPECT_EQ(clicks[2].extra, BST_CHECKED);
    EXPECT_EQ(clicks[3].extra, BST_UNCHECKED);
    // A press that leaves the button before the release is no click.
    const POINT c = TestDriver::CentreOf(GetDlgItem(dialog, 1));
    driver.Press(c);
    driver.Release(POINT{c.x + 300, c.y});
    EXPECT_EQ(Events(WM_COMMAND).size(), 4u);
    // The tree dump carries the check states.
    const std::string dump = driver.DumpTree();
    const auto two = dump.find("\"text\": \"Two\"");
    ASSERT_NE(two, std::string::npos) << dump;
    // The first "checked" key after Two's text must be the one with value 1.
    EXPECT_EQ(dump.find("\"checked\": 1", two), dump.find("\"checked\"", two)) << dump;
    // CheckRadioButton checks one and clears the rest of the range.
    CheckRadioButton(dialog, 1, 5, 4);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 2), BST_UNCHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 4), BST_CHECKED);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 5), BST_UNCHECKED);
}

// Forty entries in a list 100 units high need scrolling. The test scrolls by dragging, picks by
// tapping, and checks which actions notify.
TEST_F(DialogTest, ComboBoxListScrollsAndPicks) {
    DialogTemplate t = Base();
    t.items.push_back(Item(u"COMBOBOX", 20, u"", CBS_DROPDOWNLIST | WS_VSCROLL, 4, 4, 100, 100));
    ASSERT_TRUE(Open(t));
    HWND combo = GetDlgItem(dialog, 20);
    for (int i = 0; i < 40; ++i) {
        const std::u16string s = u"Entry " + Utf8ToUtf16(std::to_string(i));
        EXPECT_EQ(SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.c_str())), i);
    }
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 40);
    // CB_DELETESTRING returns the number of entries left: 40 - 1 = 39.
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 39, 0), 39);
    // Nothing is selected until a pick or CB_SETCURSEL.
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    RECT field;
    GetWindowRect(combo, &field);
    RECT dropped;
    SendMessage(combo, CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&dropped));
    EXPECT_LT(field.bottom - field.top, 30);  // the box keeps its field's height
    EXPECT_GT(dropped.bottom - dropped.top, 100);
    driver.TapControl(20);
    ASSERT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    const int itemHeight = static_cast<int>(SendMessage(combo, CB_GETITEMHEIGHT, 0, 0));
    // A drag upwards scrolls the list; releasing after a drag picks nothing.
    const POINT start{field.left + 20, field.bottom + 5 * itemHeight};
    driver.Drag(start, POINT{start.x, start.y - 3 * itemHeight});
    EXPECT_TRUE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_TRUE(Events(WM_COMMAND).empty() || Events(WM_COMMAND).back().code != CBN_SELCHANGE);
    // Tapping the first row now picks entry 3.
    driver.Tap(POINT{field.left + 20, field.bottom + itemHeight / 2 + 1});
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
    auto commands = Events(WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back().code, CBN_SELCHANGE);
    EXPECT_EQ(commands.back().id, 20);
    WCHAR text[32];
    SendMessage(combo, CB_GETLBTEXT, 3, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::u16string(text), u"Entry 3");
    GetWindowText(combo, text, 32);
    EXPECT_EQ(std::u16string(text), u"Entry 3");
    // Opening and tapping outside closes without a change.
    const std::size_t before = Events(WM_COMMAND).size();
    driver.TapControl(20);
    driver.Tap(POINT{field.right + 40, field.top});
    EXPECT_FALSE(SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 3);
    // Every command logged since the reopen is checked, not just the last one.
    for (std::size_t i = before; i < Events(WM_COMMAND).size(); ++i) {
        EXPECT_NE(Events(WM_COMMAND)[i].code, CBN_SELCHANGE);
    }
    // The driver picks an entry as a user does, scrolling the list to it.
    ASSERT_TRUE(driver.PickComboEntry(20, 30));
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), 30);
    EXPECT_EQ(Events(WM_COMMAND).back().code, CBN_SELCHANGE);
    // Index 99 is past the 39 remaining entries, so the pick fails.
    EXPECT_FALSE(driver.PickComboEntry(20, 99));
    // A programmatic selection notifies no one.
    const std::size_t notified = Events(WM_COMMAND).size();
    SendMessage(combo, CB_SETCURSEL, 5, 0);
    EXPECT_EQ(Events(WM_COMMAND).size(), notified);
}

// A CBS_DROPDOWN box keeps text set directly until a selection replaces it with the entry's text.
TEST_F(DialogTest, ComboBoxWithEditFieldKeepsItsText) {
    DialogTemplate t = Base();
    t.items.push_back(Item(u"COMBOBOX", 21, u"", CBS_DROPDOWN | WS_VSCROLL, 4, 4, 100, 80));
    ASSERT_TRUE(Open(t));
    HWND combo = GetDlgItem(dialog, 21);
    SetWindowText(combo, u"Provinces");
    WCHAR text[32];
    GetWindowText(combo, text, 32);
    EXPECT_EQ(std::u16string(text), u"Provinces");
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Tehran"));
    SendMessage(combo, CB_SETCURSEL, 0, 0);
    GetWindowText(combo, text, 32);
    EXPECT_EQ(std::u16string(text), u"Tehran");
    // Index 5 is out of range for the single entry, and CB_GETLBTEXT reports CB_ERR.
    EXPECT_EQ(SendMessage(combo, CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(text)), CB_ERR);
}

// The tabs fill the whole dialog, so the owner-drawn items must sit in the lower half. A tap must
// send two notifications, and a programmatic selection none.
TEST_F(DialogTest, OwnerDrawnTabsAtTheBottomNotifyOnTapOnly) {
    DialogTemplate t = Base(WS_POPUP | WS_VISIBLE | DS_SETFONT);
    t.items.push_back(Item(u"SysTabControl32", 1000, u"",
                           TCS_BOTTOM | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER, 0, 0, 160, 200));
    ASSERT_TRUE(Open(t));
    HWND tabs = GetDlgItem(dialog, 1000);
    for (int i = 0; i < 3; ++i) {
        std::u16string s = u"Sample Tab " + Utf8ToUtf16(std::to_string(i + 1));
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = s.data();
        // TCM_INSERTITEM returns the new item's index.
        EXPECT_EQ(SendMessage(tabs, TCM_INSERTITEM, i, reinterpret_cast<LPARAM>(&item)), i);
    }
    driver.WaitForIdle();
    auto draws = Events(WM_DRAWITEM);
    ASSERT_GE(draws.size(), 3u);
    RECT client;
    GetClientRect(tabs, &client);
    for (const Event& e : draws) {
        EXPECT_EQ(e.code, ODT_TAB);
        EXPECT_EQ(e.id, 1000);
        EXPECT_GT(e.rect.top, client.bottom / 2);  // at the bottom
    }
    RECT display = client;
    SendMessage(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    // The display area runs from the top of the control down to the top of the tab row.
    EXPECT_EQ(display.top, 0);
    EXPECT_EQ(display.bottom, draws[0].rect.top);
    // The owner's drawing shows.
    RECT item;
    SendMessage(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT p{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tabs, &p);
    EXPECT_EQ(driver.Pixel(p.x, p.y), RGB(0, 102, 115));
    driver.Tap(p);
    auto notes = Events(WM_NOTIFY);
    // Inserting and drawing produce no WM_NOTIFY; only the tap's SELCHANGING and SELCHANGE pair
    // arrives.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].code, TCN_SELCHANGING);
    EXPECT_EQ(notes[1].code, TCN_SELCHANGE);
    EXPECT_EQ(notes[1].id, 1000);
    EXPECT_EQ(notes[1].extra, 2u);  // already selected when the parent hears of it
    // TCM_SETCURSEL returns the previous selection, 2, and sends no notification.
    EXPECT_EQ(SendMessage(tabs, TCM_SETCURSEL, 1, 0), 2);
    EXPECT_EQ(Events(WM_NOTIFY).size(), 2u);
    EXPECT_EQ(SendMessage(tabs, TCM_GETCURSEL, 0, 0), 1);
}

// Each call is given a template, handle or class it must reject. The test checks for the failure
// value and that no window is left.
TEST(DialogInputTest, BadTemplatesAndHandlesFailCleanly) {
    DialogTemplate t = Base(WS_POPUP | DS_SETFONT);
    t.items.push_back(Item(u"NoSuchClass", 5, u"", 0, 0, 0, 10, 10));
    // An unknown control class makes the whole dialog fail, with -1, as does a null template.
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, &t, nullptr, RecordingDlgProc, 0), -1);
    EXPECT_EQ(DialogBoxIndirectParam(nullptr, nullptr, nullptr, RecordingDlgProc, 0), -1);
    EXPECT_EQ(FindWindow(nullptr, u"Test"), nullptr);  // nothing left behind
    HWND plain =
        CreateWindowEx(0, u"STATIC", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(EndDialog(plain, 1));  // not a dialog
    EXPECT_FALSE(MapDialogRect(plain, nullptr));
    DestroyWindow(plain);
    // Once plain is destroyed, every item call on its handle fails.
    EXPECT_EQ(GetDlgItem(plain, 1), nullptr);
    EXPECT_FALSE(CheckDlgButton(plain, 1, BST_CHECKED));
    EXPECT_EQ(IsDlgButtonChecked(plain, 1), 0u);
    EXPECT_FALSE(SetDlgItemText(plain, 1, u"x"));
    EXPECT_EQ(RegisterClass(nullptr), 0);
    EXPECT_EQ(
        CreateWindowEx(0, u"BUTTON", u"", WS_CHILD, 0, 0, 1, 1, plain, nullptr, nullptr, nullptr),
        nullptr);  // a child of a window that is gone
}

// A dialog whose button 100 opens a second modal dialog from its handler.
INT_PTR OuterProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Button 100 runs a second modal dialog on the same thread from inside this handler. The inner
    // result and the outer dialog's enabled state after it returns are logged under WM_USER.
    if (message == WM_COMMAND && LOWORD(wParam) == 100) {
        DialogTemplate inner = Base(WS_POPUP | DS_SETFONT);
        inner.items.push_back(Item(u"BUTTON", IDOK, u"OK", BS_PUSHBUTTON, 10, 10, 50, 14));
        const INT_PTR r = DialogBoxIndirectParam(nullptr, &inner, dialog, RecordingDlgProc, 0);
        Record({WM_USER,
                static_cast<WPARAM>(r),
                0,
                0,
                static_cast<UINT>(IsWindowEnabled(dialog)),
                {}});
        return TRUE;
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
        EndDialog(dialog, 5);
        return TRUE;
    }
    (void)lParam;
    // TRUE only for WM_INITDIALOG; other messages go to default handling.
    return message == WM_INITDIALOG;
}

TEST(ModalDialogTest, ModalLoopsNestAndDisableTheirOwner) {
    {
        std::lock_guard lock(g_mutex);
        g_events.clear();
    }
    INT_PTR outerResult = 0;
    // The outer modal loop runs on its own thread. outerResult is captured by reference and read
    // only after Join.
    UiThread ui([&] {
        DialogTemplate outer = Base(WS_POPUP | DS_SETFONT);
        outer.items.push_back(Item(u"BUTTON", 100, u"More", BS_PUSHBUTTON, 10, 10, 50, 14));
        outer.items.push_back(Item(u"BUTTON", IDOK, u"OK", BS_PUSHBUTTON, 10, 40, 50, 14));
        outerResult = DialogBoxIndirectParam(nullptr, &outer, nullptr, OuterProc, 0);
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    ASSERT_TRUE(driver.TapControl(100));
    ASSERT_TRUE(driver.WaitForIdle());
    // The inner dialog runs; the outer one is disabled and takes no taps.
    HWND outerWindow = GetParent(driver.FindControl(100));
    EXPECT_FALSE(IsWindowEnabled(outerWindow));
    // The user-interface thread, inside two modal loops, still serves sends from here.
    EXPECT_EQ(SendMessage(outerWindow, WM_GETTEXTLENGTH, 0, 0), 4);
    ASSERT_TRUE(driver.TapControl(IDOK));  // the inner OK lies on top
    ASSERT_TRUE(driver.WaitForIdle());
    auto back = Events(WM_USER);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].wParam, 42u);  // the inner result
    EXPECT_EQ(back[0].extra, 1u);    // the outer dialog is enabled again
    // With the inner dialog gone, this tap reaches the outer OK, which ends the outer dialog with
    // 5.
    ASSERT_TRUE(driver.TapControl(IDOK));
    ASSERT_TRUE(ui.Join());
    EXPECT_EQ(outerResult, 5);
    EXPECT_FALSE(IsWindow(outerWindow));
}

TEST(ModalDialogTest, MessageBoxShowsTextCaptionAndEndsWithOk) {
    // The box is given a null caption, and the test finds it by the "#32770" class under the
    // application name set here.
    SetApplicationName(u"Tavim");
    int result = 0;
    HWND owner = nullptr;
    UiThread ui([&] {
        owner = CreateWindowEx(0, u"STATIC", u"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320,
                               nullptr, nullptr, nullptr, nullptr);
        result = MessageBox(owner, u"File Error!\nSecond line", nullptr, MB_ICONEXCLAMATION);
        DestroyWindow(owner);
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    HWND box = FindWindow(u"#32770", u"Tavim");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetParent(box), owner);
    EXPECT_FALSE(IsWindowEnabled(owner));
    const std::string dump = driver.DumpTree();
    // The dump is JSON, so the newline appears escaped.
    EXPECT_NE(dump.find("\"text\": \"File Error!\\nSecond line\""), std::string::npos) << dump;
    // The exclamation icon is drawn in yellow at the left.
    RECT r;
    GetWindowRect(box, &r);
    bool yellow = false;
    // Searches the 40-pixel-wide strip at the box's left for the icon's yellow.
    for (int y = r.top; y < r.bottom && !yellow; ++y) {
        for (int x = r.left; x < r.left + 40 && !yellow; ++x) {
            yellow = driver.Pixel(x, y) == RGB(255, 204, 0);
        }
    }
    EXPECT_TRUE(yellow);
    ASSERT_TRUE(driver.TapControl(IDOK));
    ASSERT_TRUE(ui.Join());
    EXPECT_EQ(result, IDOK);
}

}  // namespace

namespace {

// Leaving the block destroys ui without Join. The test expects this to end the message box's loop
// with 0 and remove its window.
TEST(ModalDialogTest, AnAbandonedUiThreadEndsItsModalLoops) {
    int result = -1;
    {
        UiThread ui([&] { result = MessageBox(nullptr, u"Left open", u"Abandoned", MB_OK); });
        ASSERT_TRUE(TestDriver(ui.Queue()).WaitForIdle());
        EXPECT_NE(FindWindow(nullptr, u"Abandoned"), nullptr);
    }
    EXPECT_EQ(result, 0);  // ended by the quit request, not by OK
    EXPECT_EQ(FindWindow(nullptr, u"Abandoned"), nullptr);
}

}  // namespace
