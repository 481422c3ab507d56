#pragma once
// A test fixture with the program's serial port and link talking to the simulated unit on a
// pseudo-terminal: port "1" leads to the unit's terminal at 19200,E,7,1 and is open, the link is in
// send mode with its boxes shown (answered by the sandbox's fake), and the reply timer times out when
// the line is at rest (sim::QuietLineTimeOut). The link is reset and the quiet flag restored
// afterwards.
#include "base/Version.h"
#include "comm/CommFrame.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "widgets/Globals.h"
#include "sim/QuietLineTimeOut.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace km391::test {

class SimLinkFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
        port.setCommPort("1");
        ASSERT_TRUE(port.setSettings("19200,E,7,1"));
        link.setCommMode(CommModes::Send);
        QuietComm = false;
        const PortOpenResult opened = port.open();
        ASSERT_TRUE(opened.ok) << opened.description;
    }
    void TearDown() override
    {
        link.ResetComm();
        QuietComm = m_savedQuiet;
    }

    const bool m_savedQuiet = QuietComm;
    PlatformSandbox sandbox{PlatformSandbox::Store::Memory};
    FakeMessageBoxes& boxes = *sandbox.boxes;
    sim::SimulatedUnit unit;
    QtSerialPort serial;
    sim::SimLinkedPort port{serial, unit};
    QTimer replyTimer;
    CommLink link{port, &replyTimer};
    sim::QuietLineTimeOut replyTimeOut{link, replyTimer, port};
};

} // namespace km391::test
