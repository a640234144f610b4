#include "places/PlaceTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "places/IranPlacesFarsi.h"
#include "places/data/CountryPlaceTables.h"
#include "places/tests/CountryExpectations.h"
#include "places/tests/PlaceTestSupport.h"

namespace {

class PlaceTableTest : public ::testing::Test {
  protected:
    PlaceRecord Place(unsigned country, int province, int city) {
        PlaceRecord out = Scribbled();
        EXPECT_EQ(table_->GetPlace(&out, country, province, city), &out);
        return out;
    }
    PlaceRecord IranFarsi(int province, int city) {
        PlaceRecord out = Scribbled();
        EXPECT_EQ(table_->GetIranPlaceFarsi(&out, province, city), &out);
        return out;
    }

    std::unique_ptr<PlaceTable> table_ = std::make_unique<PlaceTable>();
};

TEST_F(PlaceTableTest, IranEnglishAndPersianTablesShareCoordinates) {
    const PlaceRecord eshtehard = Place(43, 0, 0);
    EXPECT_EQ(CString(eshtehard.name), CString(u"Eshtehard"));
    EXPECT_DOUBLE_EQ(eshtehard.latitude, 35.7269444444444);
    EXPECT_DOUBLE_EQ(eshtehard.longitude, 50.3641666666667);

    const PlaceRecord taleqan = IranFarsi(0, 1);
    EXPECT_EQ(CString(taleqan.name), CString(u"طالقان"));
    const PlaceRecord english = Place(43, 0, 5);
    EXPECT_EQ(CString(english.name), CString(u"Taleqan"));
    EXPECT_EQ(taleqan.latitude, english.latitude);
    EXPECT_EQ(taleqan.longitude, english.longitude);
    EXPECT_DOUBLE_EQ(taleqan.latitude, 36.1786111111111);
    EXPECT_DOUBLE_EQ(taleqan.longitude, 50.7655555555556);
}

TEST_F(PlaceTableTest, IranPersianRowMapsToEnglishSlots) {
    struct Case {
        int farsiSlot;
        const char16_t* name;
        int englishSlot;
    };
    const Case cases[] = {{0, u"اشتهارد", 0}, {1, u"طالقان", 5},   {2, u"كرج", 2},
                          {3, u"كوهسار", 3},  {4, u"نظر آباد", 4}, {5, u"هشتگرد", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.farsiSlot);
        const PlaceRecord farsi = IranFarsi(0, c.farsiSlot);
        const PlaceRecord english = Place(43, 0, c.englishSlot);
        EXPECT_EQ(CString(farsi.name), CString(c.name));
        EXPECT_EQ(farsi.latitude, english.latitude);
        EXPECT_EQ(farsi.longitude, english.longitude);
    }
    const PlaceRecord end = IranFarsi(0, 6);
    EXPECT_EQ(CString(end.name), CString(u"ENDIT"));
    EXPECT_EQ(end.longitude, 0.0);
    for (int slot = 7; slot < 10; ++slot) {
        EXPECT_TRUE(IsAllZero(IranFarsi(0, slot))) << slot;
    }
}

TEST_F(PlaceTableTest, ListedCoordinatesStandAsGiven) {
    struct Case {
        unsigned country;
        const char16_t* name;
        double latitude;
        double longitude;
    };
    const Case cases[] = {
        {0, u"Kābul", 34.5167, 69.2},
        {1, u"Algiers (Alger)", 36.7833, 3.05},
        {18, u"Charlottetown", 46.2833, -63.1333},
        {20, u"Alejandro Selkirk Island", -33.75, -80.0},
        {40, u"Akureyri", 65.6833, -18.0833},
        {48, u"Aguni", 26.6, 127.233},
        {63, u"Auckland", -37.0167, 174.8},
        {69, u"Asunción", -25.2667, -57.6333},
        {76, u"Ad Dammām", 26.4333, 50.1167},
        {96, u"Andalusia", 31.3, -86.3833},
    };
    for (const Case& c : cases) {
        bool found = false;
        for (int city = 0; city < 300 && !found; ++city) {
            const PlaceRecord record = Place(c.country, 0, city);
            if (NameOf(record) == u"ENDIT") {
                break;
            }
            if (NameOf(record) == c.name) {
                found = true;
                EXPECT_EQ(record.latitude, c.latitude) << CString(c.name).ToUtf8();
                EXPECT_EQ(record.longitude, c.longitude) << CString(c.name).ToUtf8();
            }
        }
        EXPECT_TRUE(found) << CString(c.name).ToUtf8();
    }
}

TEST_F(PlaceTableTest, CountriesOutsideTheListYieldTheEmptyRecord) {
    for (unsigned country :
         {103u, 104u, 1000u, static_cast<unsigned>(-1), static_cast<unsigned>(INT_MIN), UINT_MAX}) {
        EXPECT_TRUE(IsAllZero(Place(country, 0, 0))) << country;
    }
}

TEST_F(PlaceTableTest, CanadaKeepsItsPlacesInRowZeroOnly) {
    EXPECT_EQ(CString(Place(18, 0, 1).name), CString(u"Charlottetown"));
    const PlaceRecord end = Place(18, 0, 5);
    EXPECT_EQ(CString(end.name), CString(u"ENDIT"));
    EXPECT_EQ(end.latitude, 0.0);
    EXPECT_EQ(end.longitude, 0.0);
    for (int row = 1; row <= 10; ++row) {
        for (int city = 0; city < 7; ++city) {
            EXPECT_TRUE(IsAllZero(Place(18, row, city))) << row << "," << city;
        }
    }
    // Canada has 13 provinces but 11 rows: the last two name no row.
    EXPECT_TRUE(IsAllZero(Place(18, 11, 0)));
    EXPECT_TRUE(IsAllZero(Place(18, 12, 0)));
}

// Every row, slot and country past the data answers the all-zero record and leaves the tables
// untouched; under the address sanitizer this also shows that no read leaves the table.
TEST_F(PlaceTableTest, LookupsOutsideATableYieldTheEmptyRecord) {
    for (unsigned country = 0; country < 103; ++country) {
        SCOPED_TRACE(country);
        const CountryExpectation& e = kCountryExpectations[country];
        for (int province : {-1, INT_MIN, e.rows, e.rows + 1, 99, INT_MAX}) {
            EXPECT_TRUE(IsAllZero(Place(country, province, 0))) << province;
        }
        for (int city : {-1, INT_MIN, e.slots, e.slots + 1, 299, 300, INT_MAX}) {
            if (city >= 0 && city < e.slots) {
                continue;
            }
            EXPECT_TRUE(IsAllZero(Place(country, 0, city))) << city;
        }
        // The chooser's reader: up to 300 lookups of a row that holds no "ENDIT".
        for (int province = 1; province < e.provinces; ++province) {
            for (int city = 0; city < 300; ++city) {
                const PlaceRecord record = Place(country, province, city);
                ASSERT_TRUE(IsAllZero(record)) << province << "," << city;
            }
        }
    }
}

TEST_F(PlaceTableTest, PersianIranLookupsOutsideTheTableYieldTheEmptyRecord) {
    for (int province : {-1, 1, 30, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(IsAllZero(IranFarsi(province, 0))) << province;
    }
    for (int city : {-1, 10, 11, 299, INT_MAX, INT_MIN}) {
        EXPECT_TRUE(IsAllZero(IranFarsi(0, city))) << city;
    }
}

TEST_F(PlaceTableTest, LookupCopiesTheWholeRecord) {
    PlaceRecord out = Scribbled();
    table_->GetPlace(&out, 73, 0, 0);
    EXPECT_EQ(CString(out.name), CString(u"Doha"));
    for (std::size_t i = 4; i < 43; ++i) {
        EXPECT_EQ(out.name[i], 0) << i;  // NUL-padded, no trace of the old name
    }
    EXPECT_NE(out.latitude, 99.0);
    EXPECT_NE(out.longitude, 99.0);
}

}  // namespace
