// The GPS connection of the settings page: the worker thread, its three events and the device.
#include <algorithm>
#include <atomic>
#include <chrono>

#include "pages/settings/MyDlg3.h"
#include "platform/base/LastError.h"
#include "platform/system/Event.h"
#include "platform/system/Thread.h"
#include "platform/system/WaitFunctions.h"
#include "platform/win/Win.h"
#include "shell/PrivateMessages.h"

namespace {

// The worker reads these while the user-interface thread may write them, hence atomics.
std::atomic<HANDLE> s_device{nullptr};
std::atomic<HANDLE> s_newLocationEvent{nullptr};
std::atomic<HANDLE> s_deviceStateEvent{nullptr};
std::atomic<HANDLE> s_exitEvent{nullptr};

constexpr DWORD kMaximumPositionAgeMs = 3000;
constexpr DWORD kStopWaitMs = 5000;
// While the stop waits it serves the worker's sends in slices of this length.
constexpr DWORD kStopSliceMs = 10;

HRESULT LastErrorStatus() {
    return HRESULT_FROM_WIN32(GetLastError());
}

HANDLE CreateAutoResetEvent() {
    return CreateEvent(nullptr, FALSE, FALSE, nullptr);
}

void CloseAndClear(std::atomic<HANDLE>& handle) {
    if (const HANDLE h = handle.exchange(nullptr)) {
        CloseHandle(h);
    }
}

// Waits for the thread's end at most limitMs, serving the messages other threads send to this
// one meanwhile: the worker may be blocked in its send of a position, which only this thread can
// answer. False, with the last error set, when the thread has not ended.
bool WaitServingSends(HANDLE thread, DWORD limitMs) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        const DWORD slice = static_cast<DWORD>(
            std::clamp<long long>(left.count(), 0, static_cast<long long>(kStopSliceMs)));
        const DWORD wait = WaitForSingleObject(thread, slice);
        if (wait == WAIT_OBJECT_0) {
            return true;
        }
        if (wait != WAIT_TIMEOUT) {
            return false;  // the wait set the last error
        }
        if (left.count() <= 0) {
            SetLastError(WAIT_TIMEOUT);
            return false;
        }
        MSG msg;
        PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // serves the sends waiting for us
    }
}

}  // namespace

HANDLE my_dlg3::DeviceHandle() {
    return s_device.load();
}

HRESULT MyDlg3::StartGps() {
    HRESULT result = E_FAIL;
    if (s_device.load() != nullptr) {
        result = E_INVALIDARG;
    } else {
        result = StartGpsThread();
        if (SUCCEEDED(result)) {
            const HANDLE device =
                GPSOpenDevice(s_newLocationEvent.load(), s_deviceStateEvent.load(), nullptr, 0);
            if (device == nullptr) {
                result = LastErrorStatus();
                StopGpsThread();
            } else {
                s_device.store(device);
                result = S_OK;
            }
        }
    }
    if (!SUCCEEDED(result)) {
        StopGps();
    }
    return result;
}

HRESULT MyDlg3::StartGpsThread() {
    HRESULT result = E_FAIL;
    bool created = true;
    for (std::atomic<HANDLE>* event : {&s_newLocationEvent, &s_deviceStateEvent, &s_exitEvent}) {
        event->store(CreateAutoResetEvent());
        if (event->load() == nullptr) {
            result = LastErrorStatus();
            created = false;
            break;
        }
    }
    if (created) {
        CWinThread* thread =
            AfxBeginThread(&MyDlg3::GpsThreadProc, this, THREAD_PRIORITY_NORMAL, 0, 0, nullptr);
        // The platform's thread handle stays valid until the page closes it, after the end.
        m_gpsThread = thread ? thread->m_hThread : nullptr;
        result = m_gpsThread ? S_OK : LastErrorStatus();
    }
    if (!SUCCEEDED(result)) {
        CloseAndClear(s_newLocationEvent);
        CloseAndClear(s_deviceStateEvent);
        CloseAndClear(s_exitEvent);
    }
    return result;
}

HRESULT MyDlg3::StopGpsThread() {
    HRESULT result = E_FAIL;
    bool ended = false;
    if (!SetEvent(s_exitEvent.load())) {
        result = LastErrorStatus();
    } else if (WaitServingSends(m_gpsThread, kStopWaitMs)) {
        ended = true;
        result = S_OK;
    } else {
        result = LastErrorStatus();
    }
    if (ended || m_gpsThread == nullptr) {
        CloseAndClear(s_newLocationEvent);
        CloseAndClear(s_deviceStateEvent);
        CloseAndClear(s_exitEvent);
        if (m_gpsThread) {
            CloseHandle(m_gpsThread);
        }
    } else {
        // A worker that has not ended may still wait on its events: they stay open with it
        // (its exit event set, it ends when it next runs). The page forgets them.
        s_newLocationEvent.store(nullptr);
        s_deviceStateEvent.store(nullptr);
        s_exitEvent.store(nullptr);
    }
    m_gpsThread = nullptr;
    return result;
}

HRESULT MyDlg3::StopGps() {
    const HANDLE device = s_device.load();
    if (device == nullptr) {
        return E_INVALIDARG;
    }
    const HRESULT result = StopGpsThread();
    const DWORD closed = GPSCloseDevice(device);
    s_device.store(nullptr);
    if (!SUCCEEDED(result)) {
        return result;
    }
    if (closed != ERROR_SUCCESS) {
        SetLastError(closed);
        return LastErrorStatus();
    }
    return S_OK;
}

UINT MyDlg3::GpsThreadProc(LPVOID parameter) {
    const HWND page = static_cast<MyDlg3*>(parameter)->m_hWnd;
    GPS_POSITION position{};
    position.dwVersion = GPS_VERSION_1;
    position.dwSize = sizeof position;
    GPS_DEVICE device{};
    device.dwVersion = GPS_VERSION_1;
    device.dwSize = sizeof device;
    const HANDLE events[3] = {s_newLocationEvent.load(), s_deviceStateEvent.load(),
                              s_exitEvent.load()};
    for (;;) {
        const DWORD wait = WaitForMultipleObjects(3, events, FALSE, INFINITE);
        if (wait == WAIT_OBJECT_0) {
            ResetEvent(events[0]);
            if (GPSGetPosition(s_device.load(), &position, kMaximumPositionAgeMs, 0) == 0) {
                ::SendMessage(page, UM_GPSUPDATE, reinterpret_cast<WPARAM>(&position), 0);
            }
        } else if (wait == WAIT_OBJECT_0 + 1) {
            ResetEvent(events[1]);
            GPSGetDeviceState(&device);
        } else if (wait == WAIT_OBJECT_0 + 2) {
            ResetEvent(events[2]);
            break;
        } else {
            // A failed wait would fail again at once: the worker ends rather than spin.
            break;
        }
    }
    return 0;
}
