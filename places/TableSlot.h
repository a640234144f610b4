// Bounds-checked access to a rows x slots place table.
#pragma once

#include <cstddef>

#include "places/PlaceRecord.h"

// The record at (row, slot), or nullptr when either lies outside the table; a negative row or
// slot is outside too. The table's own extents bound the read.
template <std::size_t Rows, std::size_t Slots>
const PlaceRecord* TableSlot(const PlaceRecord (&table)[Rows][Slots], int row, int slot) noexcept {
    if (row < 0 || slot < 0 || static_cast<std::size_t>(row) >= Rows ||
        static_cast<std::size_t>(slot) >= Slots) {
        return nullptr;
    }
    return &table[row][slot];
}
