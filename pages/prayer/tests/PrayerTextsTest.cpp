// The page's texts: Persian times and digits, the decimal format and the time at a zone.
#include <gtest/gtest.h>

#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/ZoneTime.h"

namespace {

std::u16string P(const char16_t* digits) {
    std::u16string s(digits);
    for (char16_t& c : s) {
        if (c >= u'0' && c <= u'9') {
            c = static_cast<char16_t>(0x06F0 + (c - u'0'));
        }
    }
    return s;
}

TEST(PrayerTextsTest, PersianTimesKeepTheirMarks) {
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"05:30:07 N")), P(u" 5:30: 7 N"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"13:05:00")), P(u"13: 5: 0"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"13:05:00  ")), P(u"13: 5: 0  "));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"04:10:59 N *")), P(u" 4:10:59 N *"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"-------")), u"-------");
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"-------  ")), u"-------");
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"")), u"-------");
}

TEST(PrayerTextsTest, PersianDigitFields) {
    EXPECT_EQ(std::u16string(MyDlg2::PersianTwoDigits(7)), P(u" 7"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTwoDigits(25)), P(u"25"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianFourDigits(1389)), P(u"1389"));
    // Below 100 only the tens and units are written over what the buffer held.
    EXPECT_EQ(std::u16string(MyDlg2::PersianFourDigits(5)), P(u"1305"));
}

TEST(PrayerTextsTest, FourDecimals) {
    EXPECT_EQ(MyDlg2::FormatDecimal(51.4), u"51.4000");
    EXPECT_EQ(MyDlg2::FormatDecimal(-3.5), u"-3.5000");
    EXPECT_EQ(MyDlg2::FormatDecimal(12.34567), u"12.3457");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.5), u".5000");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.05), u".0500");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.0), u".0000");
}

SYSTEMTIME Utc(int year, int month, int day, int hour, int minute) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = 42;
    return t;
}

TEST(PrayerTextsTest, ZoneTimeCarriesIntoTheDayMonthAndYear) {
    struct Case {
        SYSTEMTIME utc;
        double zone;
        COleDateTime expected;
    };
    const Case cases[] = {
        {Utc(2010, 12, 31, 22, 45), 3.5, COleDateTime(2011, 1, 1, 2, 15, 0)},
        {Utc(2011, 1, 1, 1, 10), -3.5, COleDateTime(2010, 12, 31, 21, 40, 0)},
        {Utc(2012, 3, 1, 0, 0), -0.5, COleDateTime(2012, 2, 29, 23, 30, 0)},
        {Utc(2010, 6, 30, 20, 30), 4.5, COleDateTime(2010, 7, 1, 1, 0, 0)},
        {Utc(2010, 6, 21, 8, 5), 0.0, COleDateTime(2010, 6, 21, 8, 5, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZoneTime(c.utc, c.zone), c.expected) << c.zone;
    }
}

}  // namespace
