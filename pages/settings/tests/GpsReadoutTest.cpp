// The read-out of the positions the worker hands over, the hold button and the fix indicator.
#include "pages/settings/tests/SettingsPageFixture.h"
#include "platform/system/Power.h"

namespace tavim::testing {
namespace {

using Strings = std::vector<std::string>;

TEST(FormatDecimalTest, FourDecimalsAndNoIntegerDigitBelowOne) {
    const std::pair<double, const char16_t*> cases[] = {
        {51.4, u"51.4000"},   {-3.5, u"-3.5000"},       {12.34567, u"12.3457"}, {0.5, u".5000"},
        {0.05, u".0500"},     {0.0, u".0000"},          {-0.05, u"-.0500"},     {7.0, u"7.0000"},
        {6.17333, u"6.1733"}, {179.99999, u"180.0000"}, {-0.00001, u"-.0000"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(std::u16string(MyDlg3::FormatDecimal(value)), text) << value;
    }
}

GPS_POSITION Fix(double latitude, double longitude, float knots, float heading, int satellites,
                 float dilution, WORD hour = 8, WORD minute = 5, WORD second = 0) {
    GPS_POSITION p{};
    p.dwVersion = GPS_VERSION_1;
    p.dwSize = sizeof p;
    p.dblLatitude = latitude;
    p.dblLongitude = longitude;
    p.flSpeed = knots;
    p.flHeading = heading;
    p.dwSatelliteCount = static_cast<DWORD>(satellites);
    p.flPositionDilutionOfPrecision = dilution;
    p.FixQuality = GPS_FIX_QUALITY_GPS;
    p.FixType = GPS_FIX_3D;
    p.stUTCTime.wHour = hour;
    p.stUTCTime.wMinute = minute;
    p.stUTCTime.wSecond = second;
    return p;
}

class GpsReadoutTest : public SettingsPageFixture {
  protected:
    // As the worker does: a synchronous send from another thread.
    void Deliver(GPS_POSITION p) {
        SendMessage(Page().m_hWnd, UM_GPSUPDATE, reinterpret_cast<WPARAM>(&p), 0);
        ASSERT_TRUE(m_driver->WaitForIdle());
        m_lastHeading = p.flHeading;
    }
    // The inner disc's centre on the screen.
    COLORREF IndicatorColour() {
        RECT client{};
        GetClientRect(Page().m_hWnd, &client);
        const int h = client.bottom;
        POINT centre{(h / 72 + 3 + h / 15 - 2) / 2, (h / 76 + 2 + h / 15 - 3) / 2};
        ClientToScreen(Page().m_hWnd, &centre);
        return m_driver->Pixel(centre.x, centre.y);
    }
    COLORREF IndicatorRing() {
        RECT client{};
        GetClientRect(Page().m_hWnd, &client);
        const int h = client.bottom;
        POINT edge{h / 72 + 1, (h / 76 + h / 15) / 2};
        ClientToScreen(Page().m_hWnd, &edge);
        return m_driver->Pixel(edge.x, edge.y);
    }
    float m_lastHeading = -1;
};

constexpr COLORREF kGrey = 0x82968C, kRed = 0x0000FF, kYellow = 0x00FFFF, kGreen = 0x00FF00;

TEST_F(GpsReadoutTest, EachFixIsShownAndPassedOnWithTheMeanOfTheLastSpeeds) {
    ASSERT_NO_FATAL_FAILURE(Open());
    m_log.Take();
    Deliver(Fix(35.6858217, 51.3883533, 10.0f, 45.0f, 8, 1.8f));
    EXPECT_EQ(m_log.Take(), (Strings{"fix 35.6858"}));
    EXPECT_EQ(Text(IDC_LONGITUDE), u"51.3884");
    EXPECT_EQ(Text(IDC_LATITUDE), u"35.6858");
    EXPECT_EQ(Text(IDC_SPEED), u"6.1733");  // 18.52 km/h over three, the first time
    EXPECT_EQ(Text(IDC_HEADING), u"45.0000");
    EXPECT_EQ(Text(IDC_SATELLITES), u"8.0000");
    EXPECT_EQ(Text(IDC_UTC_TIME), u"8:5:0");
    EXPECT_EQ(Text(IDC_LOCAL_TIME), u"8:5:0");
    Deliver(Fix(-0.05, 51.0, 10.0f, 90.0f, 8, 1.8f, 7, 5, 0));
    EXPECT_EQ(Text(IDC_SPEED), u"18.5200");
    EXPECT_EQ(Text(IDC_LATITUDE), u"-.0500");
    EXPECT_EQ(Text(IDC_UTC_TIME), u"7:5:0");
    // Slow: the mean falls below 3 km/h only after three slow fixes; then the heading reads 0,
    // in the record the prayer page sees too.
    Deliver(Fix(1, 1, 0.0f, 90.0f, 8, 1.8f));
    Deliver(Fix(1, 1, 0.0f, 90.0f, 8, 1.8f));
    EXPECT_EQ(Text(IDC_HEADING), u"90.0000");
    Deliver(Fix(1, 1, 1.0f, 90.0f, 8, 1.8f));
    EXPECT_EQ(Text(IDC_SPEED), u".6173");
    EXPECT_EQ(Text(IDC_HEADING), u".0000");
    EXPECT_EQ(m_lastHeading, 0.0f);
}

// The prayer page turns its compass by the heading of the fix passed on: the one shown here.
TEST_F(GpsReadoutTest, TheFixIsPassedOnWithTheHeadingTheReadOutShows) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        float knots;
        bool fix;
        const char16_t* speed;
        const char16_t* heading;
    };
    // One after another: each mean takes the two speeds before it.
    const Case cases[] = {
        {4.0f, true, u"2.4693", u".0000"},         // the first fix: its speed over three
        {4.0f, true, u"7.4080", u"250.0000"},      // moving
        {0.2f, true, u"5.0621", u"250.0000"},      // slowing, the mean still above 3 km/h
        {0.2f, true, u"2.7163", u".0000"},         // at rest
        {1.61987042f, true, u"1.2469", u".0000"},  // 3 km/h exactly, the mean not yet
        {1.61987042f, true, u"2.1235", u".0000"},
        {1.61987042f, true, u"3.0000", u"250.0000"},  // a mean of 3 km/h is not below it
        {10.0f, false, u"8.1733", u".0000"},          // moving without a fix
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.knots << (c.fix ? " knots" : " knots, no fix"));
        GPS_POSITION p = Fix(35.6858, 51.3884, c.knots, 250.0f, 8, 1.8f);
        if (!c.fix) {
            p.FixQuality = GPS_FIX_QUALITY_UNKNOWN;
        }
        Deliver(p);
        EXPECT_EQ(Text(IDC_SPEED), c.speed);
        EXPECT_EQ(Text(IDC_HEADING), c.heading);
        EXPECT_EQ(std::u16string(MyDlg3::FormatDecimal(m_host->m_passedHeading)), c.heading);
    }
}

