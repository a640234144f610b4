#include "shell/FingerScroll.h"

#include "platform/win/Win.h"

int FingerScrollStep(int lastY, int y, bool mayMoveDown, bool mayMoveUp) noexcept {
    const int step = lastY - y > 0 ? -kFingerScrollStep : kFingerScrollStep;
    if ((step > 0 && !mayMoveDown) || (step < 0 && !mayMoveUp)) {
        return 0;
    }
    return step;
}

void ScrollPageChildren(HWND page, int step, int lastY, int y) {
    ScrollWindowEx(page, 0, step, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE);
    if (y != lastY) {
        InvalidateRect(page, nullptr, TRUE);
    }
}
