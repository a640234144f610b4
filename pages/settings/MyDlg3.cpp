// The settings page object: controls, message table, layout, colours, finger scrolling, the
// closing notice and the about box.
#include "pages/settings/MyDlg3.h"

#include "platform/system/Power.h"
#include "resources/ResourceIds.h"
#include "resources/SettingsPageIds.h"
#include "shell/FingerScroll.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace my_dlg3 {
// Cleared by OnClosing and set by each new page. OnEraseBkgnd reads it to decide whether the shell
// windows are hidden or shown.
BYTE s_pageActive = 1;
// One fourteenth of the client width, whole pixels, published through the header for the module's
// other code.
int s_layoutUnit = 0;
}  // namespace my_dlg3

using my_dlg3::s_layoutUnit;
using my_dlg3::s_pageActive;

namespace {

// Finger scrolling.
bool s_firstMove = true;
// Taken once, at the first mouse move, so ScrollLimit keeps judging by the client size at that
// moment.
CRect s_scrollClientRect;
// The y of the previous touch point. Each move's step is measured from it, so scrolling is
// incremental, not from the first touch.
int s_lastTouchY = 0;
// The sum of all steps applied to the children. It is compared against the limit so scrolling
// stops at the page's end.
int s_scrollOffset = 0;

constexpr COLORREF kBackground = 0x776600;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kButtonTextBackground = 0xFF0000;
constexpr COLORREF kLabelTextBackground = 0x736600;  // not quite the page's 0x776600

const char16_t* const kAboutText =
    u"This version gives an overall simple picture of what 'Kelvaro' is.\n"
    u" این نسخه تصویر کلی و ساده ای از نرم افزار جامع کلوارو ارائه میدهد. \n"
    u"Kelvaro \n"
    u"Talmavir Co.";

// The bottom limit of the scrolling, by the client size taken at the first move.
int ScrollLimit(const CRect& client) {
    // Width is checked before height. For example, a 240 by 320 client gets 410 whatever its
    // height, a 300 by 280 client gets 510, a 300 by 500 client gets 790, and any client taller
    // than 603 gets 740.
    if (client.Width() < 245) {
        return 410;
    }
    if (client.Height() <= 290) {
        return 510;
    }
    return client.Height() <= 603 ? 790 : 740;
}

}  // namespace

IMPLEMENT_DYNAMIC(MyDlg3, CDialog)

