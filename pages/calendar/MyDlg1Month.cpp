// The month grid in three calendars: the Gregorian month left to right from Sunday (English),
// the Solar month right to left from Saturday in Persian digits (Persian).
#include <algorithm>
#include <string>

#include "engine/LunarHejira.h"
#include "engine/SolarHejira.h"
#include "pages/calendar/MonthNames.h"
#include "pages/calendar/MyDlg1.h"
#include "pages/calendar/PersianDigits.h"
#include "pages/calendar/ZoneTime.h"

namespace calendar_page {

// Hours added to UTC for every time the page shows; FormatDateTime divides it by 24 for a
// COleDateTimeSpan in days, so 3.5 adds 3 hours 30 minutes.
double s_calendarTimeZone = 0.0;
// Picks the converter in Lunar(): 1 tabular, 2 Umm al-Qura (kUmmAlQuraSelector), any other value
// the mean method.
int s_lunarSelector = 0;
// Gregorian day shown in each cell, indexed by label offset from kFirstCellLabel: a cell's day
// sits at 4 * cell + 1, beside its day label, and FormatCellDate reads it back; other entries stay
// 0.
int s_gregorianDayOfLabel[kCellLabelCount] = {};
// The Solar view's counterpart, holding the Solar day at 4 * cell + 2.
int s_solarDayOfLabel[kCellLabelCount] = {};

}  // namespace calendar_page

using namespace calendar_page;

namespace {

// Text put in a cell's first label (k = 0) when the cell is today's date in the page's time zone.
constexpr WCHAR kTodayMarker[] = u"\u263C";
constexpr int kUmmAlQuraSelector = 2;
// The Umm al-Qura table starts in 1937: the page shows 0 for Lunar days up to that year.
constexpr int kUmmAlQuraLastEarlyYear = 1937;
// The Solar view compares this against the selected Solar year, as the Gregorian view compares
// kUmmAlQuraLastEarlyYear against the Gregorian year.
constexpr int kUmmAlQuraLastEarlySolarYear = 1315;

bool IsGregorianLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int GregorianMonthLength(int year, int month) {
    constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // February takes 29 days in a leap year; month must be 1 to 12, since the table is indexed by
    // month - 1.
    return month == 2 && IsGregorianLeap(year) ? 29 : kLengths[month - 1];
}

int SolarMonthLength(int month) {
    // Months 1 to 6 have 31 days, 7 to 11 have 30 and 12 has 29; the 30th of a leap year's month
    // 12 is added by ShowSolarMonth.
    return month <= 6 ? 31 : (month <= 11 ? 30 : 29);
}

// Dispatches on the selector's value to the matching Gregorian-to-Lunar converter and returns its
// date by value.
CalendarDate Lunar(int selector, COleDateTime date) {
    switch (selector) {
        case 1:
            return *GregorianToLunarTabular(date);
        case 2:
            return *GregorianToLunarUmmAlQura(date);
        default:
            return *GregorianToLunarMean(date);
    }
}

COleDateTime AtMidnight(const CalendarDate& d) {
    return COleDateTime(d.year, d.month, d.day, 0, 0, 0);
}

// Compares only year, month and day, so the clock time of today does not matter.
bool SameDay(const COleDateTime& t, int year, int month, int day) {
    return t.GetYear() == year && t.GetMonth() == month && t.GetDay() == day;
}

// Each cell owns four consecutive labels: k = 0 today marker, 1 Gregorian day, 2 Solar day, 3
// Lunar day; cell 3 with k 2 is kFirstCellLabel + 14.
int Label(int cell, int k) {
    return kFirstCellLabel + 4 * cell + k;
}

// A month name only for a month from 1 to 12 (an Umm al-Qura date outside its table has none).
const WCHAR* NameOf(const CString (&names)[12], int month) {
    return month >= 1 && month <= 12 ? names[month - 1].GetString() : u"";
}
const WCHAR* NameOf(const WCHAR (&names)[12][kMonthNameSlot], int month) {
    return month >= 1 && month <= 12 ? names[month - 1] : u"";
}

// The Umm al-Qura table ends in November 2077: a month with a day beyond it shows Lunar days 0.
bool PastUmmAlQuraTable(const COleDateTime& lastDay) {
    // The year test comes first, so the table lookup is made only for dates after 1937; a Lunar
    // month of 0 marks a date outside the table.
    return lastDay.GetYear() > kUmmAlQuraLastEarlyYear &&
           GregorianToLunarUmmAlQura(lastDay)->month == 0;
}

void WarnUmmAlQura(CWnd& page) {
    page.MessageBox(u"Umm_Al_Qura Method passed date limit!", u"Warning:", MB_ICONEXCLAMATION);
}

}  // namespace

