// Tavim's main dialog: it covers the screen, hides the shell's windows, holds the three pages
// behind three owner-drawn tabs at the bottom and relays the private messages between them.
// While it initialises it starts the backdrop program and waits for it to end.
#pragma once

#include <optional>

#include "app/MyTabCtrl.h"
#include "platform/framework/Afx.h"

class TavimDlg : public CDialog {
  public:
    explicit TavimDlg(CWnd* parent = nullptr);
    // Shows the shell windows again and enables the input-panel button.
    ~TavimDlg() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

  public:
    // Starts "\Pardel.exe" from Tavim's own directory and waits for its end; when it cannot be
    // started, says so and ends the dialog.
    void StartBackdrop();
    // Makes the dialog cover the whole screen, above everything, with the shell windows hidden.
    void EnterFullScreen();
    // Shows the current tab's page in the tabs' display area, on top, and hides the others.
    void ShowPage();

    void OnSize(UINT type, int cx, int cy);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnPaint();
    // Ends as the calendar's EXIT does.
    void OnClose();
    void OnTcnSelchangeTab(NMHDR* notification, LRESULT* result);

    // The relays of the private messages (each answers 0).
    LRESULT OnClosing(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowDate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGpsFix(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimeZone(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlaceChosen(WPARAM wParam, LPARAM lParam);
    LRESULT OnLunarVariant(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrayerMethod(WPARAM wParam, LPARAM lParam);
    LRESULT OnRelayout(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetDate(WPARAM wParam, LPARAM lParam);

    int m_pageCount;
    MyTabCtrl m_tabs;

  private:
    LRESULT SendToPage(int page, UINT message, WPARAM wParam, LPARAM lParam);

    // A language that came before the prayer page existed.
    std::optional<WPARAM> m_pendingLanguage;

    DECLARE_MESSAGE_MAP()
};

// State of the main dialog's module, shared by its handlers.
namespace tavim_dlg {
// Set once the initialisation has made the pages and the tab items.
extern BYTE s_tabsReady;
// The largest bottom edge of the page area used so far: the pages never get shorter.
extern int s_pageBottom;
// Set once the pages got their closing.
extern BYTE s_closing;
}  // namespace tavim_dlg
