#pragma once
// A new document's window on its Ladder Diagram tab, with the simulated unit on the port: the monitor's
// tests start from here. The communication check closes the port 10 ms after its last probe; a monitor
// left running is stopped before the window goes.
#include "app/FileCommands.h"
#include "editor/LadderDiagramPage.h"
#include "monitor/LadderMonitor.h"
#include "serial/CommDialogFixture.h"

#include <QApplication>
#include <QLatin1String>

namespace km391::test {

class LadderTabFixture : public CommDialogFixture {
protected:
    // monitorPollMs: the monitor's poll interval; 0 keeps the program's.
    void SetUpOnLadderTab(int monitorPollMs = 0)
    {
        CommDialogFixture::SetUp();
        TimerIntervals intervals = Intervals();
        intervals.commCheckCloseMs = 10;
        if (monitorPollMs != 0)
            intervals.monitorPollMs = monitorPollMs;
        SetIntervals(intervals);
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // A test that failed may have left no window: a Receive that failed drops the document it was bringing.
        if (DocumentOpen() && page().cmdMonLD->text().contains(QLatin1String("Stop")))
            page().monitor().StopMonitor();
        ResetIntervals();
        CommDialogFixture::TearDown();
    }

    LadderDiagramPage& page() const { return *Window()->pageLadder; }
};

} // namespace km391::test
