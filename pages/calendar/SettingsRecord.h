// The settings file "\Windows\data.bin" that the three pages share: 125 plain characters, each
// stored through a fixed one-to-one substitution, and a 0 byte. Each page owns a slice of
// positions; a writer reads the file first and carries the positions it does not own.
//
// Plain characters are the 26 symbols of the settings alphabet (the space, "0" to "9", "A" to
// "H" and "J" to "P") or the empty character 0. Numbers are decimal digits, zero-padded to the
// width of their field.
#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "platform/base/WinTypes.h"

inline constexpr int kSettingsPlainLength = 125;
inline constexpr int kSettingsStoredLength = 126;  // the plain positions and a closing 0 byte
// How many bytes a writer takes over from the file it finds (positions 0 to 59).
inline constexpr int kSettingsCarriedLength = 60;

// The first position of each page's slice, written into positions 0 and 1 by its writer.
inline constexpr int kPrayerPageSlice = 5;
inline constexpr int kSettingsPageSlice = 20;
inline constexpr int kCalendarPageSlice = 35;

// The plain record: positions 0 to 124.
using SettingsRecord = std::array<WCHAR, kSettingsPlainLength>;

// The plain templates every routine starts from. Their text means nothing, but what the writers'
// templates leave in the positions nobody owns is part of the stored form.
extern const std::u16string_view kCalendarWriterFiller;
extern const std::u16string_view kPrayerWriterFiller;
extern const std::u16string_view kSettingsWriterFiller;
extern const std::u16string_view kReaderFiller;

// A symbol of the alphabet to its stored byte; anything else (the empty character too) to 0.
BYTE EncodeSettingsChar(WCHAR plain) noexcept;
// A stored byte to its symbol; any byte that is no stored code (0 too) to the empty character.
WCHAR DecodeSettingsChar(BYTE stored) noexcept;

// The decimal number in a field: leading spaces skipped, then digits up to the first non-digit;
// 0 when there is none. Positions outside the record read as empty.
int ReadSettingsNumber(const SettingsRecord& record, int position, int width) noexcept;
// Writes value as width zero-padded digits (its lowest digits when it has more).
void WriteSettingsNumber(SettingsRecord& record, int position, int width, int value) noexcept;

// Called once for each failure to open, read or write the file; the pages show "File Error!".
// A file that does not exist yet is no failure: it reads as empty and the next write creates it.
using SettingsFileErrorReporter = std::function<void()>;

// The read procedure: the file's first 126 bytes decoded, positions not read (a short file, no
// file) empty. A file that exists but cannot be opened or read is reported and reads as all
// empty; a short file, or none yet (a first start), is no error.
SettingsRecord ReadSettingsRecord(const SettingsFileErrorReporter& reportError);

// The write procedure of the page whose slice starts at base: the writer's filler, positions
// 5 to 59 carried from the file (empty where nothing was read), the base in positions 0 and 1,
// then fillFields writes the page's own fields. The 126 bytes replace the file whole: they are
// written beside it and renamed over it, so a failed write leaves the old record in place.
void WriteSettingsRecord(int base, std::u16string_view filler,
                         const std::function<void(SettingsRecord&)>& fillFields,
                         const SettingsFileErrorReporter& reportError);

// The stored form of a plain record (126 bytes, the last one 0) and back.
std::array<BYTE, kSettingsStoredLength> EncodeSettingsRecord(const SettingsRecord& record) noexcept;
SettingsRecord DecodeSettingsBytes(const BYTE* bytes, std::size_t count) noexcept;
