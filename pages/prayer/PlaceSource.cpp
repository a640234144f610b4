// Where the prayer-time page takes its place from (GPS or the country list and the place
// chooser), and its private messages.
#include <cmath>
#include <limits>

#include "engine/SolarHejira.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/PrayerPageState.h"
#include "places/CountryNames.h"
#include "places/PlaceIndex.h"
#include "places/PlaceTable.h"
#include "places/chooser/MyDlg4.h"
#include "platform/gps/GpsApi.h"
#include "resources/PrayerPageIds.h"

using namespace prayer_page;

namespace {

constexpr int kIran = 43;
constexpr int kCountryCount = 103;
const char16_t* const kEnglishPlaceholder = u"Countries";
const char16_t* const kPersianPlaceholder = u"کشورها   ";

// IsDlgButtonChecked answers 1 only for BST_CHECKED, so an indeterminate button (2) counts as
// unchecked here.
bool Checked(const CWnd& page, int id) {
    return page.IsDlgButtonChecked(id) == 1;
}

// The country an entry of the list stands for in the page's language; -1 for no entry.
int CountryOfEntry(int entry) {
    // GetCurSel gives -1 when nothing is selected, which lands in the -1 case. In Persian the list
    // runs in another order, and FarsiCountryOrder turns the entry back into the country number
    // that the place table and the settings use. In English the entry is the country number
    // itself, so entry 43 is country 43.
    if (entry < 0 || entry >= kCountryCount) {
        return -1;
    }
    return s_farsi == 1 ? FarsiCountryOrder[entry] : entry;
}

void TakePlace(const PlaceRecord& record) {
    // Takes the coordinates and the name together, so the caption, times and compass that follow
    // all describe the same record.
    s_longitude = record.longitude;
    s_latitude = record.latitude;
    std::copy(std::begin(record.name), std::end(record.name), s_placeName);
    // The last of the 44 slots is forced to zero, so the caption built from s_placeName ends
    // inside the buffer even when the name fills it.
    s_placeName[43] = 0;
}

// Writes the last two decimal digits as ASCII with no terminator. For example, 2024 gives
// 2024/10%10 = 2 and 2024%10 = 4, so "24".
void WriteTwoDigits(WCHAR* at, int value) {
    at[0] = static_cast<WCHAR>(u'0' + value / 10 % 10);
    at[1] = static_cast<WCHAR>(u'0' + value % 10);
}

void WriteFourDigits(WCHAR* at, int value) {
    // 1403 gives the pairs 14 and 03, so "1403".
    WriteTwoDigits(at, value / 100);
    WriteTwoDigits(at + 2, value % 100);
}

}  // namespace

LRESULT MyDlg2::OnClosing(WPARAM, LPARAM) {
    // Only the flag changes; both message parameters are ignored.
    s_pageActive = 0;
    return 0;
}

LRESULT MyDlg2::OnShowDate(WPARAM, LPARAM lParam) {
    // lParam carries a CString laid out as DateText.
    const auto* text = reinterpret_cast<const CString*>(lParam);
    if (!text) {
        return 0;
    }
    s_dateChosen = 1;
    // Copies at most 19 characters and pads with zeros past the end of the text. The next line
    // then cuts it to 18 characters plus the terminator.
    for (int i = 0; i < 19; ++i) {
        s_dateText[i] = i < text->GetLength() ? (*text)[i] : WCHAR{0};
    }
    s_dateText[18] = 0;
    // Reads a fixed field and stops at the first non-digit. "05" gives 5, and "1 " gives 1.
    auto number = [](int first, int count) {
        int value = 0;
        for (int i = first; i < first + count && s_dateText[i] >= u'0' && s_dateText[i] <= u'9';
             ++i) {
            value = value * 10 + (s_dateText[i] - u'0');
        }
        return value;
    };
    // The Gregorian fields sit at characters 0–1, 2–3 and 4–7, so "05032024…" gives day 5, month 3
    // and year 2024.
    s_day = number(0, 2);
    s_month = number(2, 2);
    s_year = number(4, 4);
    CString list;
    s_controls.countryList.GetWindowText(list);
    // Times are recomputed only while the list shows neither placeholder. The date label is
    // redrawn in every case.
    if (list != kPersianPlaceholder && list != kEnglishPlaceholder) {
        UpdatePrayerTimes();
    }
    UpdateDateLabel();
    return 0;
}

