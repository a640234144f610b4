// The private window messages between the pages and the main dialog. The numbers are the
// programs' own, used as they stand (not offsets from WM_USER); only UM_GPSUPDATE is WM_APP + 1.
// Every pointer a message carries addresses the sender's storage: receivers copy what they need
// before they return and keep nothing. Every handler answers 0.
#pragma once

#include "platform/base/WinTypes.h"

// The application is closing. wParam 0, lParam 0.
inline constexpr UINT UM_CLOSING = 999;
// Show the prayer times of a date and switch to the prayer-time tab. lParam: CString* holding a
// date text, of which the receiver copies the first 19 characters.
inline constexpr UINT UM_SHOWDATE = 0x65;
// The user-interface language. wParam: 1 Persian, 0 English.
inline constexpr UINT UM_LANGUAGE = 0x66;
// A GPS position for the prayer-time page. wParam: GPS_POSITION*, valid until the worker's
// UM_GPSUPDATE send returns.
inline constexpr UINT UM_GPSFIX = 0x67;
// The time zone changed. wParam: double* hours east of UTC, valid for the life of the process.
inline constexpr UINT UM_TIMEZONE = 0x68;
// A place was picked in the place chooser. Persian and Iran: wParam int* province, lParam int*
// city; otherwise wParam 0, lParam PlaceIndex*. Valid during the send.
inline constexpr UINT UM_PLACECHOSEN = 0x69;
// The Lunar Hejira variant. lParam: int*, the variant - 1 (0 to 2), valid during the send.
inline constexpr UINT UM_LUNARVARIANT = 0x6A;
// The method of the prayer times. lParam: int*, valid during the send.
inline constexpr UINT UM_PRAYERMETHOD = 0x6B;
// Re-place the current page. wParam 0, lParam 0.
inline constexpr UINT UM_RELAYOUT = 0x6C;
// As UM_SHOWDATE, without switching tabs.
inline constexpr UINT UM_SETDATE = 0x6E;
// A new GPS position from the worker thread, straight to its page. wParam: GPS_POSITION* on the
// worker's stack, valid during the send.
inline constexpr UINT UM_GPSUPDATE = 0x8001;
