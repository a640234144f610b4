#include "shell/ScreenLib.h"

#include <algorithm>
#include <cassert>

#include "platform/gdi/Gdi.h"
#include "platform/win/WindowApi.h"

namespace {

int Width(const RECT& r) {
    return r.right - r.left;
}
int Height(const RECT& r) {
    return r.bottom - r.top;
}

RECT WindowRectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

RECT ClientRectOf(HWND window) {
    RECT r{};
    ::GetClientRect(window, &r);
    return r;
}

HWND Control(HWND parent, int id) {
    HWND control = ::GetDlgItem(parent, id);
    assert(control && "a docking call names a control its dialog does not have");
    return control;
}

POINT ToClient(HWND parent, int x, int y) {
    POINT p{x, y};
    ::ScreenToClient(parent, &p);
    return p;
}

void MoveKeepingSize(HWND control, POINT client) {
    ::SetWindowPos(control, nullptr, client.x, client.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

}  // namespace

namespace screenlib_detail {

std::span<const int> Counted(std::span<const int> ids, int count) {
    assert(count > 0 && static_cast<std::size_t>(count) <= ids.size());
    return ids.first(
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), 0, ids.size()));
}

}  // namespace screenlib_detail

int ScreenMargin() {
    static const int margin = [] {
        HDC dc = ::GetDC(nullptr);
        const int dpi = ::GetDeviceCaps(dc, LOGPIXELSX);
        ::ReleaseDC(nullptr, dc);
        return ScreenMarginAt(dpi);
    }();
    return margin;
}

void DockControl(HWND parent, int id, int mode) {
    // A dialog's first WM_SIZE comes while its window is made, before its controls exist:
    // docking a control that is not there yet does nothing.
    HWND control = ::IsWindow(parent) ? ::GetDlgItem(parent, id) : nullptr;
    if (!control) {
        return;
    }
    const RECT p = ClientRectOf(parent);
    const RECT r = WindowRectOf(control);
    int x = 0;
    int y = 0;
    int width = Width(p);
    int height = Height(p);
    switch (mode) {
        case 1:
            width = Width(r);
            break;
        case 2:
            x = Width(p) - Width(r);
            width = Width(r);
            break;
        case 3:
            height = Height(r);
            break;
        case 4:
            y = p.bottom - Height(r);
            height = Height(r);
            break;
        default:
            break;
    }
    ::MoveWindow(control, x, y, width, height, TRUE);
}

void AlignControlList(HWND parent, int mode, int referenceId, std::span<const int> ids) {
    assert(::IsWindow(parent) && mode >= 0 && mode <= 3);
    const RECT ref = WindowRectOf(Control(parent, referenceId));
    for (int id : ids) {
        HWND control = Control(parent, id);
        const RECT r = WindowRectOf(control);
        POINT corner{r.left, r.top};
        switch (mode) {
            case 0:
                corner.x = ref.left;
                break;
            case 1:
                corner.x = ref.right - Width(r);
                break;
            case 2:
                corner.y = ref.top;
                break;
            case 3:
                corner.y = ref.bottom - Height(r);
                break;
            default:
                return;
        }
        MoveKeepingSize(control, ToClient(parent, corner.x, corner.y));
    }
}

void MatchControlSizeList(HWND parent, int mode, int referenceId, std::span<const int> ids) {
    assert(::IsWindow(parent) && (mode == 0 || mode == 1));
    if (mode != 0 && mode != 1) {
        return;
    }
    const RECT ref = WindowRectOf(Control(parent, referenceId));
    for (int id : ids) {
        HWND control = Control(parent, id);
        const RECT r = WindowRectOf(control);
        const int width = mode == 0 ? Width(ref) : Width(r);
        const int height = mode == 1 ? Height(ref) : Height(r);
        ::SetWindowPos(control, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    }
}

void StretchToDialogWidthList(HWND parent, std::span<const int> ids) {
    assert(::IsWindow(parent));
    const int margin = ScreenMargin();
    const int width = Width(ClientRectOf(parent)) - 2 * margin;
    for (int id : ids) {
        HWND control = Control(parent, id);
        const RECT r = WindowRectOf(control);
        const POINT top = ToClient(parent, r.left, r.top);
        ::MoveWindow(control, margin, top.y, width, Height(r), TRUE);
    }
}

void StretchToBottom(HWND parent, int id) {
    assert(::IsWindow(parent));
    HWND control = Control(parent, id);
    const RECT r = WindowRectOf(control);
    const POINT top = ToClient(parent, r.left, r.top);
    // The gap left below equals the one at the left when the dialog lies at the screen's left.
    const int height = std::max(0, Height(ClientRectOf(parent)) - top.y - r.left);
    ::SetWindowPos(control, nullptr, 0, 0, Width(r), height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void StackControlList(HWND parent, int mode, int referenceId, std::span<const int> ids) {
    assert(::IsWindow(parent) && (mode == 0 || mode == 1));
    const int margin = ScreenMargin();
    RECT previous = WindowRectOf(Control(parent, referenceId));
    for (int id : ids) {
        HWND control = Control(parent, id);
        const POINT corner = mode == 0 ? POINT{previous.left, previous.bottom + margin}
                                       : POINT{previous.right + margin, previous.top};
        MoveKeepingSize(control, ToClient(parent, corner.x, corner.y));
        previous = WindowRectOf(control);
    }
}

void PlaceBesideControl(HWND parent, int idA, int idB, int stretch) {
    assert(::IsWindow(parent));
    const int margin = ScreenMargin();
    HWND a = Control(parent, idA);
    HWND b = Control(parent, idB);
    const RECT ra = WindowRectOf(a);
    const RECT rb = WindowRectOf(b);
    const int width = Width(ClientRectOf(parent)) - Width(rb) - 3 * margin;
    const POINT at = ToClient(parent, margin, ra.top);
    ::MoveWindow(a, at.x, at.y, width, Height(ra), TRUE);
    if (stretch != 0) {
        StretchToBottom(parent, idA);
    }
    const RECT moved = WindowRectOf(a);
    const POINT right = ToClient(parent, moved.right, moved.top);
    MoveKeepingSize(b, POINT{right.x + margin, right.y});
}
