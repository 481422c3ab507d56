#pragma once
// A test fixture with the program's serial port and link talking to the simulated unit on a
// pseudo-terminal: port "1" leads to the unit's terminal at 19200,E,7,1 and is open, the link is in
// send mode with its boxes shown (answered by the sandbox's fake). The link's reply timer and the unit run on a
// clock the test drives (sim::SimClock), at the program's one-second reply interval. The link is reset and the
// quiet flag restored afterwards.
#include "base/Version.h"
#include "comm/CommFrame.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Timing.h"
#include "platform/Settings.h"
#include "serial/CommLink.h"
#include "widgets/Globals.h"
#include "sim/SimClock.h"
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
        port.runOn(clock);
        link.setReplyInterval(TimerIntervals{}.replyTimeoutMs);  // the program's second: the clock makes it free
        clock.driveReplyTimer(link, replyTimer);
        link.setCommMode(CommModes::Send);
        QuietComm = false;
        const PortOpenResult opened = port.open();
        ASSERT_TRUE(opened.ok) << opened.description;
    }
    void TearDown() override
    {
        EXPECT_FALSE(clock.stuckSeen()) << "an exchange of the link was stuck: nothing could end its wait";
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
    sim::SimClock clock;
};

} // namespace km391::test
