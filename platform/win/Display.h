// Where the device screen is shown. The headless display keeps it in memory only; a window on
// the host's desktop is another display.
#pragma once

#include <atomic>

#include "platform/gdi/Surface.h"

class Display {
  public:
    virtual ~Display() = default;
    // The surface is complete in the dirty rectangle; called on the thread that drew.
    virtual void Present(const Surface& surface, const RECT& dirty) = 0;
    // Brings the display to the front of the host's desktop (a second start asked for it).
    virtual void Raise() {}
};

class HeadlessDisplay : public Display {
  public:
    // Counted from every thread that draws (the program's and the chrome's).
    void Present(const Surface&, const RECT&) override { ++frames_; }
    long Frames() const { return frames_; }

  private:
    std::atomic<long> frames_{0};
};
