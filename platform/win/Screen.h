// The device screen: its size, dots per inch and work area, and the surface that holds what it
// shows. All settable, so that the device can configure it from its settings.
#pragma once

#include <memory>
#include <mutex>

#include "platform/gdi/CairoBackend.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Display.h"

class Screen {
  public:
    static constexpr int kDefaultWidth = 240;
    static constexpr int kDefaultHeight = 320;
    static constexpr int kDefaultDpi = 96;

    Screen();
    ~Screen();

    int Width() const;
    int Height() const;
    int Dpi() const;
    // The area that application windows may use; the whole screen unless set.
    RECT WorkArea() const;

    // A new size clears the screen; the window layer repaints it.
    void SetSize(int width, int height);
    void SetDpi(int dpi);
    void SetWorkArea(const RECT& area);
    // Not owned; null shows nothing.
    void SetDisplay(Display* display);

    Surface& GetSurface() { return surface_; }
    CairoBackend& Backend() { return *backend_; }

  private:
    mutable std::mutex mutex_;
    Surface surface_;
    std::unique_ptr<CairoBackend> backend_;
    int dpi_ = kDefaultDpi;
    RECT workArea_;
    bool workAreaSet_ = false;
    Display* display_ = nullptr;
};
