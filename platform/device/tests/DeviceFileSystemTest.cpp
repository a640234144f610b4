#include "platform/device/DeviceFileSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/base/LastError.h"
#include "platform/device/tests/TempDir.h"

using namespace tavim::device;

TEST(DeviceFileSystem, NormalizesDevicePaths) {
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"\\Windows\\data.bin", u"\\Windows\\data.bin"},
        {u"/Windows/data.bin", u"\\Windows\\data.bin"},
        {u"Windows\\\\data.bin", u"\\Windows\\data.bin"},
        {u"\\", u"\\"},
        {u"", u"\\"},
        {u"\\Windows\\.\\data.bin", u"\\Windows\\data.bin"},
        {u"\\Windows\\..\\data.bin", u"\\data.bin"},
        {u"\\..\\..\\..\\etc\\passwd", u"\\etc\\passwd"},
        {u"\\Windows\\...\\data.bin", u"\\Windows\\data.bin"},
        {u"\\Windows\\. .\\..\\x", u"\\x"},
        {u"\\Windows\\data.bin. ", u"\\Windows\\data.bin"},
        {u"\\Program Files\\Tavim\\Pardel.exe", u"\\Program Files\\Tavim\\Pardel.exe"},
    };
    for (const auto& [input, expected] : cases) {
        const auto normalized = DeviceFileSystem::Normalize(input);
        ASSERT_TRUE(normalized.has_value());
        EXPECT_EQ(*normalized, expected);
    }
    const std::pair<std::u16string, DWORD> bad[] = {
        {u"C:\\Windows\\data.bin", ERROR_INVALID_NAME},
        {u"\\Windows\\da*ta.bin", ERROR_INVALID_NAME},
        {std::u16string(u"\\Windows\\a\0b", 12), ERROR_INVALID_NAME},
        {u"\\Windows\\\xD800x", ERROR_INVALID_NAME},
        {u"\\" + std::u16string(300, u'a'), ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& [input, error] : bad) {
        DWORD got = 0;
        EXPECT_FALSE(DeviceFileSystem::Normalize(input, &got).has_value());
        EXPECT_EQ(got, error);
    }
}

TEST(DeviceFileSystem, MapsBelowTheStorageRootWithoutRegardToCase) {
    tavim::testing::TempDir dir;
    DeviceFileSystem files(dir.Path() / "storage");
    const auto root = files.Root();
    std::filesystem::create_directories(root / "Windows");
    std::ofstream(root / "Windows" / "Data.BIN") << "x";

    EXPECT_EQ(files.HostPath(u"\\windows\\data.bin"), root / "Windows" / "Data.BIN");
    EXPECT_EQ(files.HostPath(u"\\WINDOWS\\new.bin"), root / "Windows" / "new.bin");
    EXPECT_EQ(files.HostPath(u"\\Nowhere\\File.txt"), root / "Nowhere" / "File.txt");
    EXPECT_EQ(files.HostPath(u"\\..\\..\\storage\\..\\x"), root / "x");
    EXPECT_EQ(files.HostPath(u"\\"), root);
}

TEST(DeviceFileSystem, NoPathLeavesTheRoot) {
    tavim::testing::TempDir dir;
    std::filesystem::create_directories(dir.Path() / "outside");
    std::ofstream(dir.Path() / "outside" / "secret") << "x";
    DeviceFileSystem files(dir.Path() / "storage");
    std::filesystem::create_directory_symlink(dir.Path() / "outside", files.Root() / "link");
    std::filesystem::create_symlink(dir.Path() / "outside" / "secret", files.Root() / "file");

    const std::u16string escapes[] = {
        u"\\link\\secret",
        u"\\LINK\\new",
        u"\\file",
        u"\\link",
    };
    for (const auto& path : escapes) {
        DWORD error = 0;
        EXPECT_FALSE(files.HostPath(path, &error).has_value());
        EXPECT_EQ(error, ERROR_ACCESS_DENIED);
    }
    const std::u16string climbing[] = {
        u"..\\outside\\secret",      u"\\..\\outside\\secret",  u"/../../outside/secret",
        u"\\a\\..\\..\\..\\outside", u"\\...\\outside\\secret", u"\\..\\\\..\\outside",
    };
    for (const auto& path : climbing) {
        const auto host = files.HostPath(path);
        ASSERT_TRUE(host.has_value());
        const auto rel = host->lexically_relative(files.Root());
        EXPECT_FALSE(rel.empty());
        EXPECT_NE(*rel.begin(), "..");
        EXPECT_FALSE(std::filesystem::exists(*host));
    }
}
