// The calendar page in-process: its layout and fonts, the month grids in both languages, the
// messages it is sent, its buttons and finger scrolling.
#include "pages/calendar/MyDlg1.h"

#include <gtest/gtest.h>

#include "pages/calendar/tests/CalendarPageHost.h"
#include "platform/device/Device.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace calendar_test {
namespace {

using namespace calendar_page;
using tavim::device::ShellWindow;

// These are the ids of the month and year combo boxes on the page.
constexpr int kMonthList = 1151;
constexpr int kYearList = 1152;

// This is true only when the task bar, the menu bar and the SIP button are all visible.
bool ShellShown() {
    auto& state = tavim::device::Device::Current()->State();
    return state.GetShellWindow(ShellWindow::taskBar).visible &&
           state.GetShellWindow(ShellWindow::menuBar).visible &&
           state.GetShellWindow(ShellWindow::sipButton).visible;
}

// Returns the lfHeight of the control's font, or -1 when the control has no font or the font
// cannot be read.
int FontHeight(HWND control) {
    LOGFONTW font{};
    CFont* f = CWnd::FromHandle(control)->GetFont();
    if (!f || !f->GetLogFont(&font)) {
        return -1;
    }
    return font.lfHeight;
}

// With the shell's bars shown, a 240 x 320 screen gives the page a 240 x 268 client.
TEST_F(CalendarPageTest, TheMainLayoutOfA240By268ClientAndItsFonts) {
    // The screen is 320 high and the client is 268, so the shell's bars take 52 pixels.
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    EXPECT_EQ(m_host->m_page.m_clientWidth, 240);
    EXPECT_EQ(m_host->m_page.m_clientHeight, 268);
    // The unit is width / 14 - 2. Here 240 / 14 is 17, so the unit is 15.
    EXPECT_EQ(s_gridUnit, 15);
    // The layout alone, before the language moves the legend and the last two cells.
    OnHost([&] { m_host->m_page.LayoutGrid(); });
    EXPECT_EQ(Rect(1146), CRect(31, 189, 46, 204));
    EXPECT_EQ(Rect(1183), CRect(69, 199, 114, 225));
    EXPECT_EQ(Rect(1182), CRect(63, 187, 220, 228));
    // Refilling the lists places them from the size kept at the layout.
    EXPECT_EQ(Rect(kMonthList).left, 141);
    EXPECT_EQ(Rect(kYearList).Width(), 54);
    HWND page = m_host->m_page.m_hWnd;
    const auto height = [&](int id) { return FontHeight(::GetDlgItem(page, id)); };
    EXPECT_EQ(height(1182), 13);  // legend
    EXPECT_EQ(height(1179), 9);   // captions
    EXPECT_EQ(height(1150), 12);  // headers
    EXPECT_EQ(height(1167), 12);
    EXPECT_EQ(height(1003), 10);  // cells
    EXPECT_EQ(height(1002), 13);  // markers
    EXPECT_EQ(height(kMonthList), 12);
}

TEST_F(CalendarPageTest, TheLegendFontFollowsTheUnit) {
    struct Case {
        int width;
        int font;
    };
    // u = width / 14 - 2: 16, 17, 24, 25.
    for (const Case& c : {Case{252, 13}, Case{266, 15}, Case{364, 15}, Case{378, 23}}) {
        SCOPED_TRACE(c.width);
        ASSERT_NO_FATAL_FAILURE(Start(c.width, 400));
        EXPECT_EQ(FontHeight(::GetDlgItem(m_host->m_page.m_hWnd, 1183)), c.font);
        // Each case needs a new host, so every start is paired with a Finish.
        Finish();
    }
}

TEST_F(CalendarPageTest, EnglishMonthsRunFromSundayAndPersianMonthsFromSaturdayRightToLeft) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    // August 2026: 31 days from a Saturday fill cells 6 to 36.
    Select(kMonthList, 7);
    EXPECT_EQ(CellOf(1, u"1"), 6);
    // Label 1 holds the Gregorian day and label 2 the Solar day.
    EXPECT_EQ(CellOf(1, u"31"), 36);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(CellText(c, 1), u"") << c;
    }
    // 1 August 2026 is 10 Mordad 1405.
    EXPECT_EQ(CellText(6, 2), u"10");
    Finish();

    ASSERT_NO_FATAL_FAILURE(Start(240, 320, true));
    // Farvardin 1405 starts on Saturday 21 March 2026: day 1 rightmost, day 8 in cell 13.
    Select(kYearList, 105);
    Select(kMonthList, 0);
    // Right to left from Saturday, day 1 is in the rightmost cell 6 and day 7 in the leftmost cell
    // 0. Day 8 starts the next row at its right end, cell 13.
    EXPECT_EQ(CellOf(2, u" ۱"), 6);
    EXPECT_EQ(CellOf(2, u" ۲"), 5);
    EXPECT_EQ(CellOf(2, u" ۷"), 0);
    EXPECT_EQ(CellOf(2, u" ۸"), 13);
    // Cell 6 is 21 March, and the captions show the Gregorian year and the two months the Solar
    // month spans.
    EXPECT_EQ(CellText(6, 1), u"۲۱");
    EXPECT_EQ(Text(1177), u"۲۰۲۶");
    EXPECT_EQ(Text(1179), u"مارس");
    EXPECT_EQ(Text(1180), u"آوریل");
    // Farvardin 1404 starts on a Friday: days 30 and 31 in cells 36 and 35.
    Select(kYearList, 104);
    // With day 1 on a Friday in cell 0, days 23 to 29 fill the fifth row, cells 34 to 28. Days 30
    // and 31 have no sixth row, so they go into the two overflow cells, 36 and 35.
    EXPECT_EQ(CellOf(2, u" ۱"), 0);
    EXPECT_EQ(CellOf(2, u"۳۰"), 36);
    EXPECT_EQ(CellOf(2, u"۳۱"), 35);
    // In Persian the two overflow cells sit at the right-hand end of the sixth row, under the
    // last two columns.
    EXPECT_EQ(Rect(1002 + 4 * 35).left, Rect(1002 + 4 * 33).left);
    EXPECT_EQ(Rect(1002 + 4 * 36).left, Rect(1002 + 4 * 34).left);
}

