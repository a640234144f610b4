#include "platform/shell/DeviceResolution.h"

#include "platform/win/DialogApi.h"

namespace DRA {

DisplayMode GetDisplayMode() {
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width < height) {
        return Portrait;
    }
    return width > height ? Landscape : Square;
}

BOOL RelayoutDialog(HINSTANCE instance, HWND dialog, LPCWSTR templateName) {
    if (!IsWindow(dialog) || !templateName || !IS_INTRESOURCE(templateName)) {
        return FALSE;
    }
    const auto id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(templateName));
    const DialogTemplate* t = FindDialogTemplate(instance, id);
    if (!t) {
        return FALSE;
    }
    BOOL complete = TRUE;
    for (const DialogItemTemplate& item : t->items) {
        HWND control = GetDlgItem(dialog, item.id);
        if (!control) {
            complete = FALSE;
            continue;
        }
        RECT r{item.x, item.y, item.x + item.cx, item.y + item.cy};
        MapDialogRect(dialog, &r);
        SetWindowPos(control, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return complete;
}

}  // namespace DRA

BOOL AfxIsDRAEnabled() {
    return TRUE;
}
