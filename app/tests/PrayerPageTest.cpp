// The prayer-time page inside the running application: its private messages, its slice of the
// settings file, both languages and both kinds of method, with snapshots of each.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/TavimApp.h"
#include "app/TavimDlg.h"
#include "app/tests/helpers/InProcessDevice.h"
#include "engine/PrayerEngine.h"
#include "pages/calendar/SettingsRecord.h"
#include "pages/prayer/MyDlg2.h"
#include "places/CountryNames.h"
#include "places/PlaceIndex.h"
#include "platform/device/Device.h"
#include "platform/gps/GpsApi.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"
#include "resources/PrayerPageIds.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "shell/PrivateMessages.h"

namespace {

namespace fs = std::filesystem;

// Made once per process, on the first call, which SetUpTestSuite makes; later calls return the
// same directory.
fs::path ProgramDir() {
    static const fs::path dir = [] {
        const fs::path base = tavim::testing::MakeInProcessDevice("tavim-prayer");
        // The file the calendar page makes at the first start: the prayer page finds it.
        std::ofstream(base / "device" / "storage" / "Windows" / "data.bin", std::ios::binary)
            << std::string(126, '\0');
        return base;
    }();
    return dir;
}

// One application object serves every test; each Start runs its InitInstance on a new UI thread,
// and m_pMainWnd points to that run's dialog only while the modal run lasts.
TavimApp g_app;

// Turns ASCII digits into U+06F0 to U+06F9 and leaves everything else, so "1389" becomes U+06F1
// U+06F3 U+06F8 U+06F9.
std::u16string P(std::u16string s) {
    for (char16_t& c : s) {
        if (c >= u'0' && c <= u'9') {
            c = static_cast<char16_t>(0x06F0 + (c - u'0'));
        }
    }
    return s;
}

// A record of the prayer page's slice, as the page writes it, and the calendar page's language
// (which the calendar page announces at the start: the first language restores the place).
void StorePlace(int source, int country, int province, int place, bool farsi = false) {
    // Character 50 is the language, 10 the source, 12 to 14 the country, 15 and 16 the province
    // and 17 to 19 the place, zero-padded as the tests read them back, so StorePlace(1, 43, 0, 2)
    // leaves "04300002" from character 12.
    WriteSettingsRecord(
        kPrayerPageSlice, kPrayerWriterFiller,
        [&](SettingsRecord& r) {
            r[50] = farsi ? u'1' : u'0';
            r[10] = source ? u'1' : u'0';
            WriteSettingsNumber(r, 12, 3, country);
            WriteSettingsNumber(r, 15, 2, province);
            WriteSettingsNumber(r, 17, 3, place);
        },
        [] { ADD_FAILURE() << "settings file"; });
}

// Each test starts the whole application on its own UI thread and drives the prayer page, page 1:
// private messages are sent straight to the page's window, and taps go through the test driver.
class PrayerPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        RegisterTavimResources(nullptr);
        ProgramDir();
    }

    // The screen is resized before InitInstance, so the dialog lays itself out at that size.
    void Start(int width = 240, int height = 320) {
        WindowManager::Instance().ResizeScreen(width, height);
        ui_ = std::make_unique<UiThread>([] { g_app.InitInstance(); });
        driver_ = std::make_unique<TestDriver>(ui_->Queue());
        ASSERT_TRUE(driver_->WaitForIdle());
        dialog_ = FindWindow(nullptr, u"Tavim");
        ASSERT_NE(dialog_, nullptr);
        // Valid here because the idle UI thread is still inside the dialog's modal run.
        auto* main = static_cast<TavimDlg*>(g_app.m_pMainWnd);
        page_ = main->m_tabs.m_pages[1]->m_hWnd;
        ASSERT_NE(page_, nullptr);
        // The prayer-time tab, as a user taps it.
        HWND tabs = GetDlgItem(dialog_, IDC_TAB1);
        RECT item{}, r{};
        // The item rectangle is in the tab control's client coordinates; adding the control's
        // screen corner gives the screen point of its centre, so an item {80, 0, 160, 24} in a
        // control at (0, 296) is tapped at (120, 308).
        SendMessage(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&item));
        GetWindowRect(tabs, &r);
        driver_->Tap(
            POINT{r.left + (item.left + item.right) / 2, r.top + (item.top + item.bottom) / 2});
        ASSERT_TRUE(driver_->WaitForIdle());
        // Only after this tap is the prayer page the visible one.
        ASSERT_TRUE(IsWindowVisible(page_));
    }

    void TearDown() override {
        // Skipped when Start failed before the UI thread was made; ending the dialog ends the
        // modal run, so InitInstance returns and the thread can be joined.
        if (ui_) {
            EndDialog(dialog_, 0);
            EXPECT_TRUE(ui_->Join());
        }
        // Put back, so the next test starts from the same screen whatever size this one used.
        WindowManager::Instance().ResizeScreen(240, 320);
    }

    std::u16string Text(int id) const {
        WCHAR buffer[256] = {};
        GetDlgItemText(page_, id, buffer, 256);
        return buffer;
    }
    bool Shown(int id) const { return IsWindowVisible(GetDlgItem(page_, id)); }
    bool Checked(int id) const { return IsDlgButtonChecked(page_, id) == BST_CHECKED; }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(page_, id)); }
    // CB_ERR, which is -1, when nothing is selected.
    int Selection(int id) const {
        return static_cast<int>(SendMessage(GetDlgItem(page_, id), CB_GETCURSEL, 0, 0));
    }

    // SendMessage runs the page's handler on the UI thread and returns after it; the idle wait
    // then lets whatever the handler posted run too.
    void Send(UINT message, WPARAM w, LPARAM l) {
        SendMessage(page_, message, w, l);
        ASSERT_TRUE(driver_->WaitForIdle());
    }
    void Language(int farsi) { Send(UM_LANGUAGE, static_cast<WPARAM>(farsi), 0); }
    // The page gets the address of this local, which is valid only while Send runs.
    void Method(int method) { Send(UM_PRAYERMETHOD, 0, reinterpret_cast<LPARAM>(&method)); }
    void Zone(double hours) {
        // Static, so the address passed in wParam is still valid after Zone returns.
        static double zone;
        zone = hours;
        Send(UM_TIMEZONE, reinterpret_cast<WPARAM>(&zone), 0);
    }
    // As with Method, the address is valid only while Send runs.
    void Choose(PlaceIndex place) { Send(UM_PLACECHOSEN, 0, reinterpret_cast<LPARAM>(&place)); }
    void Click(int id) {
        ASSERT_TRUE(driver_->TapControl(id));
        ASSERT_TRUE(driver_->WaitForIdle());
    }
    // Scrolls the page up as far as it goes, so the compass shows.
    void ScrollDown() {
        RECT r{};
        GetWindowRect(page_, &r);
        // Four drags, each from 200/300 to 120/300 of the page's height; on a 300-pixel page that
        // is 80 pixels a drag, 320 in all.
        for (int i = 0; i < 4; ++i) {
            driver_->Drag(POINT{r.left + 8, r.top + 200 * (r.bottom - r.top) / 300},
                          POINT{r.left + 8, r.top + 120 * (r.bottom - r.top) / 300});
            ASSERT_TRUE(driver_->WaitForIdle());
        }
    }
    void Snapshot(const std::string& name) {
        fs::create_directories(SNAPSHOT_DIR);
        std::string error;
        EXPECT_TRUE(driver_->Snapshot((fs::path(SNAPSHOT_DIR) / name).string(), &error)) << error;
    }

    // The times the page must show for Karaj, list mode, on the page's date.
    void ExpectTimesOf(double latitude, double longitude, double zone, int method, bool farsi) {
        // The expected strings come from the same engine for 2 July 2010, the date the page's
        // label shows, and Persian times go through the page's own PersianTime.
        PrayerEngine engine;
        const CString* t = engine.Compute(2010, 7, 2, zone, longitude, latitude, method);
        auto shown = [&](const CString& s) {
            return farsi ? std::u16string(MyDlg2::PersianTime(s)) : s.str();
        };
        EXPECT_EQ(Text(IDC_FAJR_TIME), shown(t[kFajrEntry]));
        EXPECT_EQ(Text(IDC_SUNRISE_TIME), shown(t[kSunriseEntry]));
        EXPECT_EQ(Text(IDC_DHUHR_TIME), shown(t[kNoonEntry]));
        // Method 4 fills the sunset, maghrib and midnight rows from their own entries; any other
        // method shows asr, puts the sunset entry in the maghrib row and the isha entry in the
        // sunset row, as the renamed labels in the method test show.
        if (method == 4) {
            EXPECT_EQ(Text(IDC_SUNSET_TIME), shown(t[kSunsetEntry]));
            EXPECT_EQ(Text(IDC_MAGHRIB_TIME), shown(t[kMaghribEntry]));
            EXPECT_EQ(Text(IDC_MIDNIGHT_TIME), shown(t[kMidnightEntry]));
        } else {
            EXPECT_EQ(Text(IDC_ASR_TIME), shown(t[kAsrEntry]));
            EXPECT_EQ(Text(IDC_MAGHRIB_TIME), shown(t[kSunsetEntry]));
            EXPECT_EQ(Text(IDC_SUNSET_TIME), shown(t[kIshaEntry]));
        }
    }

    std::unique_ptr<UiThread> ui_;
    std::unique_ptr<TestDriver> driver_;
    HWND dialog_ = nullptr;
    HWND page_ = nullptr;
};

