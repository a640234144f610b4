#include "places/CountryNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "places/IranPlacesFarsi.h"
#include "places/tests/CountryExpectations.h"

namespace {

int PersianPositionOf(int country) {
    const int* end = FarsiCountryOrder + 103;
    const int* found = std::find(FarsiCountryOrder, end, country);
    return found == end ? -1 : static_cast<int>(found - FarsiCountryOrder);
}

TEST(CountryNames, EnglishNamesByIndex) {
    EXPECT_EQ(CountryNames[0], CString(u"Afghanistan"));
    EXPECT_EQ(CountryNames[43], CString(u"Iran(Islamic Republic of)"));
    EXPECT_EQ(CountryNames[86], CString(u"Taiwan – Chinese Taipei"));
    EXPECT_EQ(CountryNames[102], CString(u"Zimbabwe"));
    EXPECT_EQ(CountryNames[103], CString(u"ENDIT"));
    for (int i = 0; i < 103; ++i) {
        EXPECT_NE(CountryNames[i], CString(u"ENDIT"));
        EXPECT_FALSE(CountryNames[i].IsEmpty());
    }
}

TEST(CountryNames, FarsiOrderIsAPermutation) {
    std::array<int, 103> seen{};
    for (int p = 0; p < 103; ++p) {
        ASSERT_GE(FarsiCountryOrder[p], 0);
        ASSERT_LE(FarsiCountryOrder[p], 102);
        ++seen[static_cast<std::size_t>(FarsiCountryOrder[p])];
    }
    for (int count : seen) {
        EXPECT_EQ(count, 1);
    }
    EXPECT_EQ(FarsiCountryOrder[44], 43);
    EXPECT_EQ(FarsiCountryOrder[0], 6);
    EXPECT_EQ(PersianPositionOf(43), 44);
    for (int country = 0; country < 103; ++country) {
        EXPECT_EQ(PersianPositionOf(country), kCountryExpectations[country].persianPosition)
            << country;
    }
}

TEST(CountryNames, PersianNamesInPersianOrder) {
    EXPECT_EQ(CountryNamesFarsi[0], CString(u"آذربايجان "));  // the blank belongs to the name
    EXPECT_EQ(CountryNamesFarsi[44], CString(u"جمهوری اسلامی ایران"));
    EXPECT_EQ(CountryNamesFarsi[PersianPositionOf(18)], CString(u"كانادا "));
    EXPECT_EQ(CountryNamesFarsi[PersianPositionOf(91)], CString(u"تركيه"));
    EXPECT_EQ(CountryNamesFarsi[102], CString(u"يونان"));
    EXPECT_EQ(CountryNamesFarsi[103], CString(u"ENDIT"));
    for (int p = 0; p < 103; ++p) {
        EXPECT_NE(CountryNamesFarsi[p], CString(u"ENDIT"));
        EXPECT_FALSE(CountryNamesFarsi[p].IsEmpty());
    }
}

TEST(CountryNames, IranProvincesInPersian) {
    EXPECT_EQ(IranProvincesFarsi[0], CString(u"آذربايجان شرقي"));
    EXPECT_EQ(IranProvincesFarsi[8], CString(u"چهارمحال وبختياري"));
    EXPECT_EQ(IranProvincesFarsi[30], CString(u"يزد"));
    EXPECT_EQ(IranProvincesFarsi[31], CString(u"ENDIT"));
}

}  // namespace
