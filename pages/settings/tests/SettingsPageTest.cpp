// The settings page's layout, time zone, daylight saving, radio sets and its settings slice.
#include <cmath>

#include "pages/calendar/SettingsRecord.h"
#include "pages/settings/tests/SettingsPageFixture.h"

namespace tavim::testing {
namespace {

using Strings = std::vector<std::string>;

std::string Slice(const SettingsRecord& r) {
    std::string s;
    for (int p : {0, 1, 22, 23, 24, 25}) {
        s += r[static_cast<std::size_t>(p)] ? static_cast<char>(r[static_cast<std::size_t>(p)])
                                            : '_';
    }
    return s;
}

class SettingsPageTest : public SettingsPageFixture {
  protected:
    SettingsRecord Stored() {
        std::ifstream in(StoragePath(), std::ios::binary);
        std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), {});
        return DecodeSettingsBytes(bytes.data(), bytes.size());
    }
    // A stored record whose settings slice holds method, Hanafi, variant and daylight saving.
    static std::string StoredWith(int method, int hanafi, int variant, int daylight) {
        SettingsRecord r{};
        WriteSettingsNumber(r, 22, 1, method);
        WriteSettingsNumber(r, 23, 1, hanafi);
        WriteSettingsNumber(r, 24, 1, variant);
        WriteSettingsNumber(r, 25, 1, daylight);
        const auto bytes = EncodeSettingsRecord(r);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SettingsPageTest, LaysItselfOutForA240PixelScreen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(my_dlg3::s_layoutUnit, 17);
    auto rect = [&](int id) {
        RECT r{};
        GetWindowRect(Item(id), &r);
        POINT origin{0, 0};
        ClientToScreen(Page().m_hWnd, &origin);
        return CRect(r.left - origin.x, r.top - origin.y, r.right - origin.x, r.bottom - origin.y);
    };
    EXPECT_EQ(rect(IDC_TIME_ZONE).left, 79);
    EXPECT_EQ(rect(IDC_TIME_ZONE).Width(), 51);
    EXPECT_EQ(rect(IDC_METHOD_GROUP).top, 202);
    EXPECT_EQ(rect(IDC_METHOD_GROUP).Height(), 175);
    EXPECT_EQ(rect(IDC_TIME_ZONE_NAME).top, 2);
    auto fontHeight = [&](int id) {
        LOGFONTW font{};
        GetObject(reinterpret_cast<HGDIOBJ>(SendMessage(Item(id), WM_GETFONT, 0, 0)), sizeof font,
                  &font);
        return font.lfHeight;
    };
    EXPECT_EQ(fontHeight(IDC_LONGITUDE), 11);
    EXPECT_EQ(fontHeight(IDC_VERSION), 10);
    EXPECT_EQ(fontHeight(IDC_TIME_ZONE), 14);
    // The start state: the template's read-out, Shia and Shia Ithna Ashari, Hanafi disabled.
    for (int id : {IDC_LONGITUDE, IDC_LATITUDE, IDC_SPEED, IDC_HEADING, IDC_SATELLITES,
                   IDC_UTC_TIME, IDC_LOCAL_TIME}) {
        EXPECT_EQ(Text(id), u"0");
    }
    EXPECT_TRUE(Checked(IDC_LUNAR_SHIA));
    EXPECT_TRUE(Checked(IDC_METHOD_SHIA_ITHNA_ASHARI));
    EXPECT_FALSE(Enabled(IDC_HANAFI));
    EXPECT_FALSE(Checked(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Text(IDC_GPS_HOLD), u"GPS Hold");
}

TEST_F(SettingsPageTest, TheZoneListHoldsFiftyOneCaptionsFromPlusThirteenToMinusTwelve) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const char16_t* expected[] = {
        u"13",  u"12.5", u"12",  u"11½",  u"11",  u"10½",  u"10",  u"9½",  u"9",   u"8½",  u"8",
        u"7½",  u"7",    u"6½",  u"6",    u"5½",  u"5",    u"4½",  u"4",   u"3½",  u"3",   u"2½",
        u"2",   u"1½",   u"1",   u"½",    u"0",   u"-½",   u"-1",  u"-1½", u"-2",  u"-2½", u"-3",
        u"-3½", u"-4",   u"-4½", u"-5",   u"-5½", u"-6",   u"-6½", u"-7",  u"-7½", u"-8",  u"-8½",
        u"-9",  u"-9½",  u"-10", u"-10½", u"-11", u"-11½", u"-12"};
    const HWND list = Item(IDC_TIME_ZONE);
    ASSERT_EQ(MyDlg3::GetZoneCount(), 51);
    ASSERT_EQ(SendMessage(list, CB_GETCOUNT, 0, 0), 51);
    for (int i = 0; i < 51; ++i) {
        WCHAR text[16] = {};
        SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        EXPECT_EQ(std::u16string(text), expected[i]) << i;
    }
}

struct DeviceZone {
    const char* zone;
    double hours;
    int selection;
};

TEST_F(SettingsPageTest, TheStartSelectsTheDevicesStandardZoneAndAnnouncesIt) {
    // Tehran (bias -210), Los Angeles (480), Kathmandu (-345, off the grid), Kiritimati (-840,
    // above the list). The June clock has daylight time in force in two of them: the standard
    // zone counts.
    for (const DeviceZone& c :
         {DeviceZone{"Asia/Tehran", 3.5, 19}, DeviceZone{"America/Los_Angeles", -8.0, 42},
          DeviceZone{"Asia/Kathmandu", 5.75, 14}, DeviceZone{"Pacific/Kiritimati", 14.0, -1}}) {
        SCOPED_TRACE(c.zone);
        m_variables[device::kTimeZoneVariable] = c.zone;
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(my_dlg3::s_timeZoneHours, c.hours);
        EXPECT_EQ(Selection(), c.selection);
        char zone[32];
        std::snprintf(zone, sizeof zone, "zone %g", c.hours);
        EXPECT_EQ(m_log.Take(), (Strings{"method 4", "variant 0", zone}));
        Close();
    }
}

TEST_F(SettingsPageTest, AZoneFromTheListReplacesAnOffGridDeviceZone) {
    m_variables[device::kTimeZoneVariable] = "Asia/Kathmandu";
    ASSERT_NO_FATAL_FAILURE(Open());
    m_log.Take();
    ASSERT_TRUE(Pick(15));
    EXPECT_EQ(my_dlg3::s_timeZoneHours, 5.5);
    EXPECT_EQ(m_log.Take(), (Strings{"zone 5.5"}));
}

TEST_F(SettingsPageTest, DaylightSavingMovesTheSelectionAnHourAndStopsAtBothEnds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    m_log.Take();
    ASSERT_TRUE(Pick(19));  // "3½"
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 17);
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 19);
    EXPECT_EQ(m_log.Take(), (Strings{"zone 3.5", "zone 4.5", "zone 3.5"}));

    // At "12.5" and "13" there is no hour further up: the box clears itself, nothing is sent,
    // the settings are still saved.
    for (int top : {1, 0}) {
        ASSERT_TRUE(Pick(top));
        m_log.Take();
        std::filesystem::resize_file(StoragePath(), 0);
        ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
        EXPECT_FALSE(Checked(IDC_DAYLIGHT_SAVING));
        EXPECT_EQ(Selection(), top);
        EXPECT_EQ(m_log.Take(), Strings{});
        EXPECT_EQ(Slice(Stored()), "204010");
    }
    // On at "12", then the list at "13", then off: "12" again.
    ASSERT_TRUE(Pick(2));
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    ASSERT_TRUE(Pick(0));
    m_log.Take();
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 2);
    EXPECT_EQ(m_log.Take(), (Strings{"zone 12"}));
    // And the other end: on at "-10", the list at "-12", off would leave the list; the box
    // stays on and nothing moves.
    ASSERT_TRUE(Pick(46));
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    ASSERT_TRUE(Pick(50));
    m_log.Take();
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_TRUE(Checked(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 50);
    EXPECT_EQ(my_dlg3::s_timeZoneHours, -12.0);
    EXPECT_EQ(m_log.Take(), Strings{});
    EXPECT_EQ(Slice(Stored()), "204011");
}

