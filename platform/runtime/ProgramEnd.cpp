#include "platform/runtime/ProgramEnd.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/win/DialogApi.h"
#include "platform/win/Messages.h"
#include "platform/win/WindowApi.h"

namespace tavim::device {

namespace {

constexpr int kStepMs = 20;

// The signal handlers write one byte here; nothing else is safe in a handler.
std::atomic<int> g_signalPipe{-1};

void OnSignal(int) {
    const int saved = errno;
    if (const int fd = g_signalPipe.load(); fd >= 0) {
        const char byte = 's';
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

ProgramEnd::ProgramEnd(std::shared_ptr<MessageQueue> ui) : m_ui(std::move(ui)) {
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        m_wake[0] = m_wake[1] = -1;
    }
    g_signalPipe = m_wake[1];
    struct sigaction action {};
    action.sa_handler = &OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    m_thread = std::thread([this] { Run(); });
}

ProgramEnd::~ProgramEnd() {
    Stop();
    // The program's run is over and the process ends: a signal that comes now (a second
    // SIGTERM) must not cut its exit short.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGTERM, &ignore, nullptr);
    ::sigaction(SIGINT, &ignore, nullptr);
    g_signalPipe = -1;
    for (int fd : m_wake) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void ProgramEnd::Request() {
    m_requested = true;
    const char byte = 'r';
    [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
}

void ProgramEnd::Stop() {
    if (!m_stop.exchange(true)) {
        const char byte = 'x';
        [[maybe_unused]] const auto written = ::write(m_wake[1], &byte, 1);
        // A close still waiting for the user-interface thread completes.
        m_ui->MarkEnded();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void ProgramEnd::Run() {
    using Clock = std::chrono::steady_clock;
    bool acting = true;
    HWND closed = nullptr;
    auto lastProgress = Clock::now();
    while (!m_stop) {
        pollfd wait{m_wake[0], POLLIN, 0};
        ::poll(&wait, 1, m_requested && acting ? kStepMs : -1);
        char bytes[64];
        for (ssize_t n; (n = ::read(m_wake[0], bytes, sizeof bytes)) > 0;) {
            for (ssize_t i = 0; i < n; ++i) {
                if (bytes[i] == 's') {
                    m_requested = true;
                }
            }
        }
        if (m_stop || !m_requested || !acting) {
            continue;
        }
        // The innermost modal loop first: a box above the main dialog ends before it, and the
        // main dialog closes only from its own loop, once its start is done.
        HWND top = InnermostModalDialog();
        if (!top) {
            if (Clock::now() - lastProgress > kPatience) {
                m_ui->PostQuit(0);
                acting = false;
            }
            continue;
        }
        if (top == closed) {
            continue;  // its loop is about to see the end
        }
        SendMessage(top, WM_CLOSE, 0, 0);
        if (m_stop) {
            break;
        }
        if (InnermostModalDialog() == top) {
            // It took no close: the quit request ends its loop and those outside it.
            m_ui->PostQuit(0);
            acting = false;
            continue;
        }
        closed = top;
        lastProgress = Clock::now();
    }
}

}  // namespace tavim::device
