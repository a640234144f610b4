// The controls' window classes: "STATIC", "BUTTON", "COMBOBOX" with its dropped list
// ("ComboLBox") and "SysTabControl32".
#pragma once

#include "platform/win/WindowTypes.h"

// Adds them to the window layer's system classes, once per process. Whatever creates controls
// calls it first: the device runtime at a program's start, the framework before it creates a
// window or dialog, the message box, and tests that create controls through the window layer.
void RegisterControlClasses();

LRESULT StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
