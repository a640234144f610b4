// Pointer input of the device (the stylus): a display or a test driver feeds it here. Each
// event goes to the thread of the window it will reach, and becomes WM_LBUTTONDOWN,
// WM_MOUSEMOVE or WM_LBUTTONUP there, in the client coordinates of the window that has the
// capture or else of the topmost visible enabled window under the point.
#pragma once

#include "platform/win/MessageQueue.h"

// False when no window takes the event (nothing there, or a disabled top-level window).
bool InjectPointer(PointerEvent::Action action, POINT screen);
