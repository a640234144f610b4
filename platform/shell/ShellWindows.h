// The device's three shell windows and where they show: the task bar across the top, the menu
// bar across the bottom and the input-panel button in the middle of the menu bar.
#pragma once

#include "platform/base/Geometry.h"
#include "platform/win/WindowTypes.h"

enum class ShellWindowKind { sipButton = 0, menuBar = 1, taskBar = 2 };

// Their classes are those of platform/base/ShellClassNames.h.
const char16_t* ShellWindowClassName(ShellWindowKind kind);

// Height of the task bar and of the menu bar: 26 pixels at 96 dots per inch.
int ShellBarHeight(int dpi);
// Screen rectangles of the three windows on a screen of that size.
RECT ShellWindowRect(ShellWindowKind kind, int screenWidth, int screenHeight, int dpi);
// The window of the kind, found by its class (null when the device has none).
HWND FindShellWindow(ShellWindowKind kind);
