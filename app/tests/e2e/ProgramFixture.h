// The programs as real processes on a headless device of the test's own, driven by device
// scripts and checked through their window-tree dumps, snapshots and the device's shared state.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "pages/calendar/SettingsRecord.h"
#include "platform/device/Device.h"
#include "platform/device/tests/TempDir.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/runtime/testing/DeviceProgram.h"

namespace tavim::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pixel of a PNG snapshot, CLR_INVALID when the file cannot be read or the point lies outside.
inline COLORREF PixelOf(const std::filesystem::path& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    COLORREF result = CLR_INVALID;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        const auto p = reinterpret_cast<const std::uint32_t*>(row)[x];
        result = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    cairo_surface_destroy(s);
    return result;
}

// A window-tree dump: top-level windows from the bottom up, each with class, id, text, rect
// (screen left, top, right, bottom), visible, enabled, checked or selection, and children.
class WindowDump {
  public:
    explicit WindowDump(const std::filesystem::path& file) {
        const std::string text = ReadFile(file);
        m_tree = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (m_tree.is_discarded()) {
            ADD_FAILURE() << "not a window-tree dump: " << file << "\n" << text;
            m_tree = nlohmann::json::array();
        }
    }

    const nlohmann::json& Tree() const { return m_tree; }

    // Every window with the id, in the order of the dump (depth first, bottom up).
    std::vector<const nlohmann::json*> All(int id) const {
        std::vector<const nlohmann::json*> found;
        Visit(m_tree, [&](const nlohmann::json& w) {
            if (w.value("id", -1) == id) {
                found.push_back(&w);
            }
        });
        return found;
    }
    // The visible window with the id, else the last one with it; fails the test when none has it.
    const nlohmann::json& Window(int id) const {
        const auto all = All(id);
        for (const auto* w : all) {
            if (w->value("visible", false)) {
                return *w;
            }
        }
        if (all.empty()) {
            ADD_FAILURE() << "no window with id " << id;
            return Empty();
        }
        return *all.back();
    }
    // The first window whose text is exactly the given one.
    const nlohmann::json* WithText(const std::string& text) const {
        const nlohmann::json* found = nullptr;
        Visit(m_tree, [&](const nlohmann::json& w) {
            if (!found && w.value("text", std::string()) == text) {
                found = &w;
            }
        });
        return found;
    }

    std::string Text(int id) const { return Window(id).value("text", std::string()); }
    bool Visible(int id) const { return Window(id).value("visible", false); }
    // x, y, width, height on the screen.
    std::vector<int> Rect(int id) const {
        const auto& r = Window(id)["rect"];
        if (!r.is_array() || r.size() != 4) {
            return {};
        }
        const int left = r[0], top = r[1], right = r[2], bottom = r[3];
        return {left, top, right - left, bottom - top};
    }
    std::string Dumped() const { return m_tree.dump(1); }

  private:
    template <typename F>
    static void Visit(const nlohmann::json& node, F&& f) {
        if (node.is_array()) {
            for (const auto& w : node) {
                Visit(w, f);
            }
        } else if (node.is_object()) {
            f(node);
            if (auto it = node.find("children"); it != node.end()) {
                Visit(*it, f);
            }
        }
    }
    static const nlohmann::json& Empty() {
        static const nlohmann::json empty = nlohmann::json::object();
        return empty;
    }

    nlohmann::json m_tree;
};

// A device of the test's own (headless, a fixed clock, UTC, no GPS) that the test process joins,
// so that it sees the shell windows' shared flags; programs run on it with a script. Tavim has
// run on it before: its settings record holds English (a first start, without the record, shows
// "File Error!" twice; RemoveSettings gives that).
class ProgramFixture : public ::testing::Test {
  protected:
    ProgramFixture() {
        m_variables = {{device::kRootVariable, (m_dir.Path() / "device").string()},
                       {device::kDisplayVariable, "headless"},
                       {device::kClockVariable, "2010-06-21T08:05:00Z"},
                       {device::kTimeZoneVariable, "UTC"},
                       {device::kGpsVariable, "none"}};
    }
    void SetUp() override {
        JoinDevice();
        WriteSettings([](SettingsRecord&) {});
    }

    // A settings record as the calendar page writes it (English, the year list at 2010), then
    // changed by edit.
    void WriteSettings(const std::function<void(SettingsRecord&)>& edit) {
        SettingsRecord record{};
        for (int i = 0; i < kSettingsPlainLength; ++i) {
            record[i] = i < 5 || i >= kSettingsCarriedLength ? kCalendarWriterFiller[i] : 0;
        }
        record[0] = u'3';
        record[1] = u'5';
        record[50] = u'0';
        WriteSettingsNumber(record, 52, 3, 89);
        edit(record);
        const auto stored = EncodeSettingsRecord(record);
        std::filesystem::create_directories(Storage("Windows"));
        std::ofstream(Storage("Windows/data.bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(stored.data()), stored.size());
    }
    void RemoveSettings() { std::filesystem::remove(Storage("Windows/data.bin")); }

    // Builds the test's view of the device from m_variables; call again after changing them.
    void JoinDevice() {
        const auto settings =
            device::DeviceSettings::Parse([&](const char* name) -> std::optional<std::string> {
                if (auto it = m_variables.find(name); it != m_variables.end()) {
                    return it->second;
                }
                return std::nullopt;
            });
        m_device = std::make_shared<device::Device>(settings);
    }

    // The device's variables with a script written into the test's folder.
    std::map<std::string, std::string> WithScript(const std::string& script,
                                                  const std::string& name = "script.txt") {
        const std::filesystem::path file = m_dir.Path() / name;
        std::ofstream(file) << script;
        auto variables = m_variables;
        variables[device::kScriptVariable] = file.string();
        return variables;
    }

    // Runs the program with the script to its end; its exit code, or -1 when it did not end.
    int Run(const std::string& program, const std::string& script,
            std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        DeviceProgram p(program, WithScript(script));
        if (!p.Started()) {
            ADD_FAILURE() << "cannot start " << program;
            return -1;
        }
        return p.Wait(timeout).value_or(-1);
    }

    device::ShellWindowFlags Flags(device::ShellWindow w) {
        return m_device->State().GetShellWindow(w);
    }

    bool WaitForFile(const std::filesystem::path& file,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (!std::filesystem::exists(file) || std::filesystem::file_size(file) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // written whole
        return true;
    }

    // A file the script wrote (names in scripts count from the script's folder).
    std::filesystem::path Out(const std::string& name) const { return m_dir.Path() / name; }
    // A file of the device's storage, such as "Windows/data.bin".
    std::filesystem::path Storage(const std::string& name) const {
        return m_dir.Path() / "device" / "storage" / name;
    }

    TempDir m_dir;
    std::map<std::string, std::string> m_variables;
    std::shared_ptr<device::Device> m_device;
};

}  // namespace tavim::testing
