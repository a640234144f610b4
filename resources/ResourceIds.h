// Resource numbers of both programs.
#pragma once

// Pardel.
inline constexpr unsigned IDD_BACKDROP = 101;

// Tavim: the main dialog in portrait and in landscape, the icon and the three pages.
inline constexpr unsigned IDD_TAVIM_DIALOG = 102;
inline constexpr unsigned IDD_TAVIM_DIALOG_WIDE = 103;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDD_CALENDAR_PAGE = 129;
inline constexpr unsigned IDD_PRAYER_PAGE = 130;
inline constexpr unsigned IDD_SETTINGS_PAGE = 131;

// Controls of the main dialog.
inline constexpr int IDC_STATIC_TODO = 200;  // the landscape template's placeholder text
inline constexpr int IDC_TAB1 = 1000;
