#pragma once
// A started main window whose serial link talks to the simulated unit on a pseudo-terminal (port "1"
// at 19200,E,7,1). Boxes are answered by the sandbox's fake. The reply timer times out when the line
// is at rest (sim::QuietLineTimeOut), so what a test sees does not depend on how busy the machine is.
#include "editor/DocumentWindowFixture.h"
#include "platform/PortTable.h"
#include "platform/SerialPortQt.h"
#include "platform/Timing.h"
#include "serial/CommLink.h"
#include "serial/modComm.h"
#include "sim/QuietLineTimeOut.h"
#include "sim/RealTimeReplyTimer.h"
#include "sim/SimLinkedPort.h"
#include "sim/SimulatedUnit.h"

#include <QPushButton>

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
        link = std::make_unique<CommLink>(port, mdi->tmrComm);
        replyTimeOut = std::make_unique<sim::QuietLineTimeOut>(*link, *mdi->tmrComm, port);
        SetProgramCommLink(link.get());
        QuietComm = false;
    }
    void TearDown() override
    {
        link->ResetComm();
        SetProgramCommLink(nullptr);
        onTheWire.reset();
        replyTimeOut.reset();
        link.reset();
        DocumentWindowFixture::TearDown();
        QuietComm = false;
    }

    static void Click(QPushButton* button)
    {
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    std::vector<std::string> BoxTitles() const { return sandbox.boxes->titles(); }
    // The reply timer runs out in real time, every `ms` (sim::RealTimeReplyTimer), in place of the quiet line's
    // time-out: for a unit that answers close to the time-out, or later.
    void RunTheReplyTimerInRealTime(int ms)
    {
        replyTimeOut.reset();
        link->setReplyInterval(ms);
        onTheWire = std::make_unique<sim::RealTimeReplyTimer>(*mdi->tmrComm, port);
    }

    sim::SimulatedUnit unit;
    QtSerialPort serial;
    sim::SimLinkedPort port{serial, unit};
    std::unique_ptr<CommLink> link;
    std::unique_ptr<sim::QuietLineTimeOut> replyTimeOut;
    std::unique_ptr<sim::RealTimeReplyTimer> onTheWire;
};

} // namespace km391::test
