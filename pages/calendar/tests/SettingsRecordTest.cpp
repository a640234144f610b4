// The settings record: its substitution, its fields and the read and write procedures of the
// three pages over one file.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>

#include "pages/calendar/SettingsFile.h"
#include "platform/device/tests/OrdinaryUser.h"
#include "platform/device/tests/TempDir.h"

// The fuzz target's entry point, called directly by the seed test at the end so that every corpus
// file and its mutations also run as part of the ordinary test suite.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The 26 plain characters the substitution covers, space first and with no 'I'; the codec test
// requires each to map to its own nonzero code that is not itself one of these characters.
constexpr std::u16string_view kAlphabet = u" 0123456789ABCDEFGHJKLMNOP";

// Reads in 256-byte chunks until the stream ends; the gcount test keeps the last partial chunk,
// because a short read sets failbit and makes read() false even though it delivered bytes.
std::string ReadAll(std::istream& in) {
    std::string bytes;
    char chunk[256];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

// A missing or unreadable file gives an empty string: the stream fails on open, gcount stays 0 and
// nothing is appended.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return ReadAll(in);
}

// Replaces the whole file, in binary so that zero and other control bytes are written as given;
// the temporary stream flushes and closes at the end of the statement, before the next read.
void Put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The record as EncodeSettingsRecord stores it, as a byte string that Put can write and a test can
// patch by index.
std::string Stored(const SettingsRecord& record) {
    const auto stored = EncodeSettingsRecord(record);
    return std::string(stored.begin(), stored.end());
}

// The plain record from text, '.' standing for the empty character.
SettingsRecord Plain(std::u16string_view text) {
    // The value-initialised record leaves every position past the end of text at 0, and text
    // longer than the record is cut at its size.
    SettingsRecord record{};
    for (std::size_t i = 0; i < record.size() && i < text.size(); ++i) {
        record[i] = text[i] == u'.' ? WCHAR{0} : text[i];
    }
    return record;
}

// Maps 0 back to '.' so that expected strings read like Plain's input; the caller keeps position +
// width within the record's size.
std::u16string Slice(const SettingsRecord& record, int position, int width) {
    std::u16string text;
    for (int i = position; i < position + width; ++i) {
        text += record[i] ? record[i] : u'.';
    }
    return text;
}

class SettingsRecordTest : public ::testing::Test {
  protected:
    // The parent directory in which the temporary directory is made; the ordinary-user fixture
    // passes its own parent instead of the system temp directory.
    explicit SettingsRecordTest(const fs::path& parent = fs::temp_directory_path())
        : dir_(parent) {}

    // Every read and write goes to data.bin in the temporary directory; the writers' side file
    // data.bin.new is expected beside it, so the failure tests block or check that name.
    fs::path File() const { return dir_.Path() / "data.bin"; }

    // Each error the reader reports adds one to errors_, so a test counts failures by comparing
    // errors_ before and after.
    SettingsRecord Read() {
        return ReadSettingsFile(File(), [this] { ++errors_; });
    }

    // The three writers with fields as their pages write them.
    void WriteCalendar(bool farsi, int yearIndex) {
        // The calendar page's fields: '1' or '0' at 50, position 51 left as read, and the year
        // index as three zero-padded digits at 52 to 54, so 89 is stored as "089".
        WriteSettingsFile(
            File(), kCalendarPageSlice, kCalendarWriterFiller,
            [&](SettingsRecord& r) {
                r[50] = farsi ? u'1' : u'0';
                WriteSettingsNumber(r, 52, 3, yearIndex);
            },
            [this] { ++errors_; });
    }
    // The prayer page's fields: '1' at 10, then "043" at 12, "07" at 15 and "012" at 17, which
    // with the empty 11 makes positions 10 to 19 read "1.04307012".
    void WritePrayer() {
        WriteSettingsFile(
            File(), kPrayerPageSlice, kPrayerWriterFiller,
            [](SettingsRecord& r) {
                r[10] = u'1';
                WriteSettingsNumber(r, 12, 3, 43);
                WriteSettingsNumber(r, 15, 2, 7);
                WriteSettingsNumber(r, 17, 3, 12);
            },
            [this] { ++errors_; });
    }
    // The settings page's fields: "6131" at positions 22 to 25.
    void WriteSettingsPage() {
        WriteSettingsFile(
            File(), kSettingsPageSlice, kSettingsWriterFiller,
            [](SettingsRecord& r) {
                r[22] = u'6';
                r[23] = u'1';
                r[24] = u'3';
                r[25] = u'1';
            },
            [this] { ++errors_; });
    }

