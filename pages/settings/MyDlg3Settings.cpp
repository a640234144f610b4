// The time zone with daylight saving, the Lunar Hejira variant, the prayer method and the Hanafi
// option: their handlers, the radio-button bookkeeping and the messages to the other pages.
#include <array>
#include <cmath>
#include <string>

#include "pages/settings/MyDlg3.h"
#include "platform/system/SystemTime.h"
#include "resources/SettingsPageIds.h"
#include "shell/PrivateMessages.h"

namespace my_dlg3 {
double s_timeZoneHours = 0.0;
int s_lunarVariant = 1;
int s_method = 4;
}  // namespace my_dlg3

using my_dlg3::s_lunarVariant;
using my_dlg3::s_method;
using my_dlg3::s_timeZoneHours;

namespace {

constexpr int kZoneCount = 51;
constexpr double kTopZoneHours = 13.0;
constexpr double kZoneStepHours = 0.5;
constexpr int kDaylightSteps = 2;  // one hour up the list
constexpr int kHanafiAddition = 100;

// Entry i stands for 13 - 0.5 i hours: whole hours as integers, half hours with the half sign,
// except "12.5".
std::array<std::u16string, kZoneCount> MakeZoneCaptions() {
    std::array<std::u16string, kZoneCount> captions;
    for (int i = 0; i < kZoneCount; ++i) {
        const int twice = 26 - i;  // twice the hours
        const std::string whole = std::to_string(std::abs(twice) / 2);
        std::u16string caption(twice < 0 ? u"-" : u"");
        if (twice % 2 == 0) {
            caption += std::u16string(whole.begin(), whole.end());
        } else if (i == 1) {
            caption = u"12.5";
        } else {
            if (std::abs(twice) > 1) {
                caption += std::u16string(whole.begin(), whole.end());
            }
            caption += u"\u00BD";
        }
        captions[static_cast<std::size_t>(i)] = caption;
    }
    return captions;
}

const std::array<std::u16string, kZoneCount> s_zoneCaptions = MakeZoneCaptions();

double ZoneHoursOf(int index) {
    return kTopZoneHours - kZoneStepHours * index;
}

}  // namespace

const char16_t* my_dlg3::ZoneCaption(int index) {
    return index >= 0 && index < kZoneCount
               ? s_zoneCaptions[static_cast<std::size_t>(index)].c_str()
               : u"";
}

int MyDlg3::GetZoneCount() {
    return kZoneCount;
}

void MyDlg3::SelectDeviceTimeZone() {
    TIME_ZONE_INFORMATION info{};
    GetTimeZoneInformation(&info);
    s_timeZoneHours = -info.Bias / 60.0;
    m_lunarShia.SetCheck(BST_CHECKED);
    m_methodShiaIthnaAshari.SetCheck(BST_CHECKED);
    SelectStandardZoneEntry();
}

void MyDlg3::SelectStandardZoneEntry() {
    // A zone off the half-hour grid keeps its own value beside the nearest entry above it.
    m_timeZone.SetCurSel(
        static_cast<int>(std::trunc((kTopZoneHours - s_timeZoneHours) / kZoneStepHours)));
}

void MyDlg3::SelectZoneEntry() {
    const double steps = (kTopZoneHours - s_timeZoneHours) / kZoneStepHours;
    const bool onList = steps == std::trunc(steps) && steps >= 0 && steps < kZoneCount;
    m_timeZone.SetCurSel(onList ? static_cast<int>(steps) : -1);
}

void MyDlg3::AnnounceTimeZone() {
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(UM_TIMEZONE, reinterpret_cast<WPARAM>(&s_timeZoneHours), 0);
    }
}

void MyDlg3::OnCbnSelchangeTimeZone() {
    s_timeZoneHours = ZoneHoursOf(m_timeZone.GetCurSel());
    AnnounceTimeZone();
}

void MyDlg3::OnBnClickedDaylightSaving() {
    const int i = m_timeZone.GetCurSel();
    const bool on = m_daylightSaving.GetCheck() == BST_CHECKED;
    if (!on && i < 0) {
        // Daylight saving restored on a zone the list has no entry for: the hour comes off the
        // zone itself, which is the device's again, shown as at the start.
        s_timeZoneHours -= 1.0;
        SelectStandardZoneEntry();
        AnnounceTimeZone();
        SaveSettings();
        return;
    }
    // There is no entry an hour above the first two nor an hour below the last two: there the
    // box goes back to how it was.
    const bool refused = on ? i < kDaylightSteps : i + kDaylightSteps >= kZoneCount;
    if (refused) {
        m_daylightSaving.SetCheck(on ? BST_UNCHECKED : BST_CHECKED);
    } else {
        const int moved = on ? i - kDaylightSteps : i + kDaylightSteps;
        m_timeZone.SetCurSel(moved);
        s_timeZoneHours = ZoneHoursOf(moved);
        AnnounceTimeZone();
    }
    SaveSettings();
}

