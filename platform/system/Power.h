// The device's power state. It is the device's own: setting it changes what the device shows
// (off darkens its screen) and never touches the host.
#pragma once

#include "platform/base/WinTypes.h"

inline constexpr DWORD POWER_STATE_ON = 0x00010000u;
inline constexpr DWORD POWER_STATE_OFF = 0x00020000u;
inline constexpr DWORD POWER_NAME = 0x00000001u;
inline constexpr DWORD POWER_FORCE = 0x00001000u;

// Copies the current state's name ("on" or "off") into name (length characters with the NUL)
// and its POWER_STATE_* flag into *flags. ERROR_SUCCESS, ERROR_INVALID_PARAMETER for a null
// name, or ERROR_INSUFFICIENT_BUFFER when the name does not fit.
DWORD GetSystemPowerState(LPWSTR name, DWORD length, DWORD* flags);

// Sets the state named by stateName ("on", "off"; case-insensitive), or, with no name, by the
// single POWER_STATE_ON or POWER_STATE_OFF flag. Options may carry POWER_FORCE (every change is
// immediate on this device). ERROR_SUCCESS or ERROR_INVALID_PARAMETER.
DWORD SetSystemPowerState(LPCWSTR stateName, DWORD stateFlags, DWORD options);
