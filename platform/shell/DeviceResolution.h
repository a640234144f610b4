// The device-resolution helpers: the display's mode, and the re-layout of a dialog's controls
// from another template of the same dialog (portrait and landscape forms).
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/win/WinHandles.h"
#include "platform/win/WindowTypes.h"

// A template number passed where a template name may go.
inline LPCWSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(id & 0xFFFF));
}
inline bool IS_INTRESOURCE(LPCWSTR name) {
    return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0;
}

namespace DRA {

enum DisplayMode { Landscape = -1, Square = 0, Portrait = 1 };

// Portrait when the screen is narrower than it is tall, landscape when wider, square when equal.
DisplayMode GetDisplayMode();

// Moves and sizes each control of the dialog to its place in the template (a number made with
// MAKEINTRESOURCE), in the dialog's units. Controls that the template lacks keep their place;
// FALSE when the template is unknown, the dialog does not exist, or an item of the template has
// no control in the dialog (the others are still placed).
BOOL RelayoutDialog(HINSTANCE instance, HWND dialog, LPCWSTR templateName);

}  // namespace DRA

// Whether the framework lays dialogs out for the device's resolution; on for every program.
BOOL AfxIsDRAEnabled();
