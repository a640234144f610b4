// The device shell's three windows (the input-panel button, the menu bar and the task bar),
// hidden and shown in that order. Each is looked up by its class at every use; one that does
// not exist is skipped.
#pragma once

#include "platform/base/ShellClassNames.h"
#include "platform/base/WinTypes.h"

inline constexpr const char16_t* kSipButtonClass = kShellSipButtonClass;  // "MS_SIPBUTTON"
inline constexpr const char16_t* kMenuBarClass = kShellMenuBarClass;      // "menu_worker"
inline constexpr const char16_t* kTaskBarClass = kShellTaskBarClass;      // "HHTaskBar"

void HideShellWindows();
void ShowShellWindows();
// Enables or disables the input-panel button.
void EnableSipButton(BOOL enable);
