// The settings record in the device's "\Windows\data.bin".
#include "pages/calendar/SettingsFile.h"
#include "platform/system/DeviceFiles.h"

namespace {

// The path in the device's own form, with backslashes; DeviceFile turns it into the
// std::filesystem path that the file routines open.
constexpr std::u16string_view kSettingsFile = u"\\Windows\\data.bin";

std::filesystem::path SettingsFilePath() {
    return tavim::system::DeviceFile(kSettingsFile);
}

}  // namespace

// Both routines pass this path to the file-level routines, which the fuzz target also calls
// directly on a temporary file.
SettingsRecord ReadSettingsRecord(const SettingsFileErrorReporter& reportError) {
    return ReadSettingsFile(SettingsFilePath(), reportError);
}

void WriteSettingsRecord(int base, std::u16string_view filler,
                         const std::function<void(SettingsRecord&)>& fillFields,
                         const SettingsFileErrorReporter& reportError) {
    WriteSettingsFile(SettingsFilePath(), base, filler, fillFields, reportError);
}
