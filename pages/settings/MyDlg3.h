// The GPS and settings page, page 2 of the main dialog, on template 131: the read-out of each GPS
// fix (fed by a worker thread of the page) above the settings the other pages compute with: the
// time zone with daylight saving, the Lunar Hejira variant, the prayer method and the Hanafi
// option, and the "Version 0.6" button with the about box. One page object exists.
#pragma once

#include "platform/framework/Afx.h"
#include "platform/gps/GpsApi.h"

class MyDlg3 : public CDialog {
    DECLARE_DYNAMIC(MyDlg3)
  public:
    explicit MyDlg3(CWnd* parent = nullptr);
    // Stops the GPS connection, shows the shell windows and powers the device off with force.
    // Only a page object that is destroyed does this; the program keeps its page to the end.
    ~MyDlg3() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

  public:
    // Lays the page out, starts the GPS connection and restores the saved settings.
    BOOL OnInitDialog() override;

    // The GPS connection. Statuses in the platform's HRESULT form; nothing shows them.
    // Starts the worker, then opens the device; on any failure stops again.
    HRESULT StartGps();
    // Stops the worker and closes the device; E_INVALIDARG when the device is not open.
    HRESULT StopGps();
    // Makes the three events and starts the worker.
    HRESULT StartGpsThread();
    // Asks the worker to end and waits for it at most 5000 ms, serving the positions it sends
    // meanwhile; then closes what the worker no longer uses.
    HRESULT StopGpsThread();
    // The worker: waits on new location, device state and exit, and hands each position to the
    // page with a synchronous UM_GPSUPDATE.
    static UINT GpsThreadProc(LPVOID page);

    // The read-out. wParam: the worker's GPS_POSITION, valid during the call.
    LRESULT OnGpsUpdate(WPARAM wParam, LPARAM lParam);
    // The heading the read-out shows, and the compass turns by: the receiver's course, or 0 when
    // the mean of the last three speeds is below 3 km/h or the position has no fix.
    static float ShownHeading(float course, double meanSpeedKmh, bool noFix);
    // The value with four decimals, no digit before the point below 1: 0.05 gives ".0500".
    static CString FormatDecimal(double value);
    void OnBnClickedGpsHold();
    // The fix-quality disc at the top left: black with an inner disc by satellites and dilution.
    void DrawFixIndicator(int satellites, int dilution);

    // The settings.
    void OnCbnSelchangeTimeZone();
    void OnBnClickedDaylightSaving();
    void OnBnClickedShia();
    void OnBnClickedIslamicWestern();
    void OnBnClickedLunarUmmAlQura();
    void OnBnClickedShiaIthnaAshari();
    void OnBnClickedIsna();
    void OnBnClickedMwl();
    void OnBnClickedUmmAlQura();
    void OnBnClickedEgyptian();
    void OnBnClickedKarachi();
    void OnBnClickedHanafi();
    // Check marks of both radio sets and the Hanafi box's enabled state from the page's values.
    void SyncRadios();
    // Sends UM_PRAYERMETHOD built from the controls (methods 5 to 9, plus 100 with Hanafi).
    void SendMethod();
    // The number of entries of the time-zone list.
    static int GetZoneCount();
    // The device's standard zone from its bias, selected in the list; nothing is sent.
    void SelectDeviceTimeZone();
    // Selects the list's entry whose value is the page's zone, or none when no entry has it.
    void SelectZoneEntry();
    // The start's selection for the page's zone: its entry, or for a zone off the list the entry
    // above it (none above +13).
    void SelectStandardZoneEntry();
    // Sends UM_TIMEZONE with the page's zone.
    void AnnounceTimeZone();
    // Sends the page's method and Lunar variant as they now stand, and saves them.
    void AnnounceMethod();
    void AnnounceLunarVariant();

    // The page itself.
    void LayoutControls();
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    LRESULT OnClosing(WPARAM wParam, LPARAM lParam);
    void OnBnClickedVersion();

    // The page's slice of the settings file.
    void SaveSettings();
    void LoadSettings();

    // Brushes, owned by the page for its life.
    CBrush m_blackBrush;
    CBrush m_greyBrush;
    CBrush m_greenBrush;
    CBrush m_redBrush;
    CBrush m_backgroundBrush;
    CBrush m_yellowBrush;

    // The running worker's thread handle, the page's own until the stop has closed it.
    HANDLE m_gpsThread = nullptr;

    // Controls bound to the template's items.
    CStatic m_longitudeName, m_longitude, m_latitudeName, m_latitude, m_speedName, m_speed;
    CStatic m_headingName, m_heading, m_satellitesName, m_satellites, m_utcTimeName, m_utcTime;
    CStatic m_localTimeName, m_localTime, m_timeZoneName;
    CComboBox m_timeZone;
    CButton m_gpsHold, m_version;
    CStatic m_lunarGroup;
    CButton m_lunarShia, m_lunarIslamicWestern, m_lunarUmmAlQura;
    CStatic m_methodGroup;
    CButton m_methodShiaIthnaAshari, m_methodIsna, m_methodMwl, m_methodUmmAlQura;
    CButton m_methodEgyptian, m_methodKarachi, m_hanafi, m_daylightSaving;

    // The layout's fonts, kept as long as the controls use them.
    CFont m_textFont, m_versionFont, m_zoneFont;

    DECLARE_MESSAGE_MAP()
};

// State of the page's module that several of its handlers share.
namespace my_dlg3 {
// The device: open exactly when non-null. Written by the user-interface thread, read by the
// worker at each new position.
HANDLE DeviceHandle();
// The system's time zone in hours east of UTC: the selected entry of the zone list.
extern double s_timeZoneHours;
extern int s_lunarVariant;      // 1 to 3
extern int s_method;            // 4 to 9, without the Hanafi addition
extern BYTE s_gpsHold;          // 1 while the read-out is held
extern double s_keptSpeeds[2];  // km/h of the last two positions, newest first
extern BYTE s_pageActive;
extern int s_layoutUnit;
// The caption of the zone list's entry (0 to 50; 13 - 0.5 * index hours).
const char16_t* ZoneCaption(int index);
}  // namespace my_dlg3
