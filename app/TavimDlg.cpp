/*
 * Runs Tavim's main dialog. OnInitDialog first runs the backdrop program to its end, then takes
 * the whole screen, has the tab control create the three pages, inserts the tab items and shows
 * the selected page. The tabs are owner-drawn from kTabLooks, and ShowPage lays every page over
 * the tab control's display area. Private messages are relayed to page 0 (calendar), 1 (prayer) or
 * 2 (settings) through SendToPage. The flags s_tabsReady and s_closing decide when relayouts run
 * and when full screen may be taken again.
 */
#include "app/TavimDlg.h"

#include <initializer_list>
#include <iterator>

#include "platform/shell/DeviceResolution.h"
#include "platform/shell/ShellApi.h"
#include "platform/system/Handle.h"
#include "platform/system/Process.h"
#include "platform/system/WaitFunctions.h"
#include "resources/ResourceIds.h"
#include "shell/PrivateMessages.h"
#include "shell/ScreenLib.h"
#include "shell/ShellWindows.h"

namespace tavim_dlg {
// Zero until OnInitDialog has made the pages and items; OnSize and OnRelayout check it so that
// ShowPage never runs on pages that have no windows yet.
BYTE s_tabsReady = 0;
// Starts at 0, so the first ShowPage keeps its computed bottom as it is.
int s_pageBottom = 0;
// Reset to 0 by each OnInitDialog, since as a namespace value it would otherwise carry over from a
// dialog run earlier in the same process.
BYTE s_closing = 0;
}  // namespace tavim_dlg

using tavim_dlg::s_pageBottom;
using tavim_dlg::s_tabsReady;

namespace {

// How one tab item is painted; fill and text are COLORREF values, laid out as 0x00BBGGRR.
struct TabLook {
    const char16_t* label;
    COLORREF fill;
    COLORREF text;
};

// The tabs are drawn by the dialog: their inserted texts are never shown.
constexpr TabLook kTabLooks[] = {
    {u"Calendar", 0x9B9B9B, 0x000000},
    {u"Pray Time", 0xCCCCCC, 0xCD0000},
    {u"Settings", 0x736600, 0xFFFFFF},
};

// Index i is tab item i, which stands for m_tabs.m_pages[i] and is painted with kTabLooks[i].
constexpr const char16_t* kTabTexts[] = {u"Sample Tab 1", u"Sample Tab 2", u"Sample Tab 3"};

// Buffer size in characters; GetModuleFileName cuts a longer path to fit.
constexpr DWORD kModulePathLimit = 260;

// The calendar page's EXIT button.
constexpr int kCalendarExit = 1167;

}  // namespace

// TCN_SELCHANGE from the tab control switches the shown page; each private message goes to its
// relay below.
BEGIN_MESSAGE_MAP(TavimDlg, CDialog)
ON_WM_SIZE()
ON_WM_DRAWITEM()
ON_MESSAGE(UM_CLOSING, &TavimDlg::OnClosing)
ON_MESSAGE(UM_SHOWDATE, &TavimDlg::OnShowDate)
ON_MESSAGE(UM_LANGUAGE, &TavimDlg::OnLanguage)
ON_MESSAGE(UM_GPSFIX, &TavimDlg::OnGpsFix)
ON_MESSAGE(UM_TIMEZONE, &TavimDlg::OnTimeZone)
ON_MESSAGE(UM_PLACECHOSEN, &TavimDlg::OnPlaceChosen)
ON_MESSAGE(UM_LUNARVARIANT, &TavimDlg::OnLunarVariant)
ON_MESSAGE(UM_PRAYERMETHOD, &TavimDlg::OnPrayerMethod)
ON_MESSAGE(UM_RELAYOUT, &TavimDlg::OnRelayout)
ON_MESSAGE(UM_SETDATE, &TavimDlg::OnSetDate)
ON_WM_PAINT()
ON_WM_CLOSE()
ON_NOTIFY(TCN_SELCHANGE, IDC_TAB1, &TavimDlg::OnTcnSelchangeTab)
END_MESSAGE_MAP()

