// Every caption fits its box: the ink of the text each captioned control draws (statics, push
// buttons, check boxes, radios, group box captions), wrapping included, lies inside the
// control's rectangle, on the three pages, the place chooser, the message boxes and the about
// box, in English and Persian, at 240 x 320 / 96 dpi and 480 x 640 / 192 dpi. The few captions
// that no face can fit are named below with their overflow. Snapshots of every view are written.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TavimApp.h"
#include "app/TavimDlg.h"
#include "app/tests/helpers/InProcessDevice.h"
#include "pages/calendar/SettingsRecord.h"
#include "platform/base/CString.h"
#include "platform/device/Device.h"
#include "platform/runtime/DeviceWindowDirectory.h"
#include "platform/win/TestDriver.h"
#include "platform/win/Win.h"
#include "platform/win/WindowManager.h"
#include "resources/PrayerPageIds.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "resources/SettingsPageIds.h"

namespace {

namespace fs = std::filesystem;

fs::path DeviceDir() {
    static const fs::path dir = [] {
        const fs::path base = tavim::testing::MakeInProcessDevice("tavim-captions");
        return base;
    }();
    return dir;
}

// A settings record as the calendar page writes it, in the language asked, the year list at
// 2010.
void PlantSettings(bool persian) {
    SettingsRecord record{};
    for (int i = 0; i < kSettingsPlainLength; ++i) {
        record[i] = i < 5 || i >= kSettingsCarriedLength ? kCalendarWriterFiller[i] : 0;
    }
    record[0] = u'3';
    record[1] = u'5';
    record[50] = persian ? u'1' : u'0';
    WriteSettingsNumber(record, 52, 3, 89);
    const auto stored = EncodeSettingsRecord(record);
    std::ofstream(DeviceDir() / "device" / "storage" / "Windows" / "data.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(stored.data()), stored.size());
}

TavimApp g_app;

struct View {
    bool persian;
    int width;
    int height;
    int dpi;
    std::string Name() const {
        return std::string(persian ? "persian" : "english") + "-" + std::to_string(width) + "x" +
               std::to_string(height);
    }
};

// Test lists name a view by its words, not by its bytes (which include padding).
void PrintTo(const View& view, std::ostream* out) {
    *out << view.Name() << " at " << view.dpi << " dpi";
}

// A caption that cannot fit: the view, the window (page or box) and the control's id, and its
// overflow in pixels as measured. "Christian" is wider than its cell at 240 wide in every
// sans-serif face; the Persian legend is longer than its group box at 240 wide; the Persian
// GPS and List radios are lower than their font's letters (11 px for a 15-px line, 23 for 30).
struct Exception {
    std::string view;
    std::string window;
    int id;
    int overflow;
};
const std::vector<Exception> kExceptions = {
    {"english-240x320", "calendar", 1183, 1},  // "Christian" l1r1
    {"persian-240x320", "calendar", 1182, 8},  // "حذف و اضافه کردن خانه های جدول" r8
    {"persian-240x320", "prayer", 1169, 1},  // "جی پی اس" b1
    {"persian-240x320", "prayer", 1170, 1},  // "لیست" b1
    {"persian-480x640", "prayer", 1169, 1},  // "جی پی اس" b1
};

struct TextInk {
    std::u16string text;
    std::vector<RECT> lines;
    RECT clip;
};

// Collects the ink of every text drawn on the screen.
class InkLog {
  public:
    InkLog() {
        WindowManager::Instance().GetScreen().Backend().SetTextObserver(
            [this](std::u16string_view text, const std::vector<RECT>& ink, const RECT& clip) {
                std::lock_guard lock(mutex_);
                drawn_.push_back(TextInk{std::u16string(text), ink, clip});
            });
    }
    ~InkLog() { WindowManager::Instance().GetScreen().Backend().SetTextObserver(nullptr); }
    InkLog(const InkLog&) = delete;
    InkLog& operator=(const InkLog&) = delete;

    void Clear() {
        std::lock_guard lock(mutex_);
        drawn_.clear();
    }
    // How far the ink of the text drawn inside box reaches out of it (0 when it fits), or -1
    // when no such text was drawn.
    int Overflow(std::u16string_view text, const RECT& box, std::string* sides = nullptr) {
        std::lock_guard lock(mutex_);
        int worst = -1;
        for (const TextInk& t : drawn_) {
            if (t.text != text || t.clip.left < box.left || t.clip.top < box.top ||
                t.clip.right > box.right || t.clip.bottom > box.bottom) {
                continue;
            }
            worst = std::max(worst, 0);
            for (const RECT& ink : t.lines) {
                if (IsRectEmpty(&ink)) {
                    continue;
                }
                const int out[4] = {box.left - ink.left, box.top - ink.top, ink.right - box.right,
                                    ink.bottom - box.bottom};
                for (int side = 0; side < 4; ++side) {
                    if (out[side] > 0 && sides) {
                        *sides += "ltrb"[side] + std::to_string(out[side]);
                    }
                    worst = std::max(worst, out[side]);
                }
            }
        }
        return worst;
    }

  private:
    std::mutex mutex_;
    std::vector<TextInk> drawn_;
};

std::u16string ClassOf(HWND w) {
    WCHAR name[64] = {};
    GetClassName(w, name, 64);
    return name;
}

std::u16string TextOf(HWND w) {
    WCHAR buffer[512] = {};
    GetWindowText(w, buffer, 512);
    std::u16string text = buffer;
    // What the controls draw: "&&" shows one ampersand, a single one marks the next letter.
    std::u16string shown;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

void CaptionedControls(HWND parent, std::vector<HWND>& out) {
    for (HWND w = GetWindow(parent, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
        if (!IsWindowVisible(w)) {
            continue;
        }
        const std::u16string cls = ClassOf(w);
        if ((cls == u"STATIC" || cls == u"BUTTON") && !TextOf(w).empty()) {
            out.push_back(w);
        }
        CaptionedControls(w, out);
    }
}

class CaptionFitTest : public ::testing::TestWithParam<View> {
  protected:
    static void SetUpTestSuite() {
        RegisterTavimResources(nullptr);
        DeviceDir();
    }

    void SetUp() override {
        const View v = GetParam();
        PlantSettings(v.persian);
        WindowManager::Instance().ResizeScreen(v.width, v.height);
        WindowManager::Instance().GetScreen().SetDpi(v.dpi);
        log_ = std::make_unique<InkLog>();
        ui_ = std::make_unique<UiThread>([] { g_app.InitInstance(); });
        driver_ = std::make_unique<TestDriver>(ui_->Queue());
        ASSERT_TRUE(driver_->WaitForIdle());
        dialog_ = FindWindow(nullptr, u"Tavim");
        ASSERT_NE(dialog_, nullptr);
    }

    void TearDown() override {
        if (ui_) {
            EndDialog(dialog_, 0);
            EXPECT_TRUE(ui_->Join());
        }
        log_.reset();
        WindowManager::Instance().GetScreen().SetDpi(96);
        WindowManager::Instance().ResizeScreen(240, 320);
    }

    void PickTab(int index) {
        const auto point = driver_->TabItemPoint(IDC_TAB1, index);
        ASSERT_TRUE(point);
        driver_->Tap(*point);
        ASSERT_TRUE(driver_->WaitForIdle());
    }

    // Draws the window and everything on it afresh, then checks each caption on it.
    void Measure(HWND window, const std::string& name) {
        log_->Clear();
        InvalidateRect(window, nullptr, TRUE);
        ASSERT_TRUE(driver_->WaitForIdle());
        const std::string view = GetParam().Name();
        std::string error;
        fs::create_directories(SNAPSHOT_DIR);
        EXPECT_TRUE(driver_->Snapshot(
            (fs::path(SNAPSHOT_DIR) / (name + "-" + view + ".png")).string(), &error))
            << error;
        std::vector<HWND> controls;
        CaptionedControls(window, controls);
        for (HWND c : controls) {
            RECT box{};
            GetWindowRect(c, &box);
            Check(view, name, GetDlgCtrlID(c), TextOf(c), box);
        }
    }

    void Check(const std::string& view, const std::string& window, int id,
               const std::u16string& text, const RECT& box) {
        std::string sides;
        const int overflow = log_->Overflow(text, box, &sides);
        const auto known = std::find_if(kExceptions.begin(), kExceptions.end(), [&](auto& e) {
            return e.view == view && e.window == window && e.id == id;
        });
        const std::string what =
            window + " " + std::to_string(id) + " \"" + Utf16ToUtf8(text) + "\" in " + view;
        if (overflow < 0) {
            // Covered by a window above it, or drawn nowhere: nothing to measure.
            return;
        }
        measured_ += what + " [" + std::to_string(box.right - box.left) + "x" +
                     std::to_string(box.bottom - box.top) + "] (" + sides +
                     "): " + std::to_string(overflow) + "\n";
        if (known == kExceptions.end()) {
            EXPECT_EQ(overflow, 0) << what << " runs " << overflow << " px out of its box";
        } else {
            EXPECT_GT(overflow, 0) << what << " fits now: no longer an exception";
            EXPECT_LE(overflow, known->overflow) << what;
        }
    }

    // A message box as the pages show it, measured, then closed.
    void MeasureMessageBox(const std::u16string& text, const std::u16string& caption, UINT type,
                           const std::string& name) {
        // Owned by the main dialog, as the pages own theirs, so that it stands above it.
        UiThread box([&] { MessageBox(dialog_, text.c_str(), caption.c_str(), type); });
        TestDriver boxDriver(box.Queue());
        ASSERT_TRUE(boxDriver.WaitForIdle());
        HWND shown = GetParent(boxDriver.FindControl(IDOK));
        ASSERT_NE(shown, nullptr) << name;
        MeasureBox(shown, boxDriver, name, caption);
        EndDialog(shown, IDOK);
        EXPECT_TRUE(box.Join());
    }

    // A box's controls and its title band.
    void MeasureBox(HWND shown, TestDriver& boxDriver, const std::string& name,
                    const std::u16string& caption) {
        log_->Clear();
        InvalidateRect(shown, nullptr, TRUE);
        ASSERT_TRUE(boxDriver.WaitForIdle());
        const std::string view = GetParam().Name();
        std::string error;
        EXPECT_TRUE(boxDriver.Snapshot(
            (fs::path(SNAPSHOT_DIR) / (name + "-" + view + ".png")).string(), &error))
            << error;
        std::vector<HWND> controls;
        CaptionedControls(shown, controls);
        for (HWND c : controls) {
            RECT r{};
            GetWindowRect(c, &r);
            Check(view, name, GetDlgCtrlID(c), TextOf(c), r);
        }
        RECT frame{};
        GetWindowRect(shown, &frame);
        Check(view, name, 0, caption, frame);
    }

    std::unique_ptr<InkLog> log_;
    std::unique_ptr<UiThread> ui_;
    std::unique_ptr<TestDriver> driver_;
    HWND dialog_ = nullptr;
    std::string measured_;
};

TEST_P(CaptionFitTest, EveryCaptionFitsItsBox) {
    const char* names[3] = {"calendar", "prayer", "settings"};
    for (int tab = 0; tab < 3; ++tab) {
        ASSERT_NO_FATAL_FAILURE(PickTab(tab));
        ASSERT_NO_FATAL_FAILURE(Measure(dialog_, names[tab]));
    }

    // The place chooser, from the prayer-time page's list.
    ASSERT_NO_FATAL_FAILURE(PickTab(1));
    ASSERT_TRUE(driver_->TapControl(IDC_LIST_RADIO));
    ASSERT_TRUE(driver_->WaitForIdle());
    const std::u16string iran =
        GetParam().persian ? u"جمهوری اسلامی ایران" : u"Iran(Islamic Republic of)";
    const int entry = static_cast<int>(SendMessage(driver_->FindControl(IDC_COUNTRY_LIST),
                                                   CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>(iran.c_str())));
    ASSERT_GE(entry, 0);
    ASSERT_TRUE(driver_->PickComboEntry(IDC_COUNTRY_LIST, entry));
    ASSERT_TRUE(driver_->WaitForIdle());
    HWND chooser = GetParent(driver_->FindControl(IDC_CHOOSER_OK));
    if (chooser && chooser != dialog_) {
        ASSERT_NO_FATAL_FAILURE(Measure(chooser, "chooser"));
        EndDialog(chooser, IDCANCEL);
        ASSERT_TRUE(driver_->WaitForIdle());
    } else {
        ADD_FAILURE() << "no place chooser";
    }

    // The about box, from the settings page's button (which lies below the screen's edge at
    // 240 x 320 until the page is scrolled).
    ASSERT_NO_FATAL_FAILURE(PickTab(2));
    HWND version = driver_->FindControl(IDC_VERSION);
    ASSERT_NE(version, nullptr);
    PostMessage(GetParent(version), WM_COMMAND, MAKEWPARAM(IDC_VERSION, BN_CLICKED),
                reinterpret_cast<LPARAM>(version));
    ASSERT_TRUE(driver_->WaitForIdle());
    if (HWND about = FindWindow(nullptr, u"Version 0.6")) {
        ASSERT_NO_FATAL_FAILURE(MeasureBox(about, *driver_, "about", u"Version 0.6"));
        EndDialog(about, IDOK);
        ASSERT_TRUE(driver_->WaitForIdle());
    } else {
        ADD_FAILURE() << "no about box";
    }

    // The pages' other message boxes.
    ASSERT_NO_FATAL_FAILURE(MeasureMessageBox(u"File Error!", u"Tavim", MB_OK, "file-error"));
    ASSERT_NO_FATAL_FAILURE(MeasureMessageBox(u"Umm_Al_Qura Method passed date limit!", u"Warning:",
                                              MB_ICONEXCLAMATION, "date-limit"));
    ASSERT_NO_FATAL_FAILURE(
        MeasureMessageBox(u"File Not Found", u"Alert!", MB_ICONEXCLAMATION, "not-found"));

    RecordProperty("measured", measured_);
    std::cout << measured_;
}

INSTANTIATE_TEST_SUITE_P(Views, CaptionFitTest,
                         ::testing::Values(View{false, 240, 320, 96}, View{true, 240, 320, 96},
                                           View{false, 480, 640, 192}, View{true, 480, 640, 192}),
                         [](const ::testing::TestParamInfo<View>& param) {
                             std::string n = param.param.Name();
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

}  // namespace
