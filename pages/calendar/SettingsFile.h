// The read and write procedures of the settings record over a host file, apart from the device
// so that they can be driven on any file (the fuzz target does). The pages use
// ReadSettingsRecord and WriteSettingsRecord, which name the device's "\Windows\data.bin".
#pragma once

#include <filesystem>

#include "pages/calendar/SettingsRecord.h"

// The read procedure over file: its first 126 bytes decoded, positions not read empty. A file
// that exists but cannot be opened or read is reported once and reads as all empty; a short
// file, or none at all (a first start), is no error.
SettingsRecord ReadSettingsFile(const std::filesystem::path& file,
                                const SettingsFileErrorReporter& reportError);

// The write procedure over file (see WriteSettingsRecord): the new record is written beside it
// and renamed over it, so a failed write leaves the old record whole. An existing file is
// replaced only when it could be read and opened for writing, and keeps its permissions; any
// other write is reported and leaves it as it is.
void WriteSettingsFile(const std::filesystem::path& file, int base, std::u16string_view filler,
                       const std::function<void(SettingsRecord&)>& fillFields,
                       const SettingsFileErrorReporter& reportError);