TEST_F(CalendarPageTest, EsfandHasAThirtiethDayOnlyInALeapYear) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320, true));
    // Month index 11 is Esfand. Index 103 is 1403, which has a thirtieth day.
    Select(kMonthList, 11);
    Select(kYearList, 103);  // Esfand 1403 ends on 20 March 2025
    const int cell = CellOf(2, u"۳۰");
    ASSERT_GE(cell, 0);
    EXPECT_EQ(CellText(cell, 1), u"۲۰");
    // Label 3, the lunar date, is filled on the thirtieth day as well.
    EXPECT_NE(CellText(cell, 3), u"");
    EXPECT_EQ(Text(1180), u"مارس");
    // Day 29 sits one cell to the right of day 30. When day 30 takes the last overflow cell, 36,
    // day 29 is in cell 35 instead.
    EXPECT_EQ(CellOf(2, u"۲۹"), cell + 1 == 37 ? 35 : cell + 1);
    Select(kYearList, 104);  // Esfand 1404 ends at the 29th
    EXPECT_EQ(CellOf(2, u"۳۰"), -1);
    EXPECT_GE(CellOf(2, u"۲۹"), 0);
}

TEST_F(CalendarPageTest, TheListsHoldTheYearsTo2100AndTodayIsSelected) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    HWND year = ::GetDlgItem(m_host->m_page.m_hWnd, kYearList);
    // The Gregorian list runs from 1921 to 2100, which is 180 entries, so index 105 is 2026.
    EXPECT_EQ(::SendMessage(year, CB_GETCOUNT, 0, 0), 180);
    WCHAR last[16] = {};
    ::SendMessage(year, CB_GETLBTEXT, 179, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::u16string(last), u"2100");
    HWND month = ::GetDlgItem(m_host->m_page.m_hWnd, kMonthList);
    ::SendMessage(month, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::u16string(last), u"Sptember");
    // The clock is at 15 December 2026, so today's year is selected.
    EXPECT_EQ(::SendMessage(year, CB_GETCURSEL, 0, 0), 105);
    Finish();
    ASSERT_NO_FATAL_FAILURE(Start(240, 320, true));
    year = ::GetDlgItem(m_host->m_page.m_hWnd, kYearList);
    ::SendMessage(year, CB_GETLBTEXT, 179, reinterpret_cast<LPARAM>(last));
    EXPECT_EQ(std::u16string(last), u"۱۴۷۹");
    EXPECT_EQ(::SendMessage(year, CB_GETCURSEL, 0, 0), 105);  // 1405
    Finish();
    // Before the Solar new year of 2026 (21 March) the Solar year is still 1404.
    SetClock(2026, 3, 20, 12, 0);
    ASSERT_NO_FATAL_FAILURE(Start(240, 320, true));
    year = ::GetDlgItem(m_host->m_page.m_hWnd, kYearList);
    // 20 March 2026 is still in Esfand 1404, so the year index is 104 and the month index is 11.
    EXPECT_EQ(::SendMessage(year, CB_GETCURSEL, 0, 0), 104);
    EXPECT_EQ(::SendMessage(::GetDlgItem(m_host->m_page.m_hWnd, kMonthList), CB_GETCURSEL, 0, 0),
              11);
}

