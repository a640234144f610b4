#include "platform/gdi/CairoBackend.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/TextShaper.h"

CairoBackend::CairoBackend(Surface& surface) : surface_(surface) {
    Bind();
    clip_ = RECT{0, 0, surface_.Width(), surface_.Height()};
}

CairoBackend::~CairoBackend() {
    Unbind();
}

void CairoBackend::Bind() {
    target_ = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(surface_.Data()),
                                                  CAIRO_FORMAT_RGB24, surface_.Width(),
                                                  surface_.Height(), surface_.StrideBytes());
    cr_ = cairo_create(target_);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
}

void CairoBackend::Unbind() {
    if (cr_) {
        cairo_destroy(cr_);
        cr_ = nullptr;
    }
    if (target_) {
        cairo_surface_finish(target_);
        cairo_surface_destroy(target_);
        target_ = nullptr;
    }
}

void CairoBackend::SurfaceResized() {
    Unbind();
    Bind();
    SetClip(RECT{0, 0, surface_.Width(), surface_.Height()});
}

void CairoBackend::SetClip(const RECT& clip) {
    RECT all{0, 0, surface_.Width(), surface_.Height()};
    IntersectRect(&clip_, &clip, &all);
    cairo_reset_clip(cr_);
    cairo_rectangle(cr_, clip_.left, clip_.top, clip_.right - clip_.left, clip_.bottom - clip_.top);
    cairo_clip(cr_);
}

void CairoBackend::SetColor(COLORREF color) {
    cairo_set_source_rgb(cr_, GetRValue(color) / 255.0, GetGValue(color) / 255.0,
                         GetBValue(color) / 255.0);
}

void CairoBackend::FillRect(const RECT& rect, COLORREF color) {
    if (IsRectEmpty(&rect)) {
        return;
    }
    SetColor(color);
    cairo_rectangle(cr_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    cairo_fill(cr_);
}

void CairoBackend::AddPath(const PathFigure& figure) {
    cairo_new_path(cr_);
    if (figure.kind == PathFigure::Kind::Ellipse) {
        if (figure.xs.size() < 2 || figure.ys.size() < 2) {
            return;
        }
        const double cx = (figure.xs[0] + figure.xs[1]) / 2;
        const double cy = (figure.ys[0] + figure.ys[1]) / 2;
        const double rx = std::abs(figure.xs[1] - figure.xs[0]) / 2;
        const double ry = std::abs(figure.ys[1] - figure.ys[0]) / 2;
        if (rx <= 0 || ry <= 0) {
            return;
        }
        cairo_save(cr_);
        cairo_translate(cr_, cx, cy);
        cairo_scale(cr_, rx, ry);
        cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr_);
        return;
    }
    const std::size_t n = std::min(figure.xs.size(), figure.ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i == 0) {
            cairo_move_to(cr_, figure.xs[i], figure.ys[i]);
        } else {
            cairo_line_to(cr_, figure.xs[i], figure.ys[i]);
        }
    }
    if (figure.kind == PathFigure::Kind::Polygon && n > 0) {
        cairo_close_path(cr_);
    }
}

void CairoBackend::Fill(const PathFigure& figure, COLORREF color) {
    AddPath(figure);
    SetColor(color);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr_);
}

void CairoBackend::Stroke(const PathFigure& figure, int width, COLORREF color) {
    AddPath(figure);
    SetColor(color);
    cairo_set_line_width(cr_, std::max(width, 1));
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_stroke(cr_);
}

std::vector<int> CairoBackend::MeasureText(const TextRequest& request) {
    return TextShaper::ForThisThread().Measure(request);
}

void CairoBackend::DrawText(const TextRequest& request, const std::vector<int>& xs,
                            const std::vector<int>& baselines, COLORREF color) {
    SetColor(color);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
    TextShaper::ForThisThread().Draw(cr_, request, xs, baselines);
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
    if (textObserver_) {
        textObserver_(request.text, TextShaper::ForThisThread().InkLines(request, xs, baselines),
                      clip_);
    }
}

std::vector<RECT> CairoBackend::InkLines(const TextRequest& request, const std::vector<int>& xs,
                                         const std::vector<int>& baselines) {
    return TextShaper::ForThisThread().InkLines(request, xs, baselines);
}

void CairoBackend::SetTextObserver(TextObserver observer) {
    std::lock_guard lock(Mutex());
    textObserver_ = std::move(observer);
}

void CairoBackend::Blit(const RECT& source, POINT destination) {
    cairo_surface_flush(target_);
    // Clip the destination, then take the matching source pixels.
    RECT dst{destination.x, destination.y, destination.x + (source.right - source.left),
             destination.y + (source.bottom - source.top)};
    RECT clipped;
    if (!IntersectRect(&clipped, &dst, &clip_)) {
        return;
    }
    const int dx = destination.x - source.left;
    const int dy = destination.y - source.top;
    RECT src{clipped.left - dx, clipped.top - dy, clipped.right - dx, clipped.bottom - dy};
    RECT all{0, 0, surface_.Width(), surface_.Height()};
    if (!IntersectRect(&src, &src, &all)) {
        return;
    }
    const int w = src.right - src.left;
    const int stride = surface_.Width();
    std::uint32_t* data = surface_.Data();
    auto copyRow = [&](int y) {
        std::memmove(data + static_cast<std::ptrdiff_t>(y + dy) * stride + src.left + dx,
                     data + static_cast<std::ptrdiff_t>(y) * stride + src.left,
                     static_cast<std::size_t>(w) * sizeof(std::uint32_t));
    };
    if (dy > 0) {
        for (int y = src.bottom - 1; y >= src.top; --y) {
            copyRow(y);
        }
    } else {
        for (int y = src.top; y < src.bottom; ++y) {
            copyRow(y);
        }
    }
    cairo_surface_mark_dirty(target_);
}

void CairoBackend::Present(const RECT& dirty) {
    cairo_surface_flush(target_);
    if (presenter_) {
        presenter_(dirty);
    }
}