// The place caption shows these to four decimals.
constexpr double kKarajLatitude = 35.8233333333333;
constexpr double kKarajLongitude = 50.9894444444444;
// Iran, Alborz, Karaj; in the Persian names of Iran the same place is province 0, place 2.
constexpr PlaceIndex kKaraj{43, 0, 2};

TEST_F(PrayerPageTest, StartsWithoutAPlaceFromGpsTowardsMagneticNorth) {
    ASSERT_NO_FATAL_FAILURE(Start());
    for (int id : {IDC_FAJR_TIME, IDC_SUNRISE_TIME, IDC_DHUHR_TIME, IDC_SUNSET_TIME,
                   IDC_MAGHRIB_TIME, IDC_MIDNIGHT_TIME, IDC_ASR_TIME}) {
        // Every time reads "0" while there is no place.
        EXPECT_EQ(Text(id), u"0") << id;
    }
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"Select City!");
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), u"Countries");
    EXPECT_TRUE(Checked(IDC_GPS_RADIO));
    EXPECT_FALSE(Checked(IDC_LIST_RADIO));
    EXPECT_TRUE(Checked(IDC_MAGNETIC_NORTH));
    EXPECT_FALSE(Enabled(IDC_COUNTRY_LIST));
    EXPECT_FALSE(Shown(IDC_ASR_NAME));
    // Only a fix in GPS mode gives a place.
    GPS_POSITION fix{};
    fix.dwSize = sizeof fix;
    fix.dblLatitude = kKarajLatitude;
    fix.dblLongitude = kKarajLongitude;
    fix.flHeading = 90.7f;
    // Only the heading is marked valid, yet the position is used, as the label turning to TODAY
    // shows.
    fix.dwValidFields = GPS_VALID_HEADING;
    Send(UM_GPSFIX, reinterpret_cast<WPARAM>(&fix), 0);
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"TODAY");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, false);
    Click(IDC_LIST_RADIO);
    EXPECT_TRUE(Enabled(IDC_COUNTRY_LIST));
    // 103 entries, so 103 is the first index past the list, which the out-of-table test stores.
    EXPECT_EQ(SendMessage(GetDlgItem(page_, IDC_COUNTRY_LIST), CB_GETCOUNT, 0, 0), 103);
    const std::u16string before = Text(IDC_FAJR_TIME);
    fix.dblLatitude = 51.5;
    fix.dblLongitude = -0.1;
    Send(UM_GPSFIX, reinterpret_cast<WPARAM>(&fix), 0);
    EXPECT_EQ(Text(IDC_FAJR_TIME), before);  // fixes change nothing in list mode
    // A fix on the prime meridian is no place.
    Click(IDC_GPS_RADIO);
    EXPECT_FALSE(Enabled(IDC_COUNTRY_LIST));
    fix.dblLongitude = 0.0;
    Send(UM_GPSFIX, reinterpret_cast<WPARAM>(&fix), 0);
    // The times go back to "0", so the earlier fix's place is dropped too.
    EXPECT_EQ(Text(IDC_FAJR_TIME), u"0");
    // The settings page has told the page its zone at the start, so the page has a date to show.
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"02/07/2010");
}

