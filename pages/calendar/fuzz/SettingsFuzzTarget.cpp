// Fuzz target of the settings record's reader: a file of any content and any length reads
// without a crash, every field reads as a number of its width, and a write over it keeps the
// carried positions the reader saw and gives a record of 126 bytes. Built by
// pages/calendar/fuzz/run.sh with libFuzzer, and run over its seeds by the tests.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "pages/calendar/SettingsFile.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

const std::filesystem::path& WorkFile() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("tavim-settings-fuzz-" + std::to_string(::getpid())) / "data.bin";
    static const bool made = [] {
        std::filesystem::create_directories(file.parent_path());
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(file.parent_path(), ignored);
        });
        return true;
    }();
    (void)made;
    return file;
}

// Each field of the three pages, as position and width.
constexpr int kFields[][2] = {{10, 1}, {12, 3}, {15, 2}, {17, 3}, {22, 1}, {23, 1},
                              {24, 1}, {25, 1}, {50, 1}, {52, 3}, {0, 125}};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& file = WorkFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    int errors = 0;
    const auto count = [&errors] { ++errors; };
    const SettingsRecord record = ReadSettingsFile(file, count);
    Check(errors == 0);
    for (std::size_t i = 0; i < record.size(); ++i) {
        const WCHAR c = record[i];
        Check(c == 0 || EncodeSettingsChar(c) != 0);
        // Nothing read where the file ends.
        Check(i < size || c == 0);
    }
    for (const auto& [position, width] : kFields) {
        const int value = ReadSettingsNumber(record, position, width);
        Check(value >= 0);
        if (width <= 3) {
            Check(value < (width == 1 ? 10 : width == 2 ? 100 : 1000));
        }
    }
    WriteSettingsFile(
        file, kCalendarPageSlice, kCalendarWriterFiller,
        [](SettingsRecord& r) {
            r[50] = u'1';
            WriteSettingsNumber(r, 52, 3, 105);
        },
        count);
    Check(errors == 0);
    Check(std::filesystem::file_size(file) == kSettingsStoredLength);
    const SettingsRecord after = ReadSettingsFile(file, count);
    for (int i = kPrayerPageSlice; i < kSettingsCarriedLength; ++i) {
        if (i != 50 && (i < 52 || i > 54)) {
            Check(after[i] == record[i]);
        }
    }
    Check(ReadSettingsNumber(after, 50, 1) == 1 && ReadSettingsNumber(after, 52, 3) == 105);
    return 0;
}
