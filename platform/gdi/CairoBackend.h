// The drawing backend on a memory surface, drawn with Cairo; text through the thread's shaper.
#pragma once

#include <functional>

#include "platform/gdi/RenderBackend.h"
#include "platform/gdi/Surface.h"

using cairo_t = struct _cairo;
using cairo_surface_t = struct _cairo_surface;

class CairoBackend : public RenderBackend {
  public:
    using Presenter = std::function<void(const RECT& dirty)>;
    // Told of every text drawn: the text, the ink of each line and the clip it was drawn in
    // (device coordinates; ink outside the clip was cut). For measuring what fits its box.
    using TextObserver = std::function<void(std::u16string_view text, const std::vector<RECT>& ink,
                                            const RECT& clip)>;

    explicit CairoBackend(Surface& surface);
    ~CairoBackend() override;
    CairoBackend(const CairoBackend&) = delete;
    CairoBackend& operator=(const CairoBackend&) = delete;

    // Called after the surface changed its size.
    void SurfaceResized();
    void SetPresenter(Presenter presenter) { presenter_ = std::move(presenter); }
    // Null stops telling. Called with the backend's mutex held, on the drawing thread.
    void SetTextObserver(TextObserver observer);

    int Width() const override { return surface_.Width(); }
    int Height() const override { return surface_.Height(); }
    void SetClip(const RECT& clip) override;
    void FillRect(const RECT& rect, COLORREF color) override;
    void Fill(const PathFigure& figure, COLORREF color) override;
    void Stroke(const PathFigure& figure, int width, COLORREF color) override;
    std::vector<int> MeasureText(const TextRequest& request) override;
    void DrawText(const TextRequest& request, const std::vector<int>& xs,
                  const std::vector<int>& baselines, COLORREF color) override;
    std::vector<RECT> InkLines(const TextRequest& request, const std::vector<int>& xs,
                               const std::vector<int>& baselines) override;
    void Blit(const RECT& source, POINT destination) override;
    void Present(const RECT& dirty) override;

  private:
    void Bind();
    void Unbind();
    void SetColor(COLORREF color);
    void AddPath(const PathFigure& figure);

    Surface& surface_;
    cairo_surface_t* target_ = nullptr;
    cairo_t* cr_ = nullptr;
    RECT clip_{};
    Presenter presenter_;
    TextObserver textObserver_;
};
