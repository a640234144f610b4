// Control numbers of the GPS and settings page (template 131).
#pragma once

// The read-out: names and values.
inline constexpr int IDC_LONGITUDE_NAME = 1153;
inline constexpr int IDC_LONGITUDE = 1154;
inline constexpr int IDC_LATITUDE_NAME = 1155;
inline constexpr int IDC_LATITUDE = 1156;
inline constexpr int IDC_SPEED_NAME = 1157;
inline constexpr int IDC_SPEED = 1158;
inline constexpr int IDC_HEADING_NAME = 1159;
inline constexpr int IDC_HEADING = 1160;
inline constexpr int IDC_SATELLITES_NAME = 1161;
inline constexpr int IDC_SATELLITES = 1162;
inline constexpr int IDC_UTC_TIME_NAME = 1163;
inline constexpr int IDC_UTC_TIME = 1164;
inline constexpr int IDC_LOCAL_TIME_NAME = 1165;
inline constexpr int IDC_LOCAL_TIME = 1166;
inline constexpr int IDC_GPS_HOLD = 1167;

// The settings.
inline constexpr int IDC_TIME_ZONE = 1171;
inline constexpr int IDC_TIME_ZONE_NAME = 1196;
inline constexpr int IDC_DAYLIGHT_SAVING = 1202;
inline constexpr int IDC_LUNAR_GROUP = 1189;
inline constexpr int IDC_LUNAR_SHIA = 1169;
inline constexpr int IDC_LUNAR_ISLAMIC_WESTERN = 1170;
inline constexpr int IDC_LUNAR_UMM_AL_QURA = 1176;
inline constexpr int IDC_METHOD_GROUP = 1195;
inline constexpr int IDC_METHOD_SHIA_ITHNA_ASHARI = 1177;
inline constexpr int IDC_METHOD_ISNA = 1190;
inline constexpr int IDC_METHOD_MWL = 1191;
inline constexpr int IDC_METHOD_UMM_AL_QURA = 1192;
inline constexpr int IDC_METHOD_EGYPTIAN = 1193;
inline constexpr int IDC_METHOD_KARACHI = 1194;
inline constexpr int IDC_HANAFI = 1198;
inline constexpr int IDC_VERSION = 1201;
