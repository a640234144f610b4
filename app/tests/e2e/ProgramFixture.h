// The programs as real processes on a headless device of the test's own, driven by device
// scripts and checked through their window-tree dumps, snapshots and the device's shared state.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "pages/calendar/SettingsRecord.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/device/tests/OrdinaryUser.h"
#include "platform/runtime/testing/DeviceProgram.h"
#include "platform/runtime/testing/WindowDump.h"

namespace tavim::testing {

// A device of the test's own (headless, a fixed clock, UTC, no GPS) that the test process joins,
// so that it sees the shell windows' shared flags; programs run on it with a script. Tavim has
// run on it before: its settings record holds English (RemoveSettings gives a first start).
class ProgramFixture : public DeviceFixture {
  protected:
    using DeviceFixture::DeviceFixture;

    void SetUp() override {
        DeviceFixture::SetUp();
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

    bool m_asOrdinaryUser = false;

    // Builds the test's view of the device from m_variables; call again after changing them.
    void JoinDevice() { MakeDevice(); }

    // Runs the program with the script to its end; its exit code, or -1 when it did not end.
    // With m_asOrdinaryUser the program runs as an ordinary user, who is given the device and
    // copies of the programs (the test's folder must then lie below OrdinaryUserParent()).
    int Run(const std::string& program, const std::string& script,
            std::chrono::milliseconds timeout = std::chrono::seconds(60)) {
        std::vector<std::string> command;
        if (m_asOrdinaryUser) {
            command = AsOrdinaryUserCommand();
            const auto copies = CopyPrograms({program, PARDEL_PROGRAM}, m_dir.Path() / "programs");
            command.push_back((copies / std::filesystem::path(program).filename()).string());
            HandOver(m_dir.Path());
        } else {
            command.push_back(program);
        }
        DeviceProgram p(command.front(), WithScript(script), {command.begin() + 1, command.end()});
        if (!p.Started()) {
            ADD_FAILURE() << "cannot start " << program;
            return -1;
        }
        return p.Wait(timeout).value_or(-1);
    }

    bool WaitForFile(const std::filesystem::path& file,
                     std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::error_code error;
        while (!std::filesystem::exists(file) || std::filesystem::file_size(file, error) == 0) {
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
        return Root() / "storage" / name;
    }
};

}  // namespace tavim::testing
