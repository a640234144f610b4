#include "places/chooser/MyDlg4.h"

#include "places/IranPlacesFarsi.h"
#include "places/PlaceIndex.h"
#include "places/PlaceTable.h"
#include "places/ProvinceTable.h"
#include "resources/PrayerPageIds.h"
#include "shell/PrivateMessages.h"
#include "shell/ShellWindows.h"

namespace {

constexpr COLORREF kBackground = 0xC88700;  // RGB(0, 135, 200)
constexpr COLORREF kText = 0xFFFFFF;
constexpr int kIran = 43;
constexpr int kPlaceLimit = 300;
constexpr int kFirstColouredStatic = 1152;

bool IsName(const WCHAR* name, const char16_t* text) {
    return std::u16string_view(name) == text;
}

// A list of places ends at its "ENDIT" record; a row the tables do not hold reads as empty
// slots, where it ends too (rather than listing 300 empty names).
bool EndsList(const PlaceRecord& record) {
    return IsName(record.name, u"ENDIT") || record.name[0] == 0;
}

void EmptyCombo(CComboBox& combo) {
    for (int i = combo.GetCount() - 1; i >= 0; --i) {
        combo.DeleteString(static_cast<UINT>(i));
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(MyDlg4, CDialog)

BEGIN_MESSAGE_MAP(MyDlg4, CDialog)
ON_WM_SIZE()
ON_WM_CTLCOLOR()
ON_BN_CLICKED(IDC_CHOOSER_OK, &MyDlg4::OnBnClickedOk)
ON_CBN_SELCHANGE(IDC_PROVINCE_LIST, &MyDlg4::OnCbnSelchangeProvince)
ON_CBN_SELCHANGE(IDC_CITY_LIST, &MyDlg4::OnCbnSelchangeCity)
END_MESSAGE_MAP()

MyDlg4::MyDlg4(CWnd* parent)
    : CDialog(IDD_PLACE_CHOOSER, parent), m_brush(std::make_unique<CBrush>(kBackground)) {}

MyDlg4::~MyDlg4() {
    m_brush.reset();
}

void MyDlg4::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHOOSER_OK, m_okButton);
    DDX_Control(dx, IDC_PROVINCE_LIST, m_provinces);
    DDX_Control(dx, IDC_CITY_LIST, m_cities);
}

bool MyDlg4::PersianIran() const {
    return m_farsi == 1 && m_country == kIran;
}

BOOL MyDlg4::OnInitDialog() {
    CDialog::OnInitDialog();  // the framework's full-screen step stays on
    HideShellWindows();

    CRect client;
    GetClientRect(&client);
    const double w = client.Width();
    const double h = client.Height();
    auto at = [](double v, double f) { return static_cast<int>(v * f); };
    SetWindowPos(&wndBottom, at(w, 0.08), at(h, 0.10), at(w, 0.85), at(h, 0.85), SWP_SHOWWINDOW);
    SetDlgItemText(IDC_CHOOSER_STATIC, u"");
    m_okButton.MoveWindow(at(w, 0.38), at(h, 0.68), at(w, 0.12), at(h, 0.08), TRUE);
    m_provinces.MoveWindow(at(w, 0.04), at(h, 0.07), at(w, 0.77), at(h, 0.50), TRUE);
    m_cities.MoveWindow(at(w, 0.04), at(h, 0.17), at(w, 0.77), at(h, 0.50), TRUE);

    m_font = std::make_unique<CFont>();
    m_font->CreatePointFont(110, u"Arial");
    m_provinces.SetFont(m_font.get(), TRUE);
    m_cities.SetFont(m_font.get(), TRUE);
    m_provinces.SetWindowText(u"Provinces");
    m_cities.SetWindowText(u"Cities");

    if (PersianIran()) {
        for (const CString& name : IranProvincesFarsi) {
            if (name == u"ENDIT") {
                break;
            }
            m_provinces.AddString(name);
        }
        m_provinces.SetWindowText(u"استانها");
        m_cities.SetWindowText(u"شهرها");
    } else {
        for (const ProvinceRow& row : ProvinceTable) {
            if (row.country != m_country) {
                continue;
            }
            if (IsName(row.name, u"NOSTATE")) {
                m_provinces.ShowWindow(SW_HIDE);
                FillCountryCities();
            } else if (IsName(row.name, u"ENDIT")) {
                break;
            } else {
                m_provinces.AddString(row.name);
            }
        }
    }
    return TRUE;
}

void MyDlg4::OnSize(UINT, int, int) {
    Default();
}

HBRUSH MyDlg4::OnCtlColor(CDC* dc, CWnd* window, UINT ctlColor) {
    CDialog::OnCtlColor(dc, window, ctlColor);
    if (ctlColor == CTLCOLOR_STATIC && window && window->GetDlgCtrlID() > kFirstColouredStatic) {
        dc->SetTextColor(kText);
        dc->SetBkColor(kBackground);
    }
    return *m_brush;
}

void MyDlg4::OnBnClickedOk() {
    EndDialog(5);
}

void MyDlg4::OnCbnSelchangeProvince() {
    EmptyCombo(m_cities);
    PlaceTable table;
    const int province = m_provinces.GetCurSel();
    const char16_t* placeholder = PersianIran() ? u"شهرها" : u"Cities";
    for (int i = 0; i < kPlaceLimit; ++i) {
        PlaceRecord record;
        if (PersianIran()) {
            table.GetIranPlaceFarsi(&record, province, i);
        } else {
            table.GetPlace(&record, static_cast<unsigned>(m_country), province, i);
        }
        if (EndsList(record)) {
            break;
        }
        m_cities.AddString(record.name);
        m_cities.SetWindowText(placeholder);
    }
}

void MyDlg4::FillCountryCities() {
    m_noProvinces = true;
    EmptyCombo(m_cities);
    PlaceTable table;
    for (int i = 0; i < kPlaceLimit; ++i) {
        PlaceRecord record;
        table.GetPlace(&record, static_cast<unsigned>(m_country), 0, i);
        if (EndsList(record)) {
            break;
        }
        m_cities.AddString(record.name);
        m_cities.SetWindowText(u"Cities");
    }
}

void MyDlg4::OnCbnSelchangeCity() {
    CWnd* owner = GetParent();
    if (!owner) {
        return;
    }
    if (PersianIran()) {
        int province = m_provinces.GetCurSel();
        int city = m_cities.GetCurSel();
        owner->SendMessage(UM_PLACECHOSEN, reinterpret_cast<WPARAM>(&province),
                           reinterpret_cast<LPARAM>(&city));
        return;
    }
    PlaceIndex place{m_country, m_noProvinces ? 0 : m_provinces.GetCurSel(), m_cities.GetCurSel()};
    owner->SendMessage(UM_PLACECHOSEN, 0, reinterpret_cast<LPARAM>(&place));
}