TEST_F(SettingsPageTest, EachChoiceReachesThePagesAtOnceAndTheTwoRadioSetsStayApart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    m_log.Take();
    ASSERT_TRUE(Click(IDC_LUNAR_UMM_AL_QURA));
    ASSERT_TRUE(Click(IDC_METHOD_MWL));
    // The method's click cleared the Lunar button for the dialog; the page checked it again.
    EXPECT_TRUE(Checked(IDC_LUNAR_UMM_AL_QURA));
    EXPECT_TRUE(Checked(IDC_METHOD_MWL));
    EXPECT_FALSE(Checked(IDC_METHOD_SHIA_ITHNA_ASHARI));
    EXPECT_TRUE(Enabled(IDC_HANAFI));
    ASSERT_TRUE(Click(IDC_HANAFI));
    // With Hanafi, Shia Ithna Ashari (which has no Hanafi Asr) cannot be chosen.
    EXPECT_FALSE(Enabled(IDC_METHOD_SHIA_ITHNA_ASHARI));
    ASSERT_TRUE(ScrollDown());
    ASSERT_TRUE(Click(IDC_METHOD_KARACHI));
    ASSERT_TRUE(ScrollBack());
    ASSERT_TRUE(Click(IDC_LUNAR_ISLAMIC_WESTERN));
    EXPECT_TRUE(Checked(IDC_METHOD_KARACHI));
    EXPECT_EQ(m_log.Take(),
              (Strings{"variant 2", "method 6", "method 106", "method 109", "variant 1"}));
    EXPECT_EQ(Slice(Stored()), "209120");
    ASSERT_TRUE(Click(IDC_HANAFI));
    EXPECT_TRUE(Enabled(IDC_METHOD_SHIA_ITHNA_ASHARI));
    ASSERT_TRUE(Click(IDC_METHOD_SHIA_ITHNA_ASHARI));
    EXPECT_FALSE(Enabled(IDC_HANAFI));
    EXPECT_TRUE(Checked(IDC_LUNAR_ISLAMIC_WESTERN));
    EXPECT_EQ(m_log.Take(), (Strings{"method 9", "method 4"}));
    EXPECT_EQ(Slice(Stored()), "204020");
}

