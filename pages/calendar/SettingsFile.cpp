#include "pages/calendar/SettingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <optional>
#include <system_error>

namespace {

enum class FrontRead { read, missing, failed };

// Up to count bytes from the start of the file over the front of buffer. A shorter file fills
// less of the buffer and is no failure; a file that does not exist yet (a first start) is none
// either. Anything else in its place, or a file that cannot be opened or read, fails.
FrontRead ReadFront(const std::filesystem::path& file, BYTE* buffer, std::size_t count) {
    if (file.empty()) {
        return FrontRead::failed;
    }
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) {
        return FrontRead::missing;
    }
    if (error || !std::filesystem::is_regular_file(file, error)) {
        return FrontRead::failed;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) {
        return FrontRead::failed;
    }
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return in.bad() ? FrontRead::failed : FrontRead::read;
}

// Whether the existing file could be opened for writing, by the kernel's own check of who may
// write it; its permissions when so, for the record that replaces it.
std::optional<std::filesystem::perms> WritablePermissions(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    ::close(fd);
    if (!known) {
        return std::nullopt;
    }
    return static_cast<std::filesystem::perms>(info.st_mode & 07777);
}

void SyncPath(const std::filesystem::path& path) {
    if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Writes the record beside the file and renames it over it; false, with the old file left as it
// was, when any step fails. The new file takes the given permissions (an old file's), else the
// defaults of a new file.
bool ReplaceFile(const std::filesystem::path& target,
                 const std::array<BYTE, kSettingsStoredLength>& stored,
                 const std::optional<std::filesystem::perms>& permissions) {
    if (target.empty()) {
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".new";
    std::error_code error;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(stored.data()), stored.size());
        out.close();
        if (permissions && out) {
            std::filesystem::permissions(temporary, *permissions, error);
        }
        if (!out || error) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The bytes reach the disk before the name does, so a power loss keeps one whole record.
    SyncPath(temporary);
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    SyncPath(target.parent_path());
    return true;
}

void Report(const SettingsFileErrorReporter& reportError) {
    if (reportError) {
        reportError();
    }
}

}  // namespace

SettingsRecord ReadSettingsFile(const std::filesystem::path& file,
                                const SettingsFileErrorReporter& reportError) {
    std::array<BYTE, kSettingsStoredLength> buffer{};
    for (int i = 0; i < kSettingsPlainLength; ++i) {
        buffer[i] = static_cast<BYTE>(kReaderFiller[i]);
    }
    try {
        if (ReadFront(file, buffer.data(), buffer.size()) == FrontRead::failed) {
            Report(reportError);
        }
    } catch (const std::exception&) {
        Report(reportError);
    }
    // Filler text left where nothing was read holds no stored code, so it decodes to empty.
    return DecodeSettingsBytes(buffer.data(), buffer.size());
}

void WriteSettingsFile(const std::filesystem::path& file, int base, std::u16string_view filler,
                       const std::function<void(SettingsRecord&)>& fillFields,
                       const SettingsFileErrorReporter& reportError) {
    SettingsRecord record{};
    for (int i = 0; i < kSettingsPlainLength && i < static_cast<int>(filler.size()); ++i) {
        record[i] = filler[i];
    }
    std::array<BYTE, kSettingsCarriedLength> found{};
    FrontRead front = FrontRead::failed;
    try {
        front = ReadFront(file, found.data(), found.size());
    } catch (const std::exception&) {
        // the read stays failed
    }
    if (front == FrontRead::failed) {
        Report(reportError);
    }
    for (int i = kPrayerPageSlice; i < kSettingsCarriedLength; ++i) {
        record[i] = DecodeSettingsChar(found[i]);
    }
    // The base as decimal text, left-aligned: "35", "20", or "5" and an empty character.
    record[0] = static_cast<WCHAR>(u'0' + (base >= 10 ? base / 10 % 10 : base % 10));
    record[1] = base >= 10 ? static_cast<WCHAR>(u'0' + base % 10) : WCHAR{0};
    if (fillFields) {
        fillFields(record);
    }
    try {
        // A record is replaced only where it could be opened for writing, and never one that
        // could not be read: its choices would be lost. Such a write fails, the file untouched.
        std::optional<std::filesystem::perms> permissions;
        bool replace = front == FrontRead::missing;
        if (front == FrontRead::read) {
            permissions = WritablePermissions(file);
            replace = permissions.has_value();
        }
        if (!replace || !ReplaceFile(file, EncodeSettingsRecord(record), permissions)) {
            Report(reportError);
        }
    } catch (const std::exception&) {
        Report(reportError);
    }
}
