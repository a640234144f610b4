// The window display: the device screen in a window on the host's desktop (SDL2), scaled up
// twice when it is small. The mouse is the stylus; closing the window ends the program; a device
// that is powered off shows a dark screen. The window opens at the first frame, so a program
// that ends before it draws (a second start) opens none.
#pragma once

#include <memory>

#include "platform/device/DeviceSettings.h"
#include "platform/runtime/DeviceMonitor.h"
#include "platform/win/Display.h"
#include "platform/win/MessageQueue.h"

namespace tavim::device {

class WindowDisplay {
  public:
    // When the host offers no video, a message says so at the first frame and the screen
    // stays in memory only.
    static std::unique_ptr<Display> Open(const DeviceSettings& settings, DeviceMonitor& monitor,
                                         std::shared_ptr<MessageQueue> ui);
    // The scale of a screen of that size: 2 up to 400 pixels on its longer side, else 1.
    static int ScaleFor(int width, int height);
};

}  // namespace tavim::device