BEGIN_MESSAGE_MAP(MyDlg3, CDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_MESSAGE(UM_CLOSING, &MyDlg3::OnClosing)
ON_MESSAGE(UM_GPSUPDATE, &MyDlg3::OnGpsUpdate)
ON_BN_CLICKED(IDC_GPS_HOLD, &MyDlg3::OnBnClickedGpsHold)
ON_CBN_SELCHANGE(IDC_TIME_ZONE, &MyDlg3::OnCbnSelchangeTimeZone)
ON_BN_CLICKED(IDC_LUNAR_SHIA, &MyDlg3::OnBnClickedShia)
ON_BN_CLICKED(IDC_LUNAR_ISLAMIC_WESTERN, &MyDlg3::OnBnClickedIslamicWestern)
ON_BN_CLICKED(IDC_LUNAR_UMM_AL_QURA, &MyDlg3::OnBnClickedLunarUmmAlQura)
ON_BN_CLICKED(IDC_METHOD_SHIA_ITHNA_ASHARI, &MyDlg3::OnBnClickedShiaIthnaAshari)
ON_BN_CLICKED(IDC_METHOD_ISNA, &MyDlg3::OnBnClickedIsna)
ON_BN_CLICKED(IDC_METHOD_MWL, &MyDlg3::OnBnClickedMwl)
ON_BN_CLICKED(IDC_METHOD_UMM_AL_QURA, &MyDlg3::OnBnClickedUmmAlQura)
ON_BN_CLICKED(IDC_METHOD_EGYPTIAN, &MyDlg3::OnBnClickedEgyptian)
ON_BN_CLICKED(IDC_METHOD_KARACHI, &MyDlg3::OnBnClickedKarachi)
ON_BN_CLICKED(IDC_HANAFI, &MyDlg3::OnBnClickedHanafi)
ON_BN_CLICKED(IDC_DAYLIGHT_SAVING, &MyDlg3::OnBnClickedDaylightSaving)
ON_BN_CLICKED(IDC_VERSION, &MyDlg3::OnBnClickedVersion)
END_MESSAGE_MAP()

MyDlg3::MyDlg3(CWnd* parent)
    : CDialog(IDD_SETTINGS_PAGE, parent),
      m_blackBrush(0x000000),
      m_greyBrush(0x82968C),
      m_greenBrush(0x00FF00),
      m_redBrush(0x0000FF),
      m_backgroundBrush(kBackground),
      m_yellowBrush(0x00FFFF) {
    // One page exists in a run: its state starts with it (tests make pages again).
    s_pageActive = 1;
    // Zeroing the hold flag and the kept speeds means no earlier page's speeds enter the
    // read-out's speed mean.
    my_dlg3::s_gpsHold = 0;
    my_dlg3::s_keptSpeeds[0] = my_dlg3::s_keptSpeeds[1] = 0.0;
    // With the first-move flag back on, the next move re-reads the client rectangle for this page.
    s_firstMove = true;
    s_lastTouchY = 0;
    s_scrollOffset = 0;
}

MyDlg3::~MyDlg3() {
    // The worker goes first: a position it still sends would draw with the brushes.
    StopGps();
    // Restores the shell windows that OnInitDialog and OnEraseBkgnd hid, before the device powers
    // off.
    ShowShellWindows();
    // The device's own power: it never reaches the host.
    SetSystemPowerState(nullptr, POWER_STATE_OFF, POWER_FORCE);
}

// Binds each member to its template item. LayoutControls and the click handlers work through these
// members, so this must have run first.
void MyDlg3::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LONGITUDE, m_longitude);
    DDX_Control(dx, IDC_LONGITUDE_NAME, m_longitudeName);
    DDX_Control(dx, IDC_LATITUDE_NAME, m_latitudeName);
    DDX_Control(dx, IDC_LATITUDE, m_latitude);
    DDX_Control(dx, IDC_SPEED_NAME, m_speedName);
    DDX_Control(dx, IDC_SPEED, m_speed);
    DDX_Control(dx, IDC_HEADING_NAME, m_headingName);
    DDX_Control(dx, IDC_HEADING, m_heading);
    DDX_Control(dx, IDC_SATELLITES_NAME, m_satellitesName);
    DDX_Control(dx, IDC_SATELLITES, m_satellites);
    DDX_Control(dx, IDC_UTC_TIME_NAME, m_utcTimeName);
    DDX_Control(dx, IDC_UTC_TIME, m_utcTime);
    DDX_Control(dx, IDC_LOCAL_TIME_NAME, m_localTimeName);
    DDX_Control(dx, IDC_LOCAL_TIME, m_localTime);
    DDX_Control(dx, IDC_TIME_ZONE_NAME, m_timeZoneName);
    DDX_Control(dx, IDC_TIME_ZONE, m_timeZone);
    DDX_Control(dx, IDC_GPS_HOLD, m_gpsHold);
    DDX_Control(dx, IDC_VERSION, m_version);
    DDX_Control(dx, IDC_LUNAR_GROUP, m_lunarGroup);
    DDX_Control(dx, IDC_LUNAR_SHIA, m_lunarShia);
    DDX_Control(dx, IDC_LUNAR_ISLAMIC_WESTERN, m_lunarIslamicWestern);
    DDX_Control(dx, IDC_LUNAR_UMM_AL_QURA, m_lunarUmmAlQura);
    DDX_Control(dx, IDC_METHOD_GROUP, m_methodGroup);
    DDX_Control(dx, IDC_METHOD_SHIA_ITHNA_ASHARI, m_methodShiaIthnaAshari);
    DDX_Control(dx, IDC_METHOD_ISNA, m_methodIsna);
    DDX_Control(dx, IDC_METHOD_MWL, m_methodMwl);
    DDX_Control(dx, IDC_METHOD_UMM_AL_QURA, m_methodUmmAlQura);
    DDX_Control(dx, IDC_METHOD_EGYPTIAN, m_methodEgyptian);
    DDX_Control(dx, IDC_METHOD_KARACHI, m_methodKarachi);
    DDX_Control(dx, IDC_HANAFI, m_hanafi);
    DDX_Control(dx, IDC_DAYLIGHT_SAVING, m_daylightSaving);
}

BOOL MyDlg3::OnInitDialog() {
    // The base call runs DoDataExchange, which binds the controls. Everything after it depends on
    // that binding.
    CDialog::OnInitDialog();
    HideShellWindows();
    // LayoutControls writes the defaults: the Shia variant, method 4, Hanafi disabled and the
    // device's zone. LoadSettings must come after it, or these defaults would overwrite the saved
    // values.
    LayoutControls();
    StartGps();  // without a receiver the read-out keeps its "0"
    // The other pages exist by now: they learn the saved method and variant, then the zone.
    LoadSettings();
    AnnounceTimeZone();
    return TRUE;
}

