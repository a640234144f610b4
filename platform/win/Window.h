// The window layer's record of one window. Reached only through the window manager, under its
// lock; the fields are the manager's to change.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/win/MessageQueue.h"
#include "platform/win/WindowExtra.h"
#include "platform/win/WindowTypes.h"

struct WindowClassRecord {
    std::u16string name;
    WNDPROC proc = nullptr;
    UINT style = 0;
    HBRUSH background = nullptr;
    HINSTANCE instance = nullptr;
};

struct Window {
    HWND handle = nullptr;
    std::shared_ptr<const WindowClassRecord> cls;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};  // in the parent's client coordinates; the screen's for top-level windows
    HWND parent = nullptr;
    HWND owner = nullptr;
    std::vector<HWND> children;  // z-order: the first is on top
    std::uint64_t sequence = 0;  // creation order, which dialog groups follow
    std::u16string text;
    HFONT font = nullptr;
    int id = 0;
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0;  // DWL_MSGRESULT
    LONG_PTR dialogProc = 0;    // DWL_DLGPROC
    LONG_PTR dialogUser = 0;    // DWL_USER
    HINSTANCE instance = nullptr;
    std::shared_ptr<MessageQueue> queue;
    RECT update{};  // client coordinates; empty when valid
    bool erase = false;
    bool destroying = false;
    bool hitTransparent = false;  // pointer input passes to what lies below
    std::unique_ptr<WindowExtra> extra;
};