TEST_F(CalendarPageTest, TheFirstZoneMovesToTheLocalTodayLaterZonesOnlyMoveTheMarker) {
    // At 22:45 UTC on 31 December, a zone of 3.5 hours is already past midnight.
    SetClock(2026, 12, 31, 22, 45);
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    // Label 0 holds today's marker, and at zone 0 it sits on the 31st.
    EXPECT_EQ(CellOf(0, u"\u263C"), CellOf(1, u"31"));
    double zone = 3.5;  // 1 January 2027 there
    const auto send = [&] {
        ::SendMessage(m_host->m_page.m_hWnd, UM_TIMEZONE, reinterpret_cast<WPARAM>(&zone), 0);
    };
    send();
    EXPECT_EQ(Text(kMonthList), u"January");
    EXPECT_EQ(Text(kYearList), u"2027");
    // The first zone moves the shown month to the local today, January 2027.
    EXPECT_EQ(CellOf(0, u"\u263C"), CellOf(1, u"1"));
    zone = -5;  // still 31 December there: not in the month shown, which stays
    send();
    EXPECT_EQ(Text(kMonthList), u"January");
    // The shown month stays January, so the marker has no cell to go to.
    EXPECT_EQ(CellOf(0, u"\u263C"), -1);
    zone = 3.5;
    send();
    EXPECT_EQ(CellOf(0, u"\u263C"), CellOf(1, u"1"));
}