TEST_F(PrayerPageTest, APickedPlaceShowsItsTimesAndIsStoredInThePageSlice) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(IDC_LIST_RADIO);
    Choose({5, 0, 12});
    const SettingsRecord r = ReadSettingsRecord([] { ADD_FAILURE(); });
    // Characters 10 to 19 read source 1, a zero character, then country 005, province 00 and place
    // 012, the picked {5, 0, 12}.
    EXPECT_EQ(std::u16string(r.begin(), r.begin() + 2), std::u16string(u"5\0", 2));
    EXPECT_EQ(std::u16string(r.begin() + 10, r.begin() + 20), std::u16string(u"1\0"
                                                                             u"00500012",
                                                                             10));
    Choose(kKaraj);
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, false);
    EXPECT_EQ(Text(IDC_PLACE_CAPTION), u"Karaj-(Latitude = 35.8233)-(Longitude = 50.9894)");
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"TODAY");
    // A zone moves the date label to the date and the times to the zone.
    Zone(4.5);
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"02/07/2010");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 4.5, 4, false);
    // A date handed over is shown and computed.
    CString text(
        u"21082010"
        u"1389/05/30");
    Send(UM_SHOWDATE, 0, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"21/08/2010");
}

TEST_F(PrayerPageTest, AMethodChangeKeepsTheSourceTheNorthAndTheListText) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(IDC_LIST_RADIO);
    Click(IDC_TRUE_NORTH);
    Choose(kKaraj);
    // Set by hand, so a method change that refilled the list would show up in the check below.
    SetDlgItemText(page_, IDC_COUNTRY_LIST, u"Iran(Islamic Republic of)");
    Method(5);
    EXPECT_TRUE(Checked(IDC_LIST_RADIO));
    EXPECT_FALSE(Checked(IDC_GPS_RADIO));
    EXPECT_TRUE(Checked(IDC_TRUE_NORTH));
    EXPECT_FALSE(Checked(IDC_MAGNETIC_NORTH));
    EXPECT_TRUE(Enabled(IDC_COUNTRY_LIST));
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), u"Iran(Islamic Republic of)");
    EXPECT_TRUE(Shown(IDC_ASR_NAME));
    EXPECT_TRUE(Shown(IDC_ASR_TIME));
    EXPECT_FALSE(Shown(IDC_MIDNIGHT_NAME));
    EXPECT_FALSE(Shown(IDC_MIDNIGHT_TIME));
    EXPECT_EQ(Text(IDC_MAGHRIB_NAME), u"Sunset - Maghrib");
    EXPECT_EQ(Text(IDC_SUNSET_NAME), u"Isha");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 5, false);
    Snapshot("prayer-english-method5-240x320.png");
    Method(105);  // Hanafi Asr is never method 4
    EXPECT_FALSE(Shown(IDC_MIDNIGHT_TIME));
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 105, false);
    Method(4);
    EXPECT_TRUE(Shown(IDC_MIDNIGHT_NAME));
    EXPECT_TRUE(Shown(IDC_MIDNIGHT_TIME));
    EXPECT_FALSE(Shown(IDC_ASR_TIME));
    EXPECT_EQ(Text(IDC_SUNSET_NAME), u"Sunset");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, false);
}

