/*
 * Runs the prayer-time page dialog. Its state lives in globals in prayer_page, which the compass
 * code also reads, and LayoutControls places every control in units of one fourteenth of the
 * client width. OnInitDialog lays out, fetches today and computes the times; OnSize lays out again
 * only when the width changes after that first layout, carrying the list text and north choice
 * across a layout that resets the radios. Finger drags scroll the children. Eight brushes made in
 * the constructor last for the dialog's life.
 */
#include "pages/prayer/MyDlg2.h"

#include "pages/prayer/PrayerPageState.h"
#include "resources/PrayerPageIds.h"
#include "resources/ResourceIds.h"
#include "shell/FingerScroll.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace prayer_page {

// The page's controls, bound in DoDataExchange and read outside the dialog class too, as
// DrawCompass does with the date label.
PageControls s_controls;

// A latitude of exactly 0.0 means no place to the compass.
double s_latitude = 0.0;
double s_longitude = 0.0;
int s_heading = 0;
int s_year = 0, s_month = 0, s_day = 0;
double s_timeZone = 0.0;
// 4 selects the layout with a Midnight row and no Asr; any other value shows Asr and hides
// Midnight.
int s_method = 4;
int s_farsi = 0;
int s_requestedLanguage = 0;
BYTE s_dateChosen = 0;
DateText s_dateText = {};
WCHAR s_placeName[44] = {};
// OnEraseBkgnd hides the shell windows while this is set and shows them otherwise.
BYTE s_pageActive = 1;
BYTE s_firstLanguage = 1;
// The first mouse move records the client rectangle that AtBottomLimit measures against, then
// clears this.
BYTE s_firstMove = 1;
// Set on button down and after every move, so each scroll step is measured from the previous
// position.
int s_lastTouchY = 0;
// The sum of the steps applied; LayoutControls resets it to 0.
int s_scrollOffset = 0;

}  // namespace prayer_page

using namespace prayer_page;

namespace {

constexpr COLORREF kBrushColours[8] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                       0x009B9B, 0xFFFFFF, 0xFFFF00, 0xCCCCCC};
// Index 7 holds 0xCCCCCC, the same value as kBackground, so a recoloured static's background
// matches the dialog's brush.
constexpr int kBackgroundBrush = 7;
constexpr COLORREF kLabelText = 0xCD0000;
constexpr COLORREF kBackground = 0xCCCCCC;
// Only statics whose ID is strictly greater than this get the label colours.
constexpr int kFirstColouredStatic = 1152;

// A multiple of the unit, computed in double precision and truncated toward zero.
int Units(int u, double factor) {
    // For u = 17 and factor 0.9 the product 15.3 becomes 15.
    return static_cast<int>(u * factor);
}

void Place(CWnd& control, int u, double x, double y, double width, double height) {
    control.MoveWindow(Units(u, x), Units(u, y), Units(u, width), Units(u, height), TRUE);
}

// Font 1 and 2 turn by 20, font 3 by 10; none of them is set on an angle.
std::unique_ptr<CFont> MakeFont(int u, int orientation) {
    auto font = std::make_unique<CFont>();
    font->CreateFont(Units(u, 0.9), 0, 0, orientation, 400, 0, 0, 0, 0, 0, 0, 0, 0, u"Arial");
    return font;
}

// A refused upward step: the content has reached its lowest scroll for the first client size.
bool AtBottomLimit(const CRect& first, int offset) {
    // The limit is chosen by the first client size, width first and then height. For a first
    // rectangle of 480×640 the last branch applies, so an offset that makes shown 741 refuses the
    // step.
    const int w = first.Width();
    const int h = first.Height();
    const int shown = h - offset;
    if (w < 245) {
        return shown == 374 || shown > 390;
    }
    if (h <= 290) {
        return shown > 510;
    }
    if (h <= 603) {
        return shown > 790;
    }
    return shown > 740;
}

}  // namespace

IMPLEMENT_DYNAMIC(MyDlg2, CDialog)

