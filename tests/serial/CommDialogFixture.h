#pragma once
// A started main window whose serial link talks to the simulated unit on a pseudo-terminal (port "1"
// at 19200,E,7,1). Boxes are answered by the sandbox's fake. The link's reply timer and the unit run on a clock
// the test drives (sim::SimClock), so what a test sees does not depend on how busy the machine is.
#include "editor/DocumentWindowFixture.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Timing.h"
#include "serial/CommLink.h"
#include "serial/modComm.h"
#include "sim/SimClock.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"

#include <QPushButton>

#include <chrono>
#include <memory>

namespace km391::test {

class CommDialogFixture : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
        DocumentWindowFixture::SetUp();
        PcPort = "1";
        port.setCommPort("1");
        ASSERT_TRUE(port.setSettings(PcSettingsText()));
        clock = std::make_unique<sim::SimClock>();
        port.runOn(*clock);
        NewLink();
        QuietComm = false;
    }
    void TearDown() override
    {
        if (clock) {
            EXPECT_FALSE(clock->stuckSeen()) << "an exchange of the link was stuck: nothing could end its wait";
        }
        if (link)  // none when the set-up failed before it
            link->ResetComm();
        SetProgramCommLink(nullptr);
        link.reset();
        clock.reset();
        DocumentWindowFixture::TearDown();
        QuietComm = false;
    }

    static void Click(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::vector<std::string> BoxTitles() const { return sandbox.boxes->titles(); }
    // A link of its own for the program, its reply timer on the test's clock.
    void NewLink()
    {
        link = std::make_unique<CommLink>(port, mdi->tmrComm);
        link->setReplyInterval(TimerIntervals{}.replyTimeoutMs);  // the program's second: the clock makes it free
        clock->driveReplyTimer(*link, *mdi->tmrComm);
        SetProgramCommLink(link.get());
    }
    // The time on the test's clock since the fixture began, in reply intervals.
    double ElapsedIntervals() const
    {
        return std::chrono::duration<double>(clock->elapsed()).count() * 1000.0 / link->replyInterval();
    }

    sim::SimulatedUnit unit;
    QtSerialPort serial;
    sim::SimLinkedPort port{serial, unit};
    std::unique_ptr<sim::SimClock> clock;
    std::unique_ptr<CommLink> link;
};

} // namespace km391::test