LRESULT MyDlg2::OnLanguage(WPARAM wParam, LPARAM) {
    s_requestedLanguage = static_cast<int>(wParam);
    // ApplyLanguage must run first, because it sets s_farsi, and ClearPlace and FillCountries read
    // it.
    ApplyLanguage();
    ClearPlace();
    FillCountries();
    // Only the first language message restores the saved place. Later ones leave the page with no
    // place, since ClearPlace has just wiped it.
    if (s_firstLanguage) {
        LoadSettings();
        s_firstLanguage = 0;
    }
    return 0;
}

void MyDlg2::ApplyLanguage() {
    // Any requested value other than 1 means English.
    s_farsi = s_requestedLanguage == 1 ? 1 : 0;
    SetTimeLabels();
    const bool farsi = s_farsi == 1;
    PageControls& c = s_controls;
    c.gpsRadio.SetWindowText(farsi ? u"جی پی اس" : u"GPS");
    c.listRadio.SetWindowText(farsi ? u"لیست" : u"List");
    m_arrowGroup.SetWindowText(farsi ? u"پیکان بطرف:" : u"Arrow Towards:");
    c.magneticNorthRadio.SetWindowText(farsi ? u"شمال مغناطیسی" : u"Magnetic North");
    c.trueNorthRadio.SetWindowText(farsi ? u"شمال واقعی" : u"True North");
    c.countryList.SetWindowText(farsi ? u"کشورها" : u"Countries");
}

LRESULT MyDlg2::OnGpsFix(WPARAM wParam, LPARAM) {
    // wParam carries the fix. It is ignored unless the GPS radio is selected.
    const auto* position = reinterpret_cast<const GPS_POSITION*>(wParam);
    if (!Checked(*this, IDC_GPS_RADIO) || !position) {
        return 0;
    }
    s_longitude = position->dblLongitude;
    s_latitude = position->dblLatitude;
    // The heading starts at 0, so a fix without a valid heading leaves the arrow computed from 0.
    s_heading = 0;
    if (position->dwValidFields & GPS_VALID_HEADING) {
        const double heading = position->flHeading;
        // A heading beyond any turn of the compass is no direction at all.
        if (std::isfinite(heading) && std::fabs(heading) < 1e6) {
            s_heading = static_cast<int>(heading);
        }
    }
    // UpdatePrayerTimes has just set the date label. While it shows the today text it is left
    // alone; otherwise the date text is drawn again.
    UpdatePrayerTimes();
    DrawCompass();
    CString date;
    s_controls.dateLabel.GetWindowText(date);
    if (date != u"امروز" && date != u"TODAY") {
        UpdateDateLabel();
    }
    return 0;
}

LRESULT MyDlg2::OnTimeZone(WPARAM wParam, LPARAM) {
    // wParam points at the zone in hours east of UTC.
    const auto* hours = reinterpret_cast<const double*>(wParam);
    if (!hours) {
        return 0;
    }
    s_timeZone = *hours;
    COleDateTime now;
    // The date comes from the system UTC clock shifted by the new zone, not from the local clock.
    GetZoneTime(&now);
    s_year = now.GetYear();
    s_month = now.GetMonth();
    s_day = now.GetDay();
    // This runs before s_dateText is rewritten, so a chosen date may briefly show the old text;
    // the UpdateDateLabel at the end redraws it from the new text.
    UpdatePrayerTimes();
    // Rebuilds the whole DateText. For example, 5 March 2024 gives "05032024", followed by the
    // Solar Hejira year, "/", month, "/", day.
    WriteTwoDigits(s_dateText, s_day);
    WriteTwoDigits(s_dateText + 2, s_month);
    WriteFourDigits(s_dateText + 4, s_year);
    const CalendarDate solar = *GregorianToSolar(now);
    WriteFourDigits(s_dateText + 8, solar.year);
    s_dateText[12] = u'/';
    WriteTwoDigits(s_dateText + 13, solar.month);
    s_dateText[15] = u'/';
    WriteTwoDigits(s_dateText + 16, solar.day);
    s_dateText[18] = 0;
    UpdateDateLabel();
    return 0;
}

