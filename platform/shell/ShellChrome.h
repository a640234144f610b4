// The device's chrome: its three shell windows drawn where no program window covers them.
#pragma once

#include <string>

#include "platform/gdi/RenderBackend.h"

struct ShellChromeState {
    bool taskBarVisible = true;
    bool menuBarVisible = true;
    bool sipButtonVisible = true;
    bool sipButtonEnabled = true;
    bool startIcon = true;
    std::u16string time;  // shown at the task bar's right end, such as "08:05"
};

// Draws the visible parts of the chrome that fall in the area (screen coordinates). The caller
// holds the backend's lock and has clipped it to the area.
void DrawShellChrome(RenderBackend& backend, const ShellChromeState& state, int screenWidth,
                     int screenHeight, int dpi);