BEGIN_MESSAGE_MAP(MyDlg2, CDialog)
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_MESSAGE(UM_CLOSING, &MyDlg2::OnClosing)
ON_MESSAGE(UM_SHOWDATE, &MyDlg2::OnShowDate)
ON_MESSAGE(UM_LANGUAGE, &MyDlg2::OnLanguage)
ON_MESSAGE(UM_GPSFIX, &MyDlg2::OnGpsFix)
ON_MESSAGE(UM_TIMEZONE, &MyDlg2::OnTimeZone)
ON_MESSAGE(UM_PLACECHOSEN, &MyDlg2::OnPlaceChosen)
ON_MESSAGE(UM_PRAYERMETHOD, &MyDlg2::OnPrayerMethod)
ON_BN_CLICKED(IDC_GPS_RADIO, &MyDlg2::OnBnClickedGps)
ON_BN_CLICKED(IDC_LIST_RADIO, &MyDlg2::OnBnClickedList)
ON_CBN_SELCHANGE(IDC_COUNTRY_LIST, &MyDlg2::OnCbnSelchangeCountry)
ON_BN_CLICKED(IDC_MAGNETIC_NORTH, &MyDlg2::OnBnClickedMagneticNorth)
ON_BN_CLICKED(IDC_TRUE_NORTH, &MyDlg2::OnBnClickedTrueNorth)
END_MESSAGE_MAP()

MyDlg2::MyDlg2(CWnd* parent) : CDialog(IDD_PRAYER_PAGE, parent) {
    // One brush per colour, so m_brushes must have at most eight entries.
    for (std::size_t i = 0; i < m_brushes.size(); ++i) {
        m_brushes[i] = std::make_unique<CBrush>(kBrushColours[i]);
    }
}

// Shows the shell windows again, which the page hid while it was up.
MyDlg2::~MyDlg2() {
    for (auto& brush : m_brushes) {
        brush.reset();
    }
    ShowShellWindows();
}

// All controls bind to the shared s_controls except the arrow group, which is a member.
void MyDlg2::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    PageControls& c = s_controls;
    DDX_Control(dx, IDC_FAJR_NAME, c.fajrName);
    DDX_Control(dx, IDC_SUNRISE_NAME, c.sunriseName);
    DDX_Control(dx, IDC_DHUHR_NAME, c.dhuhrName);
    DDX_Control(dx, IDC_ASR_NAME, c.asrName);
    DDX_Control(dx, IDC_SUNSET_NAME, c.sunsetName);
    DDX_Control(dx, IDC_MAGHRIB_NAME, c.maghribName);
    DDX_Control(dx, IDC_MIDNIGHT_NAME, c.midnightName);
    DDX_Control(dx, IDC_FAJR_TIME, c.fajrTime);
    DDX_Control(dx, IDC_SUNRISE_TIME, c.sunriseTime);
    DDX_Control(dx, IDC_DHUHR_TIME, c.dhuhrTime);
    DDX_Control(dx, IDC_ASR_TIME, c.asrTime);
    DDX_Control(dx, IDC_SUNSET_TIME, c.sunsetTime);
    DDX_Control(dx, IDC_MAGHRIB_TIME, c.maghribTime);
    DDX_Control(dx, IDC_MIDNIGHT_TIME, c.midnightTime);
    DDX_Control(dx, IDC_DATE_LABEL, c.dateLabel);
    DDX_Control(dx, IDC_PLACE_CAPTION, c.placeCaption);
    DDX_Control(dx, IDC_NEXT_DAY_NOTE, c.nextDayNote);
    DDX_Control(dx, IDC_PRESUMPTION_NOTE, c.presumptionNote);
    DDX_Control(dx, IDC_COUNTRY_LIST, c.countryList);
    DDX_Control(dx, IDC_GPS_RADIO, c.gpsRadio);
    DDX_Control(dx, IDC_LIST_RADIO, c.listRadio);
    DDX_Control(dx, IDC_ARROW_GROUP, m_arrowGroup);
    DDX_Control(dx, IDC_MAGNETIC_NORTH, c.magneticNorthRadio);
    DDX_Control(dx, IDC_TRUE_NORTH, c.trueNorthRadio);
}

// LayoutControls runs before the times so that the controls exist at their places, and it sets
// m_layoutWidth, from which OnSize starts acting.
BOOL MyDlg2::OnInitDialog() {
    CDialog::OnInitDialog();
    HideShellWindows();
    LayoutControls();
    GetToday();
    UpdatePrayerTimes();
    return TRUE;
}

BOOL MyDlg2::OnEraseBkgnd(CDC* dc) {
    if (s_pageActive) {
        HideShellWindows();
    } else {
        ShowShellWindows();
    }
    CDialog::OnEraseBkgnd(dc);
    // TRUE is returned whatever the base erase did.
    return TRUE;
}

