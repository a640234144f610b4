// One move of a finger drag on a page: every move scrolls the page's children 35 pixels, up when
// the finger went up, down otherwise, unless the page's limit for that way holds it.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/win/WindowTypes.h"

inline constexpr int kFingerScrollStep = 35;

// The step of a move from lastY to y: -35 (content up) or +35, or 0 where the page's limit
// forbids that way (mayMoveDown: the page's anchor is off the top; mayMoveUp: above its bottom
// limit).
int FingerScrollStep(int lastY, int y, bool mayMoveDown, bool mayMoveUp) noexcept;

// Scrolls the page's children by step (also by 0) and, when the finger moved, repaints the page.
void ScrollPageChildren(HWND page, int step, int lastY, int y);