TavimDlg::TavimDlg(CWnd* parent) : CDialog(IDD_TAVIM_DIALOG, parent), m_pageCount(3) {}

// Also runs when the dialog ended before full screen was taken, so the shell is given back on
// every way out.
TavimDlg::~TavimDlg() {
    ShowShellWindows();
    EnableSipButton(TRUE);
}

// Ties the template's IDC_TAB1 control to m_tabs; CDialog::OnInitDialog runs this exchange, so
// m_tabs has its window before the pages and items are made.
void TavimDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB1, m_tabs);
}

BOOL TavimDlg::OnInitDialog() {
    m_bFullScreen = FALSE;  // this dialog makes itself full screen
    // Cleared before anything can paint, so OnPaint takes full screen again in a new run.
    tavim_dlg::s_closing = 0;
    CDialog::OnInitDialog();
    // Blocks until the backdrop program exits, or ends the dialog when it cannot start.
    StartBackdrop();
    if (IsDialogEnded(m_hWnd, nullptr)) {
        // The backdrop could not start: the application ends here, with no page made.
        return TRUE;
    }
    EnterFullScreen();
    // The pages exist only from here; a UM_LANGUAGE that came earlier was kept by OnLanguage.
    m_tabs.CreatePages();
    if (m_pendingLanguage) {
        // Posted, not sent, so the prayer page gets it from the queue after initialisation; the
        // stored value is then cleared so it goes out once.
        PostMessage(UM_LANGUAGE, *m_pendingLanguage, 0);
        m_pendingLanguage.reset();
    }
    // Item i stands for page i, which ShowPage and OnDrawItem rely on.
    for (int i = 0; i < m_pageCount; ++i) {
        m_tabs.InsertItem(i, kTabTexts[i]);
    }
    // ShowPage returns at once while no item is selected.
    ShowPage();
    // Set last, so a WM_SIZE during the steps above does not lay out the pages.
    s_tabsReady = 1;
    return TRUE;
}

// The path is the program's own file name up to its last backslash, plus "\Pardel.exe"; with no
// backslash the whole name is kept.
void TavimDlg::StartBackdrop() {
    WCHAR module[kModulePathLimit] = {};
    ::GetModuleFileName(nullptr, module, kModulePathLimit);
    CString path(module);
    const int cut = path.ReverseFind(u'\\');
    if (cut >= 0) {
        path = path.Left(cut);
    }
    path += u"\\Pardel.exe";

    PROCESS_INFORMATION process{};
    // The path is the application name and there is no command line; the handles are closed after
    // the wait, which is the only thing that needs them.
    if (!::CreateProcess(path, nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr,
                         &process)) {
        MessageBox(u"File Not Found", u"Alert!", MB_ICONEXCLAMATION);
        EndDialog(0);
        return;
    }
    ::WaitForSingleObject(process.hProcess, INFINITE);
    ::CloseHandle(process.hProcess);
    ::CloseHandle(process.hThread);
}

void TavimDlg::EnterFullScreen() {
    SHINITDLGINFO info{SHIDIM_FLAGS, m_hWnd, 0};
    // SHInitDialog is called once for each flag in turn.
    for (DWORD flags : {SHIDIF_FULLSCREENNOMENUBAR, SHIDIF_DONEBUTTON, SHIDIF_SIZEDLGFULLSCREEN,
                        SHIDIF_SIPDOWN, SHIDIF_SIZEDLG}) {
        info.dwFlags = flags;
        ::SHInitDialog(&info);
    }
    EnableSipButton(FALSE);
    HideShellWindows();
    SetForegroundWindow();
    ::SHFullScreen(m_hWnd, SHFS_HIDESIPBUTTON);
    ::SHFullScreen(m_hWnd, SHFS_HIDESTARTICON);
    ::SHFullScreen(m_hWnd, SHFS_HIDETASKBAR);
    // The dialog is sized to the screen, then made topmost, so it lies above the shell's windows
    // it hid.
    MoveWindow(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), TRUE);
    SetWindowPos(&wndTopMost, 0, 0, ::GetSystemMetrics(SM_CXSCREEN),
                 ::GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
}