TEST_F(CalendarPageTest, UmmAlQuraWarnsAndShowsZerosOutsideItsTable) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    int variant = 2;
    ::SendMessage(m_host->m_page.m_hWnd, UM_LUNARVARIANT, 0, reinterpret_cast<LPARAM>(&variant));
    EXPECT_EQ(s_lunarSelector, 2);
    EXPECT_EQ(::FindWindow(nullptr, u"Warning:"), nullptr);  // December 2026 is in the table
    EXPECT_NE(CellText(10, 3), u"0");
    // Year indexes 9 and 157 are 1930 and 2078, and both are outside the table.
    for (int index : {9, 157}) {  // 1930, and 2078 after the table's end
        SCOPED_TRACE(index);
        HWND list = ::GetDlgItem(m_host->m_page.m_hWnd, kYearList);
        ::SendMessage(list, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
        ::PostMessage(m_host->m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(kYearList, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(list));
        ASSERT_TRUE(Idle());
        HWND box = ::FindWindow(nullptr, u"Warning:");
        ASSERT_NE(box, nullptr);
        WCHAR text[64] = {};
        ::GetDlgItemText(box, kMessageBoxTextId, text, 64);
        EXPECT_EQ(std::u16string(text), u"Umm_Al_Qura Method passed date limit!");
        // Tapping OK closes the modal box, and the page then finishes filling the month.
        ASSERT_TRUE(m_driver->TapControl(IDOK));
        EXPECT_EQ(::FindWindow(nullptr, u"Warning:"), nullptr);
        for (int c = 0; c < 37; ++c) {
            if (!CellText(c, 1).empty()) {
                // Every cell that has a Gregorian day shows 0 as its lunar date.
                EXPECT_EQ(CellText(c, 3), u"0") << c;
            }
        }
    }
    // Any other variant is ignored.
    variant = 3;
    ::SendMessage(m_host->m_page.m_hWnd, UM_LUNARVARIANT, 0, reinterpret_cast<LPARAM>(&variant));
    EXPECT_EQ(s_lunarSelector, 2);
}

TEST_F(CalendarPageTest, ExitRestoresTheShellAndSendsClosingBeforeTheMainWindowCloses) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    // The start sends only the language, with 0 for English, and hides the shell's bars.
    EXPECT_EQ(Messages(), (std::vector<std::string>{"language 0"}));
    EXPECT_FALSE(ShellShown());
    // TODAY does nothing.
    ::SendMessage(m_host->m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(1201, BN_CLICKED), 0);
    EXPECT_TRUE(m_host->TakeLog().empty());
    ::PostMessage(m_host->m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(1167, BN_CLICKED), 0);
    ASSERT_TRUE(m_ui->Join());
    m_ui.reset();
    // "closing" is logged before "close", so the page notifies its parent before it asks the main
    // window to close.
    EXPECT_EQ(m_host->TakeLog(), (std::vector<std::string>{"closing", "close"}));
    EXPECT_TRUE(ShellShown());
    // The page clears the static on exit, and TearDown sets it back to true.
    EXPECT_FALSE(s_calendarActive);
}

TEST_F(CalendarPageTest, AfterExitThePageShowsTheShellAndNoLongerMaximisesItsParent) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    // With closing off, the host and the page survive EXIT, so the test can check how the page
    // behaves afterwards.
    m_host->m_endOnClose = false;
    m_host->TakeLog();
    ::PostMessage(m_host->m_page.m_hWnd, WM_COMMAND, MAKEWPARAM(1167, BN_CLICKED), 0);
    ASSERT_TRUE(Idle());
    EXPECT_EQ(m_host->TakeLog(), (std::vector<std::string>{"closing", "close"}));
    HideShellWindows();
    ::InvalidateRect(m_host->m_page.m_hWnd, nullptr, TRUE);
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(ShellShown());
    HideShellWindows();
    OnHost([&] {
        // The host now sits 40 pixels down. After EXIT the page leaves it there and sends its
        // parent nothing.
        m_host->MoveWindow(0, 40, 240, 280, TRUE);
        m_host->m_page.MoveWindow(0, 0, 240, 200, TRUE);
    });
    ASSERT_TRUE(Idle());
    EXPECT_TRUE(ShellShown());
    RECT r{};
    ::GetWindowRect(m_host->m_hWnd, &r);
    EXPECT_EQ(r.top, 40);
    EXPECT_TRUE(m_host->TakeLog().empty());
}

TEST_F(CalendarPageTest, APersianStartAnnouncesItsLanguage) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320, true));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"language 1"}));
    // With the Persian week running right to left from Saturday, the first header holds Friday,
    // the week's last day.
    EXPECT_EQ(Text(1150), u"جمعه");
}

