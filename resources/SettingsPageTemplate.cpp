#include "resources/Resources.h"
#include "resources/SettingsPageIds.h"
#include "resources/TemplateItems.h"

// No radio button and no group box starts a group: for the dialog all nine radio buttons are
// one group (from 1166 to the label 1196), and the page keeps its two sets apart itself.
DialogTemplate SettingsPageTemplate() {
    DialogTemplate t;
    t.style = 0x50880048;  // visible child with a border and a system menu, font set
    t.cx = 314;
    t.cy = 283;
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;

    constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT | WS_GROUP;
    constexpr DWORD kRadio = WS_VISIBLE | BS_AUTORADIOBUTTON;
    auto add = [&t](const char16_t* cls, int id, const char16_t* text, DWORD style, int x, int y,
                    int cx, int cy) {
        t.items.push_back(TemplateItem(cls, id, text, style, x, y, cx, cy));
    };

    add(u"STATIC", IDC_LONGITUDE_NAME, u"Longitude", kLabel, 43, 30, 69, 10);
    add(u"STATIC", IDC_LONGITUDE, u"0", kLabel, 113, 30, 76, 11);
    add(u"STATIC", IDC_LATITUDE_NAME, u"Latitude", kLabel, 43, 43, 49, 9);
    add(u"STATIC", IDC_LATITUDE, u"0", kLabel, 113, 43, 69, 11);
    add(u"STATIC", IDC_SPEED_NAME, u"Speed - Kilometers", kLabel, 43, 57, 43, 8);
    add(u"STATIC", IDC_SPEED, u"0", kLabel, 113, 57, 68, 10);
    add(u"STATIC", IDC_HEADING_NAME, u"Heading", kLabel, 44, 73, 43, 8);
    add(u"STATIC", IDC_HEADING, u"0", kLabel, 112, 73, 68, 10);
    add(u"STATIC", IDC_SATELLITES_NAME, u"No of Satellites Visible", kLabel, 43, 86, 68, 11);
    add(u"STATIC", IDC_SATELLITES, u"0", kLabel, 113, 87, 73, 11);
    add(u"STATIC", IDC_UTC_TIME_NAME, u"Time - UTC", kLabel, 44, 102, 60, 11);
    add(u"STATIC", IDC_UTC_TIME, u"0", kLabel, 113, 102, 69, 12);
    add(u"STATIC", IDC_LOCAL_TIME_NAME, u"Time - Local", kLabel, 45, 118, 38, 8);
    add(u"STATIC", IDC_LOCAL_TIME, u"0", kLabel, 114, 117, 10, 8);
    t.items.push_back(TemplateItem(u"BUTTON", IDC_GPS_HOLD, u"GPS Hold",
                                   WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 44, 128, 50, 14));
    t.items.back().exStyle = WS_EX_CLIENTEDGE;
    add(u"COMBOBOX", IDC_TIME_ZONE, u"", WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, 143, 16, 48,
        49);
    add(u"BUTTON", IDC_LUNAR_GROUP, u"Lunar Calendar", WS_VISIBLE | BS_GROUPBOX, 209, 65, 57, 55);
    add(u"BUTTON", IDC_LUNAR_SHIA, u"Shia", kRadio, 215, 76, 29, 10);
    add(u"BUTTON", IDC_LUNAR_ISLAMIC_WESTERN, u"Islamic Western", kRadio | BS_MULTILINE, 216, 91,
        67, 10);
    add(u"BUTTON", IDC_LUNAR_UMM_AL_QURA, u"Umm al-Qura", kRadio | BS_MULTILINE, 215, 105, 57, 10);
    add(u"BUTTON", IDC_METHOD_GROUP, u"Method of Time Calculations", WS_VISIBLE | BS_GROUPBOX, 215,
        135, 82, 145);
    add(u"BUTTON", IDC_METHOD_SHIA_ITHNA_ASHARI, u"Shia Ithna Ashari", kRadio, 222, 146, 71, 10);
    add(u"BUTTON", IDC_METHOD_ISNA, u"Islamic Society of NorthAmerica (ISNA)",
        kRadio | BS_MULTILINE, 221, 159, 72, 22);
    add(u"BUTTON", IDC_METHOD_MWL, u"Muslim World League (MWL)", kRadio | BS_MULTILINE, 223, 183,
        73, 14);
    add(u"BUTTON", IDC_METHOD_UMM_AL_QURA, u"Umm al-Qura", kRadio, 224, 201, 57, 10);
    add(u"BUTTON", IDC_METHOD_EGYPTIAN, u"Egyptian General Autharity of Survey",
        kRadio | BS_MULTILINE, 224, 215, 83, 20);
    add(u"BUTTON", IDC_METHOD_KARACHI, u"University of Islamic Sciences, Karachi",
        kRadio | BS_MULTILINE, 223, 239, 74, 24);
    add(u"BUTTON", IDC_HANAFI, u"Hanafi", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 155, 134, 52,
        20);
    add(u"STATIC", IDC_TIME_ZONE_NAME, u"Time Zone", kLabel | WS_BORDER, 107, 18, 34, 8);
    add(u"BUTTON", IDC_DAYLIGHT_SAVING, u"Daylight Saving",
        WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 152, 158, 65, 10);
    add(u"BUTTON", IDC_VERSION, u"Version 0.6", WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 82, 218,
        50, 14);
    return t;
}
