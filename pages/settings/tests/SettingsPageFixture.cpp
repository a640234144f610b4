#include "pages/settings/tests/SettingsPageFixture.h"

namespace tavim::testing {

BEGIN_MESSAGE_MAP(HostDlg, CDialog)
ON_MESSAGE(UM_TIMEZONE, &HostDlg::OnTimeZone)
ON_MESSAGE(UM_PRAYERMETHOD, &HostDlg::OnPrayerMethod)
ON_MESSAGE(UM_LUNARVARIANT, &HostDlg::OnLunarVariant)
ON_MESSAGE(UM_GPSFIX, &HostDlg::OnGpsFix)
ON_MESSAGE(kRunOnUi, &HostDlg::OnRun)
END_MESSAGE_MAP()

}  // namespace tavim::testing

// The framework's application object of the test program.
CWinApp g_settingsTestApp(u"Tavim");