// Returns a static buffer that every call overwrites, so each result must be used, as
// SetDlgItemText does, before the next call.
const WCHAR* MyDlg1::PersianTwoDigits(int n) {
    static WCHAR buffer[3] = {u' ', u' ', 0};
    WritePersianTwoDigits(n, buffer);
    return buffer;
}

const WCHAR* MyDlg1::PersianFourDigits(int n) {
    // Starts as four spaces and, being static, keeps across calls whatever earlier calls wrote
    // into its two leading characters.
    static WCHAR buffer[5] = {u' ', u' ', u' ', u' ', 0};
    WritePersianFourDigits(n, buffer);
    return buffer;
}

COleDateTime* MyDlg1::GetZoneTime(COleDateTime* result) {
    SYSTEMTIME utc{};
    ::GetSystemTime(&utc);
    *result = ZoneTimeFromUtc(utc, s_calendarTimeZone);
    return result;
}

void MyDlg1::ShowNumber(int n) {
    MessageBox(DecimalText(n).c_str());
}

void MyDlg1::RefreshMonth() {
    // The language picks the view, which also decides whether the combo indices count Gregorian or
    // Solar years.
    if (InFarsi()) {
        ShowSolarMonth();
    } else {
        ShowGregorianMonth();
    }
}

void MyDlg1::GoToToday() {
    COleDateTime today;
    GetZoneTime(&today);
    const int year = today.GetYear();
    const int month = today.GetMonth();
    if (!InFarsi()) {
        // Combo indices are zero-based: month 1 is index 0 and the year list starts at
        // kFirstGregorianYear.
        m_monthCombo.SetCurSel(month - 1);
        m_yearCombo.SetCurSel(year - kFirstGregorianYear);
        ShowGregorianMonth();
        return;
    }
    // In Farsi the month list is Solar, so today's Solar month is selected.
    m_monthCombo.SetCurSel(GregorianToSolar(today)->month - 1);
    // The Solar year is taken to begin on 20 March in a Gregorian leap year and on 21 March
    // otherwise; earlier dates still belong to the Solar year that began in the previous Gregorian
    // year.
    const int newYearDay = IsGregorianLeap(year) ? 20 : 21;
    const bool beforeNewYear = month <= 2 || (month == 3 && today.GetDay() < newYearDay);
    // Solar year index i is paired with Gregorian year kFirstGregorianYear + i; for example 10
    // March 2025 falls before the new year, so the index is 2025 - kFirstGregorianYear - 1.
    m_yearCombo.SetCurSel(year - kFirstGregorianYear - (beforeNewYear ? 1 : 0));
    ShowSolarMonth();
}

void MyDlg1::ShowGregorianMonth() {
    const int y = kFirstGregorianYear + m_yearCombo.GetCurSel();
    const int m = m_monthCombo.GetCurSel() + 1;
    // Every cell label is cleared first, so no day or marker of the previous month lingers.
    for (int i = 0; i < kCellLabelCount; ++i) {
        SetDlgItemText(kFirstCellLabel + i, u"");
    }
    if (m < 1 || m > 12) {
        return;
    }
    const int length = GregorianMonthLength(y, m);
    const bool ummAlQura = s_lunarSelector == kUmmAlQuraSelector;
    // Warns on each redraw where the month begins at or before 1937 or its last day lies beyond
    // the table.
    if (ummAlQura &&
        (y <= kUmmAlQuraLastEarlyYear || PastUmmAlQuraTable(COleDateTime(y, m, length, 0, 0, 0)))) {
        WarnUmmAlQura(*this);
    }
    COleDateTime today;
    GetZoneTime(&today);
    // GetDayOfWeek gives 1 for Sunday to 7 for Saturday, so Sunday is column 0; a month starting
    // on a Wednesday puts day 1 in cell 3.
    int cell = COleDateTime(y, m, 1, 0, 0, 0).GetDayOfWeek() - 1;
    // The kCellCount bound also ends the loop, so a month that would run past the grid drops its
    // last days.
    for (int d = 1; d <= length && cell < kCellCount; ++d, ++cell) {
        const COleDateTime date(y, m, d, 0, 0, 0);
        SetDlgItemText(Label(cell, 1), DecimalText(d).c_str());
        // Zeroes the Solar table so that FormatCellDate, in this view, finds only Gregorian days.
        std::fill(std::begin(s_solarDayOfLabel), std::end(s_solarDayOfLabel), 0);
        s_gregorianDayOfLabel[4 * cell + 1] = d;
        SetDlgItemText(Label(cell, 2), DecimalText(GregorianToSolar(date)->day).c_str());
        // At or before 1937 the Umm al-Qura table has no entry, so the Lunar day shows as 0.
        const int lunarDay =
            ummAlQura && y <= kUmmAlQuraLastEarlyYear ? 0 : Lunar(s_lunarSelector, date).day;
        SetDlgItemText(Label(cell, 3), DecimalText(lunarDay).c_str());
        if (SameDay(today, y, m, d)) {
            SetDlgItemText(Label(cell, 0), kTodayMarker);
        }
    }
    struct HeaderIds {
        int solarYear, solarMonth, lunarYear, lunarMonth;
    };
    // Fills one set of header labels from the given day's Solar and Lunar dates.
    const auto header = [&](int day, HeaderIds ids) {
        const COleDateTime date(y, m, day, 0, 0, 0);
        const CalendarDate solar = *GregorianToSolar(date);
        const CalendarDate lunar = Lunar(s_lunarSelector, date);
        SetDlgItemText(ids.solarYear, DecimalText(solar.year).c_str());
        SetDlgItemText(ids.solarMonth, NameOf(SolarMonthNames, solar.month));
        SetDlgItemText(ids.lunarYear, DecimalText(lunar.year).c_str());
        SetDlgItemText(ids.lunarMonth, NameOf(LunarMonthNames, lunar.month));
    };
    // Day 1 fills the first header labels and day 28, present in every month, the second, so the
    // headers show the months at the start and near the end of the Gregorian month.
    header(1, {1177, 1179, 1181, 1185});
    header(28, {1178, 1180, 1184, 1186});
}