LRESULT MyDlg2::OnPlaceChosen(WPARAM wParam, LPARAM lParam) {
    PlaceTable table;
    PlaceRecord record{};
    const int country = CountryOfEntry(s_controls.countryList.GetCurSel());
    // The payload has two shapes. For Iran in Persian, wParam and lParam point at the province and
    // place numbers for the Persian Iran table. Otherwise lParam points at a PlaceIndex.
    if (s_farsi == 1 && country == kIran) {
        const auto* province = reinterpret_cast<const int*>(wParam);
        const auto* place = reinterpret_cast<const int*>(lParam);
        if (!province || !place) {
            return 0;
        }
        table.GetIranPlaceFarsi(&record, *province, *place);
        // Stores the choice so that LoadSettings can restore it on the next start.
        SaveSettings(kIran, *province, *place);
    } else {
        const auto* index = reinterpret_cast<const PlaceIndex*>(lParam);
        if (!index) {
            return 0;
        }
        table.GetPlace(&record, static_cast<unsigned>(index->country), index->province,
                       index->city);
        SaveSettings(index->country, index->province, index->city);
    }
    // A record that stays zeroed has longitude 0.0, which UpdatePrayerTimes treats as no place.
    // The coordinates must be taken before the times and compass are computed.
    TakePlace(record);
    ShowPlaceCaption();
    UpdatePrayerTimes();
    DrawCompass();
    return 0;
}

void MyDlg2::ShowPlaceCaption() {
    // For example, the name X at 35.68923, 51.389 gives "X-(Latitude = 35.6892)-(Longitude =
    // 51.3890)".
    CString caption(s_placeName);
    caption += u"-(Latitude = ";
    caption += FormatDecimal(s_latitude);
    caption += u")-(Longitude = ";
    caption += FormatDecimal(s_longitude);
    caption += u")";
    s_controls.placeCaption.SetWindowText(caption);
}

void MyDlg2::FillCountries() {
    CComboBox& list = s_controls.countryList;
    // In GPS mode the list is disabled and left unfilled.
    if (Checked(*this, IDC_GPS_RADIO)) {
        list.EnableWindow(FALSE);
    }
    if (!Checked(*this, IDC_LIST_RADIO)) {
        return;
    }
    const bool farsi = s_farsi == 1;
    // In Persian the list is not enabled here; OnBnClickedList and LoadSettings enable it
    // themselves.
    if (!farsi) {
        list.EnableWindow(TRUE);
    }
    // Deleting from the last index keeps the remaining indices valid while the list empties.
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        list.DeleteString(static_cast<UINT>(i));
    }
    const CString* names = farsi ? CountryNamesFarsi : CountryNames;
    // The fill stops at the "ENDIT" entry or after 104 names, whichever comes first.
    for (int i = 0; i < 104 && names[i] != u"ENDIT"; ++i) {
        list.AddString(names[i]);
    }
    list.SetWindowText(farsi ? kPersianPlaceholder : kEnglishPlaceholder);
}

void MyDlg2::OnCbnSelchangeCountry() {
    if (!Checked(*this, IDC_LIST_RADIO)) {
        return;
    }
    // Zeroing the coordinates makes UpdatePrayerTimes clear the place. ClearPlace also puts the
    // placeholder back into the list, which is why the picked name is written again below.
    s_heading = 0;
    s_latitude = 0.0;
    s_longitude = 0.0;
    UpdatePrayerTimes();
    const int entry = s_controls.countryList.GetCurSel();
    const int country = CountryOfEntry(entry);
    if (country < 0) {
        return;
    }
    s_controls.countryList.SetWindowText(s_farsi == 1 ? CountryNamesFarsi[entry]
                                                      : CountryNames[entry]);
    // The chooser runs modally with the language and the country number, not the list entry.
    MyDlg4 chooser(nullptr);
    chooser.m_farsi = s_farsi;
    chooser.m_country = country;
    chooser.DoModal();
}

void MyDlg2::OnBnClickedGps() {
    // Only the list is disabled; the current place and times stay until a GPS fix replaces them.
    s_controls.countryList.EnableWindow(FALSE);
}

void MyDlg2::OnBnClickedList() {
    FillCountries();
    s_controls.countryList.EnableWindow(TRUE);
}

LRESULT MyDlg2::OnPrayerMethod(WPARAM, LPARAM lParam) {
    const auto* method = reinterpret_cast<const int*>(lParam);
    if (!method) {
        return 0;
    }
    // The list text and the north choice are read before Relayout, which rebuilds the page and
    // puts them back.
    CString listText;
    s_controls.countryList.GetWindowText(listText);
    const bool magnetic = Checked(*this, IDC_MAGNETIC_NORTH);
    s_method = *method;
    UpdatePrayerTimes();
    Relayout(listText, magnetic);
    return 0;
}
