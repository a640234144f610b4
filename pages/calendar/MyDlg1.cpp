#include "pages/calendar/MyDlg1.h"

#include "pages/calendar/SettingsRecord.h"
#include "resources/ResourceIds.h"
#include "shell/FingerScroll.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace calendar_page {

CRect s_scrollClientRect;
CStatic s_cellLabels[kCellLabelCount];
CStatic s_singleStatics[19];

bool s_calendarActive = true;
int s_gridUnit = 0;
int s_scrollOffset = 0;
int s_lastTouchY = 0;
bool s_firstMove = true;
bool s_showGregorian = true;
bool s_showSolar = true;
bool s_showLunar = true;

}  // namespace calendar_page

using namespace calendar_page;

namespace {

constexpr int kMonthList = 1151;
constexpr int kYearList = 1152;
constexpr int kFarsiCheck = 1154;
constexpr int kExitButton = 1167;
constexpr int kTodayButton = 1201;
constexpr int kLegendGregorian = 1183;
constexpr int kLegendSolar = 1187;
constexpr int kLegendLunar = 1188;

constexpr COLORREF kBrushColours[10] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x9B9B9B,
                                        0xFFFFFF, 0xFFFF00, 0x006666, 0x980098, 0x00A5AD};

// The label of calendar k (1 Gregorian, 2 Solar, 3 Lunar) in every cell, shown or hidden.
void ShowCalendarLabels(int k, bool show) {
    for (int c = 0; c < kCellCount; ++c) {
        s_cellLabels[4 * c + k].ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(MyDlg1, CDialog)

BEGIN_MESSAGE_MAP(MyDlg1, CDialog)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_CBN_SELCHANGE(kMonthList, &MyDlg1::OnCbnSelchangeMonth)
ON_CBN_SELCHANGE(kYearList, &MyDlg1::OnCbnSelchangeYear)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(kFarsiCheck, &MyDlg1::OnBnClickedFarsi)
ON_BN_CLICKED(kExitButton, &MyDlg1::OnBnClickedExit)
ON_BN_CLICKED(kTodayButton, &MyDlg1::OnBnClickedToday)
ON_MESSAGE(UM_TIMEZONE, &MyDlg1::OnTimeZone)
ON_MESSAGE(UM_LUNARVARIANT, &MyDlg1::OnLunarVariant)
END_MESSAGE_MAP()

MyDlg1::MyDlg1(CWnd* parent) : CDialog(IDD_CALENDAR_PAGE, parent) {
    for (std::size_t i = 0; i < m_brushes.size(); ++i) {
        m_brushes[i] = std::make_unique<CBrush>(kBrushColours[i]);
    }
}

MyDlg1::~MyDlg1() {
    for (auto& brush : m_brushes) {
        brush.reset();
    }
    ShowShellWindows();
    EnableSipButton(TRUE);
}

void MyDlg1::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    for (int i = 0; i < kCellLabelCount; ++i) {
        DDX_Control(dx, kFirstCellLabel + i, s_cellLabels[i]);
    }
    DDX_Control(dx, kMonthList, m_monthCombo);
    DDX_Control(dx, kYearList, m_yearCombo);
    // The headers, the captions and the group box; the legend labels come last.
    for (int i = 0; i < 16; ++i) {
        DDX_Control(dx, kSingleStaticIds[i], s_singleStatics[i]);
    }
    DDX_Control(dx, kFarsiCheck, m_farsiCheck);
    DDX_Control(dx, kExitButton, m_exitButton);
    DDX_Control(dx, kTodayButton, m_todayButton);
    for (int i = 16; i < 19; ++i) {
        DDX_Control(dx, kSingleStaticIds[i], s_singleStatics[i]);
    }
}

BOOL MyDlg1::OnInitDialog() {
    CDialog::OnInitDialog();
    HideShellWindows();
    MaximizeParent();
    LayoutGrid();
    LoadSettings();
    return TRUE;
}

void MyDlg1::MaximizeParent() {
    CRect page;
    GetWindowRect(&page);
    if (page.top <= 10) {
        return;
    }
    CWnd* parent = GetParent();
    if (!parent) {
        return;
    }
    const int width = ::GetSystemMetrics(SM_CXSCREEN);
    const int height = ::GetSystemMetrics(SM_CYSCREEN);
    parent->MoveWindow(0, 0, width, height, TRUE);
    parent->SetWindowPos(&wndTopMost, 0, 0, width, height, SWP_SHOWWINDOW);
    parent->SendMessage(UM_RELAYOUT, 0, 0);
}

void MyDlg1::OnSize(UINT, int, int) {
    if (s_calendarActive) {
        MaximizeParent();
    } else {
        ShowShellWindows();
    }
}

BOOL MyDlg1::OnEraseBkgnd(CDC* dc) {
    if (s_calendarActive) {
        HideShellWindows();
    } else {
        ShowShellWindows();
    }
    CDialog::OnEraseBkgnd(dc);
    return TRUE;
}

void MyDlg1::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    s_lastTouchY = point.y;
}

