/*
 * Converts the settings record between its plain characters and stored bytes, one byte per
 * character, and reads and writes decimal number fields inside the plain record. Each character of
 * kAlphabet is stored as one code counted from kFirstCode; any other character encodes to 0, and
 * any byte outside the code range decodes to an empty character. The filler texts below are the
 * plain text that the writers and the reader start from.
 */
#include "pages/calendar/SettingsRecord.h"

#include <algorithm>
#include <climits>

namespace {

// The alphabet in the order of its stored codes: symbol i is stored as kFirstCode + i. The
// codes lie above ASCII, so none of them is a plain character and a buffer that still holds
// plain filler text decodes to empty characters.
constexpr std::u16string_view kAlphabet = u" 0123456789ABCDEFGHJKLMNOP";
// For example a space is stored as 0xA3, '0' as 0xA4 and 'P', the 26th symbol, as 0xBC.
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
    // The field is clipped to the plain record; leading spaces are skipped and digits are read
    // until any other character, so "  42" reads 42, "4 2" reads 4 and an empty field reads 0.
    const int end = std::min(position + width, kSettingsPlainLength);
    int at = std::max(position, 0);
    while (at < end && record[at] == u' ') {
        ++at;
    }
    int value = 0;
    for (; at < end && record[at] >= u'0' && record[at] <= u'9'; ++at) {
        if (value > (INT_MAX - 9) / 10) {
            return value;  // a field too wide for an int reads as its leading digits
        }
        value = value * 10 + (record[at] - u'0');
    }
    return value;
}

void WriteSettingsNumber(SettingsRecord& record, int position, int width, int value) noexcept {
    // Right-aligned with leading zeros: width 3 writes 7 as 007 and 1234 as 234; a negative value
    // writes zeros, and positions outside the record are skipped.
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
    // The byte after the plain part ends the stored record as 0.
    stored[kSettingsPlainLength] = 0;
    return stored;
}

SettingsRecord DecodeSettingsBytes(const BYTE* bytes, std::size_t count) noexcept {
    SettingsRecord record{};
    // Only the first min(count, size) bytes are decoded; the rest of the record stays empty.
    for (std::size_t i = 0; i < record.size() && i < count; ++i) {
        record[i] = DecodeSettingsChar(bytes[i]);
    }
    return record;
}