void MyDlg1::ShowSolarMonth() {
    const int sy = kFirstSolarYear + m_yearCombo.GetCurSel();
    const int sm = m_monthCombo.GetCurSel() + 1;
    for (int i = 0; i < kCellLabelCount; ++i) {
        SetDlgItemText(kFirstCellLabel + i, u"");
    }
    if (sm < 1 || sm > 12) {
        return;
    }
    const int length = SolarMonthLength(sm);
    const bool ummAlQura = s_lunarSelector == kUmmAlQuraSelector;
    if (ummAlQura && (sy <= kUmmAlQuraLastEarlySolarYear ||
                      PastUmmAlQuraTable(AtMidnight(*SolarToGregorian(sy, sm, length, 0))))) {
        WarnUmmAlQura(*this);
    }
    COleDateTime today;
    GetZoneTime(&today);
    // A Lunar year without a Lunar date (outside the Umm al-Qura table) reads as a single 0.
    const auto lunarYear = [](const CalendarDate& lunar) {
        // PersianTwoDigits(0) gives a space and one zero digit.
        return lunar.month == 0 ? PersianTwoDigits(0) : PersianFourDigits(lunar.year);
    };
    // Cells are addressed by p = cell + 1; the days run right to left, Saturday rightmost.
    constexpr int kFirstCellByWeekday[8] = {0, 5, 4, 3, 2, 1, 0, 6};  // by 1 Sunday .. 7 Saturday
    int p = 0;
    int row = 2;
    int shift = 0;
    CalendarDate g{};
    for (int sd = 1; sd <= length; ++sd) {
        const CalendarDate g0 = *SolarToGregorian(sy, sm, sd, 0);
        // Shift turns 1 for a date from March of a Gregorian leap year or up to 20 March of the
        // year after one; it is never reset in the loop, so it stays 1 for the month's later days.
        if ((IsGregorianLeap(g0.year) && g0.month >= 3) ||
            (IsGregorianLeap(g0.year - 1) && (g0.month <= 2 || (g0.month == 3 && g0.day <= 20)))) {
            shift = 1;
        }
        // The Gregorian date is recomputed with that shift, and all of the day's labels use it.
        g = *SolarToGregorian(sy, sm, sd, shift);
        const COleDateTime date = AtMidnight(g);
        const CalendarDate lunar = Lunar(s_lunarSelector, date);
        // Day 1 places the first cell and fills the top headers.
        if (sd == 1) {
            p = kFirstCellByWeekday[date.GetDayOfWeek()] + 1;
            SetDlgItemText(1177, PersianFourDigits(g.year));
            SetDlgItemText(1179, NameOf(GregorianMonthNamesFa, g.month));
            SetDlgItemText(1181, lunarYear(lunar));
            SetDlgItemText(1185, NameOf(LunarMonthNamesFa, lunar.month));
        }
        const int cell = p - 1;
        if (SameDay(today, g.year, g.month, g.day)) {
            SetDlgItemText(Label(cell, 0), kTodayMarker);
        }
        SetDlgItemText(Label(cell, 1), PersianTwoDigits(g.day));
        SetDlgItemText(Label(cell, 2), PersianTwoDigits(sd));
        s_solarDayOfLabel[4 * cell + 2] = sd;
        std::fill(std::begin(s_gregorianDayOfLabel), std::end(s_gregorianDayOfLabel), 0);
        const int lunarDay = ummAlQura && g.year <= kUmmAlQuraLastEarlyYear ? 0 : lunar.day;
        SetDlgItemText(Label(cell, 3), PersianTwoDigits(lunarDay));
        // The bottom headers are overwritten on every day, so they end with the last day's values.
        SetDlgItemText(1178, PersianFourDigits(g.year));
        SetDlgItemText(1180, NameOf(GregorianMonthNamesFa, g.month));
        SetDlgItemText(1184, lunarYear(lunar));
        SetDlgItemText(1186, NameOf(LunarMonthNamesFa, lunar.month));

        // Moves one cell left; p % 7 == 0 means the row's leftmost cell was just filled. Wraps set
        // p to 14, 21, 28 and 35, the rightmost cells of the following rows; the next would give
        // 42, but row is then 7, so p becomes 37.
        --p;
        if (p % 7 == 0) {
            p = 7 * row;
            ++row;
            if (row > 6) {
                p = 37;
            }
        }
        // Esfand of a leap Solar year has a 30th day, one after the 29th.
        if (sm == 12 && sd == 29 && IsGregorianLeap(g.year - 1)) {
            const int next = p - 1;
            const COleDateTime following = date + COleDateTimeSpan(1.0);
            SetDlgItemText(Label(next, 1), PersianTwoDigits(g.day + 1));
            SetDlgItemText(Label(next, 2), PersianTwoDigits(30));
            s_solarDayOfLabel[4 * next + 2] = 30;
            SetDlgItemText(Label(next, 3), PersianTwoDigits(Lunar(s_lunarSelector, following).day));
            if (SameDay(today, g.year, g.month, g.day + 1)) {
                SetDlgItemText(Label(next, 0), kTodayMarker);
            }
        }
    }
}

