#pragma once
// A test fixture with the program's serial port and link talking to the simulated unit on a
// pseudo-terminal: port "1" leads to the unit's terminal at 19200,E,7,1 and is open, the link is in
// send mode with its boxes shown (answered by the sandbox's fake), and the reply timer runs at the
// interval the test asks for. The link is reset and the quiet flag restored afterwards.
#include "base/Version.h"
#include "comm/CommFrame.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "widgets/Globals.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace km391::test {

class SimLinkFixture : public ::testing::Test {
protected:
    explicit SimLinkFixture(int replyInterval) : m_replyInterval(replyInterval) {}

    void SetUp() override
    {
        SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
        port.setCommPort("1");
        ASSERT_TRUE(port.setSettings("19200,E,7,1"));
        link.setReplyInterval(m_replyInterval);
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
    const int m_replyInterval;
    PlatformSandbox sandbox{PlatformSandbox::Store::Memory};
    FakeMessageBoxes& boxes = *sandbox.boxes;
    sim::SimulatedUnit unit;
    QtSerialPort serial;
    sim::SimLinkedPort port{serial, unit};
    CommLink link{port};
};

} // namespace km391::test
