// Control numbers of the prayer-time page (template 130) and of the place chooser (template 132).
#pragma once

inline constexpr unsigned IDD_PLACE_CHOOSER = 132;

// The prayer-time page: row names, then their time values in the same order.
inline constexpr int IDC_FAJR_NAME = 1153;
inline constexpr int IDC_SUNRISE_NAME = 1155;
inline constexpr int IDC_DHUHR_NAME = 1157;
inline constexpr int IDC_ASR_NAME = 1196;
inline constexpr int IDC_SUNSET_NAME = 1159;
inline constexpr int IDC_MAGHRIB_NAME = 1161;
inline constexpr int IDC_MIDNIGHT_NAME = 1163;
inline constexpr int IDC_FAJR_TIME = 1154;
inline constexpr int IDC_SUNRISE_TIME = 1156;
inline constexpr int IDC_DHUHR_TIME = 1158;
inline constexpr int IDC_ASR_TIME = 1197;
inline constexpr int IDC_SUNSET_TIME = 1160;
inline constexpr int IDC_MAGHRIB_TIME = 1162;
inline constexpr int IDC_MIDNIGHT_TIME = 1164;
inline constexpr int IDC_DATE_LABEL = 1165;
inline constexpr int IDC_PLACE_CAPTION = 1166;
inline constexpr int IDC_COUNTRY_LIST = 1168;
inline constexpr int IDC_GPS_RADIO = 1169;
inline constexpr int IDC_LIST_RADIO = 1170;
inline constexpr int IDC_ARROW_GROUP = 1175;
inline constexpr int IDC_MAGNETIC_NORTH = 1176;
inline constexpr int IDC_TRUE_NORTH = 1177;
inline constexpr int IDC_NEXT_DAY_NOTE = 1199;
inline constexpr int IDC_PRESUMPTION_NOTE = 1200;

// The place chooser.
inline constexpr int IDC_CHOOSER_OK = 1167;
inline constexpr int IDC_PROVINCE_LIST = 1172;
inline constexpr int IDC_CITY_LIST = 1173;
inline constexpr int IDC_CHOOSER_STATIC = 1174;
