// The prayer-time page, page 1 of the main dialog on template 130: the day's prayer times for
// the current place (from GPS or picked from the built-in list), the date, a caption of the
// place, two notes and the Qibla compass towards true or magnetic north.
#pragma once

#include <array>
#include <memory>

#include "platform/base/COleDateTime.h"
#include "platform/framework/Afx.h"

struct MagFieldDate;

class MyDlg2 : public CDialog {
    DECLARE_DYNAMIC(MyDlg2)
  public:
    explicit MyDlg2(CWnd* parent = nullptr);
    // Shows the shell windows again.
    ~MyDlg2() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

  public:
    // Window and control messages.
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    void OnBnClickedGps();
    void OnBnClickedList();
    void OnCbnSelchangeCountry();
    void OnBnClickedMagneticNorth();
    void OnBnClickedTrueNorth();

    // The private messages (each answers 0).
    LRESULT OnClosing(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowDate(WPARAM wParam, LPARAM lParam);
    LRESULT OnLanguage(WPARAM wParam, LPARAM lParam);
    LRESULT OnGpsFix(WPARAM wParam, LPARAM lParam);
    LRESULT OnTimeZone(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlaceChosen(WPARAM wParam, LPARAM lParam);
    LRESULT OnPrayerMethod(WPARAM wParam, LPARAM lParam);

    // Places and captions every control from the client width, creates the fonts and fills
    // the country list for the current place source.
    void LayoutControls();

    // The times display.
    void SetTimeLabels();
    void UpdatePrayerTimes();
    void ClearPlace();
    void UpdateDateLabel();
    void GetToday();
    COleDateTime* GetZoneTime(COleDateTime* time);
    static const WCHAR* PersianTime(const CString& time);
    static const WCHAR* PersianTwoDigits(int value);
    static const WCHAR* PersianFourDigits(int value);
    static CString FormatDecimal(double value);

    // The place source.
    void FillCountries();
    void ApplyLanguage();
    void ShowPlaceCaption();

    // The page's slice of the settings record.
    void SaveSettings(int country, int province, int place);
    void LoadSettings();

    // The compass.
    void DrawCompass();
    static double GetDeclination(double latitude, double longitude, int year, int month, int day);
    static void ToDecimalYear(MagFieldDate* date);

    // 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x009B9B, 0xFFFFFF, 0xFFFF00, 0xCCCCCC.
    std::array<std::unique_ptr<CBrush>, 8> m_brushes;
    CStatic m_arrowGroup;

  private:
    // Fonts 1 (country list), 2 (rows, captions, radios) and 3 (north group and notes); each
    // stays alive while its controls use it.
    std::array<std::unique_ptr<CFont>, 3> m_fonts;
    void ReportFileError();
    // Lays the page out again and restores the place source, the north, the row names and
    // the country list's text around it.
    void Relayout(const CString& listText, bool magneticNorth);
    int m_layoutWidth = -1;  // the client width of the last layout; -1 before the first

    DECLARE_MESSAGE_MAP()
};