// The page is made at its template's size and only then given the page area: a new width
// lays it out again for the width it shows at, keeping what the user chose.
void MyDlg2::OnSize(UINT, int, int) {
    CRect client;
    GetClientRect(&client);
    // A negative m_layoutWidth means no layout yet; an unchanged width needs none.
    if (m_layoutWidth < 0 || client.Width() == m_layoutWidth) {
        return;
    }
    // The list text and the north radio are read before Relayout, because LayoutControls refills
    // the list and checks magnetic north.
    CString listText;
    s_controls.countryList.GetWindowText(listText);
    Relayout(listText, IsDlgButtonChecked(IDC_MAGNETIC_NORTH) == 1);
    Invalidate(TRUE);
}

void MyDlg2::Relayout(const CString& listText, bool magneticNorth) {
    PageControls& c = s_controls;
    // The GPS radio's state is taken before LayoutControls checks it, so it can be unchecked again
    // afterwards.
    const bool gps = IsDlgButtonChecked(IDC_GPS_RADIO) == 1;
    LayoutControls();
    if (!gps) {
        c.gpsRadio.SetCheck(BST_UNCHECKED);
    }
    if (IsDlgButtonChecked(IDC_LIST_RADIO) == 1) {
        c.countryList.EnableWindow(TRUE);
    }
    const int shown = s_method == 4 ? SW_SHOW : SW_HIDE;
    c.midnightTime.ShowWindow(shown);
    c.midnightName.ShowWindow(shown);
    SetTimeLabels();
    c.countryList.SetWindowText(listText);
    if (!magneticNorth) {
        c.magneticNorthRadio.SetCheck(BST_UNCHECKED);
        c.trueNorthRadio.SetCheck(BST_CHECKED);
    }
}

// The base result is discarded: every control gets the grey background brush, and statics past
// kFirstColouredStatic also get the label text and background colours.
HBRUSH MyDlg2::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    CDialog::OnCtlColor(dc, window, ctlColor);
    if (ctlColor == CTLCOLOR_STATIC && window && window->GetDlgCtrlID() > kFirstColouredStatic) {
        dc->SetTextColor(kLabelText);
        dc->SetBkColor(kBackground);
    }
    return *m_brushes[kBackgroundBrush];
}

