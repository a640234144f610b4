#include "platform/win/Screen.h"

#include <algorithm>

Screen::Screen()
    : surface_(kDefaultWidth, kDefaultHeight),
      backend_(std::make_unique<CairoBackend>(surface_)),
      workArea_{0, 0, kDefaultWidth, kDefaultHeight} {
    backend_->SetPresenter([this](const RECT& dirty) {
        Display* display;
        {
            std::lock_guard lock(mutex_);
            display = display_;
        }
        if (display) {
            display->Present(surface_, dirty);
        }
    });
}

Screen::~Screen() = default;

int Screen::Width() const {
    std::lock_guard lock(mutex_);
    return surface_.Width();
}

int Screen::Height() const {
    std::lock_guard lock(mutex_);
    return surface_.Height();
}

int Screen::Dpi() const {
    std::lock_guard lock(mutex_);
    return dpi_;
}

RECT Screen::WorkArea() const {
    std::lock_guard lock(mutex_);
    return workAreaSet_ ? workArea_ : RECT{0, 0, surface_.Width(), surface_.Height()};
}

void Screen::SetSize(int width, int height) {
    std::lock_guard drawing(backend_->Mutex());
    std::lock_guard lock(mutex_);
    surface_.Resize(std::max(width, 1), std::max(height, 1));
    surface_.Fill(RGB(0, 0, 0));
    backend_->SurfaceResized();
}

void Screen::SetDpi(int dpi) {
    std::lock_guard lock(mutex_);
    dpi_ = std::max(dpi, 1);
}

void Screen::SetWorkArea(const RECT& area) {
    std::lock_guard lock(mutex_);
    workArea_ = area;
    workAreaSet_ = true;
}

void Screen::SetDisplay(Display* display) {
    std::lock_guard lock(mutex_);
    display_ = display;
}