    tavim::testing::TempDir dir_;
    // Errors reported by the fixture's reads and writes; tests reset it between phases so each
    // phase is counted alone.
    int errors_ = 0;
};

// One-to-one: each plain character round-trips through its code and the 26 codes are distinct;
// zero elsewhere: characters outside the alphabet encode to 0 and bytes that are no code decode to
// 0.
TEST(SettingsCodecTest, TheSubstitutionIsOneToOneOverTheAlphabetAndZeroElsewhere) {
    std::set<int> codes;
    for (WCHAR symbol : kAlphabet) {
        const BYTE code = EncodeSettingsChar(symbol);
        EXPECT_NE(code, 0);
        EXPECT_EQ(kAlphabet.find(static_cast<WCHAR>(code)), std::u16string_view::npos)
            << "a stored code is itself a plain character";
        EXPECT_EQ(DecodeSettingsChar(code), symbol);
        codes.insert(code);
    }
    // 26 distinct codes for 26 characters, so no two characters share a code.
    EXPECT_EQ(codes.size(), 26u);
    for (WCHAR other : {u'I', u'a', u'p', u'Q', u'Z', u'\0', u'/', u'\u06F1'}) {
        EXPECT_EQ(EncodeSettingsChar(other), 0) << static_cast<int>(other);
    }
    for (int byte = 0; byte < 256; ++byte) {
        if (!codes.contains(byte)) {
            EXPECT_EQ(DecodeSettingsChar(static_cast<BYTE>(byte)), 0) << byte;
        }
    }
}

// From the cases, leading spaces are passed over and the first letter or empty character ends the
// number: " 1A" reads 1, "1.2" reads 1 and "A12" reads 0.
TEST(SettingsCodecTest, FieldsReadAsNumbersAndWriteZeroPadded) {
    struct Case {
        std::u16string_view text;
        int value;
    };
    for (const Case& c : {Case{u"042", 42}, Case{u"  7", 7}, Case{u" 1A", 1}, Case{u"...", 0},
                          Case{u"A12", 0}, Case{u"1.2", 1}, Case{u"099", 99}}) {
        EXPECT_EQ(ReadSettingsNumber(Plain(c.text), 0, 3), c.value)
            << std::string(c.text.begin(), c.text.end());
    }
    // A field reads only its own width.
    EXPECT_EQ(ReadSettingsNumber(Plain(u"12345"), 1, 2), 23);
    SettingsRecord r{};
    // The writer pads with zeros to the field's width: 7 at width 3 becomes "007", and writing 42
    // afterwards replaces all three positions.
    WriteSettingsNumber(r, 52, 3, 7);
    EXPECT_EQ(Slice(r, 52, 3), u"007");
    WriteSettingsNumber(r, 52, 3, 42);
    EXPECT_EQ(Slice(r, 52, 3), u"042");
    // A field as wide as the record does not overflow.
    SettingsRecord digits{};
    digits.fill(u'9');
    // A number of that many nines is far beyond int; the reader must give a positive value rather
    // than wrap round to a negative one.
    EXPECT_GT(ReadSettingsNumber(digits, 0, kSettingsPlainLength), 0);
}

// First start: no file reads as the all-empty record, and the calendar writer lays out the whole
// record from its base and filler.
TEST_F(SettingsRecordTest, AMissingFileIsAFirstStartThatReadsEmptyAndTheWriterCreatesIt) {
    const SettingsRecord empty = Read();
    EXPECT_EQ(empty, SettingsRecord{});
    WriteCalendar(false, 105);
    EXPECT_EQ(errors_, 0);  // nothing failed: the file is not there yet
    const std::string bytes = Bytes(File());
    // The stored record is 126 bytes: coded characters up to index 124, then a single zero byte at
    // 125.
    ASSERT_EQ(bytes.size(), 126u);
    EXPECT_EQ(bytes[125], 0);
    const SettingsRecord r = Read();
    EXPECT_EQ(errors_, 0);
    // Positions 0 and 1 hold the writer's base, "35" for the calendar page, and 2 to 4 come from
    // its filler; positions 5 to 59 are carried from the file, here empty.
    EXPECT_EQ(Slice(r, 0, 5), u"35" + std::u16string(kCalendarWriterFiller.substr(2, 3)));
    EXPECT_EQ(Slice(r, 5, 45), std::u16string(45, u'.'));
    EXPECT_EQ(Slice(r, 50, 5), u"0.105");
    EXPECT_EQ(Slice(r, 55, 5), u".....");
    EXPECT_EQ(Slice(r, 60, 65), std::u16string(kCalendarWriterFiller.substr(60)));
}

