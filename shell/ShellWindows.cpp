#include "shell/ShellWindows.h"

#include <initializer_list>

#include "platform/win/WindowApi.h"

namespace {

void ShowEach(int command) {
    for (const char16_t* cls : {kSipButtonClass, kMenuBarClass, kTaskBarClass}) {
        if (HWND window = ::FindWindow(cls, nullptr)) {
            ::ShowWindow(window, command);
        }
    }
}

}  // namespace

void HideShellWindows() {
    ShowEach(SW_HIDE);
}

void ShowShellWindows() {
    ShowEach(SW_SHOW);
}

void EnableSipButton(BOOL enable) {
    if (HWND button = ::FindWindow(kSipButtonClass, nullptr)) {
        ::EnableWindow(button, enable);
    }
}
