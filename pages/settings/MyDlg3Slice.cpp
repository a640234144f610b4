// The settings page's slice of the settings file: method, Hanafi, Lunar variant, daylight saving.
#include "pages/calendar/SettingsRecord.h"
#include "pages/settings/MyDlg3.h"
#include "resources/SettingsPageIds.h"
#include "shell/PrivateMessages.h"

using my_dlg3::s_lunarVariant;
using my_dlg3::s_method;
using my_dlg3::s_timeZoneHours;

namespace {

constexpr int kMethodPosition = 22;
constexpr int kHanafiPosition = 23;
constexpr int kLunarVariantPosition = 24;
constexpr int kDaylightSavingPosition = 25;

// The start values, for stored digits no receiver could use (an empty position reads 0).
constexpr int kStartMethod = 4;
constexpr int kStartLunarVariant = 1;

}  // namespace

void MyDlg3::SaveSettings() {
    const bool hanafi = m_hanafi.GetCheck() == BST_CHECKED;
    const bool daylightSaving = m_daylightSaving.GetCheck() == BST_CHECKED;
    WriteSettingsRecord(
        kSettingsPageSlice, kSettingsWriterFiller,
        [&](SettingsRecord& record) {
            WriteSettingsNumber(record, kMethodPosition, 1, s_method);
            WriteSettingsNumber(record, kHanafiPosition, 1, hanafi ? 1 : 0);
            WriteSettingsNumber(record, kLunarVariantPosition, 1, s_lunarVariant);
            WriteSettingsNumber(record, kDaylightSavingPosition, 1, daylightSaving ? 1 : 0);
        },
        [this] { MessageBox(u"File Error!"); });
}

void MyDlg3::LoadSettings() {
    const SettingsRecord record = ReadSettingsRecord([this] { MessageBox(u"File Error!"); });
    CWnd* parent = GetParent();
    auto send = [parent](UINT message, int value) {
        if (parent) {
            parent->SendMessage(message, 0, reinterpret_cast<LPARAM>(&value));
        }
    };

    int method = ReadSettingsNumber(record, kMethodPosition, 1);
    if (method < 4 || method > 9) {
        method = kStartMethod;
    }
    s_method = method;
    const int methodToSend = method + (m_hanafi.GetCheck() == BST_CHECKED ? 100 : 0);
    SyncRadios();
    send(UM_PRAYERMETHOD, methodToSend);

    if (ReadSettingsNumber(record, kHanafiPosition, 1) == 1) {
        m_hanafi.SetCheck(BST_CHECKED);
    }
    if (s_method != 4) {
        SendMethod();
    }

    int variant = ReadSettingsNumber(record, kLunarVariantPosition, 1);
    if (variant < 1 || variant > 3) {
        variant = kStartLunarVariant;
    }
    s_lunarVariant = variant;
    SyncRadios();
    send(UM_LUNARVARIANT, s_lunarVariant - 1);

    // Daylight saving is one hour on the device's zone, whatever the list holds; the list shows
    // the entry of that zone, or none when it has no such entry.
    if (ReadSettingsNumber(record, kDaylightSavingPosition, 1) == 1) {
        m_daylightSaving.SetCheck(BST_CHECKED);
        s_timeZoneHours += 1.0;
        SelectZoneEntry();
    } else {
        m_daylightSaving.SetCheck(BST_UNCHECKED);
    }
}
