#include "platform/base/CString.h"

#include <gtest/gtest.h>

namespace {

TEST(CString, Utf16RoundTripAndEightBitLiterals) {
    const CString ascii("Fajr");
    EXPECT_EQ(ascii, u"Fajr");
    const CString persian("\u0641\u062c\u0631 \u2600 \U0001F319");
    EXPECT_EQ(persian.GetLength(), 8);  // the moon is a surrogate pair
    EXPECT_EQ(persian.ToUtf8(), "\u0641\u062c\u0631 \u2600 \U0001F319");
}

TEST(CString, FormatConversions) {
    CString s;
    s.Format(u"%02d:%02d:%02d %s%c %5.2f|%-4d|%x", 5, 7, 9, u"N", u'*', 3.14159, 42, 255);
    EXPECT_EQ(s, u"05:07:09 N*  3.14|42  |ff");
}

TEST(CString, EditingOperations) {
    CString s(u"  Tehran, Iran  ");
    s.Trim();
    EXPECT_EQ(s, u"Tehran, Iran");
    EXPECT_EQ(s.Left(6), u"Tehran");
    EXPECT_EQ(s.Right(4), u"Iran");
    EXPECT_EQ(s.Mid(8), u"Iran");
    EXPECT_EQ(s.Mid(8, 100), u"Iran");
    EXPECT_EQ(s.Left(-3), u"");
    EXPECT_EQ(s.Find(u','), 6);
    EXPECT_EQ(s.Find(u"Iran"), 8);
    EXPECT_EQ(s.Find(u'x'), -1);
    s.Insert(0, u'0');
    EXPECT_EQ(s, u"0Tehran, Iran");
    s.Delete(0);
    EXPECT_EQ(s.Replace(u"Iran", u"IR"), 1);
    EXPECT_EQ(s, u"Tehran, IR");
    WCHAR* buf = s.GetBuffer(20);
    buf[3] = 0;
    s.ReleaseBuffer();
    EXPECT_EQ(s, u"Teh");
    EXPECT_TRUE(CString(u"a") < CString(u"b"));
    EXPECT_EQ(CString(u"a") + u"b" + CString(u"c") + u'd', u"abcd");
}

}  // namespace
