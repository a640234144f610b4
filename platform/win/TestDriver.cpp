#include "platform/win/TestDriver.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/CString.h"
#include "platform/win/PointerInput.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/TabControl.h"
#include "platform/win/TapPoint.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

UiThread::UiThread(std::function<void()> body) {
    std::promise<std::shared_ptr<MessageQueue>> ready;
    auto queue = ready.get_future();
    std::packaged_task<void()> task([body = std::move(body), &ready] {
        ready.set_value(MessageQueue::ForThisThread());
        body();
    });
    done_ = task.get_future();
    thread_ = std::thread(std::move(task));
    queue_ = queue.get();
}

UiThread::~UiThread() {
    if (thread_.joinable()) {
        // A test that stopped early leaves its dialogs running: the quit request ends every
        // modal loop of the thread, innermost first.
        if (done_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            queue_->PostQuit(0);
        }
        thread_.join();
    }
}

bool UiThread::Join(std::chrono::milliseconds timeout) {
    if (done_.wait_for(timeout) != std::future_status::ready) {
        return false;
    }
    thread_.join();
    return true;
}

bool TestDriver::WaitForIdle(std::chrono::milliseconds timeout) {
    if (ui_ && !ui_->IsCurrentThread()) {
        return ui_->WaitIdle(timeout);
    }
    const auto end = std::chrono::steady_clock::now() + timeout;
    MSG msg;
    while (std::chrono::steady_clock::now() < end) {
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            return true;
        }
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return true;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return false;
}

void TestDriver::Press(POINT screen) {
    InjectPointer(PointerEvent::Action::Down, screen);
    WaitForIdle();
}

void TestDriver::Move(POINT screen) {
    InjectPointer(PointerEvent::Action::Move, screen);
    WaitForIdle();
}

void TestDriver::Release(POINT screen) {
    InjectPointer(PointerEvent::Action::Up, screen);
    WaitForIdle();
}

void TestDriver::Tap(POINT screen) {
    Press(screen);
    Release(screen);
}

void TestDriver::Drag(POINT from, POINT to, int steps) {
    Press(from);
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        Move(POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    Release(to);
}

HWND TestDriver::FindControl(int id, std::string* failure) const {
    const std::vector<HWND> order = WindowManager::Instance().TreeOrder();
    bool hidden = false;
    // Later in tree order is drawn later: search from the top down.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        if ((GetWindowLong(*it, GWL_STYLE) & WS_CHILD) && GetDlgCtrlID(*it) == id) {
            if (IsWindowVisible(*it)) {
                return *it;
            }
            hidden = true;
        }
    }
    if (failure) {
        *failure = hidden ? "control " + std::to_string(id) + " is hidden"
                          : "no visible control " + std::to_string(id);
    }
    return nullptr;
}

POINT TestDriver::CentreOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

namespace {

// The tap point of a window or of a part of it, or nothing with why, naming it, in failure.
std::optional<POINT> Reach(HWND window, const RECT* part, const std::string& name,
                           std::string* failure) {
    TapPoint tap = FindTapPoint(window, part);
    if (!tap.point && failure) {
        *failure = name + " " + tap.miss;
    }
    return tap.point;
}

bool Fail(std::string* failure, std::string why) {
    if (failure) {
        *failure = std::move(why);
    }
    return false;
}

}  // namespace

bool TestDriver::TapControl(int id, std::string* failure) {
    HWND control = FindControl(id, failure);
    if (!control) {
        return false;
    }
    const auto point = Reach(control, nullptr, "control " + std::to_string(id), failure);
    if (!point) {
        return false;
    }
    Tap(*point);
    return true;
}

bool TestDriver::PickComboEntry(int id, int index, std::string* failure) {
    const std::string name = "control " + std::to_string(id);
    HWND combo = FindControl(id, failure);
    if (!combo) {
        return false;
    }
    if (index < 0 || index >= SendMessage(combo, CB_GETCOUNT, 0, 0)) {
        return Fail(failure, name + " has no entry " + std::to_string(index));
    }
    if (!SendMessage(combo, CB_GETDROPPEDSTATE, 0, 0)) {
        const auto point = Reach(combo, nullptr, name, failure);
        if (!point) {
            return false;
        }
        Tap(*point);
    }
    HWND list = FindWindow(kComboListClass, nullptr);
    if (!list) {
        return Fail(failure, name + " opened no list");
    }
    if (SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(index), 0) == LB_ERR) {
        return Fail(failure, "the list of " + name + " cannot show entry " + std::to_string(index));
    }
    WaitForIdle();
    RECT item;
    if (SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(index),
                    reinterpret_cast<LPARAM>(&item)) == LB_ERR) {
        return Fail(failure, "the list of " + name + " cannot show entry " + std::to_string(index));
    }
    const auto point =
        Reach(list, &item, "entry " + std::to_string(index) + " of " + name, failure);
    if (!point) {
        return false;
    }
    Tap(*point);
    return true;
}

