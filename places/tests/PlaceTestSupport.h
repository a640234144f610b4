// Helpers shared by the place tests.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "places/PlaceRecord.h"
#include "places/ProvinceTable.h"
#include "platform/base/CString.h"

inline std::u16string_view NameOf(const PlaceRecord& record) {
    return std::u16string_view(record.name);
}

inline bool IsAllZero(const PlaceRecord& record) {
    for (WCHAR ch : record.name) {
        if (ch != 0) {
            return false;
        }
    }
    return record.latitude == 0.0 && record.longitude == 0.0;
}

// A record filled with a pattern, so that a lookup that leaves it alone shows.
inline PlaceRecord Scribbled() {
    PlaceRecord record{};
    for (WCHAR& ch : record.name) {
        ch = u'#';
    }
    record.name[42] = 0;
    record.latitude = 99.0;
    record.longitude = 99.0;
    return record;
}

// The provinces of a country as a reader of the province table finds them: the rows carrying
// its index, in table order, up to its first "ENDIT"; "NOSTATE" means it has none.
inline std::vector<CString> ProvincesOf(int country) {
    std::vector<CString> names;
    for (const ProvinceRow& row : ProvinceTable) {
        if (row.country != country) {
            continue;
        }
        const CString name(row.name);
        if (name == u"ENDIT") {
            break;
        }
        if (name == u"NOSTATE") {
            return {};
        }
        names.push_back(name);
    }
    return names;
}
