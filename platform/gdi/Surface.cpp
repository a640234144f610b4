#include "platform/gdi/Surface.h"

#include <cairo.h>

#include <algorithm>

namespace {

std::uint32_t ToNative(COLORREF c) {
    return (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0) {}

COLORREF Surface::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return CLR_INVALID;
    }
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * width_ + x];
    return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
               static_cast<int>(p & 0xFF));
}

void Surface::Fill(COLORREF color) {
    std::fill(pixels_.begin(), pixels_.end(), ToNative(color));
}

void Surface::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    std::vector<std::uint32_t> next(static_cast<std::size_t>(width) * height, 0);
    for (int y = 0; y < std::min(height, height_); ++y) {
        std::copy_n(pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_,
                    std::min(width, width_), next.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    pixels_ = std::move(next);
    width_ = width;
    height_ = height;
}

bool Surface::SavePng(const std::string& path, std::string* error) const {
    // Cairo only reads the data here, the cast does not let it write.
    cairo_surface_t* s = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixels_.data())),
        CAIRO_FORMAT_RGB24, width_, height_, StrideBytes());
    const cairo_status_t status = cairo_surface_write_to_png(s, path.c_str());
    cairo_surface_destroy(s);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error) {
            *error = "cannot write " + path + ": " + cairo_status_to_string(status);
        }
        return false;
    }
    return true;
}
