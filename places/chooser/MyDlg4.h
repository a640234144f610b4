// The place chooser: the provinces of one country (hidden when it has none) and their places.
// The prayer-time page runs it modally after setting m_farsi and m_country; every pick of a
// place is reported at once to the owner, the main dialog, with UM_PLACECHOSEN, and the dialog
// stays open until OK.
#pragma once

#include <memory>

#include "platform/framework/Afx.h"

class MyDlg4 : public CDialog {
    DECLARE_DYNAMIC(MyDlg4)
  public:
    explicit MyDlg4(CWnd* parent = nullptr);
    ~MyDlg4() override;

  protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

  public:
    void OnSize(UINT type, int cx, int cy);
    HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor);
    void OnBnClickedOk();
    void OnCbnSelchangeProvince();
    void OnCbnSelchangeCity();
    // Lists the places of a country without provinces.
    void FillCountryCities();

    std::unique_ptr<CBrush> m_brush;
    CButton m_okButton;
    CComboBox m_provinces;
    CComboBox m_cities;
    int m_farsi = 0;    // set by the creator: 1 for the Persian user interface
    int m_country = 0;  // set by the creator: the country index, 0 to 102

    // State of one run.
    bool m_noProvinces = false;
    std::unique_ptr<CFont> m_font;

  private:
    // Iran under its Persian names, with the Persian province and place lists.
    bool PersianIran() const;

    DECLARE_MESSAGE_MAP()
};
