// Activation of top-level windows, shared by the window calls.
#pragma once

#include "platform/win/WindowTypes.h"

// Makes the top-level window the active one, with WM_ACTIVATE to it and to the one before.
void ActivateWindow(HWND window, WORD how);
// After the active window went away or hid: its owner, or the topmost visible enabled one.
void ActivateAfter(HWND gone, HWND owner);