TEST_F(PrayerPageTest, PersianUsesThePersianNamesDigitsAndTableOfIran) {
    // Stored before Start, so the saved record is what the application reads as it starts.
    StorePlace(1, 43, 0, 2, true);
    ASSERT_NO_FATAL_FAILURE(Start());
    // The calendar page's first language restores the saved place, here from the Persian names
    // of Iran.
    EXPECT_TRUE(Checked(IDC_LIST_RADIO));
    // Stored country 43 is entry 44 of the Persian list, while the English list selects 43 itself,
    // as the large-screen test shows.
    EXPECT_EQ(Selection(IDC_COUNTRY_LIST), 44);
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), CountryNamesFarsi[44].str());
    EXPECT_EQ(Text(IDC_FAJR_NAME), u"اذان صبح");
    EXPECT_EQ(Text(IDC_GPS_RADIO), u"جی پی اس");
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"امروز");
    EXPECT_EQ(Text(IDC_PLACE_CAPTION).substr(0, 3), u"كرج");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, true);
    Zone(3.5);
    // With a zone the label turns to the Persian date, the month padded with a space and every
    // digit in Persian.
    EXPECT_EQ(Text(IDC_DATE_LABEL), P(u"1389/ 4/11"));
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 3.5, 4, true);
    Snapshot("prayer-persian-method4-240x320.png");
    ScrollDown();
    Snapshot("prayer-persian-method4-240x320-compass.png");
    // A Persian pick of Iran reports the province and place through two ints.
    int province = 0, place = 5;
    // Province and place come by address in wParam and lParam; the record then holds country 043,
    // province 00 and place 005.
    Send(UM_PLACECHOSEN, reinterpret_cast<WPARAM>(&province), reinterpret_cast<LPARAM>(&place));
    const SettingsRecord r = ReadSettingsRecord([] { ADD_FAILURE(); });
    EXPECT_EQ(std::u16string(r.begin() + 12, r.begin() + 20), u"04300005");
    EXPECT_EQ(Text(IDC_PLACE_CAPTION).substr(0, 6), u"هشتگرد");
    // Method 6 renames the maghrib and sunset rows as any method other than 4 does.
    Method(6);
    EXPECT_EQ(Text(IDC_MAGHRIB_NAME), u"- غروب آفتاب  مغرب");
    EXPECT_EQ(Text(IDC_SUNSET_NAME), u"عشاء");
    Snapshot("prayer-persian-method6-240x320.png");
    // A later language clears the place and restores nothing.
    Language(0);
    EXPECT_EQ(Text(IDC_FAJR_TIME), u"0");
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"Select City!");
    EXPECT_EQ(Text(IDC_PLACE_CAPTION), u"");
}

