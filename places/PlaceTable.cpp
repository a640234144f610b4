#include "places/PlaceTable.h"

#include "places/IranPlacesFarsi.h"
#include "places/TableSlot.h"
#include "places/data/CountryPlaceTables.h"

namespace {

PlaceRecord* CopyOrClear(PlaceRecord* out, const PlaceRecord* found) {
    *out = found ? *found : PlaceRecord{};
    return out;
}

}  // namespace

PlaceRecord* PlaceTable::GetPlace(PlaceRecord* out, unsigned country, int province, int city) {
    return CopyOrClear(out, FindCountryPlace(country, province, city));
}

PlaceRecord* PlaceTable::GetIranPlaceFarsi(PlaceRecord* out, int province, int city) {
    return CopyOrClear(out, TableSlot(IranPlacesFarsi, province, city));
}
