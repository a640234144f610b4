// The start of the real program as a user meets it: a fresh device starts quietly and creates
// its settings record; a record that exists but cannot be used is reported; and however many
// boxes the start shows, the prayer-time page gets its language and its saved place.
#include "app/tests/e2e/ProgramFixture.h"

namespace tavim::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKaraj = "Karaj-(Latitude = 35.8233)-(Longitude = 50.9894)";

class FirstStartTest : public ProgramFixture {
  protected:
    // Its later cases run the program as an ordinary user, who must reach the device.
    FirstStartTest() : ProgramFixture(OrdinaryUserParent()) {}

    void Keep(const std::string& name) {
        const fs::path dir = fs::path(TAVIM_SNAPSHOT_DIR) / "first-start";
        fs::create_directories(dir);
        fs::copy_file(Out(name), dir / name, fs::copy_options::overwrite_existing);
    }
    SettingsRecord Record() {
        const std::string bytes = ReadFile(Storage("Windows/data.bin"));
        EXPECT_EQ(bytes.size(), 126u);
        return DecodeSettingsBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size());
    }
};

TEST_F(FirstStartTest, BoxesOnlyWhereTheRecordCannotBeUsedAndThePrayerPageAlwaysGetsItsLanguage) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        int boxes;          // "File Error!" boxes the start shows
        const char* place;  // the prayer page's place caption
    };
    auto saveKaraj = [&] {
        fs::remove_all(Storage("Windows"));
        WriteSettings([](SettingsRecord& r) {
            r[10] = u'1';
            WriteSettingsNumber(r, 12, 3, 43);
            WriteSettingsNumber(r, 15, 2, 0);
            WriteSettingsNumber(r, 17, 3, 2);
        });
    };
    // The program runs as an ordinary user from here on, so that the record's permissions stop
    // it as they stop a user (the tests may run as root).
    auto withMode = [&](fs::perms mode) {
        return [&, mode] {
            m_asOrdinaryUser = true;
            fs::permissions(Storage("Windows/data.bin"), mode);
        };
    };
    const fs::perms readOnly =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms readWrite = fs::perms::owner_read | fs::perms::owner_write;
    const Case cases[] = {
        {"fresh device", [&] { fs::remove_all(Storage("Windows")); }, 0, ""},
        {"a folder in place of the record",
         [&] {
             RemoveSettings();
             fs::create_directories(Storage("Windows/data.bin"));
         },
         5, ""},
        {"a saved place, the record cannot be replaced",
         [&] {
             saveKaraj();
             fs::create_directories(Storage("Windows/data.bin.new"));
         },
         1, kKaraj},
        // Three readers and the calendar page's write, which reads first.
        {"a saved place in a record no one may read",
         [&] {
             saveKaraj();
             withMode(fs::perms::none)();
         },
         5, ""},
        {"the same record readable again", withMode(readWrite), 0, kKaraj},
        {"a saved place in a read-only record",
         [&] {
             saveKaraj();
             withMode(readOnly)();
         },
         1, kKaraj},
        {"the same record writable again", withMode(readWrite), 0, kKaraj},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const std::string before = ReadFile(Storage("Windows/data.bin"));
        const auto mode = fs::status(Storage("Windows/data.bin")).permissions();
        std::string script = "wait idle\n";
        for (int i = 0; i < c.boxes; ++i) {
            script += "dump box" + std::to_string(i) + ".json\nclick 1\n";
        }
        script +=
            "dump calendar.json\n"
            "pick 1000 1\n"
            "dump prayer.json\n"
            "snapshot prayer.png\n"
            "quit\n";
        ASSERT_EQ(Run(TAVIM_PROGRAM, script), 0);
        for (int i = 0; i < c.boxes; ++i) {
            EXPECT_NE(WindowDump(Out("box" + std::to_string(i) + ".json")).WithText("File Error!"),
                      nullptr)
                << i;
        }
        // A record that could not be read or written is left as it was, its mode too.
        if (c.boxes > 0 && fs::is_regular_file(Storage("Windows/data.bin"))) {
            EXPECT_EQ(ReadFile(Storage("Windows/data.bin")), before);
            EXPECT_EQ(fs::status(Storage("Windows/data.bin")).permissions(), mode);
        }
        const WindowDump calendar(Out("calendar.json"));
        EXPECT_EQ(calendar.WithText("File Error!"), nullptr);
        EXPECT_EQ(calendar.Text(1151), "June");
        const WindowDump prayer(Out("prayer.json"));
        // The prayer page's own language text, which only its language message writes.
        EXPECT_EQ(prayer.Text(1175), "Arrow Towards:");
        EXPECT_EQ(prayer.Text(1166), c.place);
        const std::string shot =
            std::string(c.boxes == 0 ? "fresh" : "boxes") + std::to_string(c.boxes) + "-prayer.png";
        fs::copy_file(Out("prayer.png"), Out(shot), fs::copy_options::overwrite_existing);
        Keep(shot);
    }
    // The fresh device's start created the record: the calendar page's slice, English.
    m_asOrdinaryUser = false;
    fs::remove_all(Storage("Windows"));
    ASSERT_EQ(Run(TAVIM_PROGRAM, "wait idle\ndump start.json\nquit\n"), 0);
    EXPECT_EQ(WindowDump(Out("start.json")).WithText("File Error!"), nullptr);
    const SettingsRecord r = Record();
    EXPECT_EQ(ReadSettingsNumber(r, 0, 2), 35);
    EXPECT_EQ(r[50], u'0');
    EXPECT_EQ(ReadSettingsNumber(r, 52, 3), 89);  // 2010
    EXPECT_EQ(r[20], 0);
}

}  // namespace
}  // namespace tavim::testing
