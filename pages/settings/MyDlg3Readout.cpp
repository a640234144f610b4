// The read-out of each GPS fix, the hold button and the fix-quality indicator.
#include <cmath>
#include <cstdio>

#include "pages/settings/MyDlg3.h"
#include "platform/system/Power.h"
#include "resources/SettingsPageIds.h"
#include "shell/PrivateMessages.h"

namespace my_dlg3 {
// Zero while live and one while held. OnBnClickedGpsHold toggles it, and OnGpsUpdate stops right
// after its power check while it is nonzero.
BYTE s_gpsHold = 0;
// The newest kept speed in km/h is at [0] and the one before it at [1]. With this fix's speed they
// make the three-term mean.
double s_keptSpeeds[2] = {0.0, 0.0};
}  // namespace my_dlg3

using my_dlg3::s_gpsHold;
using my_dlg3::s_keptSpeeds;
using my_dlg3::s_timeZoneHours;

namespace {

// Size of the power-state name buffer, in characters.
constexpr DWORD kPowerNameLength = 260;
constexpr float kKnotsToKmh = 1.852f;  // single precision, as the receiver's speed
// A mean below this hides the heading; a mean of exactly 3 km/h keeps it.
constexpr double kHeadingSpeedKmh = 3.0;

// No zero padding, so 8, 5, 0 reads "8:5:0".
CString ClockText(unsigned hour, unsigned minute, unsigned second) {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%u:%u", hour, minute, second);
    return CString(text);
}

// The local clock of a UTC time in a zone of z hours (half and three-quarter hours keep their
// minutes).
CString LocalClockText(const SYSTEMTIME& utc, double z) {
    // The zone's fraction, in minutes. For z = -3.5 at 1:10 UTC, f = 30 and floor gives -4, so h =
    // -3, then 21, and the result is "21:40".
    const int f = std::abs(static_cast<int>((z - std::trunc(z)) * 60.0));
    const int minutes = utc.wMinute + f;
    int h = utc.wHour + static_cast<int>(std::floor(z)) + minutes / 60;
    if (h < 0) {
        h += 24;
    }
    return ClockText(static_cast<unsigned>(h % 24), static_cast<unsigned>(minutes % 60),
                     utc.wSecond);
}

}  // namespace

// Takes the absolute value and takes the sign from the value itself, so -0.00001 gives "-.0000"
// and 179.99999 rounds to "180.0000".
CString MyDlg3::FormatDecimal(double value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.4f", std::fabs(value));
    // No integer digit below 1: "0.0500" reads ".0500".
    const char* text = digits[0] == '0' && digits[1] == '.' ? digits + 1 : digits;
    char signed_[66];
    std::snprintf(signed_, sizeof signed_, "%s%s", value < 0 ? "-" : "", text);
    return CString(signed_);
}

float MyDlg3::ShownHeading(float course, double meanSpeedKmh, bool noFix) {
    // Too slow, or no fix at all, for a course to mean anything.
    return meanSpeedKmh < kHeadingSpeedKmh || noFix ? 0.0f : course;
}

