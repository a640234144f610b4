// The calendar page in-process, in a host dialog of the test's own on a user-interface thread of
// its own: the host is the page's parent and the application's main window, records what the
// page sends it, and runs test code on the user-interface thread when asked.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pages/calendar/MyDlg1.h"
#include "platform/win/TestDriver.h"

namespace calendar_test {

// Runs the function on the host's thread.
inline constexpr UINT kRunOnHost = 0x7F00;

class HostDlg : public CDialog {
  public:
    HostDlg();
    BOOL OnInitDialog() override;
    LRESULT OnRun(WPARAM, LPARAM lParam);
    LRESULT OnClosing(WPARAM, LPARAM);
    LRESULT OnLanguage(WPARAM wParam, LPARAM);
    LRESULT OnRelayout(WPARAM, LPARAM);
    void OnClose();

    std::vector<std::string> TakeLog();
    void Log(std::string entry);

    MyDlg1 m_page;
    // False: a close request is only recorded, so the page outlives its EXIT.
    std::atomic<bool> m_endOnClose{true};

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_log;

    DECLARE_MESSAGE_MAP()
};

// A device of the test process's own: headless, UTC, no GPS, its clock fixed at 15 December
// 2026 08:05 UTC, with a settings record that holds English unless a test says otherwise.
class CalendarPageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite();
    void TearDown() override;

    // The settings record before the start: Persian or English.
    static void WriteLanguage(bool farsi);
    static void SetClock(int year, int month, int day, int hour, int minute);

    // Starts the host at the screen size, the shell's bars shown, and waits until it is idle.
    void Start(int width, int height, bool farsi = false);
    void Finish();
    void OnHost(const std::function<void()>& f);
    bool Idle() { return m_driver->WaitForIdle(); }
    // What the page sent its parent, without the re-placements that a start below the task bar
    // asks for.
    std::vector<std::string> Messages();

    std::u16string Text(int id) const;
    CRect Rect(int id) const;  // in the page's client coordinates
    std::u16string CellText(int cell, int k) const { return Text(1002 + 4 * cell + k); }
    // Selects the list entry and tells the page, as a pick does.
    void Select(int listId, int index);
    // The first cell whose label k reads text, -1 when none.
    int CellOf(int k, const std::u16string& text) const;

    std::unique_ptr<HostDlg> m_host;
    std::unique_ptr<UiThread> m_ui;
    std::unique_ptr<TestDriver> m_driver;
};

}  // namespace calendar_test
