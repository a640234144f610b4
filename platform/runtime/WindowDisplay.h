// The window display: the device screen in a window on the host's desktop (SDL2), titled with
// the running program's name ("Tavim - pocket device"), at the largest whole scale whose window,
// frame included, fits the host's usable desktop area, drawn with sharp pixels. The mouse is the
// stylus; closing the window asks the program to end; a device
// that is powered off shows a dark screen. The window shows at the first frame, so a program
// that ends before it draws (a second start) shows none.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/device/DeviceSettings.h"
#include "platform/runtime/DeviceMonitor.h"
#include "platform/win/Display.h"
#include "platform/win/MessageQueue.h"

namespace tavim::device {

// The window cannot be opened; what() names the display, the reason and the way out.
class WindowDisplayError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A window frame's thickness on each side, in host pixels.
struct WindowFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where the window goes on the host: the scale of the device pixels and the top-left corner of
// the window's content (inside the frame), in host desktop coordinates.
struct WindowPlacement {
    int scale = 1;
    int x = 0;
    int y = 0;
};

class WindowDisplay {
  public:
    // Opens the host's video and a hidden window; throws WindowDisplayError when it cannot.
    // onClose runs (on the display's thread) when the user closes the window.
    static std::unique_ptr<Display> Open(const DeviceSettings& settings, DeviceMonitor& monitor,
                                         std::function<void()> onClose);
    // The window's title: the running program's name and the device.
    static std::string Title();
    // The largest whole scale (at least 1) at which a screen of width x height with the frame
    // fits the usable area (x, y, width, height of the host desktop), centred in it; a window
    // larger than the area keeps its frame's top-left corner on the area.
    static WindowPlacement PlaceOnDesktop(int width, int height, const WindowFrame& frame,
                                          int areaX, int areaY, int areaWidth, int areaHeight);
};

}  // namespace tavim::device
