// The rows of the prayer-time page: their names by method and language, the times of the
// current place, the notes, the date label and the no-place state.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "engine/PrayerEngine.h"
#include "pages/calendar/ZoneTime.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/PrayerPageState.h"
#include "platform/system/SystemTime.h"

using namespace prayer_page;

namespace {

// Index 0–9 gives the Persian digit of that value, and index 10 gives a space.
constexpr WCHAR kPersianDigits[11] = {0x06F0, 0x06F1, 0x06F2, 0x06F3, 0x06F4, 0x06F5,
                                      0x06F6, 0x06F7, 0x06F8, 0x06F9, u' '};

const char16_t* const kPersianNextDay = u"N - روز بعد ";
const char16_t* const kPersianPresumption = u"* - براساس\n پیش فرض";

// A decimal field of a text, characters [first, first + count); what is no digit ends it.
int Number(const WCHAR* text, int first, int count) {
    // For example, "12:30" with first 0 and count 2 gives 12, while " 5" gives 0 because the space
    // ends the field.
    int value = 0;
    for (int i = first; i < first + count && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i] - u'0');
    }
    return value;
}

int Number(const CString& text, int first, int count) {
    // A text too short to hold the whole field gives 0 rather than a partial number.
    if (text.GetLength() < first + count) {
        return 0;
    }
    return Number(text.GetString(), first, count);
}

bool IsMethod4() {
    return s_method == 4;
}

}  // namespace

void MyDlg2::SetTimeLabels() {
    const bool farsi = s_farsi == 1;
    PageControls& c = s_controls;
    // Method 4 names six rows and leaves the Asr name as it was. Other methods put Isha on the
    // sunset row and "Sunset - Maghrib" on the Maghrib row, and leave the midnight name untouched.
    if (IsMethod4()) {
        c.fajrName.SetWindowText(farsi ? u"اذان صبح" : u"Fajr");
        c.sunriseName.SetWindowText(farsi ? u"طلوع آفتاب" : u"Sunrise");
        c.dhuhrName.SetWindowText(farsi ? u"اذان ظهر" : u"Dhuhr");
        c.sunsetName.SetWindowText(farsi ? u"غروب آفتاب" : u"Sunset");
        c.maghribName.SetWindowText(farsi ? u"اذان مغرب" : u"Maghrib");
        c.midnightName.SetWindowText(farsi ? u"نیمه شب" : u"Midnight");
    } else {
        c.fajrName.SetWindowText(farsi ? u"فجر" : u"Fajr");
        c.sunriseName.SetWindowText(farsi ? u"طلوع آفتاب" : u"Sunrise");
        c.dhuhrName.SetWindowText(farsi ? u"ظهر" : u"Dhuhr");
        c.asrName.SetWindowText(farsi ? u"عصر" : u"Asr");
        c.sunsetName.SetWindowText(farsi ? u"عشاء" : u"Isha");
        c.maghribName.SetWindowText(farsi ? u"- غروب آفتاب  مغرب" : u"Sunset - Maghrib");
    }
}

void MyDlg2::UpdatePrayerTimes() {
    // A longitude of exactly 0.0 is the no-place mark.
    if (s_longitude == 0.0) {
        ClearPlace();
        return;
    }
    const bool farsi = s_farsi == 1;
    PageControls& c = s_controls;
    if (s_dateChosen) {
        UpdateDateLabel();
    } else {
        c.dateLabel.SetWindowText(farsi ? u"امروز" : u"TODAY");
    }
    auto engine = std::make_unique<PrayerEngine>();
    const CString* times =
        engine->Compute(s_year, s_month, s_day, s_timeZone, s_longitude, s_latitude, s_method);
    struct Shown {
        int entry;
        CStatic& label;
    };
    const Shown method4[] = {{kFajrEntry, c.fajrTime},       {kSunriseEntry, c.sunriseTime},
                             {kNoonEntry, c.dhuhrTime},      {kSunsetEntry, c.sunsetTime},
                             {kMaghribEntry, c.maghribTime}, {kMidnightEntry, c.midnightTime}};
    // For these methods the sunset time goes into the Maghrib row and Isha into the sunset row,
    // which matches the names SetTimeLabels gives them.
    const Shown others[] = {{kFajrEntry, c.fajrTime},      {kSunriseEntry, c.sunriseTime},
                            {kNoonEntry, c.dhuhrTime},     {kAsrEntry, c.asrTime},
                            {kSunsetEntry, c.maghribTime}, {kIshaEntry, c.sunsetTime}};
    for (const Shown& shown :
         IsMethod4() ? std::span<const Shown>(method4) : std::span<const Shown>(others)) {
        const CString& time = times[shown.entry];
        shown.label.SetWindowText(farsi ? PersianTime(time) : time.GetString());
    }
    if (farsi) {
        // Persian shows fixed texts whenever the engine's note is non-empty, while English shows
        // the engine's own note text.
        c.nextDayNote.SetWindowText(times[kNextDayNoteEntry].IsEmpty() ? u"" : kPersianNextDay);
        c.presumptionNote.SetWindowText(times[kEstimateNoteEntry].IsEmpty() ? u""
                                                                            : kPersianPresumption);
    } else {
        c.nextDayNote.SetWindowText(times[kNextDayNoteEntry]);
        c.presumptionNote.SetWindowText(times[kEstimateNoteEntry]);
    }
}

