#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "places/PlaceTable.h"
#include "places/data/CountryPlaceTables.h"
#include "places/tests/CountryExpectations.h"
#include "places/tests/PlaceTestSupport.h"

namespace {

bool IsNulPadded(const PlaceRecord& record) {
    std::size_t i = 0;
    while (i < 43 && record.name[i] != 0) {
        ++i;
    }
    for (; i < 43; ++i) {
        if (record.name[i] != 0) {
            return false;
        }
    }
    return record.name[42] == 0;
}

class CountryTablesTest : public ::testing::TestWithParam<unsigned> {
  protected:
    PlaceRecord Place(int province, int city) {
        PlaceRecord out{};
        table_->GetPlace(&out, GetParam(), province, city);
        return out;
    }

    std::unique_ptr<PlaceTable> table_ = std::make_unique<PlaceTable>();
};

TEST_P(CountryTablesTest, TableHasTheListedShape) {
    const CountryExpectation& e = kCountryExpectations[GetParam()];
    EXPECT_EQ(CountryPlaceShapes[GetParam()].rows, static_cast<std::size_t>(e.rows));
    EXPECT_EQ(CountryPlaceShapes[GetParam()].slots, static_cast<std::size_t>(e.slots));
}

TEST_P(CountryTablesTest, RowZeroHoldsItsPlacesThenEnditThenEmptySlots) {
    const CountryExpectation& e = kCountryExpectations[GetParam()];
    EXPECT_EQ(CString(Place(0, 0).name), CString(e.firstPlace));
    EXPECT_EQ(CString(Place(0, e.places - 1).name), CString(e.lastPlace));
    for (int city = 0; city < e.places; ++city) {
        SCOPED_TRACE(city);
        const PlaceRecord record = Place(0, city);
        EXPECT_FALSE(NameOf(record).empty());
        EXPECT_NE(NameOf(record), u"ENDIT");
        EXPECT_NE(NameOf(record), u"NOSTATE");
        EXPECT_TRUE(IsNulPadded(record));
    }
    const PlaceRecord end = Place(0, e.places);
    EXPECT_EQ(CString(end.name), CString(u"ENDIT"));
    EXPECT_TRUE(IsNulPadded(end));
    EXPECT_EQ(end.latitude, 0.0);
    EXPECT_EQ(end.longitude, 0.0);
    for (int city = e.places + 1; city < e.slots; ++city) {
        EXPECT_TRUE(IsAllZero(Place(0, city))) << city;
    }
}

// A longitude of exactly 0 reads as "no place" to the prayer-time page.
TEST_P(CountryTablesTest, EveryPlaceHasRealCoordinates) {
    const CountryExpectation& e = kCountryExpectations[GetParam()];
    for (int city = 0; city < e.places; ++city) {
        const PlaceRecord record = Place(0, city);
        SCOPED_TRACE(CString(record.name).ToUtf8());
        EXPECT_NE(record.longitude, 0.0);
        EXPECT_TRUE(std::isfinite(record.latitude) && std::abs(record.latitude) <= 90.0);
        EXPECT_TRUE(std::isfinite(record.longitude) && std::abs(record.longitude) <= 180.0);
    }
}

TEST_P(CountryTablesTest, ProvincesComeFromTheProvinceTable) {
    const CountryExpectation& e = kCountryExpectations[GetParam()];
    EXPECT_EQ(ProvincesOf(static_cast<int>(GetParam())).size(),
              static_cast<std::size_t>(e.provinces));
}

INSTANTIATE_TEST_SUITE_P(EveryCountry, CountryTablesTest, ::testing::Range(0u, 103u));

TEST(CountryTablesNames, SampleNamesAreExact) {
    struct Case {
        unsigned country;
        int city;
        const char16_t* name;
    };
    const Case cases[] = {
        {0, 9, u"Mazār–e Sharīf (Mazār–i–Sharīf)"},               // en dashes
        {6, 1, u"Dzhul’fa (Djulfa [Culfa])"},                     // right single quotation mark
        {10, 35, u"Watermael–Boitsfort(Watermaal–Boschvoorde)"},  // the full 42 code units
        {22, 27, u"Quibdó"},
        {22, 28, u"Quibdó"},  // listed twice
        {28, 0, u"Al ‘Arīsh (El–‘Arîsh)"},
        {41, 1, u"Port Blair, South Andaman Island"},
        {48, 148, u"Zama"},
        {54, 8, u"Tyre (Ṣūr)"},
        {85, 9, u"Halab (Ḩalab [Aleppo])"},
        {88, 0, u"Ayutthaya[พระนครศรีอยุธยา]"},  // Thai script
        {88, 33, u"Phetchaburi (Phet Buri [เพชรบุร])"},
        {92, 11, u"Türkmenbaşy (Krasnovodsk])"},
        {93, 13, u"L’viv"},
        {96, 22, u"Tuscaloosa"},
    };
    PlaceTable table;
    for (const Case& c : cases) {
        PlaceRecord out{};
        table.GetPlace(&out, c.country, 0, c.city);
        EXPECT_EQ(CString(out.name), CString(c.name)) << c.country << "," << c.city;
    }
}

TEST(CountryTablesNames, JapanFillsEverySlotAndQatarHasOnePlace) {
    PlaceTable table;
    PlaceRecord out{};
    EXPECT_EQ(CString(table.GetPlace(&out, 48, 0, 149)->name), CString(u"ENDIT"));
    EXPECT_EQ(CountryPlaceShapes[48].slots, 150u);
    EXPECT_EQ(CString(table.GetPlace(&out, 73, 0, 0)->name), CString(u"Doha"));
    EXPECT_EQ(CString(table.GetPlace(&out, 73, 0, 1)->name), CString(u"ENDIT"));
    EXPECT_EQ(CountryPlaceShapes[73].slots, 2u);
}

}  // namespace
