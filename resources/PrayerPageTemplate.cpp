#include "resources/PrayerPageIds.h"
#include "resources/Resources.h"
#include "resources/TemplateItems.h"

namespace {

constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
constexpr DWORD kRadio = WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;

}  // namespace

// The positions are placeholders: the page places every control from its client width.
DialogTemplate PrayerPageTemplate() {
    DialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | WS_BORDER | DS_SETFONT;
    t.cx = 316;
    t.cy = 183;
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    struct Row {
        int name;
        const char16_t* caption;
        int value;
    };
    const Row rows[] = {
        {IDC_FAJR_NAME, u"Fajr", IDC_FAJR_TIME},
        {IDC_SUNRISE_NAME, u"Sunrise", IDC_SUNRISE_TIME},
        {IDC_DHUHR_NAME, u"Noon", IDC_DHUHR_TIME},
        {IDC_ASR_NAME, u"Asr", IDC_ASR_TIME},
        {IDC_SUNSET_NAME, u"Sunset", IDC_SUNSET_TIME},
        {IDC_MAGHRIB_NAME, u"Maghrib", IDC_MAGHRIB_TIME},
        {IDC_MIDNIGHT_NAME, u"Midnight", IDC_MIDNIGHT_TIME},
    };
    int y = 20;
    for (const Row& row : rows) {
        t.items.push_back(TemplateItem(u"STATIC", row.name, row.caption, kLabel, 40, y, 60, 10));
        t.items.push_back(TemplateItem(u"STATIC", row.value, u"0.0", kLabel, 110, y, 60, 10));
        y += 12;
    }
    t.items.push_back(TemplateItem(u"STATIC", IDC_DATE_LABEL, u"TODAY", kLabel, 200, 20, 60, 10));
    t.items.push_back(TemplateItem(u"STATIC", IDC_PLACE_CAPTION, u"", kLabel, 5, 110, 200, 20));
    t.items.push_back(TemplateItem(u"COMBOBOX", IDC_COUNTRY_LIST, u"",
                                   WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN, 60, 3, 120,
                                   100));
    t.items.push_back(
        TemplateItem(u"BUTTON", IDC_GPS_RADIO, u"GPS", kRadio | WS_GROUP, 3, 3, 50, 9));
    t.items.push_back(TemplateItem(u"BUTTON", IDC_LIST_RADIO, u"List", kRadio, 3, 13, 50, 9));
    t.items.push_back(TemplateItem(u"BUTTON", IDC_ARROW_GROUP, u"Arrow Towards :",
                                   WS_VISIBLE | WS_GROUP | BS_GROUPBOX, 3, 135, 80, 40));
    t.items.push_back(TemplateItem(u"BUTTON", IDC_MAGNETIC_NORTH, u"Magnetic North",
                                   kRadio | BS_MULTILINE, 6, 145, 70, 14));
    t.items.push_back(
        TemplateItem(u"BUTTON", IDC_TRUE_NORTH, u"True North", kRadio, 6, 160, 70, 10));
    t.items.push_back(
        TemplateItem(u"STATIC", IDC_NEXT_DAY_NOTE, u"", kLabel | WS_GROUP, 90, 150, 80, 10));
    t.items.push_back(TemplateItem(u"STATIC", IDC_PRESUMPTION_NOTE, u"", kLabel, 90, 162, 80, 20));
    return t;
}