void MyDlg2::LayoutControls() {
    PageControls& c = s_controls;
    CRect client;
    GetClientRect(&client);
    m_layoutWidth = client.Width();
    // The controls go to their unscrolled places, so the scroll starts again from there.
    s_scrollOffset = 0;
    // For a width of 240, u is 17, so the date label goes to x 153, y 34, at 85×17.
    const int u = m_layoutWidth / 14;

    Place(c.placeCaption, u, 0.2, 10.5, 12, 2.5);
    Place(c.nextDayNote, u, 0.2, 19, 6.7, 1);
    Place(c.presumptionNote, u, 0.2, 20, 6.7, 2.4);
    Place(c.dateLabel, u, 9, 2, 5, 1);

    if (s_method == 4) {
        struct Row {
            CStatic& name;
            const char16_t* caption;
            CStatic& value;
        };
        const Row rows[] = {{c.fajrName, u"Fajr", c.fajrTime},
                            {c.sunriseName, u"Sunrise", c.sunriseTime},
                            {c.dhuhrName, u"Dhuhr", c.dhuhrTime},
                            {c.sunsetName, u"Sunset", c.sunsetTime},
                            {c.maghribName, u"Maghrib", c.maghribTime},
                            {c.midnightName, u"Midnight", c.midnightTime}};
        double y = 3;
        for (const Row& row : rows) {
            Place(row.name, u, 3, y, 5, 1);
            row.name.SetWindowText(row.caption);
            Place(row.value, u, 8, y, 5, 1);
            y += 1;
        }
        c.asrName.ShowWindow(SW_HIDE);
        c.asrTime.ShowWindow(SW_HIDE);
    } else {
        // Here the captions differ from the control names: maghribName, two units tall, shows
        // "Sunset - Maghreb", and sunsetName, placed below it, shows "Isha".
        Place(c.fajrName, u, 3, 3, 5, 1);
        c.fajrName.SetWindowText(u"Fajr");
        Place(c.sunriseName, u, 3, 4, 5, 1);
        c.sunriseName.SetWindowText(u"Sunrise");
        Place(c.dhuhrName, u, 3, 5, 5, 1);
        c.dhuhrName.SetWindowText(u"Dhuhr");
        Place(c.asrName, u, 3, 6, 5, 1);
        c.asrName.SetWindowText(u"Asr");
        Place(c.maghribName, u, 3, 7, 4.5, 2);
        c.maghribName.SetWindowText(u"Sunset - Maghreb");
        Place(c.sunsetName, u, 3, 9, 5, 1);
        c.sunsetName.SetWindowText(u"Isha");
        c.asrName.ShowWindow(SW_SHOW);
        c.midnightName.ShowWindow(SW_HIDE);
        Place(c.fajrTime, u, 8, 3, 5, 1);
        Place(c.sunriseTime, u, 8, 4, 5, 1);
        Place(c.dhuhrTime, u, 8, 5, 5, 1);
        Place(c.asrTime, u, 8, 6, 5, 1);
        Place(c.maghribTime, u, 8, 7.5, 5, 1);
        Place(c.sunsetTime, u, 8, 9, 5, 1);
        c.asrTime.ShowWindow(SW_SHOW);
        c.midnightTime.ShowWindow(SW_HIDE);
        c.midnightName.ShowWindow(SW_HIDE);
    }

    Place(c.gpsRadio, u, 0.2, 0.25, 4.2, 0.7);
    Place(c.listRadio, u, 0.2, 1.25, 4.2, 0.7);
    Place(m_arrowGroup, u, 0.2, 14, 6, 4.3);
    Place(c.magneticNorthRadio, u, 0.3, 15, 5.7, 1.6);
    Place(c.trueNorthRadio, u, 0.3, 16.6, 5.7, 1.1);
    // Every layout checks GPS and magnetic north, which is why Relayout restores the earlier
    // choices afterwards.
    c.gpsRadio.SetCheck(BST_CHECKED);
    c.magneticNorthRadio.BringWindowToTop();
    c.trueNorthRadio.BringWindowToTop();
    c.magneticNorthRadio.SetCheck(BST_CHECKED);

    // New fonts go to the controls before the old ones are freed.
    std::array<std::unique_ptr<CFont>, 3> fonts = {MakeFont(u, 20), MakeFont(u, 20),
                                                   MakeFont(u, 10)};
    c.countryList.SetFont(fonts[0].get(), TRUE);
    Place(c.countryList, u, 4.7, 0.25, 9.15, 10);
    FillCountries();

    CWnd* second[] = {&c.placeCaption, &c.gpsRadio,     &c.listRadio,  &c.fajrName,
                      &c.sunriseName,  &c.dhuhrName,    &c.asrName,    &c.sunsetName,
                      &c.maghribName,  &c.midnightName, &c.fajrTime,   &c.sunriseTime,
                      &c.dhuhrTime,    &c.asrTime,      &c.sunsetTime, &c.maghribTime,
                      &c.midnightTime, &c.dateLabel};
    for (CWnd* control : second) {
        control->SetFont(fonts[1].get(), TRUE);
    }
    CWnd* third[] = {&m_arrowGroup, &c.magneticNorthRadio, &c.trueNorthRadio, &c.nextDayNote,
                     &c.presumptionNote};
    for (CWnd* control : third) {
        control->SetFont(fonts[2].get(), TRUE);
    }
    // After the swap, fonts holds the previous set, which is freed on return, once every control
    // already uses the new ones.
    m_fonts.swap(fonts);
}

void MyDlg2::OnLButtonDown(UINT flags, CPoint point) {
    CDialog::OnLButtonDown(flags, point);
    s_lastTouchY = point.y;
}

// The step also depends on whether the GPS radio's window top has reached 0 and whether the bottom
// limit allows moving; the offset and the children move by the same step.
void MyDlg2::OnMouseMove(UINT flags, CPoint point) {
    if (s_firstMove) {
        GetClientRect(&s_controls.scrollClientRect);
        s_firstMove = 0;
    }
    CDialog::OnMouseMove(flags, point);
    CRect anchor;
    s_controls.gpsRadio.GetWindowRect(&anchor);
    const int step = FingerScrollStep(s_lastTouchY, point.y, anchor.top <= 0,
                                      !AtBottomLimit(s_controls.scrollClientRect, s_scrollOffset));
    s_scrollOffset += step;
    ScrollPageChildren(m_hWnd, step, s_lastTouchY, point.y);
    s_lastTouchY = point.y;
}

// Shows one fixed message, whatever the operation that failed.
void MyDlg2::ReportFileError() {
    MessageBox(u"File Error!");
}
