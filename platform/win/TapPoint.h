// Where a tap reaches a window as a user sees it: a point of the window that lies on the screen,
// inside every window that holds it, and under no other window that would take the tap. Windows
// that let taps through (group boxes, plain labels, disabled controls) cover nothing; a disabled
// top-level window takes the tap and drops it, so it covers.
#pragma once

#include <optional>
#include <string>

#include "platform/win/WindowTypes.h"

struct TapPoint {
    // The centre of what is tapped when it shows, else the centre of the largest piece that
    // shows; nothing when no point of it shows.
    std::optional<POINT> point;
    // Otherwise why, to follow the name of what is tapped: "lies below the screen; drag the
    // page first", "is covered by control 1000 (SysTabControl32)".
    std::string miss;
};

// The tap point of the window, or of a part of it (client coordinates: a tab, a list entry).
TapPoint FindTapPoint(HWND window, const RECT* part = nullptr);