void MyDlg2::ClearPlace() {
    const bool farsi = s_farsi == 1;
    PageControls& c = s_controls;
    // All seven time rows are zeroed, including Asr and midnight, whichever method is named.
    for (CStatic* value : {&c.fajrTime, &c.sunriseTime, &c.dhuhrTime, &c.sunsetTime, &c.maghribTime,
                           &c.midnightTime, &c.asrTime}) {
        value->SetWindowText(farsi ? u"۰" : u"0");
    }
    c.dateLabel.SetWindowText(farsi ? u"شهرانتخاب شود" : u"Select City!");
    c.countryList.SetWindowText(farsi ? u"کشورها" : u"Countries");
    // Set before DrawCompass so that this drawing shows the arrow upright.
    s_compassUpright = 1;
    c.placeCaption.SetWindowText(u"");
    c.nextDayNote.SetWindowText(u"");
    c.presumptionNote.SetWindowText(u"");
    s_heading = 0;
    // Zeroed coordinates keep any later UpdatePrayerTimes in the cleared state until a place
    // arrives.
    s_longitude = 0.0;
    s_latitude = 0.0;
    DrawCompass();
}

void MyDlg2::UpdateDateLabel() {
    // Until a time zone or a date has given the page its date text there is nothing to show.
    if (s_dateText[0] == 0) {
        return;
    }
    CString text;
    if (s_farsi == 0) {
        // English uses the Gregorian fields, as in "05/03/2024". Persian uses the Solar Hejira
        // fields.
        text = CString(s_dateText, 2) + u"/" + CString(s_dateText + 2, 2) + u"/" +
               CString(s_dateText + 4, 4);
    } else if (s_farsi == 1) {
        text = PersianFourDigits(Number(s_dateText, 8, 4));
        text += u"/";
        text += PersianTwoDigits(Number(s_dateText, 13, 2));
        text += u"/";
        text += PersianTwoDigits(Number(s_dateText, 16, 2));
    } else {
        return;
    }
    s_controls.dateLabel.SetWindowText(text);
}

void MyDlg2::GetToday() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    s_year = now.wYear;
    s_month = now.wMonth;
    s_day = now.wDay;
}

COleDateTime* MyDlg2::GetZoneTime(COleDateTime* time) {
    SYSTEMTIME utc{};
    ::GetSystemTime(&utc);
    *time = ZoneTimeFromUtc(utc, s_timeZone);
    return time;
}

const WCHAR* MyDlg2::PersianTime(const CString& time) {
    // A static buffer, so each call overwrites the last result; callers pass it on before calling
    // again.
    static WCHAR buffer[13] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ',
                               u' ', u' ', u' ', u' ', u' ', 0};
    static const WCHAR kNone[] = u"-------";
    // Dashes, or a text shorter than "HH:MM:SS", give the dash text.
    if (time == u"-------" || time == u"-------  " || time.GetLength() < 8) {
        return kNone;
    }
    const int parts[3] = {Number(time, 0, 2), Number(time, 3, 2), Number(time, 6, 2)};
    for (int i = 0; i < 3; ++i) {
        const int v = parts[i];
        // Each field below 10 shows a space in the tens place.
        buffer[3 * i] = v < 10 ? u' ' : kPersianDigits[v / 10];
        buffer[3 * i + 1] = kPersianDigits[v % 10];
    }
    buffer[2] = u':';
    buffer[5] = u':';
    int end = 8;
    // Up to four characters after the seconds, such as a note mark, are copied unchanged.
    for (int i = 8; i < time.GetLength() && end < 12; ++i) {
        buffer[end++] = time[i];
    }
    buffer[end] = 0;
    return buffer;
}

const WCHAR* MyDlg2::PersianTwoDigits(int value) {
    static WCHAR buffer[3] = {};
    // A negative value leaves the buffer as the previous call wrote it.
    if (value >= 0) {
        value %= 100;
        buffer[0] = value < 10 ? u' ' : kPersianDigits[value / 10];
        buffer[1] = kPersianDigits[value % 10];
    }
    return buffer;
}

const WCHAR* MyDlg2::PersianFourDigits(int value) {
    static WCHAR buffer[5] = {u' ', u' ', u' ', u' ', 0};
    if (value < 0) {
        return buffer;
    }
    value %= 10000;
    // Below 100 the first two slots keep what an earlier call left in them. For example, 1403
    // fills all four slots.
    if (value >= 100) {
        buffer[0] = kPersianDigits[value / 1000];
        buffer[1] = kPersianDigits[value / 100 % 10];
    }
    buffer[2] = kPersianDigits[value / 10 % 10];
    buffer[3] = kPersianDigits[value % 10];
    return buffer;
}

CString MyDlg2::FormatDecimal(double value) {
    if (!std::isfinite(value)) {
        return CString(u".0000");
    }
    // The four decimals of |value|, rounded: the integer digits (none below 1), ".", then four.
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.4f", std::fabs(value));
    // The leading zero is dropped, so -0.5 gives "-.5000" and 35.68923 gives "35.6892".
    const char* from = digits[0] == '0' && digits[1] == '.' ? digits + 1 : digits;
    CString text(value < 0 ? u"-" : u"");
    text += CString(from);
    return text;
}