void MyDlg3::LayoutControls() {
    CRect client;
    GetClientRect(&client);
    // Every position is in units of this integer. For a width of 240, u is 17, so the longitude
    // value sits at x 102 and y 34, with width 51 and height 17.
    const int u = client.Width() / 14;
    s_layoutUnit = u;
    // Each product is truncated on its own. For example, 0.2 times 17 places a control at x 3.
    auto place = [this, u](CWnd& control, double x, double y, double width, double height) {
        control.MoveWindow(static_cast<int>(x * u), static_cast<int>(y * u),
                           static_cast<int>(width * u), static_cast<int>(height * u), TRUE);
    };
    place(m_longitudeName, 0.2, 2, 5.5, 1);
    place(m_latitudeName, 0.2, 3, 5.5, 1);
    place(m_speedName, 0.2, 4, 5.5, 1);
    place(m_headingName, 0.2, 5, 5.5, 1);
    place(m_satellitesName, 0.2, 6, 5.5, 2);
    place(m_utcTimeName, 0.2, 8, 5.5, 1);
    place(m_localTimeName, 0.2, 9, 5.5, 1);
    place(m_longitude, 6, 2, 3, 1);
    place(m_latitude, 6, 3, 3, 1);
    place(m_speed, 6, 4, 3, 1);
    place(m_heading, 6, 5, 3, 1);
    place(m_satellites, 6, 6, 3, 1);
    place(m_utcTime, 6, 8, 3, 1);
    place(m_localTime, 6, 9, 3, 1);
    place(m_gpsHold, 2.8, 10.5, 3.5, 1);
    place(m_lunarGroup, 9.4, 2, 4.3, 5.5);
    place(m_lunarShia, 9.5, 3, 4, 1);
    place(m_lunarIslamicWestern, 9.5, 4.2, 4, 1.5);
    place(m_lunarUmmAlQura, 9.5, 5.5, 4, 1.5);

    // The radio buttons lie above their group boxes.
    for (CButton* radio : {&m_lunarShia, &m_lunarIslamicWestern, &m_lunarUmmAlQura}) {
        radio->BringWindowToTop();
    }
    // The check mark and s_lunarVariant are set together so the page's value matches what the user
    // sees. LoadSettings may replace both.
    m_lunarShia.SetCheck(BST_CHECKED);
    my_dlg3::s_lunarVariant = 1;

    place(m_hanafi, 9.5, 8.5, 4, 1.5);
    place(m_daylightSaving, 8, 0, 6, 1);
    place(m_methodGroup, 0.2, 11.9, 10.4, 10.3);
    place(m_methodShiaIthnaAshari, 0.5, 12.7, 9.5, 1);
    place(m_methodIsna, 0.5, 13.6, 9.5, 1.9);
    place(m_methodMwl, 0.5, 15.45, 9.5, 1.5);
    place(m_methodUmmAlQura, 0.5, 17.3, 9.5, 1);
    place(m_methodEgyptian, 0.5, 18.8, 9.5, 1.5);
    place(m_methodKarachi, 0.5, 20.3, 9.5, 1.5);
    place(m_version, 10.7, 20.6, 3, 1.5);

    for (CButton* radio : {&m_methodShiaIthnaAshari, &m_methodIsna, &m_methodMwl,
                           &m_methodUmmAlQura, &m_methodEgyptian, &m_methodKarachi}) {
        radio->BringWindowToTop();
    }
    m_methodShiaIthnaAshari.SetCheck(BST_CHECKED);
    // The value 4 goes with the Shia Ithna Ashari check. The Hanafi box starts disabled, and
    // SyncRadios later sets its enabled state from the page's values.
    my_dlg3::s_method = 4;
    m_hanafi.EnableWindow(FALSE);

    // The old font is deleted first because a CFont that still holds a font cannot take a new one.
    // This lets the layout run again. For a u of 17, the heights are 11, 10 and 14.
    auto makeFont = [](CFont& font, int height) {
        font.DeleteObject();
        font.CreateFont(height, 0, 0, 20, 400, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, u"Arial");
    };
    makeFont(m_textFont, static_cast<int>(0.7 * u));
    makeFont(m_versionFont, static_cast<int>(0.62 * u));
    makeFont(m_zoneFont, static_cast<int>(0.85 * u));
    // Every bound control gets the text font except the version button and the zone list, which
    // get their own fonts below.
    for (CWnd* control : {static_cast<CWnd*>(&m_lunarGroup),
                          static_cast<CWnd*>(&m_lunarShia),
                          static_cast<CWnd*>(&m_lunarIslamicWestern),
                          static_cast<CWnd*>(&m_lunarUmmAlQura),
                          static_cast<CWnd*>(&m_methodGroup),
                          static_cast<CWnd*>(&m_methodShiaIthnaAshari),
                          static_cast<CWnd*>(&m_methodIsna),
                          static_cast<CWnd*>(&m_methodMwl),
                          static_cast<CWnd*>(&m_methodUmmAlQura),
                          static_cast<CWnd*>(&m_methodEgyptian),
                          static_cast<CWnd*>(&m_methodKarachi),
                          static_cast<CWnd*>(&m_longitude),
                          static_cast<CWnd*>(&m_longitudeName),
                          static_cast<CWnd*>(&m_latitudeName),
                          static_cast<CWnd*>(&m_latitude),
                          static_cast<CWnd*>(&m_speedName),
                          static_cast<CWnd*>(&m_speed),
                          static_cast<CWnd*>(&m_headingName),
                          static_cast<CWnd*>(&m_heading),
                          static_cast<CWnd*>(&m_satellitesName),
                          static_cast<CWnd*>(&m_satellites),
                          static_cast<CWnd*>(&m_utcTimeName),
                          static_cast<CWnd*>(&m_utcTime),
                          static_cast<CWnd*>(&m_localTimeName),
                          static_cast<CWnd*>(&m_localTime),
                          static_cast<CWnd*>(&m_timeZoneName),
                          static_cast<CWnd*>(&m_hanafi),
                          static_cast<CWnd*>(&m_daylightSaving),
                          static_cast<CWnd*>(&m_gpsHold)}) {
        control->SetFont(&m_textFont);
    }
    m_version.SetFont(&m_versionFont);
    m_timeZone.SetFont(&m_zoneFont);

    // The zone list sits at the top edge, 4.7 units from the left.
    m_timeZone.MoveWindow(static_cast<int>(4.7 * u), 0, 3 * u, 10 * u, TRUE);
    // Entries are added in index order, so list index i shows ZoneCaption(i). Index 0 is +13 and
    // index 4 is +11, and the zone-selection code depends on this order.
    for (int i = 0; i < GetZoneCount(); ++i) {
        m_timeZone.AddString(my_dlg3::ZoneCaption(i));
    }
    // Only this control's y is 2 pixels rather than a number of units.
    m_timeZoneName.MoveWindow(static_cast<int>(1.7 * u), 2, 3 * u, static_cast<int>(0.9 * u), TRUE);

    // This runs last, because a selection needs the list's entries to be present.
    SelectDeviceTimeZone();
}