// The chooser's combo boxes while it is open (its controls are found above the page's).
struct ChooserLists {
    // False when the chooser hides the province list and offers the places at once.
    bool provincesShown;
    int provinces;
    int cities;
    std::u16string firstProvince;
};

TEST_F(PrayerPageTest, TheChooserListsTheProvincesOrPlacesOfTheCountry) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Click(IDC_LIST_RADIO);
    // Opens the chooser by picking a country entry, finds it through its city list and reads its
    // lists; after a failure it returns all zeros.
    auto open = [&](int entry) {
        EXPECT_TRUE(driver_->PickComboEntry(IDC_COUNTRY_LIST, entry));
        EXPECT_TRUE(driver_->WaitForIdle());
        HWND cities = driver_->FindControl(IDC_CITY_LIST);
        HWND provinces = cities ? GetDlgItem(GetParent(cities), IDC_PROVINCE_LIST) : nullptr;
        ChooserLists lists{};
        if (!provinces || !cities) {
            ADD_FAILURE() << "no chooser for entry " << entry;
            return lists;
        }
        lists.provincesShown = IsWindowVisible(provinces);
        lists.provinces = static_cast<int>(SendMessage(provinces, CB_GETCOUNT, 0, 0));
        lists.cities = static_cast<int>(SendMessage(cities, CB_GETCOUNT, 0, 0));
        WCHAR text[64] = {};
        // The first province is read only when there is one; otherwise it stays empty.
        if (lists.provinces > 0) {
            SendMessage(provinces, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
        }
        lists.firstProvince = text;
        return lists;
    };
    auto close = [&] {
        EXPECT_TRUE(driver_->TapControl(IDC_CHOOSER_OK));
        EXPECT_TRUE(driver_->WaitForIdle());
        EXPECT_EQ(driver_->FindControl(IDC_CITY_LIST), nullptr);
    };
    // Afghanistan: no provinces, its 14 places at once; every pick reports province 0.
    ChooserLists l = open(0);
    EXPECT_FALSE(l.provincesShown);
    EXPECT_EQ(l.cities, 14);
    EXPECT_TRUE(driver_->PickComboEntry(IDC_CITY_LIST, 6));
    EXPECT_TRUE(driver_->WaitForIdle());
    EXPECT_EQ(Text(IDC_PLACE_CAPTION), u"Kābul-(Latitude = 34.5167)-(Longitude = 69.2000)");
    EXPECT_TRUE(driver_->PickComboEntry(IDC_CITY_LIST, 4));
    EXPECT_TRUE(driver_->WaitForIdle());
    EXPECT_EQ(Text(IDC_PLACE_CAPTION).substr(0, 5), u"Herāt");
    const SettingsRecord r = ReadSettingsRecord([] { ADD_FAILURE(); });
    // Country 000 for entry 0, province 00, and place 004, the entry picked last.
    EXPECT_EQ(std::u16string(r.begin() + 12, r.begin() + 20), u"00000004");
    close();
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), u"Afghanistan");
    // Ukraine's block is NOSTATE then ENDIT; the United Kingdom's has no ENDIT.
    l = open(93);
    EXPECT_FALSE(l.provincesShown);
    close();
    l = open(95);
    EXPECT_TRUE(l.provincesShown);
    EXPECT_EQ(l.provinces, 4);
    EXPECT_EQ(l.firstProvince, u"England");
    close();
    // Entry 48 lists 149 places in its chooser.
    l = open(48);
    EXPECT_EQ(l.cities, 149);
    close();
    // Iran in English: 31 provinces; Alborz lists its six places.
    l = open(43);
    // The English Iran entry, 43, lists 31 provinces, the first of them Alborz.
    EXPECT_EQ(l.provinces, 31);
    EXPECT_EQ(l.firstProvince, u"Alborz");
    EXPECT_TRUE(driver_->PickComboEntry(IDC_PROVINCE_LIST, 0));
    EXPECT_TRUE(driver_->WaitForIdle());
    EXPECT_EQ(SendMessage(driver_->FindControl(IDC_CITY_LIST), CB_GETCOUNT, 0, 0), 6);
    close();
    // A chooser ended without a pick leaves the page without a place.
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"Select City!");
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), u"Iran(Islamic Republic of)");
}

