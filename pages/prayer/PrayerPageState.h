// State of the prayer-time page's module, shared by the page's operations (and read by tests):
// the page's controls, its place, date, time zone, method and language, and the scroll state.
#pragma once

#include "platform/framework/Afx.h"

namespace prayer_page {

// The page's control objects, bound to the template's controls by the page.
struct PageControls {
    CStatic fajrName, sunriseName, dhuhrName, asrName, sunsetName, maghribName, midnightName;
    CStatic fajrTime, sunriseTime, dhuhrTime, asrTime, sunsetTime, maghribTime, midnightTime;
    CStatic dateLabel, placeCaption, nextDayNote, presumptionNote;
    CRect scrollClientRect;  // the client rectangle taken by the first finger move
    CComboBox countryList;
    CButton gpsRadio, listRadio, magneticNorthRadio, trueNorthRadio;
};
extern PageControls s_controls;

// The page's date as text: Gregorian day, month (two digits each), year (four digits), then
// the Solar Hejira year, "/", month, "/", day; a closing zero.
using DateText = WCHAR[19];

extern double s_latitude;   // degrees, north positive
extern double s_longitude;  // degrees, east positive; exactly 0.0: no place
extern int s_heading;       // whole degrees, from the last GPS fix
extern int s_year, s_month, s_day;
extern double s_timeZone;  // hours east of UTC
extern int s_method;       // the PrayerMethod
extern int s_farsi;        // 1: Persian texts and digits
extern int s_requestedLanguage;
extern BYTE s_dateChosen;  // a date was handed to the page
extern DateText s_dateText;
extern WCHAR s_placeName[44];
extern BYTE s_pageActive;
extern BYTE s_firstLanguage;
extern BYTE s_firstMove;
extern int s_lastTouchY;
extern int s_scrollOffset;
extern BYTE s_compassUpright;  // the next compass drawing puts the arrow upright

}  // namespace prayer_page