TEST_F(SettingsPageTest, TheSliceIsWrittenWithItsFillerAndReadBackAtTheNextStart) {
    m_variables[device::kTimeZoneVariable] = "Asia/Tehran";
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Click(IDC_LUNAR_UMM_AL_QURA));
    ASSERT_TRUE(ScrollDown());
    ASSERT_TRUE(Click(IDC_METHOD_UMM_AL_QURA));
    ASSERT_TRUE(Click(IDC_HANAFI));
    ASSERT_TRUE(ScrollBack());
    const SettingsRecord stored = Stored();
    EXPECT_EQ(Slice(stored), "207130");
    for (int p : {2, 3, 4, 60, 61, 100, 124}) {
        EXPECT_EQ(stored[static_cast<std::size_t>(p)],
                  kSettingsWriterFiller[static_cast<std::size_t>(p)])
            << p;
    }
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Slice(Stored()), "207131");
    Close();
    m_log.Take();

    // The next start restores all four and tells the other pages; daylight saving is in the
    // list's selection, as a click puts it.
    ASSERT_NO_FATAL_FAILURE(Open(std::string()));
    EXPECT_EQ(m_log.Take(), (Strings{"method 7", "method 107", "variant 2", "zone 4.5"}));
    EXPECT_TRUE(Checked(IDC_METHOD_UMM_AL_QURA));
    EXPECT_FALSE(Checked(IDC_METHOD_SHIA_ITHNA_ASHARI));
    EXPECT_TRUE(Checked(IDC_HANAFI));
    EXPECT_TRUE(Checked(IDC_LUNAR_UMM_AL_QURA));
    EXPECT_FALSE(Checked(IDC_LUNAR_SHIA));
    EXPECT_TRUE(Checked(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 17);
    EXPECT_EQ(my_dlg3::s_timeZoneHours, 4.5);
    // Switching daylight saving off starts from that selection.
    ASSERT_TRUE(Click(IDC_DAYLIGHT_SAVING));
    EXPECT_EQ(Selection(), 19);
    EXPECT_EQ(m_log.Take(), (Strings{"zone 3.5"}));
}

