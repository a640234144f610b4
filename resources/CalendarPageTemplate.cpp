#include "resources/Resources.h"
#include "resources/TemplateItems.h"

// Every position here is replaced when the page lays itself out from its client size.
DialogTemplate CalendarPageTemplate() {
    DialogTemplate t = PageTemplate();
    auto add = [&t](const char16_t* cls, int id, const char16_t* text, DWORD style, int x, int y,
                    int cx, int cy) {
        t.items.push_back(TemplateItem(cls, id, text, WS_VISIBLE | style, x, y, cx, cy));
    };
    // The 148 cell labels, four to a cell: today marker, Gregorian, Solar and Lunar day.
    for (int i = 0; i < 148; ++i) {
        const int cell = i / 4;
        add(u"STATIC", 1002 + i, u"Static", SS_LEFT, (cell % 7) * 20 + (i % 2) * 10,
            14 + (cell / 7) * 14 + (i % 4 / 2) * 7, 10, 7);
    }
    for (int id : {1150, 1170, 1171, 1172, 1173, 1174, 1175}) {
        add(u"STATIC", id, u"Static", SS_CENTER, (id == 1150 ? 0 : id - 1169) * 20, 8, 20, 6);
    }
    add(u"COMBOBOX", 1151, u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 90, 0, 50, 60);
    add(u"COMBOBOX", 1152, u"", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 50, 0, 36, 60);
    add(u"BUTTON", 1154, u"Farsi", BS_AUTOCHECKBOX | WS_TABSTOP, 0, 1, 26, 8);
    for (int id : {1177, 1178, 1179, 1180, 1181, 1184, 1185, 1186}) {
        add(u"STATIC", id, u"Static", SS_CENTER, 0, 100, 20, 6);
    }
    add(u"BUTTON", 1182, u"Click to Hide/Show cells", BS_GROUPBOX, 28, 84, 70, 18);
    // The legend labels notify, so that a tap on one reaches the page's message filter as theirs.
    add(u"STATIC", 1183, u"Christian", SS_CENTER | SS_NOTIFY, 30, 90, 20, 10);
    add(u"STATIC", 1187, u"Solar Hejira", SS_CENTER | SS_NOTIFY, 51, 90, 20, 10);
    add(u"STATIC", 1188, u"Lunar Hejira", SS_CENTER | SS_NOTIFY, 72, 90, 20, 10);
    add(u"BUTTON", 1167, u"EXIT", BS_PUSHBUTTON | WS_TABSTOP, 50, 110, 20, 12);
    add(u"BUTTON", 1201, u"TODAY", BS_PUSHBUTTON | WS_TABSTOP, 30, 110, 20, 12);
    return t;
}
