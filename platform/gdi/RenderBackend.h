// The drawing backend seam: fill, stroke, text runs, blit, clip and present, in device pixels.
// Device contexts speak only to this interface; the library behind it stays out of sight.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/GdiTypes.h"

// A resolved font: the families to try in order (the fallback covers Persian, Thai and symbols),
// the em size in pixels and the style.
struct FontSpec {
    std::string families;
    double emPixels = 12.0;
    int weight = FW_NORMAL;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// A figure in device coordinates; coordinates lie on pixel edges, so (0, 0) is the top-left
// corner of the top-left pixel.
struct PathFigure {
    enum class Kind { Polygon, Polyline, Ellipse };
    Kind kind = Kind::Polygon;
    std::vector<double> xs;  // Polygon/Polyline: the points; Ellipse: left and right
    std::vector<double> ys;  // Ellipse: top and bottom
};

// Text laid out in lines: breaking at line feeds and, when wrapWidth > 0, at word boundaries
// within that width. Widths are logical advance widths in pixels.
struct TextRequest {
    const FontSpec* font = nullptr;
    std::u16string_view text;
    int wrapWidth = 0;
    bool rightToLeft = false;  // base direction of the paragraphs
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // Held by a device context for each drawing step (clip and draw), so that threads drawing
    // on one surface do not interleave their steps.
    std::recursive_mutex& Mutex() { return mutex_; }

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // Every later operation draws only inside this rectangle (device coordinates).
    virtual void SetClip(const RECT& clip) = 0;
    virtual void FillRect(const RECT& rect, COLORREF color) = 0;
    virtual void Fill(const PathFigure& figure, COLORREF color) = 0;
    virtual void Stroke(const PathFigure& figure, int width, COLORREF color) = 0;

    virtual std::vector<int> MeasureText(const TextRequest& request) = 0;
    // Draws the lines of the request, line i with its left edge at xs[i] and its baseline at
    // baselines[i]; the line's own glyph order follows the bidirectional rules.
    virtual void DrawText(const TextRequest& request, const std::vector<int>& xs,
                          const std::vector<int>& baselines, COLORREF color) = 0;
    // Where DrawText with the same arguments puts ink: one rectangle a line (empty for a line
    // without ink).
    virtual std::vector<RECT> InkLines(const TextRequest& request, const std::vector<int>& xs,
                                       const std::vector<int>& baselines) = 0;

    // Copies a rectangle of the surface to another place (overlaps allowed), clipped.
    virtual void Blit(const RECT& source, POINT destination) = 0;
    // The drawing of a paint step is complete in this area.
    virtual void Present(const RECT& dirty) = 0;

  private:
    std::recursive_mutex mutex_;
};
