#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/PointerInput.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowManager.h"

namespace {

struct Recorded {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

thread_local std::vector<Recorded>* t_log = nullptr;

LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (t_log) {
        t_log->push_back({hwnd, message, wParam, lParam});
    }
    if (message == WM_ERASEBKGND) {
        RECT r;
        GetClientRect(hwnd, &r);
        HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtr(hwnd, GWL_USERDATA)));
        FillRect(reinterpret_cast<HDC>(wParam), &r, b);
        DeleteObject(b);
        return 1;
    }
    if (message == WM_USER + 1) {
        return static_cast<LRESULT>(wParam * 2);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void Pump() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        WNDCLASSW wc;
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = u"TestWindow";
        RegisterClass(&wc);
    }
    void SetUp() override { t_log = &log; }
    void TearDown() override {
        for (HWND w : created) {
            DestroyWindow(w);
        }
        Pump();
        t_log = nullptr;
    }
    HWND Make(HWND parent, RECT r, COLORREF colour, int id = 0, DWORD style = WS_VISIBLE) {
        HWND w = CreateWindowEx(0, u"TestWindow", u"", style | (parent ? WS_CHILD : WS_POPUP),
                                r.left, r.top, r.right - r.left, r.bottom - r.top, parent,
                                reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr,
                                nullptr);
        SetWindowLongPtr(w, GWL_USERDATA, static_cast<LONG_PTR>(colour));
        InvalidateRect(w, nullptr, TRUE);
        if (!parent) {
            created.push_back(w);
        }
        return w;
    }
    COLORREF Pixel(int x, int y) {
        return WindowManager::Instance().GetScreen().GetSurface().GetPixel(x, y);
    }
    std::vector<UINT> MessagesOf(HWND w, std::initializer_list<UINT> kinds) const {
        std::vector<UINT> out;
        for (const auto& r : log) {
            if (r.hwnd == w && std::find(kinds.begin(), kinds.end(), r.message) != kinds.end()) {
                out.push_back(r.message);
            }
        }
        return out;
    }
    std::vector<Recorded> log;
    std::vector<HWND> created;
};