// Every writer puts its own base at 0 and 1 and its filler at 2 to 4 and 60 to 124, sets its own
// fields, and carries positions 5 to 59 from the record it read.
TEST_F(SettingsRecordTest, EachWriterKeepsTheOtherSlicesAndLeavesItsBaseAndFillers) {
    WriteCalendar(true, 89);
    WriteSettingsPage();
    WritePrayer();
    const SettingsRecord r = Read();
    // The prayer page wrote last: "5" and an empty character, its filler, its fields.
    EXPECT_EQ(Slice(r, 0, 5), u"5." + std::u16string(kPrayerWriterFiller.substr(2, 3)));
    EXPECT_EQ(Slice(r, 10, 10), u"1.04307012");
    EXPECT_EQ(Slice(r, 20, 6), u"..6131");  // carried from the settings page
    EXPECT_EQ(Slice(r, 50, 5), u"1.089");   // carried from the calendar page
    EXPECT_EQ(Slice(r, 60, 65), std::u16string(kPrayerWriterFiller.substr(60)));
    // The prayer page's "043" at 12 reads back as 43, and the calendar's "089" at 52 as 89 after
    // two later writers.
    EXPECT_EQ(ReadSettingsNumber(r, 12, 3), 43);
    EXPECT_EQ(ReadSettingsNumber(r, 52, 3), 89);

    WriteSettingsPage();
    const SettingsRecord s = Read();
    EXPECT_EQ(Slice(s, 0, 5), u"20" + std::u16string(kSettingsWriterFiller.substr(2, 3)));
    // The settings page's rewrite leaves the whole carried band 5 to 59 as the prayer write left
    // it, the prayer and calendar fields included.
    EXPECT_EQ(Slice(s, 5, 55), Slice(r, 5, 55));
    EXPECT_EQ(Slice(s, 60, 65), std::u16string(kSettingsWriterFiller.substr(60)));
}

// Zero bytes decode to empty characters, so every field reads 0, and a writer carries those zeros
// through positions 5 to 59 except the 50 to 54 that the calendar writer sets.
TEST_F(SettingsRecordTest, AFileOfZerosReadsAsZerosAndStaysEmptyWhereCarried) {
    Put(File(), std::string(126, '\0'));
    const SettingsRecord r = Read();
    EXPECT_EQ(r, SettingsRecord{});
    for (auto [position, width] : {std::pair{10, 1}, {12, 3}, {22, 1}, {50, 1}, {52, 3}}) {
        EXPECT_EQ(ReadSettingsNumber(r, position, width), 0);
    }
    WriteCalendar(false, 3);
    const std::string bytes = Bytes(File());
    for (int i = 5; i < 60; ++i) {
        if (i < 50 || i > 54) {
            EXPECT_EQ(bytes[i], 0) << i;
        }
    }
    EXPECT_EQ(errors_, 0);
}

// A file shorter or longer than 126 bytes is not an error: the reader takes what it holds up to
// 126 bytes, and the next write stores a full 126-byte record.
TEST_F(SettingsRecordTest, ShortAndLongFilesReadWhatTheyHoldAndTheNextWriteIsWhole) {
    WriteCalendar(true, 105);
    errors_ = 0;  // the first write found no file
    const std::string whole = Bytes(File());
    // A short file: what it holds reads, the rest is empty, and nothing is reported.
    Put(File(), whole.substr(0, 51));
    SettingsRecord r = Read();
    EXPECT_EQ(ReadSettingsNumber(r, 50, 1), 1);
    EXPECT_EQ(Slice(r, 51, 74), std::u16string(74, u'.'));
    EXPECT_EQ(errors_, 0);
    WritePrayer();
    r = Read();
    EXPECT_EQ(ReadSettingsNumber(r, 50, 1), 1);
    EXPECT_EQ(Slice(r, 52, 3), u"...");  // not in the short file, so not carried
    // A long file: readers take 126 bytes, writers 60, and the write truncates it.
    std::string tail(200, static_cast<char>(EncodeSettingsChar(u'9')));
    Put(File(), whole + tail);
    r = Read();
    EXPECT_EQ(r, DecodeSettingsBytes(reinterpret_cast<const BYTE*>(whole.data()), whole.size()));
    WriteSettingsPage();
    EXPECT_EQ(fs::file_size(File()), 126u);
    EXPECT_EQ(ReadSettingsNumber(Read(), 52, 3), 105);
    EXPECT_EQ(errors_, 0);
}

