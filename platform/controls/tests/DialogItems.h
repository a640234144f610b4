// Test dialogs' controls in one line each: a visible control of a template, in dialog units.
#pragma once

#include "platform/win/DialogTemplate.h"
#include "platform/win/WindowStyles.h"

namespace tavim::testing {

inline DialogItemTemplate Item(const char16_t* className, int id, const char16_t* text, DWORD style,
                               int x, int y, int cx, int cy) {
    DialogItemTemplate item;
    item.className = className;
    item.id = id;
    item.text = text;
    item.style = style | WS_VISIBLE;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    return item;
}

}  // namespace tavim::testing