std::optional<POINT> TestDriver::TabItemPoint(int id, int index, std::string* failure) const {
    const std::string name = "control " + std::to_string(id);
    HWND tabs = FindControl(id, failure);
    if (!tabs) {
        return std::nullopt;
    }
    RECT item{};
    if (index < 0 || index >= SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0) ||
        !SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&item))) {
        Fail(failure, name + " has no tab " + std::to_string(index));
        return std::nullopt;
    }
    return Reach(tabs, &item, "tab " + std::to_string(index) + " of " + name, failure);
}

COLORREF TestDriver::Pixel(int x, int y) const {
    Screen& screen = WindowManager::Instance().GetScreen();
    std::lock_guard lock(screen.Backend().Mutex());
    return screen.GetSurface().GetPixel(x, y);
}

bool TestDriver::Snapshot(const std::string& path, std::string* error) const {
    Screen& screen = WindowManager::Instance().GetScreen();
    std::lock_guard lock(screen.Backend().Mutex());
    return screen.GetSurface().SavePng(path, error);
}

namespace {

using Json = nlohmann::ordered_json;

Json Rect(const RECT& r) {
    return Json::array({r.left, r.top, r.right, r.bottom});
}

// The tab control's items: each one's text and its rectangle on the screen.
Json TabItems(HWND tabs) {
    Json items = Json::array();
    const auto count = static_cast<int>(SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        WCHAR text[256] = {};
        TCITEMW item;
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        SendMessage(tabs, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        RECT r{};
        SendMessage(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
        items.push_back(Json{{"text", Utf16ToUtf8(text)}, {"rect", Rect(r)}});
    }
    return items;
}

// The text in one read: its program may change it between a length query and the read, which
// would cut it. A read that leaves room in its buffer has the whole text of one moment.
std::u16string TextOf(HWND w) {
    std::size_t size = static_cast<std::size_t>(std::max(GetWindowTextLength(w), 0)) + 64;
    for (;;) {
        std::u16string text(size, u'\0');
        const auto read = static_cast<std::size_t>(
            std::max(GetWindowText(w, text.data(), static_cast<int>(size)), 0));
        if (read + 1 < size) {
            text.resize(read);
            return text;
        }
        size *= 2;
    }
}

Json DumpWindow(HWND w) {
    WCHAR cls[64] = {};
    GetClassName(w, cls, 64);
    const std::u16string className = cls;
    const std::u16string text = TextOf(w);
    RECT r{};
    GetWindowRect(w, &r);
    Json window{{"class", Utf16ToUtf8(className)},
                {"id", GetDlgCtrlID(w)},
                {"text", Utf16ToUtf8(text)},
                {"rect", Rect(r)},
                {"visible", IsWindowVisible(w) != FALSE},
                {"enabled", IsWindowEnabled(w) != FALSE}};
    const std::u16string folded = FoldClassName(className);
    const DWORD kind = static_cast<DWORD>(GetWindowLong(w, GWL_STYLE)) & BS_TYPEMASK;
    if (folded == FoldClassName(kButtonClass) && kind != BS_GROUPBOX && kind != BS_PUSHBUTTON &&
        kind != BS_DEFPUSHBUTTON && kind != BS_OWNERDRAW) {
        window["checked"] = SendMessage(w, BM_GETCHECK, 0, 0);
    } else if (folded == FoldClassName(kComboBoxClass)) {
        window["selection"] = SendMessage(w, CB_GETCURSEL, 0, 0);
    } else if (folded == FoldClassName(kTabControlClass)) {
        window["selection"] = SendMessage(w, TCM_GETCURSEL, 0, 0);
        window["items"] = TabItems(w);
    }
    std::vector<HWND> children;
    for (HWND c = GetWindow(w, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        children.push_back(c);
    }
    Json dumped = Json::array();
    // Bottom of the z-order first, the order they are drawn in.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        dumped.push_back(DumpWindow(*it));
    }
    window["children"] = std::move(dumped);
    return window;
}

}  // namespace

std::string TestDriver::DumpTree() const {
    std::vector<HWND> tops;
    for (HWND t = GetWindow(GetDesktopWindow(), GW_CHILD); t; t = GetWindow(t, GW_HWNDNEXT)) {
        tops.push_back(t);
    }
    Json tree = Json::array();
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        tree.push_back(DumpWindow(*it));
    }
    // Texts that are not UTF-8 (a lone surrogate) are written with replacement characters.
    return tree.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}
