// The calendar page, page 0 of the main dialog on template 129: a month of 37 day cells, each
// day in the Gregorian, Solar Hejira and Lunar Hejira calendars, in English or Persian, with
// the month and year lists, the legend that hides and shows a calendar, TODAY and EXIT. It owns
// the calendar slice of the settings record (the language and the year list's selection).
#pragma once

#include <array>
#include <memory>

#include "platform/base/COleDateTime.h"
#include "platform/framework/Afx.h"

class MyDlg1 : public CDialog {
    DECLARE_DYNAMIC(MyDlg1)
  public:
    explicit MyDlg1(CWnd* parent = nullptr);
    // Shows the shell windows and enables the input-panel button.
    ~MyDlg1() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;

  public:
    // Legend taps: a press on "Christian", "Solar Hejira" or "Lunar Hejira" hides or shows
    // that calendar's day labels in every cell.
    BOOL PreTranslateMessage(MSG* msg) override;

  protected:
    BOOL OnInitDialog() override;

  public:
    // The settings slice: position 50 the language, 52-54 the year list's selection.
    void LoadSettings();
    void SaveSettings();

    // Re-makes the main window full screen when the page has moved down (top above 10).
    void MaximizeParent();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    // Finger scrolling: a press remembers y, each move scrolls by 35 pixels within limits.
    void OnLButtonDown(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);

    // Places every control from the client size, sets the fonts, then FillTexts.
    void LayoutGrid();
    // Fills the two lists and the captions in the page's language, then GoToToday.
    void FillTexts();
    // FillTexts, the legend and the overflow cells on the language's side, UM_LANGUAGE posted.
    void ApplyLanguage();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    // Saves the box's state at once; the page keeps the language it started in until the next
    // start, so the lists and the grid always speak one language.
    void OnBnClickedFarsi();

    // The grid for the selected Gregorian month (English) or Solar month (Persian).
    void ShowGregorianMonth();
    void ShowSolarMonth();
    void RefreshMonth();
    // Selects today's month and year in the lists and shows that month.
    void GoToToday();
    // The current date and time at the page's time zone, into result; returns result.
    static COleDateTime* GetZoneTime(COleDateTime* result);
    // Persian digits in static buffers, overwritten by the next call of the same routine.
    static const WCHAR* PersianTwoDigits(int n);
    static const WCHAR* PersianFourDigits(int n);
    void ShowNumber(int n);

    void OnCbnSelchangeMonth();
    void OnCbnSelchangeYear();
    void OnBnClickedExit();
    void OnBnClickedToday();
    LRESULT OnTimeZone(WPARAM wParam, LPARAM lParam);
    LRESULT OnLunarVariant(WPARAM wParam, LPARAM lParam);
    // The DateText of the day in the cell whose first label is 1002 + firstLabel (4c).
    CString FormatCellDate(int firstLabel);
    // The time shifted by the page's zone: its date and, after a line break, its time of day.
    CString FormatDateTime(COleDateTime time);

    // Solid brushes, by index: 0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0x9B9B9B (background),
    // 0xFFFFFF (today marker), 0xFFFF00, 0x006666 (Gregorian), 0x980098 (Solar), 0x00A5AD
    // (Lunar). Owned by the page.
    std::array<std::unique_ptr<CBrush>, 10> m_brushes;
    int m_clientHeight = 0;
    int m_clientWidth = 0;
    CComboBox m_monthCombo;
    CComboBox m_yearCombo;
    CButton m_farsiCheck;
    CButton m_exitButton;
    CButton m_todayButton;

  private:
    // The language of the texts and the month shown: the box's state when the settings were
    // loaded at the start.
    bool InFarsi() const { return m_farsi; }
    void PlaceLists();
    // The labels of cells 35 and 36 at x factors of unit, on their own lines.
    void PlaceOverflowCells(double unit, const double (&factors)[4]);
    CBrush* BrushOf(COLORREF colour);
    void ReportFileError();

    CFont m_legendFont;
    CFont m_captionFont;
    CFont m_headerFont;
    CFont m_cellFont;
    CFont m_markerFont;
    CFont m_listFont;
    bool m_farsi = false;
    // Whether a zone has reached the page: the first one moves the lists to the local today.
    bool m_zoneKnown = false;

    DECLARE_MESSAGE_MAP()
};

// The page's process-wide state: one calendar page exists.
namespace calendar_page {

inline constexpr int kCellCount = 37;
inline constexpr int kCellLabelCount = 148;
inline constexpr int kFirstCellLabel = 1002;
// The lists hold 180 years: Gregorian 1921 to 2100, Solar 1300 to 1479.
inline constexpr int kFirstGregorianYear = 1921;
inline constexpr int kFirstSolarYear = 1300;
inline constexpr int kYearCount = 180;

// The cell labels: element i is control 1002 + i.
extern CStatic s_cellLabels[kCellLabelCount];
// The single statics, in the order of kSingleStaticIds: the weekday headers, the captions,
// the legend group and the legend labels.
inline constexpr int kSingleStaticIds[19] = {1150, 1170, 1171, 1172, 1173, 1174, 1175,
                                             1177, 1178, 1179, 1180, 1181, 1184, 1185,
                                             1186, 1182, 1183, 1187, 1188};
extern CStatic s_singleStatics[19];

// True from the start until EXIT.
extern bool s_calendarActive;
// The layout unit u.
extern int s_gridUnit;
// Finger scrolling.
extern int s_scrollOffset;
extern int s_lastTouchY;
extern CRect s_scrollClientRect;
extern bool s_firstMove;
// The page's time zone (hours east of UTC) and LunarVariant - 1.
extern double s_calendarTimeZone;
extern int s_lunarSelector;
// Indexed by label number - 1002: the day shown in each Gregorian (English mode) or Solar
// (Persian mode) day label.
extern int s_gregorianDayOfLabel[kCellLabelCount];
extern int s_solarDayOfLabel[kCellLabelCount];
// Whether each calendar's day labels are shown.
extern bool s_showGregorian;
extern bool s_showSolar;
extern bool s_showLunar;

}  // namespace calendar_page
