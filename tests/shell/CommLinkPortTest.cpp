// The serial port stand-in: settings texts and open failures of the Qt port.
#include "base/Version.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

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

TEST(QtSerialPortOpen, DevicesOnlyThroughThePortTableAndFailuresCarryTheirNumbers)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
    SaveSetting(SettingsApp, PortDevicesSection, "Port2", "/dev/km391-no-such-device");
    QtSerialPort port;
    for (const char* bad : {"9", "0", "", "/dev/ttyS0", "../../dev/ttyS0"}) {
        port.setCommPort(bad);
        const PortOpenResult result = port.open();
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_EQ(result.number, CommErrInvalidPort) << bad;
    }

    port.setCommPort("2");
    PortOpenResult result = port.open();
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
}
