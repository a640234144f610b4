// A device of the test's own, in a temporary root, made the process's current device.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/device/Device.h"
#include "platform/device/tests/TempDir.h"

namespace tavim::testing {

class DeviceFixture : public ::testing::Test {
  protected:
    // Variables besides the root, as the environment would give them.
    void MakeDevice(std::map<std::string, std::string> variables = {}) {
        variables[device::kRootVariable] = m_dir.Path().string();
        const auto settings =
            device::DeviceSettings::Parse([&](const char* name) -> std::optional<std::string> {
                if (auto it = variables.find(name); it != variables.end()) {
                    return it->second;
                }
                return std::nullopt;
            });
        device::Device::SetCurrent(std::make_shared<device::Device>(settings));
    }
    void SetUp() override { MakeDevice(); }
    void TearDown() override { device::Device::SetCurrent(nullptr); }

    TempDir m_dir;
};

}  // namespace tavim::testing