TEST_F(PrayerPageTest, PersianIranInTheChooser) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The language is set first, so the lists are filled with the Persian names.
    Language(1);
    Click(IDC_LIST_RADIO);
    // Persian entry 44 is Iran, which the record below stores as country 043.
    EXPECT_TRUE(driver_->PickComboEntry(IDC_COUNTRY_LIST, 44));
    ASSERT_TRUE(driver_->WaitForIdle());
    HWND provinces = driver_->FindControl(IDC_PROVINCE_LIST);
    ASSERT_NE(provinces, nullptr);
    EXPECT_EQ(SendMessage(provinces, CB_GETCOUNT, 0, 0), 31);
    WCHAR text[64] = {};
    GetWindowText(provinces, text, 64);
    // The province combo's text before any pick.
    EXPECT_EQ(std::u16string(text), u"استانها");
    Snapshot("chooser-persian-240x320.png");
    EXPECT_TRUE(driver_->PickComboEntry(IDC_PROVINCE_LIST, 0));
    ASSERT_TRUE(driver_->WaitForIdle());
    EXPECT_EQ(SendMessage(driver_->FindControl(IDC_CITY_LIST), CB_GETCOUNT, 0, 0), 6);
    EXPECT_TRUE(driver_->PickComboEntry(IDC_CITY_LIST, 2));
    ASSERT_TRUE(driver_->WaitForIdle());
    Snapshot("chooser-persian-240x320-picked.png");
    EXPECT_TRUE(driver_->TapControl(IDC_CHOOSER_OK));
    ASSERT_TRUE(driver_->WaitForIdle());
    EXPECT_EQ(Text(IDC_PLACE_CAPTION).substr(0, 3), u"كرج");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, true);
    const SettingsRecord r = ReadSettingsRecord([] { ADD_FAILURE(); });
    // The list entry was 44, but the record keeps country 043, the same as the English list's
    // index.
    EXPECT_EQ(std::u16string(r.begin() + 12, r.begin() + 20), u"04300002");
}

TEST_F(PrayerPageTest, AStoredCountryOutsideTheTablesRestoresNoPlace) {
    // Country 103 is one past the 103 entries, so the list source is restored but nothing is
    // selected.
    StorePlace(1, 103, 0, 0);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_TRUE(Checked(IDC_LIST_RADIO));
    EXPECT_EQ(Selection(IDC_COUNTRY_LIST), -1);
    EXPECT_EQ(Text(IDC_FAJR_TIME), u"0");
    EXPECT_EQ(Text(IDC_DATE_LABEL), u"Select City!");
    EXPECT_EQ(Text(IDC_PLACE_CAPTION), u"");
}

TEST_F(PrayerPageTest, ARestoredEnglishPlaceAndTheLargeScreen) {
    StorePlace(1, 43, 0, 2);
    // The same restore on the large screen, where the English list selects entry 43 itself.
    ASSERT_NO_FATAL_FAILURE(Start(480, 640));
    EXPECT_EQ(Selection(IDC_COUNTRY_LIST), 43);
    EXPECT_EQ(Text(IDC_COUNTRY_LIST), u"Iran(Islamic Republic of)");
    ExpectTimesOf(kKarajLatitude, kKarajLongitude, 0.0, 4, false);
    Snapshot("prayer-english-method4-480x640.png");
    Method(7);
    Snapshot("prayer-english-method7-480x640.png");
    Language(1);
    // Language(1) clears the place, as the Persian test shows, so Karaj is chosen again before the
    // snapshot.
    Choose(kKaraj);
    Snapshot("prayer-persian-method7-480x640.png");
    Method(4);
    Snapshot("prayer-persian-method4-480x640.png");
}

}  // namespace