void MyDlg3::OnBnClickedShia() {
    s_lunarVariant = 1;
    SyncRadios();
    AnnounceLunarVariant();
}

void MyDlg3::OnBnClickedIslamicWestern() {
    s_lunarVariant = 2;
    SyncRadios();
    AnnounceLunarVariant();
}

void MyDlg3::OnBnClickedLunarUmmAlQura() {
    s_lunarVariant = 3;
    SyncRadios();
    AnnounceLunarVariant();
}

void MyDlg3::OnBnClickedShiaIthnaAshari() {
    s_method = 4;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedIsna() {
    s_method = 5;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedMwl() {
    s_method = 6;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedUmmAlQura() {
    s_method = 7;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedEgyptian() {
    s_method = 8;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedKarachi() {
    s_method = 9;
    SyncRadios();
    AnnounceMethod();
}

void MyDlg3::OnBnClickedHanafi() {
    AnnounceMethod();
}

void MyDlg3::SyncRadios() {
    switch (s_lunarVariant) {
        case 1:
            CheckRadioButton(IDC_LUNAR_SHIA, IDC_LUNAR_UMM_AL_QURA, IDC_LUNAR_SHIA);
            break;
        case 2:
            CheckRadioButton(IDC_LUNAR_SHIA, IDC_LUNAR_UMM_AL_QURA, IDC_LUNAR_ISLAMIC_WESTERN);
            break;
        case 3:
            CheckRadioButton(IDC_LUNAR_SHIA, IDC_LUNAR_UMM_AL_QURA, IDC_LUNAR_UMM_AL_QURA);
            break;
        default:
            break;
    }
    static constexpr int kMethodButtons[] = {IDC_METHOD_ISNA, IDC_METHOD_MWL,
                                             IDC_METHOD_UMM_AL_QURA, IDC_METHOD_EGYPTIAN,
                                             IDC_METHOD_KARACHI};
    if (s_method == 4) {
        m_hanafi.EnableWindow(FALSE);
        CheckRadioButton(IDC_METHOD_SHIA_ITHNA_ASHARI, IDC_METHOD_KARACHI,
                         IDC_METHOD_SHIA_ITHNA_ASHARI);
    } else if (s_method >= 5 && s_method <= 9) {
        m_hanafi.EnableWindow(TRUE);
        CheckRadioButton(IDC_METHOD_SHIA_ITHNA_ASHARI, IDC_METHOD_KARACHI,
                         kMethodButtons[s_method - 5]);
    }
}

void MyDlg3::SendMethod() {
    const bool hanafi = m_hanafi.GetCheck() == BST_CHECKED;
    if (hanafi) {
        m_methodShiaIthnaAshari.SetCheck(BST_UNCHECKED);
        m_methodShiaIthnaAshari.EnableWindow(FALSE);
    } else {
        m_methodShiaIthnaAshari.EnableWindow(TRUE);
    }
    int code = hanafi ? kHanafiAddition : 0;
    const std::pair<CButton*, int> methods[] = {{&m_methodIsna, 5},
                                                {&m_methodMwl, 6},
                                                {&m_methodUmmAlQura, 7},
                                                {&m_methodEgyptian, 8},
                                                {&m_methodKarachi, 9}};
    for (const auto& [button, method] : methods) {
        if (button->GetCheck() == BST_CHECKED) {
            code += method;
            break;
        }
    }
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(UM_PRAYERMETHOD, 0, reinterpret_cast<LPARAM>(&code));
    }
}

void MyDlg3::AnnounceMethod() {
    if (s_method == 4) {
        // Shia Ithna Ashari has no Hanafi Asr: 4 itself, whatever the (disabled) box shows.
        int code = 4;
        if (CWnd* parent = GetParent()) {
            parent->SendMessage(UM_PRAYERMETHOD, 0, reinterpret_cast<LPARAM>(&code));
        }
    } else {
        SendMethod();
    }
    SaveSettings();
}

void MyDlg3::AnnounceLunarVariant() {
    int variant = s_lunarVariant - 1;
    if (CWnd* parent = GetParent()) {
        parent->SendMessage(UM_LUNARVARIANT, 0, reinterpret_cast<LPARAM>(&variant));
    }
    SaveSettings();
}
