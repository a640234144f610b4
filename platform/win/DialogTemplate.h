// Dialog templates in our own C++ form: what a resource compiler would produce, as values.
// Positions and sizes are in dialog units, which the dialog's font turns into pixels
// (a horizontal unit is a quarter of the font's average character width, a vertical unit an
// eighth of its height).
#pragma once

#include <string>
#include <vector>

#include "platform/win/WindowTypes.h"

struct DialogItemTemplate {
    std::u16string className;  // "BUTTON", "STATIC", "COMBOBOX", "SysTabControl32", ...
    int id = 0;
    std::u16string text;
    DWORD style = 0;  // WS_CHILD is implied
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    std::u16string caption;
    std::u16string className;  // empty: the platform's dialog class
    std::u16string fontFace;   // with pointSize, used when the style has DS_SETFONT
    int pointSize = 0;
    std::vector<DialogItemTemplate> items;
};
using LPCDLGTEMPLATE = const DialogTemplate*;

// The program's dialog templates by resource number. The instance is accepted for the
// platform's signatures; one program's templates share one table.
void RegisterDialogTemplate(HINSTANCE instance, UINT id, DialogTemplate dialog);
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, UINT id);