TEST_F(GpsReadoutTest, TheLocalTimeFollowsTheChosenZone) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(Pick(15));  // 5½
    Deliver(Fix(1, 1, 0, 0, 8, 1, 23, 45, 9));
    EXPECT_EQ(Text(IDC_UTC_TIME), u"23:45:9");
    EXPECT_EQ(Text(IDC_LOCAL_TIME), u"5:15:9");
    ASSERT_TRUE(Pick(33));  // -3½
    Deliver(Fix(1, 1, 0, 0, 8, 1, 1, 10, 0));
    EXPECT_EQ(Text(IDC_LOCAL_TIME), u"21:40:0");
    ASSERT_TRUE(Pick(50));  // -12
    Deliver(Fix(1, 1, 0, 0, 8, 1, 0, 0, 59));
    EXPECT_EQ(Text(IDC_LOCAL_TIME), u"12:0:59");
}

TEST_F(GpsReadoutTest, TheIndicatorsColourComesFromSatellitesAndDilution) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        int satellites;
        float dilution;
        COLORREF colour;
    };
    for (const Case& c :
         {Case{12, 2.0f, kGreen}, Case{5, 5.0f, kYellow}, Case{3, 1.0f, kRed}, Case{8, 7.9f, kRed},
          Case{0, 1.0f, kGrey}, Case{9, 25.0f, kGrey}, Case{4, 3.9f, kGreen}}) {
        SCOPED_TRACE(c.satellites);
        SCOPED_TRACE(c.dilution);
        Deliver(Fix(1, 1, 0, 0, c.satellites, c.dilution));
        EXPECT_EQ(IndicatorColour(), c.colour);
        EXPECT_EQ(IndicatorRing(), 0x000000u);
    }
    // No fix: grey whatever the satellites say, and no heading.
    GPS_POSITION noFix = Fix(1, 1, 20.0f, 120.0f, 12, 1.0f);
    noFix.FixType = GPS_FIX_UNKNOWN;
    Deliver(noFix);
    EXPECT_EQ(IndicatorColour(), kGrey);
    EXPECT_EQ(Text(IDC_HEADING), u".0000");
}

TEST_F(GpsReadoutTest, HoldFreezesTheReadOutAndStopsPassingFixesOnButKeepsTheDeviceAwake) {
    ASSERT_NO_FATAL_FAILURE(Open());
    Deliver(Fix(35.5, 51.5, 10.0f, 45.0f, 12, 1.0f));
    EXPECT_EQ(IndicatorColour(), kGreen);
    m_log.Take();
    ASSERT_TRUE(Click(IDC_GPS_HOLD));
    EXPECT_EQ(Text(IDC_GPS_HOLD), u"GPS Active");
    EXPECT_EQ(IndicatorColour(), kGrey);
    SetSystemPowerState(nullptr, POWER_STATE_OFF, POWER_FORCE);
    Deliver(Fix(10, 20, 30.0f, 90.0f, 12, 1.0f));
    EXPECT_EQ(m_log.Take(), Strings{});
    EXPECT_EQ(Text(IDC_LATITUDE), u"35.5000");
    EXPECT_EQ(IndicatorColour(), kGrey);
    EXPECT_EQ(device::Device::Current()->State().GetPowerState(), POWER_STATE_ON);
    // Live again: the next fix updates everything, the kept speeds as they were.
    ASSERT_TRUE(Click(IDC_GPS_HOLD));
    EXPECT_EQ(Text(IDC_GPS_HOLD), u"GPS Hold");
    Deliver(Fix(10, 20, 10.0f, 90.0f, 12, 1.0f));
    EXPECT_EQ(m_log.Take(), (Strings{"fix 10.0000"}));
    EXPECT_EQ(Text(IDC_LATITUDE), u"10.0000");
    EXPECT_EQ(Text(IDC_SPEED), u"18.5200");
}

}  // namespace
}  // namespace tavim::testing
