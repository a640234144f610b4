// A dialog item in one line, for the template files.
#pragma once

#include "platform/win/DialogTemplate.h"
#include "platform/win/WindowStyles.h"

inline DialogItemTemplate TemplateItem(const char16_t* className, int id, const char16_t* text,
                                       DWORD style, int x, int y, int cx, int cy) {
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.text = text;
    item.style = style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

// A visible child dialog, a page of the main dialog; its controls come with the page.
inline DialogTemplate PageTemplate() {
    DialogTemplate t;
    t.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    t.cx = 156;
    t.cy = 115;
    t.fontFace = u"MS Sans Serif";
    t.pointSize = 8;
    return t;
}
