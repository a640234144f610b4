#include <array>

#include "platform/gdi/Gdi.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

// The pocket-PC palette: white windows and faces, black text, a navy highlight.
COLORREF SysColour(int index) {
    switch (index) {
        case COLOR_BACKGROUND:
            return RGB(0, 0, 0);
        case COLOR_HIGHLIGHT:
            return RGB(0, 0, 128);
        case COLOR_HIGHLIGHTTEXT:
            return RGB(255, 255, 255);
        case COLOR_BTNSHADOW:
        case COLOR_GRAYTEXT:
            return RGB(128, 128, 128);
        case COLOR_SCROLLBAR:
            return RGB(208, 208, 208);
        case COLOR_WINDOWTEXT:
        case COLOR_BTNTEXT:
        case COLOR_STATICTEXT:
            return RGB(0, 0, 0);
        default:
            return RGB(255, 255, 255);
    }
}

constexpr int kColours = 32;

}  // namespace

int GetSystemMetrics(int index) {
    Screen& s = WindowManager::Instance().GetScreen();
    switch (index) {
        case SM_CXSCREEN:
            return s.Width();
        case SM_CYSCREEN:
            return s.Height();
        case SM_CXVSCROLL:
            return 13;
        case SM_CYCAPTION:
            return 26;
        default:
            return 0;
    }
}

BOOL SystemParametersInfo(UINT action, UINT, LPVOID value, UINT) {
    if (action == SPI_GETWORKAREA && value) {
        *static_cast<RECT*>(value) = WindowManager::Instance().GetScreen().WorkArea();
        return TRUE;
    }
    return FALSE;
}

COLORREF GetSysColor(int index) {
    return SysColour(index);
}

HBRUSH GetSysColorBrush(int index) {
    // Made once and kept for the process, as the platform's system brushes are.
    static const std::array<HBRUSH, kColours> brushes = [] {
        std::array<HBRUSH, kColours> b{};
        for (int i = 0; i < kColours; ++i) {
            b[static_cast<std::size_t>(i)] = CreateSolidBrush(SysColour(i));
        }
        return b;
    }();
    if (index < 0 || index >= kColours) {
        return nullptr;
    }
    return brushes[static_cast<std::size_t>(index)];
}
