// A device of the test's own, built from variables as the environment would give them, in a
// temporary root; it is the test process's current device while the test runs.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/tests/TempDir.h"

namespace tavim::testing {

// The settings that a process started with these variables (and no others) reads.
inline device::DeviceSettings SettingsFrom(const std::map<std::string, std::string>& variables) {
    return device::DeviceSettings::Parse([&](const char* name) -> std::optional<std::string> {
        if (auto it = variables.find(name); it != variables.end()) {
            return it->second;
        }
        return std::nullopt;
    });
}

class DeviceFixture : public ::testing::Test {
  protected:
    // Headless, a fixed clock, UTC and no GPS unless a test says otherwise; the test's folder in
    // parent.
    explicit DeviceFixture(
        const std::filesystem::path& parent = std::filesystem::temp_directory_path())
        : m_dir(parent),
          m_variables{{device::kRootVariable, Root().string()},
                      {device::kDisplayVariable, "headless"},
                      {device::kClockVariable, "2010-06-21T08:05:00Z"},
                      {device::kTimeZoneVariable, "UTC"},
                      {device::kGpsVariable, "none"}} {}
    void SetUp() override { MakeDevice(); }
    void TearDown() override { device::Device::SetCurrent(nullptr); }

    // Builds m_device from m_variables with these over them (an empty value: the variable is
    // not set) and makes it the current device.
    void MakeDevice(const std::map<std::string, std::string>& variables = {}) {
        auto all = m_variables;
        for (const auto& [name, value] : variables) {
            all[name] = value;
        }
        for (auto it = all.begin(); it != all.end();) {
            it = it->second.empty() ? all.erase(it) : std::next(it);
        }
        m_device = std::make_shared<device::Device>(SettingsFrom(all));
        device::Device::SetCurrent(m_device);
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

    device::ShellWindowFlags Flags(device::ShellWindow w) {
        return m_device->State().GetShellWindow(w);
    }

    // The device's own directory: storage/ and the shared state file lie below it.
    std::filesystem::path Root() const { return m_dir.Path() / "device"; }

    TempDir m_dir;
    std::map<std::string, std::string> m_variables;
    std::shared_ptr<device::Device> m_device;
};

}  // namespace tavim::testing
