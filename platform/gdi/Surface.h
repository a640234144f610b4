// A 32-bit drawing surface in memory: one word per pixel, 0x00RRGGBB in native byte order
// (the layout the drawing backend writes), read back as COLORREF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

class Surface {
  public:
    Surface(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int StrideBytes() const { return width_ * 4; }
    std::uint32_t* Data() { return pixels_.data(); }
    const std::uint32_t* Data() const { return pixels_.data(); }

    // COLORREF of a pixel; CLR_INVALID outside the surface.
    COLORREF GetPixel(int x, int y) const;
    void Fill(COLORREF color);
    // Keeps the content where the old and new sizes overlap.
    void Resize(int width, int height);

    // Writes the surface as a PNG file; false with the reason in *error when it cannot.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;

  private:
    int width_;
    int height_;
    std::vector<std::uint32_t> pixels_;
};
