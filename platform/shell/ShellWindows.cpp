#include "platform/shell/ShellWindows.h"

#include "platform/base/ShellClassNames.h"
#include "platform/win/WindowApi.h"

const char16_t* ShellWindowClassName(ShellWindowKind kind) {
    switch (kind) {
        case ShellWindowKind::sipButton:
            return kShellSipButtonClass;
        case ShellWindowKind::menuBar:
            return kShellMenuBarClass;
        case ShellWindowKind::taskBar:
            return kShellTaskBarClass;
    }
    return u"";
}

int ShellBarHeight(int dpi) {
    return (26 * dpi + 48) / 96;
}

RECT ShellWindowRect(ShellWindowKind kind, int screenWidth, int screenHeight, int dpi) {
    const int bar = ShellBarHeight(dpi);
    switch (kind) {
        case ShellWindowKind::taskBar:
            return RECT{0, 0, screenWidth, bar};
        case ShellWindowKind::menuBar:
            return RECT{0, screenHeight - bar, screenWidth, screenHeight};
        case ShellWindowKind::sipButton: {
            const int width = (32 * dpi + 48) / 96;
            const int left = (screenWidth - width) / 2;
            return RECT{left, screenHeight - bar, left + width, screenHeight};
        }
    }
    return RECT{};
}

HWND FindShellWindow(ShellWindowKind kind) {
    return FindWindow(ShellWindowClassName(kind), nullptr);
}