// Runs on each tab change, resize and relayout request, so each run computes the area afresh.
void TavimDlg::ShowPage() {
    const int current = m_tabs.GetCurSel();
    if (current < 0 || current >= m_pageCount) {
        return;
    }
    CDialog* page = m_tabs.m_pages[current];
    // The chosen page is hidden first and shown last, so it ends on top of the others.
    if (page->m_hWnd) {
        page->ShowWindow(SW_HIDE);
    }
    CRect area;
    m_tabs.GetClientRect(&area);
    // AdjustRect(FALSE) shrinks the client rectangle to the display area; the offset then moves it
    // by the control's top-left in the dialog's client coordinates.
    m_tabs.AdjustRect(FALSE, &area);
    CRect tabs;
    m_tabs.GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    area.OffsetRect(tabs.left, tabs.top);
    // The bottom never shrinks: if the first area ends at 280 and a later layout gives 260, the
    // pages keep 280.
    if (area.bottom < s_pageBottom) {
        area.bottom = s_pageBottom;
    }
    s_pageBottom = area.bottom;
    // Every page gets the same area, hidden, so a page picked later is already in place.
    for (int i = 0; i < m_pageCount; ++i) {
        m_tabs.m_pages[i]->SetWindowPos(&wndTop, area.left, area.top, area.Width(), area.Height(),
                                        SWP_HIDEWINDOW);
    }
    page->SetWindowPos(&wndTop, area.left, area.top, area.Width(), area.Height(), SWP_SHOWWINDOW);
    page->ShowWindow(SW_SHOW);
}

// With display-resolution awareness on, the portrait or the wide template is laid out again before
// the tab control is docked.
void TavimDlg::OnSize(UINT, int, int) {
    if (AfxIsDRAEnabled()) {
        const UINT layout =
            DRA::GetDisplayMode() == DRA::Portrait ? IDD_TAVIM_DIALOG : IDD_TAVIM_DIALOG_WIDE;
        DRA::RelayoutDialog(AfxGetResourceHandle(), m_hWnd, MAKEINTRESOURCE(layout));
    }
    DockControl(m_hWnd, IDC_TAB1, 0);
    if (s_tabsReady) {
        ShowPage();
    }
}

void TavimDlg::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
    // Only the tab control's items with an index in kTabLooks are painted; anything else is left
    // alone.
    if (!item || item->hwndItem != ::GetDlgItem(m_hWnd, IDC_TAB1) ||
        item->itemID >= std::size(kTabLooks)) {
        return;
    }
    const TabLook& look = kTabLooks[item->itemID];
    CBrush brush(look.fill);
    CDC* dc = CDC::FromHandle(item->hDC);
    dc->FillRect(&item->rcItem, &brush);
    dc->SetBkColor(look.fill);
    dc->SetTextColor(look.text);
    CRect label(item->rcItem);
    // The label is drawn one pixel right and down from the item's corner.
    label.OffsetRect(1, 1);
    dc->DrawText(look.label, -1, &label, DT_CENTER);
}

void TavimDlg::OnPaint() {
    CDialog::OnPaint();
    // Once closing has given the shell back, a paint before the end must not take it again.
    if (!tavim_dlg::s_closing) {
        EnterFullScreen();
    }
}

void TavimDlg::OnTcnSelchangeTab(NMHDR*, LRESULT* result) {
    ShowPage();
    *result = 0;
}

