#include "resources/PrayerPageIds.h"
#include "resources/Resources.h"
#include "resources/TemplateItems.h"

// The place chooser; the chooser places its controls itself from its client size.
DialogTemplate PlaceChooserTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    t.cx = 316;
    t.cy = 183;
    t.caption = u"Dialog";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    // The static comes first, so that the controls placed over it stay above it.
    t.items.push_back(TemplateItem(u"STATIC", IDC_CHOOSER_STATIC, u"Static", WS_VISIBLE | SS_LEFT,
                                   12, 150, 60, 8));
    constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN;
    t.items.push_back(TemplateItem(u"COMBOBOX", IDC_PROVINCE_LIST, u"", kCombo, 12, 12, 240, 90));
    t.items.push_back(TemplateItem(u"COMBOBOX", IDC_CITY_LIST, u"", kCombo, 12, 30, 240, 90));
    t.items.push_back(TemplateItem(u"BUTTON", IDC_CHOOSER_OK, u"OK",
                                   WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 120, 124, 40, 14));
    return t;
}
