#include "platform/PortTable.h"

#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace km391 {
namespace {

TEST(PortTable, StoredTextSelectsAPortNumberOrNone)
{
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"8", 8}, {" 3", 3}, {"4abc", 4}, {"0", 0}, {"9", 0},     {"12", 0},
        {"-1", 0}, {"", 0}, {"COM1", 0}, {"/dev/ttyS0", 0}, {"99999999999999999999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(PortNumberFromText(text), number) << text;
}

TEST(PortTable, NumbersMapToTheFixedDevices)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    const std::pair<int, const char*> cases[] = {
        {1, "/dev/ttyS0"},   {2, "/dev/ttyS1"},   {3, "/dev/ttyS2"},   {4, "/dev/ttyS3"}, {5, "/dev/ttyUSB0"},
        {6, "/dev/ttyUSB1"}, {7, "/dev/ttyUSB2"}, {8, "/dev/ttyUSB3"}, {0, ""},           {9, ""}, {-3, ""},
    };
    for (const auto& [number, device] : cases)
        EXPECT_EQ(PortDevicePath(number), device) << number;
}

TEST(PortTable, EachEntryCanBeOverriddenByADevicePathSetting)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    SaveSetting("KM391_Config", "PortDevices", "Port2", "/dev/pts/7");
    SaveSetting("KM391_Config", "PortDevices", "Port5", "/dev/serial/by-id/usb-adapter-port0");
    EXPECT_EQ(PortDevicePath(2), "/dev/pts/7");
    EXPECT_EQ(PortDevicePath(5), "/dev/serial/by-id/usb-adapter-port0");
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
}

TEST(PortTable, OverridesOutsideTheDeviceFolderAreIgnored)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    for (const char* bad : {"/etc/passwd", "/dev/../etc/passwd", "/dev/..", "ttyS0", "../dev/ttyS0", "/dev/",
                            "/dev/./ttyS1", "/devices/ttyS0"}) {
        SaveSetting("KM391_Config", "PortDevices", "Port1", bad);
        EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0") << bad;
    }
    SaveSetting("KM391_Config", "PortDevices", "Port1", std::string("/dev/ttyS1\0x", 12));
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
}

} // namespace
} // namespace km391
