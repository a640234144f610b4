// The tiny device program of the start benchmark: a dialog that ends at its first erase, as the
// backdrop program does.
#include "platform/win/Win.h"
#include "platform/win/WinMain.h"

namespace {

INT_PTR TinyDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_ERASEBKGND) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    t.cx = 160;
    t.cy = 120;
    t.caption = u"Tiny";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    t.items = {{u"BUTTON", 1, u"OK", WS_VISIBLE | BS_DEFPUSHBUTTON, 50, 90, 50, 14}};
    const INT_PTR result = DialogBoxIndirectParam(instance, &t, nullptr, &TinyDialogProc, 0);
    return result < 0 ? 1 : 0;
}
