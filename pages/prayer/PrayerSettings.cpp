// The prayer-time page's slice of the settings record: the place last picked from the list.
#include <algorithm>
#include <iterator>

#include "pages/calendar/SettingsRecord.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/PrayerPageState.h"
#include "places/CountryNames.h"
#include "places/PlaceTable.h"
#include "resources/PrayerPageIds.h"

using namespace prayer_page;

namespace {

// Record layout: the place-source flag at 10, the country in three digits at 12–14, the province
// in two at 15–16 and the place in three at 17–19.
constexpr int kSourcePosition = 10;
constexpr int kCountryPosition = 12;
constexpr int kProvincePosition = 15;
constexpr int kPlacePosition = 17;
constexpr int kIran = 43;
constexpr int kCountryCount = 103;

}  // namespace

void MyDlg2::SaveSettings(int country, int province, int place) {
    // The source flag is written as '1' for the list and '0' otherwise. Writing goes through a
    // callback that edits the record, and a file failure calls ReportFileError.
    const bool list = IsDlgButtonChecked(IDC_LIST_RADIO) == 1;
    WriteSettingsRecord(
        kPrayerPageSlice, kPrayerWriterFiller,
        [&](SettingsRecord& record) {
            record[kSourcePosition] = list ? u'1' : u'0';
            WriteSettingsNumber(record, kCountryPosition, 3, country);
            WriteSettingsNumber(record, kProvincePosition, 2, province);
            WriteSettingsNumber(record, kPlacePosition, 3, place);
        },
        [this] { ReportFileError(); });
}

void MyDlg2::LoadSettings() {
    const SettingsRecord record = ReadSettingsRecord([this] { ReportFileError(); });
    // Only a list source is restored. A GPS flag, or any other character, leaves the page as it
    // is.
    if (ReadSettingsNumber(record, kSourcePosition, 1) != 1) {
        return;
    }
    PageControls& c = s_controls;
    CheckDlgButton(IDC_GPS_RADIO, BST_UNCHECKED);
    CheckDlgButton(IDC_LIST_RADIO, BST_CHECKED);
    FillCountries();
    const int country = ReadSettingsNumber(record, kCountryPosition, 3);
    // A country number of 103 or more selects no entry, but it is still used for the lookup below.
    if (country < kCountryCount) {
        if (s_farsi == 1) {
            const auto* at =
                std::find(std::begin(FarsiCountryOrder), std::end(FarsiCountryOrder), country);
            const int entry = static_cast<int>(at - std::begin(FarsiCountryOrder));
            // When no order entry maps to the country, std::find returns the end, giving entry
            // 103, so nothing is selected.
            if (entry < kCountryCount) {
                c.countryList.SetCurSel(entry);
                c.countryList.SetWindowText(CountryNamesFarsi[entry]);
            }
        } else {
            c.countryList.SetCurSel(country);
            c.countryList.SetWindowText(CountryNames[country]);
        }
    }
    c.countryList.EnableWindow(TRUE);
    const int province = ReadSettingsNumber(record, kProvincePosition, 2);
    const int place = ReadSettingsNumber(record, kPlacePosition, 3);
    PlaceTable table;
    PlaceRecord found{};
    // The same table choice as OnPlaceChosen, so a saved place resolves the way it was picked.
    if (s_farsi == 1 && country == kIran) {
        table.GetIranPlaceFarsi(&found, province, place);
    } else {
        table.GetPlace(&found, static_cast<unsigned>(country), province, place);
    }
    s_longitude = found.longitude;
    s_latitude = found.latitude;
    std::copy(std::begin(found.name), std::end(found.name), s_placeName);
    s_placeName[43] = 0;
    UpdatePrayerTimes();
    // A stored place the tables do not hold restores nothing: no caption of an empty place.
    if (s_longitude != 0.0) {
        ShowPlaceCaption();
    }
    DrawCompass();
}
