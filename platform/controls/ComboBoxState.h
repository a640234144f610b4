// The combo box's state, shared by the box and its dropped list.
#pragma once

#include <string>
#include <vector>

#include "platform/win/Window.h"

struct ComboBoxState : WindowExtra {
    std::vector<std::u16string> items;
    std::vector<LPARAM> data;
    int selected = -1;
    std::u16string edit;    // the edit field's text (drop-down with an edit field)
    int droppedHeight = 0;  // the height given when placing: field and dropped list
    int fieldHeight = 0;
    int itemHeight = 0;      // 0: from the font
    HWND list = nullptr;     // the dropped list while it shows
    bool adjusting = false;  // inside its own resize to the field height
};

ComboBoxState* ComboStateOf(HWND combo);
int ComboItemHeight(HWND combo);
// Picks an item from the list (or cancels with -1): closes the list and notifies the parent.
void ComboListDone(HWND combo, int item);
