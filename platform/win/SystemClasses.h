// The platform's own window classes: the dialog class, which the window layer registers, and the
// controls' classes, which the controls library adds through AddSystemClasses.
#pragma once

#include <span>

#include "platform/win/WindowTypes.h"

inline constexpr const char16_t* kStaticClass = u"STATIC";
inline constexpr const char16_t* kButtonClass = u"BUTTON";
inline constexpr const char16_t* kComboBoxClass = u"COMBOBOX";
inline constexpr const char16_t* kComboListClass = u"ComboLBox";
inline constexpr const char16_t* kTabControlClass = u"SysTabControl32";
#define WC_TABCONTROL u"SysTabControl32"

// Registers the window layer's own classes once per process; every creation path calls it.
void EnsureSystemClasses();

// A class that a library above the window layer gives every process.
struct SystemClass {
    const char16_t* name;
    WNDPROC proc;
};
// Registers them beside the window layer's own (a name already registered keeps its class).
void AddSystemClasses(std::span<const SystemClass> classes);

WNDPROC DialogClassWindowProc();
