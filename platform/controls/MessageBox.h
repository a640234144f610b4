// The message box: a modal dialog owned by the given window (its top-level window), with the
// text (line feeds break lines), the caption or else the application's name, an optional
// exclamation or information icon, and OK (or OK and Cancel, Yes and No).
#pragma once

#include "platform/win/WindowTypes.h"

int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The name shown as caption when a message box has none (the framework sets it).
void SetApplicationName(LPCWSTR name);

// The message box's text control and dialog class, for drivers that look for it.
inline constexpr int kMessageBoxTextId = 0xFFFF;
