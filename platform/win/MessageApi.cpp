#include <chrono>
#include <cstdio>

#include "platform/base/Unsupported.h"
#include "platform/win/PointerInput.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

WindowManager& Manager() {
    return WindowManager::Instance();
}

DWORD Now() {
    using namespace std::chrono;
    return static_cast<DWORD>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

struct Target {
    WNDPROC proc = nullptr;
    std::shared_ptr<MessageQueue> queue;
};

Target Resolve(HWND window) {
    std::lock_guard lock(Manager().Mutex());
    Window* w = Manager().Find(window);
    if (!w || window == Manager().DesktopHandle()) {
        return {};
    }
    return Target{w->proc, w->queue};
}

void ServeSent(const std::shared_ptr<SentMessage>& sent) {
    const Target t = Resolve(sent->hwnd);
    const LRESULT result =
        t.proc ? t.proc(sent->hwnd, sent->message, sent->wParam, sent->lParam) : 0;
    MessageQueue::Complete(sent, result);
}

// Turns a pointer event into the message of the window it reaches.
bool ConvertPointer(const PointerEvent& e, MSG* msg, HWND* activate) {
    std::lock_guard lock(Manager().Mutex());
    HWND target = Manager().capture ? Manager().capture : Manager().HitTest(e.screen);
    Window* w = Manager().Find(target);
    if (!w) {
        return false;
    }
    const POINT o = Manager().ClientOrigin(*w);
    const int x = e.screen.x - o.x;
    const int y = e.screen.y - o.y;
    msg->hwnd = target;
    msg->lParam = MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(x)),
                             static_cast<WORD>(static_cast<SHORT>(y)));
    msg->time = Now();
    msg->pt = e.screen;
    switch (e.action) {
        case PointerEvent::Action::Down:
            Manager().pointerDown = true;
            msg->message = WM_LBUTTONDOWN;
            msg->wParam = MK_LBUTTON;
            *activate = target;
            while (Window* p = Manager().Find(*activate)) {
                if (p->parent == Manager().DesktopHandle()) {
                    break;
                }
                *activate = p->parent;
            }
            if (*activate == Manager().active) {
                *activate = nullptr;
            }
            break;
        case PointerEvent::Action::Move:
            msg->message = WM_MOUSEMOVE;
            msg->wParam = Manager().pointerDown ? MK_LBUTTON : 0;
            break;
        case PointerEvent::Action::Up:
            Manager().pointerDown = false;
            msg->message = WM_LBUTTONUP;
            msg->wParam = 0;
            break;
    }
    return true;
}

// The message loop's core: serves sends, then takes posted messages, pointer input, the quit
// request and paint requests, in that order.
BOOL TakeMessage(LPMSG msg, bool wait, bool remove) {
    auto queue = MessageQueue::ForThisThread();
    for (;;) {
        std::shared_ptr<SentMessage> sent;
        MSG posted;
        PointerEvent pointer;
        int exitCode = 0;
        switch (queue->Take(&sent, &posted, &pointer, &exitCode, !remove)) {
            case MessageQueue::Item::Sent:
                ServeSent(sent);
                continue;
            case MessageQueue::Item::Posted:
                *msg = posted;
                return TRUE;
            case MessageQueue::Item::Pointer: {
                HWND activate = nullptr;
                if (ConvertPointer(pointer, msg, &activate)) {
                    if (activate) {
                        SetActiveWindow(activate);
                    }
                    return TRUE;
                }
                continue;
            }
            case MessageQueue::Item::Quit:
                *msg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0, Now(), {}};
                return TRUE;
            case MessageQueue::Item::None:
                break;
        }
        queue->ClearPaintPending();
        if (HWND p = Manager().NextToPaint(*queue)) {
            *msg = MSG{p, WM_PAINT, 0, 0, Now(), {}};
            return TRUE;
        }
        if (!wait) {
            return FALSE;
        }
        queue->Wait();
    }
}

}  // namespace

bool InjectPointer(PointerEvent::Action action, POINT screen) {
    std::shared_ptr<MessageQueue> queue;
    {
        std::lock_guard lock(Manager().Mutex());
        HWND target = Manager().capture ? Manager().capture : Manager().HitTest(screen);
        Window* w = Manager().Find(target);
        if (!w || !w->queue) {
            return false;
        }
        queue = w->queue;
    }
    queue->PushPointer(PointerEvent{action, screen});
    return true;
}

LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Target t = Resolve(window);
    if (!t.proc) {
        return 0;
    }
    if (!t.queue || t.queue->IsCurrentThread()) {
        return t.proc(window, message, wParam, lParam);
    }
    // Another thread's window: it runs there while this thread waits, serving sends made to
    // it meanwhile (the receiver may send back).
    auto self = MessageQueue::ForThisThread();
    auto sent = std::make_shared<SentMessage>();
    sent->hwnd = window;
    sent->message = message;
    sent->wParam = wParam;
    sent->lParam = lParam;
    sent->sender = self;
    if (!t.queue->PushSent(sent)) {
        return 0;
    }
    while (!sent->done.load(std::memory_order_acquire)) {
        self->Wait(sent.get());
        std::shared_ptr<SentMessage> incoming;
        while (!sent->done.load(std::memory_order_acquire) && self->TakeSent(&incoming)) {
            ServeSent(incoming);
        }
    }
    return sent->result;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    std::shared_ptr<MessageQueue> queue;
    if (!window) {
        queue = MessageQueue::ForThisThread();
    } else {
        const Target t = Resolve(window);
        if (!t.proc) {
            return FALSE;
        }
        queue = t.queue;
    }
    MSG msg{window, message, wParam, lParam, Now(), {}};
    return queue && queue->Post(msg);
}

void PostQuitMessage(int exitCode) {
    MessageQueue::ForThisThread()->PostQuit(exitCode);
}

BOOL GetMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!msg) {
        return -1;
    }
    if (window || filterMin || filterMax) {
        ReportUnsupported("filtering in GetMessage", "every message is taken");
    }
    TakeMessage(msg, true, true);
    return msg->message != WM_QUIT;
}

BOOL PeekMessage(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT remove) {
    if (!msg) {
        return FALSE;
    }
    if (window || filterMin || filterMax) {
        ReportUnsupported("filtering in PeekMessage", "every message is taken");
    }
    return TakeMessage(msg, false, (remove & PM_REMOVE) != 0);
}

BOOL TranslateMessage(const MSG* msg) {
    return msg != nullptr;
}

LRESULT DispatchMessage(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        return 0;
    }
    const Target t = Resolve(msg->hwnd);
    if (!t.proc) {
        return 0;
    }
    return t.proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL WaitMessage() {
    MessageQueue::ForThisThread()->Wait();
    return TRUE;
}