// A file holding the plain reader filler reads as empty, because no plain character is a code; a
// plain 'I' and a 0xFF byte placed in a stored record decode to empty too, with no error reported.
TEST_F(SettingsRecordTest, PlainTextAndForeignBytesReadAsEmpty) {
    Put(File(), std::string(kReaderFiller.begin(), kReaderFiller.end()) + '\0');
    EXPECT_EQ(Read(), SettingsRecord{});
    std::string bytes = Stored(Plain(u"35"));
    bytes[50] = 'I';
    bytes[52] = static_cast<char>(0xFF);
    Put(File(), bytes);
    const SettingsRecord r = Read();
    EXPECT_EQ(r[50], 0);
    EXPECT_EQ(ReadSettingsNumber(r, 52, 3), 0);
    EXPECT_EQ(errors_, 0);
}

// The writer builds the new record in data.bin.new beside the file; a directory of that name makes
// the write fail, with one error and data.bin unchanged.
TEST_F(SettingsRecordTest, AFailedWriteIsReportedAndLeavesTheOldRecordWhole) {
    WriteCalendar(true, 89);
    ASSERT_EQ(errors_, 0);
    const std::string before = Bytes(File());
    // The new record cannot be put beside the old one.
    fs::create_directory(dir_.Path() / "data.bin.new");
    WritePrayer();
    EXPECT_EQ(errors_, 1);
    EXPECT_EQ(Bytes(File()), before);
    fs::remove(dir_.Path() / "data.bin.new");
    // The record cannot take the place of a directory: reported, nothing half-written left.
    fs::remove(File());
    fs::create_directory(File());
    errors_ = 0;
    WritePrayer();
    // When data.bin is itself a directory, the writer's read and its write each report one error.
    EXPECT_EQ(errors_, 2);  // the read and the write
    EXPECT_TRUE(fs::is_directory(File()));
    EXPECT_FALSE(fs::exists(dir_.Path() / "data.bin.new"));
    errors_ = 0;
    EXPECT_EQ(Read(), SettingsRecord{});
    EXPECT_EQ(errors_, 1);
}

// As an ordinary user meets them: the reads and writes run in a child process that is one, so
// that the kernel's permission checks apply even to tests run as root.
class SettingsRecordAsOrdinaryUserTest : public SettingsRecordTest {
  protected:
    // The temporary directory is made under OrdinaryUserParent() instead of the system temp
    // directory.
    SettingsRecordAsOrdinaryUserTest() : SettingsRecordTest(tavim::testing::OrdinaryUserParent()) {}
};

