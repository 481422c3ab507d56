// The main window's serial link: the link procedures reach the port and the link installed with the
// window, and the link runs on the window's reply timer.
#include "base/Version.h"
#include "comm/CommReply.h"
#include "platform/PortTable.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "app/frmMDI.h"
#include "serial/modComm.h"
#include "sim/SimulatedUnit.h"
#include "support/TestSupport.h"

#include <QSignalSpy>
#include <QTimer>
#include <gtest/gtest.h>

using namespace km391;

TEST(CommLinkWiring, TheLinkProceduresReachTheMainWindowsPortAndLink)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port3", unit.slavePath());
    {
        frmMDI mdi;
        InstallCommLink(mdi);
        CommLink* link = ProgramCommLink();
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(link->replyInterval(), mdi.tmrComm->interval());
        // The reply time-out is the program's second (the tests' sandbox shortens it), never less: a coarse
        // timer may run out up to 5 % early (a reply at 0.95 s was thrown away by the resend), a precise one
        // never does.
        EXPECT_EQ(TimerIntervals{}.replyTimeoutMs, 1000);
        EXPECT_EQ(mdi.tmrComm->timerType(), Qt::PreciseTimer);

        SetCommPort("9", "19200,E,7,1");  // a stored port number the table has no port for
        EXPECT_FALSE(TestCommPort());
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].title, "Invalid Comm Port Number");

        SetCommPort("3", "19200,E,7,1");
        EXPECT_EQ(link->port().commPort(), "3");
        EXPECT_EQ(link->port().settings(), "19200,E,7,1");
        EXPECT_TRUE(TestCommPort());
        EXPECT_FALSE(link->port().isOpen());

        ASSERT_TRUE(link->port().open().ok);
        link->setCommMode(CommModes::Receive);
        // The unit answers: no time-out may come first, however busy the machine is.
        link->setReplyInterval(test::HangLimitMs);
        EXPECT_TRUE(IsAcknowledgement(SendAndWait(BuildCommFrame("00", "QDV"))));
        EXPECT_TRUE(LastAck());
        IdentifyUnit("00");
        EXPECT_EQ(CurrentUnitIdentity(), (UnitIdentity{"ZTR", "C", "01", "020"}));

        // The unit is silent: every try ends with the window's timer, at a short interval: each write's time-out,
        // the frame sent again at once.
        link->setReplyInterval(30);
        QSignalSpy ticks(mdi.tmrComm, &QTimer::timeout);
        unit.setSilent(true);
        EXPECT_EQ(SendAndWait(BuildCommFrame("00", "QDV")), "\r");
        EXPECT_EQ(ticks.count(), 4);
        EXPECT_EQ(sandbox.boxes->shown.back().text, "Receive timeout!");

        ResetComm();
        EXPECT_FALSE(link->port().isOpen());
        EXPECT_EQ(link->state().CommMode, "None");
    }
    EXPECT_EQ(ProgramCommLink(), nullptr);
    EXPECT_EQ(SendAndWait(BuildCommFrame("00", "QDV")), "\r");
    EXPECT_FALSE(TestCommPort());
}