// page is not checked and must be 0, 1 or 2; a page with no window yet gets nothing, and the
// answer is then 0.
LRESULT TavimDlg::SendToPage(int page, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* target = m_tabs.m_pages[page];
    return target->m_hWnd ? target->SendMessage(message, wParam, lParam) : 0;
}

void TavimDlg::OnClose() {
    // Every other end (the window's close button, a script, a signal) takes the calendar's
    // EXIT, so that the pages stop their work before the dialog ends.
    CDialog* calendar = m_tabs.m_pages[0];
    // On this path the dialog does not close here: the calendar's EXIT is clicked and the end is
    // left to it.
    if (!tavim_dlg::s_closing && calendar->m_hWnd) {
        calendar->SendMessage(
            WM_COMMAND, MAKEWPARAM(kCalendarExit, BN_CLICKED),
            reinterpret_cast<LPARAM>(::GetDlgItem(calendar->m_hWnd, kCalendarExit)));
        return;
    }
    // OnClosing runs at most once, then the base class ends the dialog.
    if (!tavim_dlg::s_closing) {
        OnClosing(0, 0);
    }
    CDialog::OnClose();
}

LRESULT TavimDlg::OnClosing(WPARAM, LPARAM) {
    // Set before the shell is given back, so a paint in between does not hide it again; page 0
    // gets no UM_CLOSING here.
    tavim_dlg::s_closing = 1;
    ShowShellWindows();
    EnableSipButton(TRUE);
    SendToPage(1, UM_CLOSING, 0, 0);
    SendToPage(2, UM_CLOSING, 0, 0);
    return 0;
}

LRESULT TavimDlg::OnShowDate(WPARAM, LPARAM lParam) {
    // The prayer tab is selected and shown before the date is passed on; lParam goes through
    // unchanged.
    m_tabs.SetCurSel(1);
    ShowPage();
    SendToPage(1, UM_SHOWDATE, 0, lParam);
    return 0;
}

LRESULT TavimDlg::OnLanguage(WPARAM wParam, LPARAM) {
    if (!m_tabs.m_pages[1]->m_hWnd) {
        // A message box during the calendar page's start runs a loop that delivers the page's
        // language before the prayer page exists: it is posted again once the pages are made.
        m_pendingLanguage = wParam;
        return 0;
    }
    SendToPage(1, UM_LANGUAGE, wParam, 0);
    return 0;
}

LRESULT TavimDlg::OnGpsFix(WPARAM wParam, LPARAM) {
    SendToPage(1, UM_GPSFIX, wParam, 0);
    return 0;
}

// The zone goes to the calendar first, then to the prayer page, with both parameters unchanged.
LRESULT TavimDlg::OnTimeZone(WPARAM wParam, LPARAM lParam) {
    SendToPage(0, UM_TIMEZONE, wParam, lParam);
    SendToPage(1, UM_TIMEZONE, wParam, lParam);
    return 0;
}

LRESULT TavimDlg::OnPlaceChosen(WPARAM wParam, LPARAM lParam) {
    SendToPage(1, UM_PLACECHOSEN, wParam, lParam);
    return 0;
}

LRESULT TavimDlg::OnLunarVariant(WPARAM wParam, LPARAM lParam) {
    SendToPage(0, UM_LUNARVARIANT, wParam, lParam);
    return 0;
}

LRESULT TavimDlg::OnPrayerMethod(WPARAM wParam, LPARAM lParam) {
    SendToPage(1, UM_PRAYERMETHOD, wParam, lParam);
    return 0;
}

LRESULT TavimDlg::OnRelayout(WPARAM, LPARAM) {
    if (s_tabsReady) {
        ShowPage();
    }
    return 0;
}

// Relays as OnShowDate does, but without switching the tab.
LRESULT TavimDlg::OnSetDate(WPARAM, LPARAM lParam) {
    SendToPage(1, UM_SHOWDATE, 0, lParam);
    return 0;
}
