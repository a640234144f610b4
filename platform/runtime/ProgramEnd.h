// How a device program ends when the user or its surroundings ask for it (the window's close
// button, a script's quit, SIGTERM or SIGINT): the same orderly way as the program's own end.
// The program is asked to close as a user would close it: an open modal box or dialog above
// the main one is closed first, then the main dialog gets WM_CLOSE, so that the program runs
// its own close sequence (its workers stopped, its devices closed) before main returns. A
// dialog that takes no close, or a program without any modal loop for a long while, is ended
// by the quit request. Asking again while the end runs changes nothing.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "platform/win/MessageQueue.h"

namespace tavim::device {

class ProgramEnd {
  public:
    // How long the end may wait for a modal loop to close before the quit request ends the
    // program's loops: above the longest orderly end (a GPS worker's 5000 ms stop).
    static constexpr std::chrono::milliseconds kPatience{10000};

    // Installs the handlers of SIGTERM and SIGINT, which ask for the end. One per process.
    explicit ProgramEnd(std::shared_ptr<MessageQueue> ui);
    ~ProgramEnd();  // the signals are ignored from then on: the process ends
    ProgramEnd(const ProgramEnd&) = delete;
    ProgramEnd& operator=(const ProgramEnd&) = delete;

    // Asks for the end; any thread. The first request counts.
    void Request();
    bool Requested() const { return m_requested.load(); }
    // The program's loops are over: stops acting (sends still waiting complete).
    void Stop();

  private:
    void Run();

    std::shared_ptr<MessageQueue> m_ui;
    std::atomic<bool> m_requested{false};
    std::atomic<bool> m_stop{false};
    int m_wake[2] = {-1, -1};
    std::thread m_thread;
};

}  // namespace tavim::device