void MyDlg3::OnPaint() {
    CDialog::OnPaint();
}

// Each erase hides the shell windows again while the page is active, and shows them once OnClosing
// has cleared the flag. Returning TRUE marks the background as erased.
BOOL MyDlg3::OnEraseBkgnd(CDC* dc) {
    if (s_pageActive) {
        HideShellWindows();
    } else {
        ShowShellWindows();
    }
    CDialog::OnEraseBkgnd(dc);
    return TRUE;
}

// The brush from the base call is discarded, and every kind gets the page's background brush.
// Buttons, and statics with no window or an id below IDC_LONGITUDE_NAME, get white text on one
// background. Other statics get white text on the label background. This depends on the numbering
// of the resource ids.
HBRUSH MyDlg3::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
    CDialog::OnCtlColor(dc, window, kind);
    if (kind == CTLCOLOR_BTN ||
        (kind == CTLCOLOR_STATIC && (!window || window->GetDlgCtrlID() < IDC_LONGITUDE_NAME))) {
        dc->SetTextColor(kWhite);
        dc->SetBkColor(kButtonTextBackground);
    } else if (kind == CTLCOLOR_STATIC) {
        dc->SetTextColor(kWhite);
        dc->SetBkColor(kLabelTextBackground);
    }
    return m_backgroundBrush;
}

// Stops the GPS connection before the page goes, and clears the active flag so that later erases
// show the shell windows.
LRESULT MyDlg3::OnClosing(WPARAM, LPARAM) {
    StopGps();
    s_pageActive = 0;
    return 0;
}

void MyDlg3::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    // Records the touch point so the first move's step is measured from where the finger came
    // down.
    s_lastTouchY = point.y;
}

void MyDlg3::OnMouseMove(UINT flags, CPoint point) {
    if (s_firstMove) {
        GetClientRect(&s_scrollClientRect);
        s_firstMove = false;
    }
    CDialog::OnMouseMove(flags, point);
    CRect anchor;
    m_timeZone.GetWindowRect(&anchor);
    // The content never moves down while the top of the zone list is on the screen (its top at
    // 0 included: that is where the page starts).
    const int step = FingerScrollStep(
        s_lastTouchY, point.y, anchor.top < 0,
        s_scrollClientRect.Height() - s_scrollOffset <= ScrollLimit(s_scrollClientRect));
    // The offset accumulates exactly the step applied to the children. Updating the last y
    // afterwards keeps the next step relative to this point.
    s_scrollOffset += step;
    ScrollPageChildren(m_hWnd, step, s_lastTouchY, point.y);
    s_lastTouchY = point.y;
}

// Shows the fixed about text in an information box, with the version as its caption.
void MyDlg3::OnBnClickedVersion() {
    MessageBox(kAboutText, u"Version 0.6", MB_ICONINFORMATION);
}
