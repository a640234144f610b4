// Hooks of the window layer for the layers above it.
#pragma once

#include <memory>
#include <vector>

#include "platform/win/WindowExtra.h"
#include "platform/win/WindowTypes.h"

// Called once, on this thread, for the next window created here, right after its handle
// exists and before its first message: the framework attaches its window object there.
using WindowCreationHook = void (*)(HWND window, void* context);
void SetWindowCreationHook(WindowCreationHook hook, void* context);

// State kept with a window by its control or dialog code; the window owns it.
WindowExtra* GetWindowExtra(HWND window);
void SetWindowExtra(HWND window, std::unique_ptr<WindowExtra> extra);
// Pointer input passes through the window to what lies below (group boxes).
void SetWindowHitTransparent(HWND window, bool transparent);
// Controls of a dialog in the order they were created (the template order).
std::vector<HWND> GetChildrenInCreationOrder(HWND parent);
