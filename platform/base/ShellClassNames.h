// The window classes of the device shell's three windows, in the order in which programs hide
// and show them: the input-panel button, the menu bar and the task bar.
#pragma once

#include <array>

inline constexpr const char16_t* kShellSipButtonClass = u"MS_SIPBUTTON";
inline constexpr const char16_t* kShellMenuBarClass = u"menu_worker";
inline constexpr const char16_t* kShellTaskBarClass = u"HHTaskBar";
inline constexpr std::array<const char16_t*, 3> kShellWindowClasses = {
    kShellSipButtonClass, kShellMenuBarClass, kShellTaskBarClass};