TEST_F(WindowTest, CreationMessagesAndTree) {
    HWND top = Make(nullptr, {10, 20, 110, 120}, RGB(255, 0, 0));
    HWND child = Make(top, {5, 5, 25, 25}, RGB(0, 255, 0), 7);
    EXPECT_EQ(MessagesOf(child, {WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_NCCREATE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW}));
    EXPECT_EQ(GetParent(child), top);
    EXPECT_EQ(GetDlgItem(top, 7), child);
    EXPECT_EQ(GetDlgCtrlID(child), 7);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 15);
    EXPECT_EQ(r.top, 25);
    POINT p{20, 30};
    ScreenToClient(child, &p);
    EXPECT_EQ(p.x, 5);
    EXPECT_EQ(p.y, 5);
    SetWindowText(top, u"Main");
    EXPECT_EQ(FindWindow(u"testwindow", u"Main"), top);
    EXPECT_EQ(FindWindow(nullptr, u"Nothing"), nullptr);
    DestroyWindow(top);
    EXPECT_FALSE(IsWindow(child));
    EXPECT_EQ(MessagesOf(child, {WM_DESTROY, WM_NCDESTROY}),
              (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    // Calls on a stale handle fail quietly.
    EXPECT_FALSE(ShowWindow(child, SW_SHOW));
    EXPECT_EQ(SendMessage(child, WM_USER + 1, 2, 0), 0);
}

TEST_F(WindowTest, PaintingOrderChildrenOverParentsSiblingsByZOrder) {
    HWND top = Make(nullptr, {0, 0, 100, 100}, RGB(255, 0, 0));
    HWND a = Make(top, {10, 10, 50, 50}, RGB(0, 255, 0), 1);
    HWND b = Make(top, {30, 30, 70, 70}, RGB(0, 0, 255), 2);  // created later: on top
    Pump();
    EXPECT_EQ(Pixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(15, 15), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(40, 40), RGB(0, 0, 255));
    BringWindowToTop(a);
    Pump();
    EXPECT_EQ(Pixel(40, 40), RGB(0, 255, 0));
    // Repainting the lower sibling alone keeps the upper one on top.
    InvalidateRect(b, nullptr, TRUE);
    Pump();
    EXPECT_EQ(Pixel(40, 40), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(60, 60), RGB(0, 0, 255));
    ShowWindow(a, SW_HIDE);
    Pump();
    EXPECT_EQ(Pixel(15, 15), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(40, 40), RGB(0, 0, 255));
    // Erase comes before paint.
    auto seq = MessagesOf(b, {WM_ERASEBKGND, WM_PAINT});
    ASSERT_GE(seq.size(), 2u);
    EXPECT_EQ(seq[0], WM_PAINT);  // the paint message, whose BeginPaint sends the erase
    EXPECT_EQ(seq[1], WM_ERASEBKGND);
}

struct PlacementCase {
    UINT flags;
    RECT expected;  // in the parent's client coordinates
    bool visible;
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
    *out << "flags " << c.flags << " to {" << c.expected.left << ", " << c.expected.top << ", "
         << c.expected.right << ", " << c.expected.bottom << "}" << (c.visible ? "" : ", hidden");
}

class WindowPlacement : public WindowTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(WindowPlacement, SetWindowPosHonoursItsFlags) {
    HWND top = Make(nullptr, {0, 0, 200, 200}, 0);
    HWND child = Make(top, {10, 10, 30, 40}, 0, 1);
    SetWindowPos(child, HWND_TOP, 50, 60, 70, 80, GetParam().flags);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, GetParam().expected.left);
    EXPECT_EQ(r.top, GetParam().expected.top);
    EXPECT_EQ(r.right, GetParam().expected.right);
    EXPECT_EQ(r.bottom, GetParam().expected.bottom);
    EXPECT_EQ(IsWindowVisible(child) != 0, GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, WindowPlacement,
    ::testing::Values(PlacementCase{0, {50, 60, 120, 140}, true},
                      PlacementCase{SWP_NOSIZE, {50, 60, 70, 90}, true},
                      PlacementCase{SWP_NOMOVE, {10, 10, 80, 90}, true},
                      PlacementCase{SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER, {10, 10, 30, 40}, true},
                      PlacementCase{SWP_HIDEWINDOW, {50, 60, 120, 140}, false},
                      PlacementCase{
                          SWP_NOMOVE | SWP_NOSIZE | SWP_HIDEWINDOW, {10, 10, 30, 40}, false}));

TEST_F(WindowTest, ZOrderFlagsAndTopmost) {
    HWND low = Make(nullptr, {0, 0, 50, 50}, RGB(1, 1, 1));
    HWND high = Make(nullptr, {0, 0, 50, 50}, RGB(2, 2, 2));
    EXPECT_EQ(WindowFromPoint({10, 10}), high);
    SetWindowPos(high, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_EQ(WindowFromPoint({10, 10}), low);
    SetWindowPos(high, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    BringWindowToTop(low);  // stays below the topmost window
    EXPECT_EQ(WindowFromPoint({10, 10}), high);
    EXPECT_TRUE(GetWindowLong(high, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EnableWindow(high, FALSE);
    EXPECT_EQ(WindowFromPoint({10, 10}), nullptr);  // a disabled top-level window eats input
}

TEST_F(WindowTest, PointerInputHitTestAndCapture) {
    HWND top = Make(nullptr, {0, 0, 100, 100}, RGB(255, 255, 255));
    HWND child = Make(top, {10, 10, 30, 30}, RGB(0, 0, 0), 3);
    HWND disabled = Make(top, {50, 50, 70, 70}, RGB(0, 0, 0), 4);
    EnableWindow(disabled, FALSE);
    Pump();
    log.clear();
    EXPECT_TRUE(InjectPointer(PointerEvent::Action::Down, {15, 16}));
    Pump();
    ASSERT_FALSE(log.empty());
    auto down = std::find_if(log.begin(), log.end(),
                             [](const Recorded& r) { return r.message == WM_LBUTTONDOWN; });
    ASSERT_NE(down, log.end());
    EXPECT_EQ(down->hwnd, child);
    EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->lParam), 6);
    SetCapture(child);
    log.clear();
    InjectPointer(PointerEvent::Action::Move, {80, 90});
    InjectPointer(PointerEvent::Action::Up, {80, 90});
    Pump();
    EXPECT_EQ(MessagesOf(child, {WM_MOUSEMOVE, WM_LBUTTONUP}),
              (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    ReleaseCapture();
    log.clear();
    InjectPointer(PointerEvent::Action::Down, {55, 55});  // the disabled child: its parent
    Pump();
    EXPECT_EQ(MessagesOf(top, {WM_LBUTTONDOWN}).size(), 1u);
    EXPECT_TRUE(MessagesOf(disabled, {WM_LBUTTONDOWN}).empty());
    InjectPointer(PointerEvent::Action::Up, {55, 55});
    Pump();
}

TEST_F(WindowTest, PostedMessagesKeepTheirOrderAndPrivateNumbersPassThrough) {
    HWND top = Make(nullptr, {0, 0, 10, 10}, 0);
    Pump();
    log.clear();
    for (UINT m : {999u, 0x65u, 0x6Eu, WM_APP + 1}) {
        PostMessage(top, m, m, 0);
    }
    EXPECT_EQ(SendMessage(top, WM_USER + 1, 21, 0), 42);
    Pump();
    std::vector<UINT> got;
    for (const auto& r : log) {
        if (r.message != WM_USER + 1) {
            got.push_back(r.message);
        }
    }
    EXPECT_EQ(got, (std::vector<UINT>{999u, 0x65u, 0x6Eu, WM_APP + 1}));
}

TEST_F(WindowTest, CrossThreadSendBlocksUntilHandledAndServesSendsBack) {
    HWND top = Make(nullptr, {0, 0, 10, 10}, 0);
    Pump();
    std::atomic<bool> workerDone{false};
    LRESULT answer = 0;
    // The UI thread's handler sends back to the worker's own window while the worker waits.
    SetWindowLongPtr(top, GWL_WNDPROC,
                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM w, LPARAM l) {
                         if (m == WM_USER + 2) {
                             auto* flags = reinterpret_cast<std::atomic<bool>*>(w);
                             flags[1] = !flags[0].load();
                             return SendMessage(reinterpret_cast<HWND>(l), WM_USER + 1, 50, 0) + 1;
                         }
                         return RecordingProc(h, m, w, l);
                     }));
    std::atomic<bool> flags[2];
    flags[0] = false;
    flags[1] = false;
    std::thread worker([&] {
        HWND mine = CreateWindowEx(0, u"TestWindow", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                   nullptr, nullptr);
        answer = SendMessage(top, WM_USER + 2, reinterpret_cast<WPARAM>(flags),
                             reinterpret_cast<LPARAM>(mine));
        flags[0] = true;
        DestroyWindow(mine);
        workerDone = true;
    });
    MSG msg;
    while (!workerDone) {
        if (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessage(&msg);
        } else {
            std::this_thread::yield();
        }
    }
    worker.join();
    EXPECT_TRUE(flags[1].load());  // the handler ran while the sender still waited
    EXPECT_EQ(answer, 101);
}

TEST_F(WindowTest, TheTreeDumpReadsATextThatChangesWhileItIsRead) {
    // The text grows between the dump's length query and its read, as when its program sets it
    // from another thread at that moment.
    HWND w = Make(nullptr, {0, 0, 10, 10}, 0);
    SetWindowLongPtr(w, GWL_WNDPROC,
                     reinterpret_cast<LONG_PTR>(+[](HWND h, UINT m, WPARAM wp, LPARAM lp) {
                         if (m == WM_GETTEXTLENGTH) {
                             return LRESULT{3};  // "old"
                         }
                         if (m == WM_GETTEXT && wp > 0) {
                             const std::u16string_view now = u"the new text";
                             const std::size_t n = std::min<std::size_t>(now.size(), wp - 1);
                             auto* out = reinterpret_cast<char16_t*>(lp);
                             now.copy(out, n);
                             out[n] = u'\0';
                             return static_cast<LRESULT>(n);
                         }
                         return RecordingProc(h, m, wp, lp);
                     }));
    const std::string dump = TestDriver().DumpTree();
    EXPECT_NE(dump.find("\"text\": \"the new text\""), std::string::npos) << dump;
}

TEST_F(WindowTest, ScrollWindowExMovesChildrenAndInvalidatesTheStrip) {
    HWND top = Make(nullptr, {0, 0, 100, 100}, RGB(255, 0, 0));
    HWND child = Make(top, {10, 40, 30, 60}, RGB(0, 255, 0), 1);
    Pump();
    RECT exposed;
    ScrollWindowEx(top, 0, -35, nullptr, nullptr, nullptr, &exposed,
                   SW_SCROLLCHILDREN | SW_INVALIDATE);
    RECT r;
    GetWindowRect(child, &r);
    EXPECT_EQ(r.top, 5);
    EXPECT_EQ(exposed.top, 65);
    EXPECT_EQ(exposed.bottom, 100);
    EXPECT_EQ(Pixel(15, 10), RGB(0, 255, 0));  // moved with the copy, before any repaint
    Pump();
    EXPECT_EQ(Pixel(15, 10), RGB(0, 255, 0));
    EXPECT_EQ(Pixel(15, 45), RGB(255, 0, 0));
}

// A directory standing for the device's other processes.
class FakeDirectory : public WindowDirectory {
  public:
    void Publish(const TopLevelWindowInfo& w) override { published.push_back(w.title); }
    void Withdraw(HWND) override { ++withdrawn; }
    HWND Find(const char16_t* className, const char16_t*) override {
        return className && std::u16string(className) == u"HHTaskBar" ? foreign : nullptr;
    }
    std::vector<std::u16string> published;
    int withdrawn = 0;
    HWND foreign = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(1) << 40);
};

TEST_F(WindowTest, FindWindowAsksTheDirectoryForWhatThisProcessLacks) {
    FakeDirectory directory;
    WindowManager::Instance().SetDirectory(&directory);
    HWND top = Make(nullptr, {0, 0, 10, 10}, 0);
    SetWindowText(top, u"Tavim");
    EXPECT_EQ(FindWindow(nullptr, u"Tavim"), top);  // this process's own window first
    EXPECT_EQ(FindWindow(u"HHTaskBar", nullptr), directory.foreign);
    EXPECT_EQ(FindWindow(u"menu_worker", nullptr), nullptr);
    ASSERT_FALSE(directory.published.empty());
    EXPECT_EQ(directory.published.back(), u"Tavim");
    DestroyWindow(top);
    created.clear();
    EXPECT_EQ(directory.withdrawn, 1);
    WindowManager::Instance().SetDirectory(nullptr);
}

TEST_F(WindowTest, ScreenMetricsAreSettable) {
    Screen& s = WindowManager::Instance().GetScreen();
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), s.Width());
    s.SetWorkArea(RECT{0, 26, s.Width(), s.Height() - 26});
    RECT work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_EQ(work.top, 26);
    s.SetDpi(192);
    HDC dc = GetDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 192);
    ReleaseDC(nullptr, dc);
    s.SetDpi(96);
    WindowManager::Instance().ResizeScreen(480, 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 640);
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    EXPECT_EQ(desktop.right, 480);
    WindowManager::Instance().ResizeScreen(Screen::kDefaultWidth, Screen::kDefaultHeight);
}

}  // namespace
