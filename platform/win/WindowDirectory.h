// Where FindWindow looks beyond this process. The window layer always searches the process's
// own top-level windows first and reports each of them here as it appears, changes or goes;
// a directory shared by the device's processes can then answer for the others' windows.
// Handles of this process's windows stay below 2^32; a directory gives foreign windows
// handles above that, so the two never meet.
#pragma once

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

class WindowDirectory {
  public:
    virtual ~WindowDirectory() = default;
    virtual void Publish(const TopLevelWindowInfo& window) = 0;
    virtual void Withdraw(HWND window) = 0;
    // A window of another process matching the class and title (null matches any), or null.
    virtual HWND Find(const char16_t* className, const char16_t* title) = 0;
};