TEST_F(SettingsPageTest, StoredDigitsNoReceiverCouldUseGiveTheStartValues) {
    // An empty slice (the record the first start makes) and a damaged one.
    for (const std::string& file : {std::string(126, '\0'), StoredWith(0, 7, 9, 5)}) {
        ASSERT_NO_FATAL_FAILURE(Open(file));
        EXPECT_EQ(m_log.Take(), (Strings{"method 4", "variant 0", "zone 0"}));
        EXPECT_TRUE(Checked(IDC_METHOD_SHIA_ITHNA_ASHARI));
        EXPECT_TRUE(Checked(IDC_LUNAR_SHIA));
        EXPECT_FALSE(Checked(IDC_HANAFI));
        EXPECT_FALSE(Checked(IDC_DAYLIGHT_SAVING));
        Close();
    }
}

TEST_F(SettingsPageTest, ARecordThatCannotBeReadIsReportedAMissingOneIsNot) {
    // No file yet: the start values, without a word.
    ASSERT_NO_FATAL_FAILURE(Open(std::string()));
    EXPECT_EQ(FindWindow(nullptr, u"Tavim"), nullptr);
    EXPECT_EQ(m_log.Take(), (Strings{"method 4", "variant 0", "zone 0"}));
    Close();
    // A folder in its place: "File Error!" waits for its OK; the page goes on after it.
    std::filesystem::create_directories(StoragePath());
    ASSERT_NO_FATAL_FAILURE(Open(std::string()));
    const HWND box = FindWindow(nullptr, u"Tavim");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(Click(IDOK));
    EXPECT_EQ(m_log.Take(), (Strings{"method 4", "variant 0", "zone 0"}));
    EXPECT_TRUE(Checked(IDC_LUNAR_SHIA));
}

TEST_F(SettingsPageTest, FingerScrollingKeepsTheTopOnScreenAndStopsAtTheBottomLimit) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const auto top = [this] {
        RECT r;
        GetWindowRect(Item(IDC_TIME_ZONE), &r);
        return r.top;
    };
    ASSERT_EQ(top(), 0);
    // At the start the content does not move down.
    ASSERT_TRUE(ScrollBack());
    EXPECT_EQ(top(), 0);
    // Up by 35 while height - offset is at most 410 (a 240 pixel wide page): four steps.
    ASSERT_TRUE(ScrollDown());
    ASSERT_TRUE(ScrollDown());
    EXPECT_EQ(top(), -140);
    // Down again until the zone list is back at the top, and no further.
    ASSERT_TRUE(ScrollBack());
    ASSERT_TRUE(ScrollBack());
    EXPECT_EQ(top(), 0);
}

TEST_F(SettingsPageTest, TheAboutBoxShowsItsFourLines) {
    ASSERT_NO_FATAL_FAILURE(Open());
    PostMessage(Page().m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_VERSION, BN_CLICKED),
                reinterpret_cast<LPARAM>(Item(IDC_VERSION)));
    ASSERT_TRUE(m_driver->WaitForIdle());
    const HWND box = FindWindow(nullptr, u"Version 0.6");
    ASSERT_NE(box, nullptr);
    const std::string dump = m_driver->DumpTree();
    EXPECT_NE(dump.find("This version gives an overall simple picture of what 'Kelvaro' is.\\n"
                        " این نسخه تصویر کلی و ساده ای از نرم افزار جامع کلوارو ارائه میدهد. "
                        "\\nKelvaro \\nTalmavir Co."),
              std::string::npos)
        << dump;
    ASSERT_TRUE(Click(IDOK));
    EXPECT_FALSE(IsWindow(box));
}

}  // namespace
}  // namespace tavim::testing
