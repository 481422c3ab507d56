// The serial port stand-in: settings texts, open failures of the Qt port and a device that goes away.
#include "base/Version.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QSerialPort>
#include <QSignalBlocker>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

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
    QtSerialPort port;
    for (const char* bad : {"9", "0", "", "/dev/ttyS0", "../../dev/ttyS0"}) {
        port.setCommPort(bad);
        const PortOpenResult result = port.open();
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_EQ(result.number, CommErrInvalidPort) << bad;
    }

    // A configured path that names no character device is refused, naming the path: as a port not
    // installed when nothing is there, else as a port that cannot be opened. A character device that
    // is no serial port is refused by the system, and named too. The port's built-in device never
    // stands in for it.
    PortOpenResult result;
    const std::pair<const char*, int> refused[] = {{"/dev/km391-no-such-device", CommErrInvalidPort},
                                                   {"ttyS0", CommErrInvalidPort},
                                                   {"/etc/passwd", CommErrOpenFailed},
                                                   {"/dev/", CommErrOpenFailed},
                                                   {"/dev/null", CommErrOpenFailed}};
    for (const auto& [bad, number] : refused) {
        SaveSetting(SettingsApp, PortDevicesSection, "Port2", bad);
        port.setCommPort("2");
        result = port.open();
        EXPECT_FALSE(result.ok) << bad;
        EXPECT_EQ(result.number, number) << bad;
        EXPECT_NE(result.description.find(bad), std::string::npos) << result.description;
        EXPECT_FALSE(port.isOpen());
    }

    // A link to the unit's terminal is a character device too, used as it is.
    const QTemporaryDir tmp;
    const std::string link = tmp.filePath(QStringLiteral("unit-link")).toStdString();
    ASSERT_EQ(::symlink(unit.slavePath().c_str(), link.c_str()), 0);
    SaveSetting(SettingsApp, PortDevicesSection, "Port2", link);
    result = port.open();
    ASSERT_TRUE(result.ok) << result.description;
    port.close();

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

// The far end of the terminal goes away while the port stands open and nobody talks through it (a USB
// adapter pulled out, a socat ended): the port closes itself at the first error, whoever listens, and
// says so once. The system reports a hung-up terminal as readable again and again; a port left open
// on it would take a whole core until it is closed. The port's own watch on the device notices it by
// itself: with QSerialPort's reports silenced (Qt 6.8 makes none for a port that only stands open, while
// Qt 6.4 reports the ended read and would hide a watch that sees nothing), the loss is told all the same.
TEST(QtSerialPortDeviceGone, AnIdleOpenPortClosesItselfWithOneNotice)
{
    for (const bool qtReportsHeard : {true, false}) {
        SCOPED_TRACE(qtReportsHeard ? "QSerialPort's reports heard" : "the watch alone");
        test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
        sim::SimulatedUnit unit;
        SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
        QtSerialPort port;
        port.setCommPort("1");
        ASSERT_TRUE(port.open().ok);
        std::vector<std::string> notices;
        QObject::connect(&port, &SerialPort::deviceLost, &port, [&](const std::string& d) { notices.push_back(d); });
        auto* qtPort = port.findChild<QSerialPort*>();
        ASSERT_NE(qtPort, nullptr);
        const QSignalBlocker silenced(qtReportsHeard ? nullptr : qtPort);

        unit.unplug();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notices.empty(); }, test::HangLimitMs));
        EXPECT_FALSE(port.isOpen());
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], unit.slavePath() + ": the device has gone away");
        test::settle();
        EXPECT_EQ(notices.size(), 1u) << "no notices after the port has closed";
        EXPECT_EQ(port.readAll(), "");
    }
}

// QSerialPort gives no notice of characters that come while its notice runs an event loop of its own (a box shown from
// it): the port gives one more for what is left unread, so that nothing waits unread until more comes.
TEST(QtSerialPortNotice, CharactersThatCameDuringANoticeGetOneOfTheirOwn)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
    QtSerialPort port;
    ASSERT_TRUE(port.open().ok);
    std::string read;
    int notices = 0;
    QObject::connect(&port, &SerialPort::received, &port, [&] {
        ++notices;
        read += port.readAll();
        if (notices == 1) {
            unit.sendRaw("later\r");
            // An event loop inside the notice, until the port has taken the characters in.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !port.inputWaiting(); }, test::HangLimitMs));
        }
    });
    unit.sendRaw("first\r");
    EXPECT_TRUE(QTest::qWaitFor([&] { return read == "first\rlater\r"; }, test::HangLimitMs)) << read;
    EXPECT_EQ(notices, 2);
}
