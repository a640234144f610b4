// The calendar page's texts by language and its colours by control.
#include <string>

#include "pages/calendar/MonthNames.h"
#include "pages/calendar/MyDlg1.h"
#include "pages/calendar/PersianDigits.h"

using namespace calendar_page;

namespace {

// One control's caption in both languages, applied by FillTexts through the control id.
struct Caption {
    int id;
    const char16_t* english;
    const char16_t* persian;
};

// The Persian headers run from Friday at the left to Saturday at the right.
constexpr Caption kCaptions[] = {
    {1150, u"Sun", u"جمعه"},   {1170, u" Mon", u"٥شنبه"}, {1171, u" Tus", u"٤شنبه"},
    {1172, u" Wen", u"٣شنبه"}, {1173, u" Thu", u"٢شنبه"}, {1174, u" Fri", u"١شنبه"},
    {1175, u" Sat", u"شنبه"},  {1167, u"EXIT", u"خروج"},  {1201, u"TODAY", u"امروز"},
};

// Deletes from the last index down, so each deletion leaves the indices still to be deleted in
// place.
void EmptyList(CComboBox& list) {
    for (int i = list.GetCount() - 1; i >= 0; --i) {
        list.DeleteString(static_cast<UINT>(i));
    }
}

}  // namespace

// Order matters: the lists are refilled before GoToToday, whose SetCurSel indices need the new
// entries, and GoToToday then draws the month.
void MyDlg1::FillTexts() {
    const bool farsi = InFarsi();
    PlaceLists();
    EmptyList(m_monthCombo);
    EmptyList(m_yearCombo);
    for (int m = 0; m < 12; ++m) {
        m_monthCombo.AddString(farsi ? SolarMonthNamesFa[m] : GregorianMonthNames[m].GetString());
    }
    // Both languages add kYearCount years, so an index names the same position in either list.
    for (int i = 0; i < kYearCount; ++i) {
        if (farsi) {
            m_yearCombo.AddString(PersianFourDigits(kFirstSolarYear + i));
        } else {
            const std::u16string year = DecimalText(kFirstGregorianYear + i);
            m_yearCombo.AddString(year.c_str());
        }
    }
    for (const Caption& caption : kCaptions) {
        SetDlgItemText(caption.id, farsi ? caption.persian : caption.english);
    }
    GoToToday();
}

HBRUSH MyDlg1::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
    // The base call runs for its side effects; its brush is not used.
    CDialog::OnCtlColor(dc, control, kind);
    if (kind != CTLCOLOR_STATIC || !control) {
        // Controls other than static ones get the grey brush with no colour change.
        return *BrushOf(0x9B9B9B);
    }
    const int id = control->GetDlgCtrlID();
    COLORREF text = 0;
    COLORREF back = 0;
    if (id >= 1150 && id <= 1175) {
        text = 0x64FFFF;
        back = 0x9B9B9B;
    } else if (id >= 1177 && id <= 1180) {
        text = 0xFFFFFF;
        // COLORREF is 0x00BBGGRR, so 0x0000FF below is red; the top header background follows the
        // language.
        back = InFarsi() ? 0x006666 : 0x980098;
    } else if (id >= 1184 && id <= 1186) {
        text = 0x000000;
        back = 0x00A5AD;
    } else if (id == 1182) {
        text = 0x000000;
        back = 0x9B9B9B;
    } else if (id == 1183) {
        text = 0xFFFFFF;
        back = 0x006666;
    } else if (id == 1187) {
        text = 0xFFFFFF;
        back = 0x980098;
    } else if (id == 1188) {
        text = 0x000000;
        back = 0x00A5AD;
    } else {
        // The remaining ids are cell labels, their kind taken from the id modulo 4, which matches
        // Label's order only if kFirstCellLabel leaves remainder 2.
        switch (id % 4) {
            case 2:  // today marker
                text = 0x0000FF;
                back = 0xFFFFFF;
                break;
            case 3:  // Gregorian day
                text = 0xFFFFFF;
                back = 0x006666;
                break;
            case 0:  // Solar day
                text = 0xFFFFFF;
                back = 0x980098;
                break;
            default:  // Lunar day, and the Lunar year caption 1181
                text = 0x000000;
                back = 0x00A5AD;
                break;
        }
    }
    dc->SetTextColor(text);
    dc->SetBkColor(back);
    // Returning the brush of the same back colour keeps the label's background equal to its text
    // background.
    return *BrushOf(back);
}