// wParam points to the worker's own record, which is valid only while its send blocks. The heading
// is rewritten in place.
LRESULT MyDlg3::OnGpsUpdate(WPARAM wParam, LPARAM) {
    auto* p = reinterpret_cast<GPS_POSITION*>(wParam);
    // Positions keep the device awake, held or not.
    WCHAR name[kPowerNameLength] = {};
    DWORD flags = 0;
    if (GetSystemPowerState(name, kPowerNameLength, &flags) != ERROR_SUCCESS ||
        std::u16string_view(name) != u"on") {
        SetSystemPowerState(nullptr, POWER_STATE_ON, POWER_FORCE);
    }
    if (s_gpsHold || p == nullptr) {
        return 0;
    }
    const float speedKmh = p->flSpeed * kKnotsToKmh;
    const double s = static_cast<double>(speedKmh);
    // The mean is taken before the kept speeds shift. On the first fix, 10 knots is 18.52 km/h,
    // and 18.52 / 3 gives 6.1733.
    const double mean = (s_keptSpeeds[0] + s_keptSpeeds[1] + s) / 3.0;
    const bool noFix = p->FixQuality == GPS_FIX_QUALITY_UNKNOWN || p->FixType == GPS_FIX_UNKNOWN;
    // Before the fix is passed on, so that the compass turns by the heading shown here.
    p->flHeading = ShownHeading(p->flHeading, mean, noFix);
    if (CWnd* parent = GetParent()) {
        // The parent gets the same pointer, synchronously, carrying the adjusted heading.
        parent->SendMessage(UM_GPSFIX, wParam, 0);
    }

    SetDlgItemText(IDC_LONGITUDE, FormatDecimal(p->dblLongitude));
    SetDlgItemText(IDC_LATITUDE, FormatDecimal(p->dblLatitude));
    SetDlgItemText(IDC_SPEED, FormatDecimal(mean));
    SetDlgItemText(IDC_SATELLITES, FormatDecimal(static_cast<double>(p->dwSatelliteCount)));

    // The dilution is truncated, so 7.9 counts as 7 and 3.9 counts as 3.
    DrawFixIndicator(static_cast<int>(p->dwSatelliteCount),
                     static_cast<int>(p->flPositionDilutionOfPrecision));
    if (noFix) {
        // Zero satellites forces the grey disc, whatever was drawn just before.
        DrawFixIndicator(0, 25);
    }
    SetDlgItemText(IDC_HEADING, FormatDecimal(p->flHeading));
    SetDlgItemText(IDC_UTC_TIME,
                   ClockText(p->stUTCTime.wHour, p->stUTCTime.wMinute, p->stUTCTime.wSecond));
    SetDlgItemText(IDC_LOCAL_TIME, LocalClockText(p->stUTCTime, s_timeZoneHours));

    // When the newest kept speed is zero, s is seeded so that both slots equal s after the shift.
    if (s_keptSpeeds[0] == 0.0) {
        s_keptSpeeds[0] = s;
    }
    s_keptSpeeds[1] = s_keptSpeeds[0];
    s_keptSpeeds[0] = s;
    return 0;
}

void MyDlg3::OnBnClickedGpsHold() {
    if (s_gpsHold == 1) {
        m_gpsHold.SetWindowText(u"GPS Hold");
        s_gpsHold = 0;
    } else {
        m_gpsHold.SetWindowText(u"GPS Active");
        s_gpsHold = 1;
        // Zero satellites greys the disc while held.
        DrawFixIndicator(0, 0);
    }
}

// A black disc is drawn, then an inset disc sized from the client height. The inset is red when
// dilution is over 6 or satellites are under 4, green at dilution 3 or less, and yellow otherwise.
// Grey overrides all of these at zero satellites or dilution 20 and up, so 5 and 5 gives yellow.
void MyDlg3::DrawFixIndicator(int satellites, int dilution) {
    CDC* dc = GetDC();
    if (dc == nullptr) {
        return;
    }
    CRect client;
    GetClientRect(&client);
    const int h = client.Height();
    // The old brush is kept to be selected back before the release.
    CBrush* previous = dc->SelectObject(&m_blackBrush);
    dc->Ellipse(h / 72, h / 76, h / 15, h / 15);

    CBrush* fill = &m_yellowBrush;
    if (dilution > 6 || satellites < 4) {
        fill = &m_redBrush;
    } else if (dilution <= 3) {
        fill = &m_greenBrush;
    }
    if (satellites == 0 || dilution >= 20) {
        fill = &m_greyBrush;
    }
    dc->SelectObject(fill);
    dc->Ellipse(h / 72 + 3, h / 76 + 2, h / 15 - 2, h / 15 - 3);
    dc->SelectObject(previous);
    ReleaseDC(dc);
}
