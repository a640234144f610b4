// Icon 128, the application's icon: a light crescent on a teal calendar leaf, 16 x 16 pixels.
#pragma once

#include <array>

#include "platform/gdi/GdiTypes.h"

struct IconImage {
    static constexpr int kSize = 16;
    int width = 0;  // 0: no such icon
    int height = 0;
    std::array<COLORREF, kSize * kSize>
        pixels{};  // row by row from the top; kTransparent shows through
    static constexpr COLORREF kTransparent = 0xFF000000;
};

// The icon of that number, or an empty image.
IconImage LoadAppIcon(unsigned id);
