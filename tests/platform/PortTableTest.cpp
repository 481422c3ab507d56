/*
 * Checks the way from a stored port text to a device path. The text yields a number from 1 to 8,
 * or 0 for no port, and the number yields a path: the PortN entry of the PortDevices section when
 * that is not empty, else a built-in device. Choosing a path does not judge it; whether a path
 * names a character device is a separate test. Cases that look up paths set up a sandbox before
 * they save or look up anything.
 */
#include "platform/PortTable.h"

#include "platform/Settings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {

TEST(PortTable, StoredTextSelectsAPortNumberOrNone)
{
    // The whole leading number is read before its range is checked, so "12" gives 0, not port 1.
    // Twenty nines overflow and must also give 0.
    const std::pair<const char*, int> cases[] = {
        {"1", 1}, {"8", 8}, {" 3", 3}, {"4abc", 4}, {"0", 0}, {"9", 0},     {"12", 0},
        {"-1", 0}, {"", 0}, {"COM1", 0}, {"/dev/ttyS0", 0}, {"99999999999999999999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(PortNumberFromText(text), number) << text;
}

// What the program keeps of a stored port text: its number as written, whether or not the table has
// such a port; "1" only for a text that starts with no number.
TEST(PortTable, AStoredNumberIsKeptAsStored)
{
    // The result is text because twenty nines exceed even 64 bits and must survive digit for
    // digit. Only the form is tidied: "007" becomes "7", "+5" becomes "5" and "-0" becomes "0".
    const std::pair<const char*, const char*> cases[] = {
        {"1", "1"},     {"8", "8"},   {"9", "9"},       {"0", "0"},     {"12", "12"},   {" 3", "3"},
        {"4abc", "4"},  {"007", "7"}, {"00", "0"},      {"-2", "-2"},   {"-0", "0"},    {"+5", "5"},
        {"abc", "1"},   {"", "1"},    {"COM3", "1"},    {"-", "1"},     {"/dev/ttyS0", "1"},
        {"99999999999999999999", "99999999999999999999"},
    };
    for (const auto& [stored, kept] : cases)
        EXPECT_EQ(StoredPortNumber(stored), kept) << stored;
}

TEST(PortTable, NumbersMapToTheFixedDevices)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    // With no PortDevices entry saved, 1 to 4 are ttyS0 to ttyS3 and 5 to 8 are ttyUSB0 to
    // ttyUSB3. A number outside 1 to 8 gives an empty path.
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
    // Port1 has no entry, so overriding its neighbours leaves its built-in device in place.
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
}

// A configured device is used exactly as written, never replaced by another port; whether it is a
// device at all is the port's question when it opens.
TEST(PortTable, ConfiguredDevicesAreTakenAsWritten)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    // Each round overwrites the same Port1 entry. "ttyACM0" gains no "/dev/" and the ".." is not
    // resolved.
    for (const char* configured : {"/etc/passwd", "/dev/../etc/passwd", "ttyACM0", "/devices/ttyS0"}) {
        SaveSetting("KM391_Config", "PortDevices", "Port1", configured);
        EXPECT_EQ(ConfiguredPortDevice(1), configured);
        EXPECT_EQ(PortDevicePath(1), configured);
    }
    // An empty entry counts as none, so the built-in device returns.
    SaveSetting("KM391_Config", "PortDevices", "Port1", "");
    EXPECT_EQ(PortDevicePath(1), "/dev/ttyS0");
    // An entry can replace a port's device but cannot add a ninth port.
    SaveSetting("KM391_Config", "PortDevices", "Port9", "/dev/pts/1");
    EXPECT_EQ(PortDevicePath(9), "");
}

TEST(PortTable, OnlyCharacterDevicesCount)
{
    const QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    struct {
        const QTemporaryDir& d;
        std::string path(const char* name) const { return d.filePath(QString::fromLatin1(name)).toStdString(); }
    } dir{tmp};
    const std::string file = dir.path("plain.txt");
    { std::ofstream(file) << "x"; }
    const std::string fifo = dir.path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Links are followed: this one counts because its target is a character device, while the
    // dangling one below does not.
    const std::string link = dir.path("null-link");
    ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
    const std::string dangling = dir.path("dangling");
    ASSERT_EQ(::symlink(dir.path("nothing").c_str(), dangling.c_str()), 0);

    EXPECT_TRUE(NamesCharacterDevice("/dev/null"));
    EXPECT_TRUE(NamesCharacterDevice(link));
    // The last name is 11 bytes long: "/dev/null", a zero byte and "x". Read as a C string it
    // would end at the zero and pass for /dev/null.
    for (const std::string& bad : {file, fifo, dangling, dir.path(""), std::string("/dev/km391-no-such-device"),
                                   std::string(), std::string("/dev/null\0x", 11)})
        EXPECT_FALSE(NamesCharacterDevice(bad)) << bad;
}

// The settings file edited while the program runs: the section is read again on request.
TEST(PortTable, EditsOfTheFileCountAfterARereading)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Ini);
    SaveSetting("KM391_Config", "PortDevices", "Port2", "/dev/ttyACM0");
    EXPECT_EQ(PortDevicePath(2), "/dev/ttyACM0");
    // The cast to a reference throws if the sandbox's store is not the ini one.
    auto& ini = dynamic_cast<IniSettingsStore&>(CurrentSettingsStore());
    {
        // Writes past SaveSetting, as an outside editor would. The inner block closes the stream,
        // so the text is in the file before the rereading.
        std::ofstream out(ini.filePath("KM391_Config"), std::ios::trunc);
        out << "[PortDevices]\nPort2=/dev/serial/by-id/usb-adapter-port0\n";
    }
    RereadPortDevices();
    EXPECT_EQ(PortDevicePath(2), "/dev/serial/by-id/usb-adapter-port0");
}

} // namespace
} // namespace km391
