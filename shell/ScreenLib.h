// Docking of dialog controls: placing controls relative to their dialog's client area or to one
// another, so that one template serves every screen size and orientation. Controls are named by
// their parent and their ids. Preconditions (asserted in debug builds): the parent exists, each
// id names one of its children, and the count is above 0 and at most the number of ids given.
// Where a margin is used it is 7 pixels at 96 dots per inch, scaled to the display.
#pragma once

#include <array>
#include <concepts>
#include <span>

#include "platform/win/WindowTypes.h"

// The margin at a resolution: (7 x dpi + 48) / 96 in integers.
constexpr int ScreenMarginAt(int dotsPerInch) {
    return (7 * dotsPerInch + 48) / 96;
}
// The margin of this display (its horizontal dots per inch, read once and kept).
int ScreenMargin();

// Mode 0 (and any unknown mode) fills the client area; 1 left, 2 right, 3 top, 4 bottom keep the
// control's width (1, 2) or height (3, 4) along that side. Nothing when the parent has no such
// control (yet).
void DockControl(HWND parent, int id, int mode);
// Lines up an edge of each control with the reference's: 0 left, 1 right, 2 top, 3 bottom.
void AlignControlList(HWND parent, int mode, int referenceId, std::span<const int> ids);
// The reference's width (mode 0) or height (mode 1) for each control.
void MatchControlSizeList(HWND parent, int mode, int referenceId, std::span<const int> ids);
// Each control across the client width less a margin on each side.
void StretchToDialogWidthList(HWND parent, std::span<const int> ids);
// The control's height down to the client's bottom less its distance from the screen's left.
void StretchToBottom(HWND parent, int id);
// Each control below (mode 0) or to the right of (mode 1) the previous, a margin apart; the
// first follows the reference.
void StackControlList(HWND parent, int mode, int referenceId, std::span<const int> ids);
// Narrows A to leave room for B with margins, B to A's right; stretch: A also to the bottom.
void PlaceBesideControl(HWND parent, int idA, int idB, int stretch);

// The counted forms: count, then the reference (where there is one), then the ids.
namespace screenlib_detail {
template <typename... Ids>
std::array<int, sizeof...(Ids)> IdList(Ids... ids) {
    return {ids...};
}
std::span<const int> Counted(std::span<const int> ids, int count);
}  // namespace screenlib_detail

template <std::same_as<int>... Ids>
void AlignControls(HWND parent, int mode, int count, int referenceId, Ids... ids) {
    const auto list = screenlib_detail::IdList(ids...);
    AlignControlList(parent, mode, referenceId, screenlib_detail::Counted(list, count));
}
template <std::same_as<int>... Ids>
void MatchControlSize(HWND parent, int mode, int count, int referenceId, Ids... ids) {
    const auto list = screenlib_detail::IdList(ids...);
    MatchControlSizeList(parent, mode, referenceId, screenlib_detail::Counted(list, count));
}
template <std::same_as<int>... Ids>
void StretchToDialogWidth(HWND parent, int count, Ids... ids) {
    const auto list = screenlib_detail::IdList(ids...);
    StretchToDialogWidthList(parent, screenlib_detail::Counted(list, count));
}
template <std::same_as<int>... Ids>
void StackControls(HWND parent, int mode, int count, int referenceId, Ids... ids) {
    const auto list = screenlib_detail::IdList(ids...);
    StackControlList(parent, mode, referenceId, screenlib_detail::Counted(list, count));
}