CString MyDlg1::FormatCellDate(int firstLabel) {
    // Clamps so the four entries at..at+3 stay inside the tables.
    const int at = std::clamp(firstLabel, 0, kCellLabelCount - 4);
    CalendarDate gregorian{};
    CalendarDate solar{};
    // In each view only its own table holds days, the other being zeroed on redraw, so the date
    // comes from the view's table and the other calendar is converted from it; an empty cell gives
    // day 0.
    if (InFarsi()) {
        solar = {kFirstSolarYear + m_yearCombo.GetCurSel(), m_monthCombo.GetCurSel() + 1,
                 s_solarDayOfLabel[at + 2]};
        gregorian = *SolarToGregorian(solar.year, solar.month, solar.day, 0);
    } else {
        gregorian = {kFirstGregorianYear + m_yearCombo.GetCurSel(), m_monthCombo.GetCurSel() + 1,
                     s_gregorianDayOfLabel[at + 1]};
        solar = *GregorianToSolar(AtMidnight(gregorian));
    }
    CString text;
    // Gregorian fields 5, 3, 2024 with Solar fields 1402, 12, 15 give 050320241402/12/15: the
    // Gregorian date packed as DDMMYYYY, then the Solar date with slashes.
    text.Format(u"%02d%02d%04d%04d/%02d/%02d", gregorian.day, gregorian.month, gregorian.year,
                solar.year, solar.month, solar.day);
    return text;
}

CString MyDlg1::FormatDateTime(COleDateTime time) {
    // The zone's hours become days for COleDateTimeSpan: 3.5 / 24 adds 3 hours 30 minutes.
    const COleDateTime shifted = time + COleDateTimeSpan(s_calendarTimeZone / 24.0);
    CString clock;
    clock.Format(u"%02d:%02d:%02d", shifted.GetHour(), shifted.GetMinute(), shifted.GetSecond());
    // The clock label is set as a side effect; the returned text is the date line followed by the
    // same clock.
    SetDlgItemText(1166, clock);
    CString text;
    if (InFarsi()) {
        const CalendarDate solar = *GregorianToSolar(shifted);
        text.Format(u"%d / %d / %d\n  ", solar.year, solar.month, solar.day);
    } else {
        text.Format(u"%d / %d / %d\n  ", shifted.GetDay(), shifted.GetMonth(), shifted.GetYear());
    }
    return text + clock;
}
