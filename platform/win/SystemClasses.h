// The platform's own window classes: dialogs and the controls.
#pragma once

#include "platform/win/WindowTypes.h"

inline constexpr const char16_t* kStaticClass = u"STATIC";
inline constexpr const char16_t* kButtonClass = u"BUTTON";
inline constexpr const char16_t* kComboBoxClass = u"COMBOBOX";
inline constexpr const char16_t* kComboListClass = u"ComboLBox";
inline constexpr const char16_t* kTabControlClass = u"SysTabControl32";
#define WC_TABCONTROL u"SysTabControl32"

// Registers them once per process; every creation path calls it.
void EnsureSystemClasses();

WNDPROC DialogClassWindowProc();
LRESULT StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ButtonWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboBoxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT ComboListWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT TabControlWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
