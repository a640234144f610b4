// Where FindWindow looks beyond this process. The window layer always searches the process's
// own top-level windows first and reports each of them here as it appears, changes or goes;
// a directory shared by the device's processes can then answer for the others' windows.
// Handles of this process's windows stay below 2^32; a directory gives foreign windows
// handles above that, so the two never meet.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win/WindowTypes.h"

struct TopLevelWindowInfo {
    HWND handle = nullptr;
    std::u16string className;
    std::u16string title;
    bool visible = false;
    bool hasOwner = false;
    DWORD exStyle = 0;
};

// What this process can know of a window it does not hold.
struct ForeignWindowState {
    std::u16string className;
    RECT rect{};  // screen coordinates
    bool visible = false;
    bool enabled = true;
};

// Whether a handle belongs to a directory rather than to this process.
inline bool IsForeignWindow(HWND window) {
    return reinterpret_cast<std::uintptr_t>(window) > 0xFFFFFFFFu;
}

class WindowDirectory {
  public:
    virtual ~WindowDirectory() = default;
    virtual void Publish(const TopLevelWindowInfo& window) = 0;
    virtual void Withdraw(HWND window) = 0;
    // A window of another process matching the class and title (null matches any), or null.
    virtual HWND Find(const char16_t* className, const char16_t* title) = 0;

    // Calls on a window that the directory handed out; false (or nothing) when it does not
    // know the window or cannot do that to it.
    virtual std::optional<ForeignWindowState> State(HWND) { return std::nullopt; }
    // Answers through wasVisible whether the window was visible before.
    virtual bool Show(HWND, int /*command*/, bool* /*wasVisible*/) { return false; }
    // Answers through wasDisabled whether the window was disabled before.
    virtual bool Enable(HWND, bool /*enable*/, bool* /*wasDisabled*/) { return false; }
    // Asks the window's process to bring the window and its owned windows to the front.
    virtual bool BringToFront(HWND) { return false; }
};
