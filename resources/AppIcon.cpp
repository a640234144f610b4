#include "resources/AppIcon.h"

#include <string_view>

#include "resources/ResourceIds.h"

namespace {

// One character per pixel: '.' transparent, 'k' the leaf's frame, 't' the leaf, 'w' the crescent,
// 'r' the binding rings.
constexpr std::string_view kRows[IconImage::kSize] = {
    "................", "...r......r.....", "..kkkkkkkkkkkk..", ".kttttttttttttk.",
    ".kttttwwwttttk..", ".ktttwwttttttk..", ".kttwwtttttttk..", ".kttwwtttttttk..",
    ".kttwwtttttttk..", ".kttwwtttttttk..", ".ktttwwttttttk..", ".kttttwwwttttk..",
    ".ktttttttttttk..", ".kttttttttttttk.", "..kkkkkkkkkkkk..", "................",
};

COLORREF ColourOf(char c) {
    switch (c) {
        case 'k':
            return RGB(0, 51, 58);
        case 't':
            return RGB(0, 102, 115);
        case 'w':
            return RGB(250, 240, 200);
        case 'r':
            return RGB(155, 155, 155);
        default:
            return IconImage::kTransparent;
    }
}

}  // namespace

IconImage LoadAppIcon(unsigned id) {
    IconImage icon;
    if (id != IDR_MAINFRAME) {
        return icon;
    }
    icon.width = IconImage::kSize;
    icon.height = IconImage::kSize;
    for (int y = 0; y < IconImage::kSize; ++y) {
        for (int x = 0; x < IconImage::kSize; ++x) {
            const std::string_view row = kRows[y];
            icon.pixels[static_cast<std::size_t>(y * IconImage::kSize + x)] =
                x < static_cast<int>(row.size()) ? ColourOf(row[static_cast<std::size_t>(x)])
                                                 : IconImage::kTransparent;
        }
    }
    return icon;
}
