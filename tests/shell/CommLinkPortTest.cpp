// The serial port stand-in: settings texts, the port table and open failures of the Qt port.
#include "platform/SerialPortQt.h"
#include "sim/SimulatedUnit.h"

#include <gtest/gtest.h>

using namespace km391;

TEST(SerialSettingsText, ParsesWhatTheLinkUses)
{
    const auto s = ParseSerialSettings("19200,E,7,1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->baud, 19200);
    EXPECT_EQ(s->parity, 'E');
    EXPECT_EQ(s->dataBits, 7);
    EXPECT_EQ(s->stopBits, 1);
    EXPECT_TRUE(ParseSerialSettings("1200,N,8,1"));
    EXPECT_TRUE(ParseSerialSettings("9600,o,7,2"));
    EXPECT_EQ(ParseSerialSettings("9600,O,7,1.5")->stopBits, 3);
    for (const char* bad : {"", "19200", "19200,E,7", "19200,E,7,1,", "19200,X,7,1", "19200,E,9,1", "abc,E,7,1",
                            "19200,E,7,3", "-1,E,7,1", "19200,EE,7,1", "19200,E,7,1,1"})
        EXPECT_FALSE(ParseSerialSettings(bad)) << bad;
}

TEST(SerialSettingsText, RefusedTextKeepsThePreviousSettings)
{
    QtSerialPort port;
    EXPECT_TRUE(port.setSettings("9600,O,7,1"));
    EXPECT_FALSE(port.setSettings("fast please"));
    EXPECT_EQ(port.settings(), "9600,O,7,1");
    EXPECT_EQ(port.parsedSettings().baud, 9600);
}

TEST(PortTable, NumbersMapToFixedDevicesOrAConfiguredPath)
{
    EXPECT_EQ(SerialPortPath("1"), "/dev/ttyS0");
    EXPECT_EQ(SerialPortPath("4"), "/dev/ttyS3");
    EXPECT_EQ(SerialPortPath("5"), "/dev/ttyUSB0");
    EXPECT_EQ(SerialPortPath("8"), "/dev/ttyUSB3");
    for (const char* bad : {"", "0", "9", "10", "1 ", "../../etc/passwd", "ttyS0", "/dev/ttyS0", "-1"})
        EXPECT_FALSE(SerialPortPath(bad)) << bad;

    SetSerialPortPathLookup([](int n) -> std::optional<std::string> {
        if (n == 2)
            return std::string("/dev/pts/7");
        if (n == 3)
            return std::string("pts/7");  // not a full path: ignored
        if (n == 4)
            return std::string();
        return std::nullopt;
    });
    EXPECT_EQ(SerialPortPath("2"), "/dev/pts/7");
    EXPECT_EQ(SerialPortPath("3"), "/dev/ttyS2");
    EXPECT_EQ(SerialPortPath("4"), "/dev/ttyS3");
    EXPECT_EQ(SerialPortPath("1"), "/dev/ttyS0");
    SetSerialPortPathLookup({});
}

TEST(QtSerialPortOpen, FailuresCarryTheirNumbers)
{
    sim::SimulatedUnit unit;
    SetSerialPortPathLookup([&](int n) -> std::optional<std::string> {
        if (n == 1)
            return unit.slavePath();
        if (n == 2)
            return std::string("/nonexistent/ttyX");
        return std::nullopt;
    });
    QtSerialPort port;
    port.setCommPort("9");
    PortOpenResult result = port.open();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.number, CommErrInvalidPort);

    port.setCommPort("2");
    result = port.open();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.number, CommErrInvalidPort);
    EXPECT_FALSE(result.description.empty());

    port.setCommPort("1");
    result = port.open();
    ASSERT_TRUE(result.ok) << result.description;
    result = port.open();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.number, CommErrPortOpen);
    EXPECT_TRUE(port.isOpen());
    port.close();
    EXPECT_FALSE(port.isOpen());
    EXPECT_TRUE(port.open().ok);
    SetSerialPortPathLookup({});
}
