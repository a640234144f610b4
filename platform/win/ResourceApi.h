// The program's resources by number and type, as a resource compiler would have linked them.
// The device keeps dialog templates only (RegisterDialogTemplate); a found resource's data is
// the template itself.
#pragma once

#include <cstdint>

#include "platform/win/DialogTemplate.h"

struct ResourceInfoHandle;
using HRSRC = ResourceInfoHandle*;
using HGLOBAL = void*;

// The resource types, as numbers passed where a name may go.
inline const LPCWSTR RT_DIALOG = reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(5));

// The resource of that number (a name made from a number) and type; null with the last error
// 1814 (resource name not found) when the program has none, 1813 (resource type not found) for
// a type the device does not keep.
HRSRC FindResource(HINSTANCE instance, LPCWSTR name, LPCWSTR type);
// The resource's data: for RT_DIALOG a LPCDLGTEMPLATE. Null for a null resource.
HGLOBAL LoadResource(HINSTANCE instance, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
