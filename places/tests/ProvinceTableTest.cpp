#include "places/ProvinceTable.h"

#include <gtest/gtest.h>

#include <vector>

#include "places/tests/CountryExpectations.h"
#include "places/tests/PlaceTestSupport.h"

namespace {

std::vector<CString> Strings(std::initializer_list<const char16_t*> names) {
    std::vector<CString> out;
    for (const char16_t* n : names) {
        out.emplace_back(n);
    }
    return out;
}

TEST(ProvinceTable, BlocksFollowInCountryOrder) {
    int previous = 0;
    for (const ProvinceRow& row : ProvinceTable) {
        EXPECT_GE(row.country, previous);
        EXPECT_LE(row.country, 102);
        previous = row.country;
        EXPECT_EQ(row.name[39], 0);
    }
    EXPECT_EQ(ProvinceTable[0].country, 0);
    EXPECT_EQ(ProvinceTable[524].country, 102);
}

TEST(ProvinceTable, EachBlockHasItsForm) {
    for (int country = 0; country < 103; ++country) {
        SCOPED_TRACE(country);
        std::vector<CString> block;
        for (const ProvinceRow& row : ProvinceTable) {
            if (row.country == country) {
                block.emplace_back(row.name);
            }
        }
        const int provinces = kCountryExpectations[country].provinces;
        if (country == 93) {
            EXPECT_EQ(block, Strings({u"NOSTATE", u"ENDIT"}));
        } else if (country == 95) {
            EXPECT_EQ(block, Strings({u"England", u"Northern Ireland", u"Scotland", u"Wales"}));
        } else if (provinces == 0) {
            EXPECT_EQ(block, Strings({u"NOSTATE"}));
        } else {
            ASSERT_EQ(block.size(), static_cast<std::size_t>(provinces) + 1);
            EXPECT_EQ(block.back(), CString(u"ENDIT"));
        }
    }
}

TEST(ProvinceTable, UnitedKingdomBlockEndsWhereTheUnitedStatesBegin) {
    EXPECT_EQ(ProvincesOf(95), Strings({u"England", u"Northern Ireland", u"Scotland", u"Wales"}));
    const std::vector<CString> states = ProvincesOf(96);
    ASSERT_EQ(states.size(), 51u);
    EXPECT_EQ(states.front(), CString(u"Alabama"));
    EXPECT_EQ(states.back(), CString(u"Wyoming"));
    EXPECT_TRUE(ProvincesOf(93).empty());  // Ukraine
}

TEST(ProvinceTable, SampleNamesAreExact) {
    struct Case {
        int country;
        std::size_t position;
        const char16_t* name;
    };
    const Case cases[] = {
        {2, 22, u"Tierra del Fuego, Antarctica & the SAI"},
        {14, 24, u"São Paulo"},
        {18, 10, u"Québec"},
        {33, 9, u"Île–de–France"},
        {33, 19, u"Provence–Alpes–Côte d’Azur"},
        {35, 0, u"Baden–Württemberg"},
        {43, 0, u"Alborz"},
        {43, 30, u"Zanjan"},
        {75, 60, u"Sakha (Yakutia) Republic"},
        {75, 82, u"Zabaykalsky Krai"},
        {78, 3, u"KwaZulu–Natal"},
        {80, 1, u"Aragón"},
    };
    for (const Case& c : cases) {
        const std::vector<CString> provinces = ProvincesOf(c.country);
        ASSERT_LT(c.position, provinces.size()) << c.country;
        EXPECT_EQ(provinces[c.position], CString(c.name));
    }
}

}  // namespace
