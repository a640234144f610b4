#include "pages/calendar/SettingsRecord.h"

#include <fcntl.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/system/DeviceFiles.h"

namespace {

constexpr std::u16string_view kSettingsFile = u"\\Windows\\data.bin";

// The alphabet in the order of its stored codes: symbol i is stored as kFirstCode + i. The
// codes lie above ASCII, so none of them is a plain character and a buffer that still holds
// plain filler text decodes to empty characters.
constexpr std::u16string_view kAlphabet = u" 0123456789ABCDEFGHJKLMNOP";
constexpr BYTE kFirstCode = 0xA3;
static_assert(kAlphabet.size() == 26);

}  // namespace

const std::u16string_view kCalendarWriterFiller =
    u"09876547654321 AB CD EF MNOP 0987654321 AB CD EF MNOP 0987654321 AB CD EF321 AB CD EF "
    u"MNOP 098 MNOP 0987654321 AB CD EF MNOP ";
const std::u16string_view kPrayerWriterFiller =
    u"0987654321 AB CD EF MNOP 0987654321 AB CD E1 AB CD EF MNOP 0987F MNOP 0987654321 AB CD EF "
    u"MNOP 098765432654321 AB CD EF MNOP ";
const std::u16string_view kSettingsWriterFiller =
    u"0987654321 AB CD EF MNOP 0987654321 AB CD EF MNOP 0 EF MNOP 0987654321 AB CD EF MNOP "
    u"098765432987654321 AB CD1 AB CD EF MNOP ";
const std::u16string_view kReaderFiller =
    u"0987654321 AB CD EF MNOP 0987654321 AB CD EF MNOP 0987654321 AB CD EF MNOP "
    u"0987654321 AB CD EF MNOP 0987654321 AB CD EF MNOP ";

BYTE EncodeSettingsChar(WCHAR plain) noexcept {
    if (plain == 0) {
        return 0;
    }
    const auto at = kAlphabet.find(plain);
    return at == std::u16string_view::npos ? BYTE{0} : static_cast<BYTE>(kFirstCode + at);
}

WCHAR DecodeSettingsChar(BYTE stored) noexcept {
    if (stored < kFirstCode || stored >= kFirstCode + kAlphabet.size()) {
        return 0;
    }
    return kAlphabet[stored - kFirstCode];
}

int ReadSettingsNumber(const SettingsRecord& record, int position, int width) noexcept {
    const int end = std::min(position + width, kSettingsPlainLength);
    int at = std::max(position, 0);
    while (at < end && record[at] == u' ') {
        ++at;
    }
    int value = 0;
    for (; at < end && record[at] >= u'0' && record[at] <= u'9'; ++at) {
        value = value * 10 + (record[at] - u'0');
    }
    return value;
}

void WriteSettingsNumber(SettingsRecord& record, int position, int width, int value) noexcept {
    unsigned rest = value < 0 ? 0U : static_cast<unsigned>(value);
    for (int at = position + width - 1; at >= position; --at) {
        if (at >= 0 && at < kSettingsPlainLength) {
            record[at] = static_cast<WCHAR>(u'0' + rest % 10);
        }
        rest /= 10;
    }
}

std::array<BYTE, kSettingsStoredLength> EncodeSettingsRecord(
    const SettingsRecord& record) noexcept {
    std::array<BYTE, kSettingsStoredLength> stored{};
    for (int i = 0; i < kSettingsPlainLength; ++i) {
        stored[i] = EncodeSettingsChar(record[i]);
    }
    stored[kSettingsPlainLength] = 0;
    return stored;
}

SettingsRecord DecodeSettingsBytes(const BYTE* bytes, std::size_t count) noexcept {
    SettingsRecord record{};
    for (std::size_t i = 0; i < record.size() && i < count; ++i) {
        record[i] = DecodeSettingsChar(bytes[i]);
    }
    return record;
}

namespace {

// Up to count bytes from the start of the file over the front of buffer; false when the file
// cannot be opened. A shorter file fills less of the buffer.
bool ReadFront(BYTE* buffer, std::size_t count) {
    std::ifstream in(tavim::system::DeviceFile(kSettingsFile), std::ios::binary);
    if (!in.is_open()) {
        return false;
    }
    in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
    return true;
}

// Writes the record beside the file and renames it over it; false, with nothing changed, when
// any step fails.
bool ReplaceFile(const std::array<BYTE, kSettingsStoredLength>& stored) {
    const std::filesystem::path target = tavim::system::DeviceFile(kSettingsFile);
    if (target.empty()) {
        return false;
    }
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) {
            return false;
        }
        out.write(reinterpret_cast<const char*>(stored.data()), stored.size());
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    // The bytes reach the disk before the name does, so a power loss keeps one whole record.
    if (const int fd = ::open(temporary.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

SettingsRecord ReadSettingsRecord(const SettingsFileErrorReporter& reportError) {
    std::array<BYTE, kSettingsStoredLength> buffer{};
    for (int i = 0; i < kSettingsPlainLength; ++i) {
        buffer[i] = static_cast<BYTE>(kReaderFiller[i]);
    }
    try {
        if (!ReadFront(buffer.data(), buffer.size())) {
            reportError();
        }
    } catch (const std::exception&) {
        reportError();
    }
    // Filler text left where nothing was read holds no stored code, so it decodes to empty.
    return DecodeSettingsBytes(buffer.data(), buffer.size());
}

void WriteSettingsRecord(int base, std::u16string_view filler,
                         const std::function<void(SettingsRecord&)>& fillFields,
                         const SettingsFileErrorReporter& reportError) {
    SettingsRecord record{};
    for (int i = 0; i < kSettingsPlainLength && i < static_cast<int>(filler.size()); ++i) {
        record[i] = filler[i];
    }
    std::array<BYTE, kSettingsCarriedLength> found{};
    try {
        if (!ReadFront(found.data(), found.size())) {
            reportError();
        }
    } catch (const std::exception&) {
        reportError();
    }
    for (int i = kPrayerPageSlice; i < kSettingsCarriedLength; ++i) {
        record[i] = DecodeSettingsChar(found[i]);
    }
    record[0] = static_cast<WCHAR>(u'0' + (base / 10 ? base / 10 : base % 10));
    record[1] = base / 10 ? static_cast<WCHAR>(u'0' + base % 10) : WCHAR{0};
    fillFields(record);
    try {
        if (!ReplaceFile(EncodeSettingsRecord(record))) {
            reportError();
        }
    } catch (const std::exception&) {
        reportError();
    }
}