TEST_F(CalendarPageTest, APageBelowTheTopOfTheScreenMaximisesItsParent) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    m_host->TakeLog();
    for (int top : {10, 11}) {
        SCOPED_TRACE(top);
        OnHost([&] {
            // The page is set back to 240 x 268 and the host is moved down by top pixels before
            // MaximizeParent runs on the page's thread.
            m_host->m_page.MoveWindow(0, 0, 240, 268, TRUE);
            m_host->MoveWindow(0, top, 240, 320, TRUE);
            m_host->m_page.MaximizeParent();
        });
        RECT r{};
        ::GetWindowRect(m_host->m_hWnd, &r);
        // A top of 10 is left in place. A top of 11 is moved to 0, and the parent is asked to
        // re-place its windows.
        EXPECT_EQ(r.top, top == 10 ? 10 : 0);
        EXPECT_EQ(m_host->TakeLog(),
                  top == 10 ? std::vector<std::string>{} : std::vector<std::string>{"relayout"});
    }
}

TEST_F(CalendarPageTest, FingerScrollingOfA240By268Client) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    HWND page = m_host->m_page.m_hWnd;
    // Each move sends the page a WM_MOUSEMOVE at x 32 and the given y.
    const auto move = [&](int y) { ::SendMessage(page, WM_MOUSEMOVE, 0, MAKELPARAM(32, y)); };
    // A move without a press counts from y 0: downwards, which the top limit stops.
    move(100);
    EXPECT_EQ(s_scrollOffset, 0);
    EXPECT_EQ(s_scrollClientRect.Width(), 240);
    EXPECT_EQ(s_scrollClientRect.Height(), 268);
    // Upwards three steps of 35, then no more: 268 + 105 exceeds 360.
    for (int y = 90; y > 0; y -= 10) {
        move(y);
    }
    EXPECT_EQ(s_scrollOffset, -105);
    EXPECT_EQ(Rect(kMonthList).top, -105);
    // The same y again counts as downwards.
    move(10);
    EXPECT_EQ(s_scrollOffset, -70);
    for (int y = 20; y < 200; y += 10) {
        move(y);
    }
    // The downward moves stop at offset 0, the top limit.
    EXPECT_EQ(s_scrollOffset, 0);
    EXPECT_EQ(Rect(kMonthList).top, 0);
}

TEST_F(CalendarPageTest, TheCellFormatterGivesTheDateTextOfACell) {
    ASSERT_NO_FATAL_FAILURE(Start(240, 320));
    CString text;
    // 4 * 16 is the label offset of cell 16. December 2026 starts on a Tuesday in cell 2, so cell
    // 16 is the 15th. The text is the Gregorian date as ddmmyyyy followed by the Solar date as
    // yyyy/mm/dd.
    OnHost([&] { text = m_host->m_page.FormatCellDate(4 * 16); });
    EXPECT_EQ(std::u16string(text.GetString()), u"151220261405/09/24");
    OnHost([&] { text = m_host->m_page.FormatDateTime(COleDateTime(2010, 6, 21, 8, 5, 0)); });
    // The date has no padding, while the time has two-digit fields after a line break and two
    // spaces.
    EXPECT_EQ(std::u16string(text.GetString()), u"21 / 6 / 2010\n  08:05:00");
}

TEST(PersianDigitsTest, TwoAndFourDigits) {
    // Values below 10 get a leading space in place of the tens digit.
    EXPECT_EQ(std::u16string(MyDlg1::PersianTwoDigits(7)), u" ۷");
    EXPECT_EQ(std::u16string(MyDlg1::PersianTwoDigits(25)), u"۲۵");
    EXPECT_EQ(std::u16string(MyDlg1::PersianTwoDigits(0)), u" ۰");
    EXPECT_EQ(std::u16string(MyDlg1::PersianFourDigits(1389)), u"۱۳۸۹");
    // Below 100 only the last two places are written; negative values write nothing.
    EXPECT_EQ(std::u16string(MyDlg1::PersianFourDigits(5)), u"۱۳۰۵");
    EXPECT_EQ(std::u16string(MyDlg1::PersianFourDigits(-1)), u"۱۳۰۵");
}

}  // namespace
}  // namespace calendar_test