void MyDlg1::OnMouseMove(UINT flags, CPoint point) {
    if (s_firstMove) {
        GetClientRect(&s_scrollClientRect);
        s_firstMove = false;
    }
    CDialog::OnMouseMove(flags, point);
    CRect anchor;
    m_monthCombo.GetWindowRect(&anchor);
    const int width = s_scrollClientRect.Width();
    const int height = s_scrollClientRect.Height();
    const int limit = width < 245 ? 360 : (height <= 290 ? 450 : 740);
    // The content never moves down while the top of the month list is on the screen (its top
    // at 0 included: that is where the page starts).
    const int step =
        FingerScrollStep(s_lastTouchY, point.y, anchor.top < 0, height - s_scrollOffset <= limit);
    s_scrollOffset += step;
    ScrollPageChildren(m_hWnd, step, s_lastTouchY, point.y);
    s_lastTouchY = point.y;
}

BOOL MyDlg1::PreTranslateMessage(MSG* msg) {
    const BOOL result = CDialog::PreTranslateMessage(msg);
    if (msg && msg->message == WM_LBUTTONDOWN && msg->hwnd) {
        const int id = ::GetDlgCtrlID(msg->hwnd);
        const bool legend = ::GetParent(msg->hwnd) == m_hWnd;
        if (legend && id == kLegendGregorian) {
            s_showGregorian = !s_showGregorian;
            ShowCalendarLabels(1, s_showGregorian);
        } else if (legend && id == kLegendSolar) {
            s_showSolar = !s_showSolar;
            ShowCalendarLabels(2, s_showSolar);
        } else if (legend && id == kLegendLunar) {
            s_showLunar = !s_showLunar;
            ShowCalendarLabels(3, s_showLunar);
        }
    }
    return result;
}

void MyDlg1::OnBnClickedFarsi() {
    SaveSettings();
}

void MyDlg1::OnCbnSelchangeMonth() {
    RefreshMonth();
}

void MyDlg1::OnCbnSelchangeYear() {
    RefreshMonth();
    SaveSettings();
}

void MyDlg1::OnBnClickedExit() {
    ShowShellWindows();
    EnableSipButton(TRUE);
    s_calendarActive = false;
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(UM_CLOSING, 0, 0);
    }
    if (CWnd* main = AfxGetMainWnd()) {
        main->SendMessage(WM_CLOSE, 0, 0);
    }
}

void MyDlg1::OnBnClickedToday() {}

LRESULT MyDlg1::OnTimeZone(WPARAM wParam, LPARAM) {
    if (const auto* zone = reinterpret_cast<const double*>(wParam)) {
        s_calendarTimeZone = *zone;
        // The month shown before any zone was today's at UTC; the local today may lie in
        // another month. Later zones rebuild the month the lists show.
        if (!m_zoneKnown) {
            m_zoneKnown = true;
            GoToToday();
        } else {
            RefreshMonth();
        }
    }
    return 0;
}

LRESULT MyDlg1::OnLunarVariant(WPARAM, LPARAM lParam) {
    const auto* selector = reinterpret_cast<const int*>(lParam);
    if (selector && *selector >= 0 && *selector <= 2) {
        s_lunarSelector = *selector;
        RefreshMonth();
    }
    return 0;
}

void MyDlg1::ReportFileError() {
    MessageBox(u"File Error!");
}

void MyDlg1::SaveSettings() {
    WriteSettingsRecord(
        kCalendarPageSlice, kCalendarWriterFiller,
        [this](SettingsRecord& record) {
            record[50] = m_farsiCheck.GetCheck() == BST_CHECKED ? u'1' : u'0';
            WriteSettingsNumber(record, 52, 3, m_yearCombo.GetCurSel());
        },
        [this] { ReportFileError(); });
}

void MyDlg1::LoadSettings() {
    const SettingsRecord record = ReadSettingsRecord([this] { ReportFileError(); });
    m_farsi = ReadSettingsNumber(record, 50, 1) == 1;
    m_farsiCheck.SetCheck(m_farsi ? BST_CHECKED : BST_UNCHECKED);
    ApplyLanguage();
    SaveSettings();
    if (m_farsi) {
        // The right-to-left week puts its sixth-week days at the right-hand end of the row.
        CRect window;
        GetWindowRect(&window);
        ScreenToClient(&window);
        PlaceOverflowCells(window.Width() / 15, {10.68, 11.68, 12.76, 13.76});
    }
}

CBrush* MyDlg1::BrushOf(COLORREF colour) {
    for (std::size_t i = 0; i < m_brushes.size(); ++i) {
        if (kBrushColours[i] == colour) {
            return m_brushes[i].get();
        }
    }
    return m_brushes[4].get();
}
