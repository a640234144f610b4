#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/base/CString.h"
#include "platform/base/LastError.h"
#include "platform/device/tests/DeviceFixture.h"
#include "platform/system/NamedMutex.h"
#include "platform/system/Power.h"
#include "platform/system/Process.h"
#include "platform/system/WaitFunctions.h"

namespace {

const std::u16string kHelper =
    u"\\Program Files\\" +
    Utf8ToUtf16(std::filesystem::path(SYSTEM_CHILD_HELPER).filename().string());

class ProcessTest : public tavim::testing::DeviceFixture {
  protected:
    // Runs the helper with a command line and answers its exit code (-1 when it did not start).
    int Run(const std::u16string& program, const std::u16string& arguments) {
        std::u16string line = arguments;
        PROCESS_INFORMATION info{};
        if (!CreateProcess(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                           nullptr, nullptr, &info)) {
            return -1;
        }
        EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(WaitForSingleObject(info.hThread, 0), WAIT_OBJECT_0);
        DWORD code = STILL_ACTIVE;
        EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        EXPECT_TRUE(CloseHandle(info.hProcess));
        EXPECT_TRUE(CloseHandle(info.hThread));
        return static_cast<int>(code);
    }
};

}  // namespace

TEST_F(ProcessTest, AChildStartsAndEndsWithItsResult) {
    EXPECT_EQ(Run(kHelper, u"exit 7"), 7);
    EXPECT_EQ(Run(u"/program files/SYSTEM_CHILD_HELPER", u"exit 0"), 0);  // any case, no .exe
    std::u16string line = u"\"" + kHelper + u"\" exit 3";
    PROCESS_INFORMATION info{};
    ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &info));
    WaitForSingleObject(info.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(info.hProcess, &code);
    EXPECT_EQ(code, 3u);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
}

TEST_F(ProcessTest, AChildInheritsNoHandle) {
    const int leaked = open("/dev/null", O_RDONLY);  // without close-on-exec
    ASSERT_GE(leaked, 0);
    EXPECT_EQ(Run(kHelper, u"open-files"), 0);
    close(leaked);
}

TEST_F(ProcessTest, AProgramThatIsNotThereFailsWithAnErrorCode) {
    const std::pair<std::u16string, DWORD> cases[] = {
        {u"\\Program Files\\Pardel.exe", ERROR_FILE_NOT_FOUND},
        {u"\\Windows\\system_child_helper.exe", ERROR_FILE_NOT_FOUND},
        {u"\\Program Files\\..\\..\\bin\\sh", ERROR_FILE_NOT_FOUND},
        {u"\\Program Files\\sub\\system_child_helper.exe", ERROR_FILE_NOT_FOUND},
        {u"\\Program Files\\a*b.exe", ERROR_INVALID_NAME},
    };
    for (const auto& [program, error] : cases) {
        PROCESS_INFORMATION info{};
        EXPECT_FALSE(CreateProcess(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, nullptr, &info));
        EXPECT_EQ(GetLastError(), error) << Utf16ToUtf8(program);
    }
    PROCESS_INFORMATION info{};
    EXPECT_FALSE(CreateProcess(kHelper.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                               u"\\Windows", nullptr, &info));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
}

TEST_F(ProcessTest, ItsOwnDirectoryAndANameStartTheProgramBesideIt) {
    WCHAR own[260];
    const DWORD length = GetModuleFileName(nullptr, own, 260);
    EXPECT_EQ(std::u16string(own, length), u"\\Program Files\\platform_system_tests.exe");
    WCHAR small[8];
    EXPECT_EQ(GetModuleFileName(nullptr, small, 8), 8u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::u16string(small), u"\\Progra");

    // The child cuts its own path at the last backslash and starts a sibling from there.
    EXPECT_EQ(Run(kHelper, u"start-sibling system_child_helper"), 100 + 2);
    EXPECT_EQ(Run(kHelper, u"start-sibling Pardel"), 1);
}

TEST_F(ProcessTest, ANamedMutexIsSeenByAnotherProcess) {
    const std::u16string name = u"/Program Files/Tavim.exe";
    EXPECT_EQ(Run(kHelper, u"mutex \"" + name + u"\""), 11);
    HANDLE first = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_SUCCESS);
    EXPECT_EQ(Run(kHelper, u"mutex \"" + name + u"\""), 10);
    HANDLE second = CreateMutex(nullptr, FALSE, name.c_str());
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    CloseHandle(first);
    EXPECT_EQ(Run(kHelper, u"mutex \"" + name + u"\""), 10);  // the second handle keeps it
    CloseHandle(second);
    EXPECT_EQ(Run(kHelper, u"mutex \"" + name + u"\""), 11);
    EXPECT_EQ(CreateMutex(nullptr, FALSE, std::u16string(300, u'm').c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_NAME);
}

TEST_F(ProcessTest, PowerStateIsTheDevicesOwnAndShared) {
    WCHAR name[260];
    DWORD flags = 0;
    ASSERT_EQ(GetSystemPowerState(name, 260, &flags), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"on");
    EXPECT_EQ(flags, POWER_STATE_ON);

    EXPECT_EQ(Run(kHelper, u"power-off"), 0);
    ASSERT_EQ(GetSystemPowerState(name, 260, &flags), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"off");
    EXPECT_EQ(flags, POWER_STATE_OFF);

    EXPECT_EQ(SetSystemPowerState(nullptr, POWER_STATE_ON, POWER_FORCE), ERROR_SUCCESS);
    EXPECT_EQ(GetSystemPowerState(name, 260, &flags), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"on");
    EXPECT_EQ(SetSystemPowerState(u"OFF", 0, 0), ERROR_SUCCESS);
    EXPECT_EQ(GetSystemPowerState(name, 3, &flags), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(GetSystemPowerState(name, 4, &flags), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name), u"off");

    EXPECT_EQ(SetSystemPowerState(nullptr, POWER_STATE_ON | POWER_STATE_OFF, 0),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetSystemPowerState(u"suspend", 0, 0), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SetSystemPowerState(nullptr, POWER_STATE_ON, 0x80000000u), ERROR_INVALID_PARAMETER);
}
