// The page's texts: Persian times and digits, the decimal format and the time at a zone.
#include <gtest/gtest.h>

#include "pages/prayer/MyDlg2.h"

namespace {

// Maps each ASCII digit to the Persian digit block starting at U+06F0 and leaves every other
// character alone, so the expectations can be written with plain digits.
std::u16string P(const char16_t* digits) {
    std::u16string s(digits);
    for (char16_t& c : s) {
        if (c >= u'0' && c <= u'9') {
            c = static_cast<char16_t>(0x06F0 + (c - u'0'));
        }
    }
    return s;
}

// Each field's leading zero becomes a space, while marks after the time are kept, trailing blanks
// included. The dashes for a missing time lose their trailing blanks, and an empty input also
// yields the dashes.
TEST(PrayerTextsTest, PersianTimesKeepTheirMarks) {
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"05:30:07 N")), P(u" 5:30: 7 N"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"13:05:00")), P(u"13: 5: 0"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"13:05:00  ")), P(u"13: 5: 0  "));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"04:10:59 N *")), P(u" 4:10:59 N *"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"-------")), u"-------");
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"-------  ")), u"-------");
    EXPECT_EQ(std::u16string(MyDlg2::PersianTime(u"")), u"-------");
}

// A single digit is padded with a space in the tens place, never a zero.
TEST(PrayerTextsTest, PersianDigitFields) {
    EXPECT_EQ(std::u16string(MyDlg2::PersianTwoDigits(7)), P(u" 7"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianTwoDigits(25)), P(u"25"));
    EXPECT_EQ(std::u16string(MyDlg2::PersianFourDigits(1389)), P(u"1389"));
    // Below 100 only the tens and units are written over what the buffer held.
    EXPECT_EQ(std::u16string(MyDlg2::PersianFourDigits(5)), P(u"1305"));
}

// The value is rounded, not cut, to four places: 12.34567 gives 12.3457. A negative value keeps
// its sign and its digit before the point.
TEST(PrayerTextsTest, FourDecimals) {
    EXPECT_EQ(MyDlg2::FormatDecimal(51.4), u"51.4000");
    EXPECT_EQ(MyDlg2::FormatDecimal(-3.5), u"-3.5000");
    EXPECT_EQ(MyDlg2::FormatDecimal(12.34567), u"12.3457");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.5), u".5000");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.05), u".0500");
    EXPECT_EQ(MyDlg2::FormatDecimal(0.0), u".0000");
}

}  // namespace
