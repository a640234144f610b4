// A device context: drawing state (pen, brush, font, colours, mode, current position) over a
// backend, with an origin (where logical 0, 0 lies on the device) and a clip rectangle.
// Coordinates given to it are logical: the client coordinates of the window it draws on.
#pragma once

#include <string_view>

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/RenderBackend.h"

class DeviceContext {
  public:
    // clip is in device coordinates; dpi is what LOGPIXELSX and LOGPIXELSY answer.
    DeviceContext(RenderBackend& backend, POINT origin, RECT clip, int dpi);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // True while the handle names a context that exists.
    static bool IsLive(HDC dc);

    RenderBackend& Backend() { return backend_; }
    POINT Origin() const { return origin_; }
    RECT ClipDevice() const { return clip_; }
    void SetOrigin(POINT origin) { origin_ = origin; }
    void SetClipDevice(const RECT& clip) { clip_ = clip; }
    // Data of the layer that made the context (the window it draws on).
    void* owner = nullptr;

    HGDIOBJ Select(HGDIOBJ object);
    HGDIOBJ Current(GdiKind kind) const;
    COLORREF SetTextColor(COLORREF color);
    COLORREF TextColor() const { return textColor_; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF BkColor() const { return bkColor_; }
    int SetBkMode(int mode);
    int BkMode() const { return bkMode_; }

    void FillRect(const RECT& rect, const GdiBrush& brush);
    void Rectangle(int left, int top, int right, int bottom);
    void Ellipse(int left, int top, int right, int bottom);
    POINT MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polygon(const POINT* points, int count);
    void TextOut(int x, int y, std::u16string_view text);
    int DrawText(std::u16string_view text, RECT& rect, UINT format);
    SIZE TextExtent(std::u16string_view text);
    TEXTMETRICW TextMetrics();
    int DeviceCaps(int index) const;
    // Moves device pixels by (dx, dy) inside the logical rectangle, clipped.
    void Scroll(const RECT& area, int dx, int dy);

  private:
    RECT ToDevice(const RECT& r) const;
    const GdiFont& Font() const;
    void StrokeAndFill(const PathFigure& figure, bool fill);

    RenderBackend& backend_;
    POINT origin_;
    RECT clip_;
    int dpi_;
    HPEN pen_;
    HBRUSH brush_;
    HFONT font_;
    COLORREF textColor_ = RGB(0, 0, 0);
    COLORREF bkColor_ = RGB(255, 255, 255);
    int bkMode_ = OPAQUE;
    POINT position_{};
};
