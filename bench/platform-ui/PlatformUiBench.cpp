// The window layer's hot paths: repainting a full screen of labels (the calendar page holds
// 148), and a synchronous send from another thread (the GPS worker's hand-over).
#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/base/CString.h"
#include "platform/controls/ControlClasses.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/WindowManager.h"

namespace {

void PumpUntilIdle() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
}

INT_PTR ColouredLabels(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    static HBRUSH grey = CreateSolidBrush(RGB(155, 155, 155));
    static HBRUSH purple = CreateSolidBrush(RGB(152, 0, 152));
    if (message == WM_CTLCOLORSTATIC) {
        const bool odd = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) % 2 != 0;
        SetTextColor(reinterpret_cast<HDC>(wParam), odd ? RGB(255, 255, 255) : RGB(0, 0, 0));
        SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
        return reinterpret_cast<INT_PTR>(odd ? purple : grey);
    }
    if (message == WM_CTLCOLORDLG) {
        return reinterpret_cast<INT_PTR>(grey);
    }
    return message == WM_INITDIALOG;
}

void BM_RepaintScreenOf150Labels(benchmark::State& state) {
    RegisterControlClasses();
    WindowManager::Instance().ResizeScreen(240, 320);
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    HWND dialog = CreateDialogIndirectParam(nullptr, &t, nullptr, ColouredLabels, 0);
    MoveWindow(dialog, 0, 0, 240, 320, TRUE);
    HFONT font = CreateFont(10, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    for (int i = 0; i < 150; ++i) {
        const int cell = i / 4;
        const int x = (cell % 7) * 34 + (i % 2) * 15;
        const int y = 32 + (cell / 7) * 31 + ((i / 2) % 2) * 15;
        std::u16string text = Utf8ToUtf16(std::to_string(1 + i % 31));
        if (state.range(0) == 1) {
            for (char16_t& c : text) {
                c = static_cast<char16_t>(c - u'0' + 0x06F0);  // Persian digits
            }
        }
        HWND label = CreateWindowEx(
            0, u"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, x, y, 15, 15, dialog,
            reinterpret_cast<HMENU>(static_cast<std::intptr_t>(1002 + i)), nullptr, nullptr);
        SendMessage(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    PumpUntilIdle();
    for (auto _ : state) {
        if (state.range(1) == 1) {
            // A month rebuilt: every label gets a new text, then the screen repaints.
            for (int i = 0; i < 150; ++i) {
                SetDlgItemText(dialog, 1002 + i, (i + state.iterations()) % 2 ? u"12" : u"21");
            }
        } else {
            InvalidateRect(dialog, nullptr, TRUE);
        }
        PumpUntilIdle();
    }
    DestroyWindow(dialog);
    DeleteObject(font);
}
// First argument 0: Latin digits, 1: Persian digits. Second argument 0: the whole screen
// invalidated, 1: every label's text set.
BENCHMARK(BM_RepaintScreenOf150Labels)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond);

constexpr UINT kPing = WM_APP + 1;
constexpr UINT kStop = WM_APP + 2;

LRESULT ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kPing) {
        return static_cast<LRESULT>(wParam + 1);
    }
    if (message == kStop) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

void BM_CrossThreadSendRoundTrip(benchmark::State& state) {
    WNDCLASSW wc;
    wc.lpfnWndProc = ReceiverProc;
    wc.lpszClassName = u"BenchReceiver";
    RegisterClass(&wc);
    std::atomic<HWND> receiver{nullptr};
    std::thread ui([&] {
        receiver = CreateWindowEx(0, u"BenchReceiver", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  nullptr, nullptr);
        MSG msg;
        while (GetMessage(&msg, nullptr, 0, 0)) {
            DispatchMessage(&msg);
        }
        DestroyWindow(receiver);
    });
    while (!receiver) {
        std::this_thread::yield();
    }
    WPARAM n = 0;
    for (auto _ : state) {
        n = static_cast<WPARAM>(SendMessage(receiver, kPing, n, 0));
    }
    benchmark::DoNotOptimize(n);
    SendMessage(receiver, kStop, 0, 0);
    ui.join();
}
BENCHMARK(BM_CrossThreadSendRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