// Per case, the file is written by the test, handed over and given the case's mode; the child then
// reads it and writes the prayer page, and the checks compare the errors, the year read and
// whether the bytes changed.
TEST_F(SettingsRecordAsOrdinaryUserTest, ARecordThatCannotBeReadOrWrittenIsReportedAndLeftAsItWas) {
    struct Case {
        const char* name;
        fs::perms mode;
        int readErrors;   // of a reader
        int writeErrors;  // of a writer: its read, then its write
        bool replaced;
    };
    // A file the child cannot read is not replaced even though its folder is writable, and a
    // read-only file is not replaced either; in the last case the replacement keeps the old file's
    // mode, as the permission check below requires.
    const Case cases[] = {
        {"no permission", fs::perms::none, 1, 2, false},
        {"read-only", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, 0, 1,
         false},
        {"write-only", fs::perms::owner_write, 1, 2, false},
        {"the owner's to write",
         fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, 0, 0, true},
    };
    struct Outcome {
        int readErrors, writeErrors, yearIndex;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File());
        WriteCalendar(true, 89);
        tavim::testing::HandOver(dir_.Path());
        fs::permissions(File(), c.mode);
        const std::string before = Bytes(File());
        const auto outcome = tavim::testing::AsOrdinaryUser([this] {
            Outcome o{};
            errors_ = 0;
            o.yearIndex = ReadSettingsNumber(Read(), 52, 3);
            o.readErrors = std::exchange(errors_, 0);
            WritePrayer();
            o.writeErrors = errors_;
            return o;
        });
        ASSERT_TRUE(outcome) << "the child did not run as an ordinary user";
        EXPECT_EQ(outcome->readErrors, c.readErrors);
        // A readable file gives the stored 89; a failed read gives the empty record, whose field
        // reads 0.
        EXPECT_EQ(outcome->yearIndex, c.readErrors == 0 ? 89 : 0);
        EXPECT_EQ(outcome->writeErrors, c.writeErrors);
        EXPECT_EQ(Bytes(File()) == before, !c.replaced);
        EXPECT_EQ(static_cast<unsigned>(fs::status(File()).permissions()),
                  static_cast<unsigned>(c.mode));
        EXPECT_FALSE(fs::exists(dir_.Path() / "data.bin.new"));
        // The permission given back, the next write finds every choice and keeps it.
        fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(tavim::testing::AsOrdinaryUser([this] {
                      errors_ = 0;
                      WriteSettingsPage();
                      return errors_;
                  }),
                  0);
        const SettingsRecord r = Read();
        EXPECT_EQ(ReadSettingsNumber(r, 52, 3), 89);
        EXPECT_EQ(r[50], u'1');
        EXPECT_EQ(r[22], u'6');
    }
    // A folder that takes no new file: no record is made, and the write says so.
    fs::remove(File());
    // Read and execute but no write on the folder, with no file in it: the missing file is not an
    // error, so the single error counted is the write's.
    fs::permissions(dir_.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(tavim::testing::AsOrdinaryUser([this] {
                  errors_ = 0;
                  WriteCalendar(false, 1);
                  return errors_;
              }),
              1);
    EXPECT_FALSE(fs::exists(File()));
    fs::permissions(dir_.Path(), fs::perms::owner_all);
}

// The open stream still reads the old 126 bytes with '0' at 50 after the write; an in-place
// overwrite would have changed what that open stream reads.
TEST_F(SettingsRecordTest, TheRecordIsReplacedByRenameSoAReaderNeverSeesItHalfWritten) {
    WriteCalendar(false, 1);
    const auto before = fs::status(File());
    std::ifstream open(File(), std::ios::binary);  // a reader of the old record
    WriteCalendar(true, 2);
    // The old file's content stays with the reader that has it open.
    const std::string old = ReadAll(open);
    EXPECT_EQ(old.size(), 126u);
    EXPECT_EQ(DecodeSettingsChar(static_cast<BYTE>(old[50])), u'0');
    EXPECT_EQ(ReadSettingsNumber(Read(), 50, 1), 1);
    // The replacement keeps the old file's permissions, and no side file is left behind.
    EXPECT_EQ(fs::status(File()).permissions(), before.permissions());
    EXPECT_FALSE(fs::exists(dir_.Path() / "data.bin.new"));
}

// Each corpus file runs as it is, then in 40 mutations: one byte replaced at a random index when
// the seed is not empty, then a resize to a random length below 300 padded with a random byte.
TEST(SettingsFuzzSeeds, SeedsAndTheirMutationsNeverBreakTheReader) {
    // A fixed seed makes the mutations the same on every run, so a failure repeats.
    std::mt19937 random(20261215);
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(SETTINGS_FUZZ_CORPUS))) {
        std::string seed = Bytes(entry.path());
        ++seeds;
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
        for (int i = 0; i < 40; ++i) {
            std::string mutated = seed;
            if (!mutated.empty()) {
                mutated[random() % mutated.size()] = static_cast<char>(random());
            }
            mutated.resize(random() % 300, static_cast<char>(random()));
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(mutated.data()),
                                   mutated.size());
        }
    }
    // At least five seeds shows the corpus directory was found and was not empty.
    EXPECT_GE(seeds, 5);
}

}  // namespace
