// The live ladder monitor through the real document window, against the simulated unit: the start
// with its check, identification and dialog, the polls, the lamps on the picture, the stop and the
// failures.
#include "comm/MonitorLamps.h"
#include "document/LadderCells.h"
#include "editor/LadderDiagramPage.h"
#include "ladder/LadderPanels.h"
#include "ladder/LadderWidgets.h"
#include "ladder/PainterCanvas.h"
#include "monitor/LadderMonitor.h"
#include "monitor/frmMonLDDialog.h"
#include "shell/CommDialogFixture.h"
#include "shell/frmCommSend.h"
#include "support/StatusRecord.h"

#include <QLabel>
#include <QMenu>
#include <QScrollBar>

namespace km391 {
namespace {

using Strings = std::vector<std::string>;
using test::StatusRecord;

const QColor kLit(240, 0, 0);

class LadderMonitorRun : public test::CommDialogFixture {
protected:
    void SetUp() override
    {
        CommDialogFixture::SetUp();
        TimerIntervals intervals = Intervals();
        intervals.commCheckCloseMs = 10;
        intervals.monitorPollMs = 60;
        SetIntervals(intervals);
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
        // Rung 1: an I1 contact and a K2 coil; rung 2: an NC contact of I3.
        Put(1, 1, "I", 1, "Contact NO", "45");
        Put(7, 1, "K", 2, "Coil NO", "46", "34");
        Put(1, 2, "I", 3, "Contact NC", "55");
        page().RedrawLadder();
    }
    void TearDown() override
    {
        if (page().cmdMonLD->text().contains(QLatin1String("Stop")))
            page().monitor().StopMonitor();
        ResetIntervals();
        CommDialogFixture::TearDown();
    }

    LadderDiagramPage& page() const { return *Window()->pageLadder; }
    void Put(int col, int rung, const char* letter, int number, const char* symbol, const char* letterCode,
             const char* modifier = "20")
    {
        c3318m200& doc = Window()->document();
        doc.SetElements(col, rung, AttrLetter, letter);
        doc.SetElements(col, rung, AttrNumber, std::to_string(number));
        doc.SetElements(col, rung, AttrWireCode, col == 7 ? modifier : "20");
        doc.SetElements(col, rung, AttrLetterCode, letterCode);
        doc.SetElements(col, rung, AttrNumberCode, "6" + std::to_string(number));
        doc.SetElements(col, rung, AttrSymbol, symbol);
    }

    // What the start dialog showed, and the button the test pressed in it.
    struct DialogSeen {
        bool shown = false;
        QString caption;
        QStringList labels;
        QStringList buttons;
    };
    // Answers the start dialog with button index when it comes up (and, for 1, the send dialog with Close).
    void AnswerStartDialog(int index)
    {
        auto* watcher = new QTimer(Window());
        watcher->setInterval(5);
        QObject::connect(watcher, &QTimer::timeout, watcher, [this, watcher, index] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<frmMonLDDialog*>(modal)) {
                if (!seen.shown) {
                    seen.shown = true;
                    seen.caption = dialog->windowTitle();
                    for (QLabel* label : dialog->lblMonLD)
                        seen.labels << label->text();
                    for (QPushButton* button : dialog->cmdMonLD)
                        seen.buttons << button->text();
                    if (index < 0)
                        dialog->close();
                    else
                        QTest::mouseClick(dialog->cmdMonLD[static_cast<std::size_t>(index)], Qt::LeftButton);
                    if (index != 1)
                        watcher->deleteLater();
                }
            } else if (auto* send = qobject_cast<frmCommSend*>(modal)) {
                sendDialogSeen = true;
                send->cmdClose->click();
                watcher->deleteLater();
            }
        });
        watcher->start();
    }
    void ClickMonitorButton() { QTest::mouseClick(page().cmdMonLD, Qt::LeftButton); }
    bool Start()
    {
        AnswerStartDialog(0);
        ClickMonitorButton();
        return page().cmdMonLD->text() == QLatin1String("Stop LD Monitor");
    }
    bool WaitForPolls(int count, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return unit.countFrames("QLV") >= count; }, ms);
    }
    QColor LampColour(int col, int row)
    {
        // Inside the lamp box (x + 24 .. x + 80, y - 80 .. y - 32).
        const QPoint at = page().picLD->toPixel(LampX(col) + 52, LampY(row) - 56);
        return page().canvas().image().pixelColor(at);
    }
    bool AnyLit()
    {
        const QImage& image = page().canvas().image();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == kLit)
                    return true;
        return false;
    }
    bool EditingOff() const
    {
        return !page().tlbElem->isEnabled() && !page().tlbWire->isEnabled() && !page().tlbEdit->isEnabled() &&
               !mdi->mnuFile->menuAction()->isEnabled() && !mdi->mnuSetup->menuAction()->isEnabled() &&
               !mdi->mnuTools->menuAction()->isEnabled() && !mdi->mnuHelp->menuAction()->isEnabled() &&
               !mdi->mnuFileSend->isEnabled();
    }
    bool EditingOn() const
    {
        return page().tlbElem->isEnabled() && page().tlbWire->isEnabled() && page().tlbEdit->isEnabled() &&
               mdi->mnuFile->menuAction()->isEnabled() && mdi->mnuSetup->menuAction()->isEnabled() &&
               mdi->mnuTools->menuAction()->isEnabled() && mdi->mnuHelp->menuAction()->isEnabled() &&
               mdi->mnuFileSend->isEnabled() && page().vsbLD->isEnabled();
    }

    DialogSeen seen;
    bool sendDialogSeen = false;
};

TEST_F(LadderMonitorRun, StartShowsLiveLampsAndStopRestoresTheEditor)
{
    unit.setRecord("QLV", StatusRecord().bit(25, 1).data());  // I1 on, K2 off, I3 off
    page().editor().CurrentCol = 3;
    page().editor().CurrentRung = 2;
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    page().cmdMonLD->setFocus();
    EXPECT_EQ(mdi->txtStatus->text(), QStringLiteral("Click to Start/Stop Ladder Diagram Monitor Mode"));
    page().vsbLD->setFocus();
    EXPECT_EQ(mdi->txtStatus->text(), QString());
    ASSERT_TRUE(Start());

    // The check and the identification asked the unit first; then the polls.
    ASSERT_GE(unit.mnemonics().size(), 2u);
    EXPECT_EQ(unit.mnemonics()[0], "QDV");
    EXPECT_EQ(unit.mnemonics()[1], "QDV");
    EXPECT_EQ(seen.caption, QStringLiteral("Ladder Diagram Monitor Mode"));
    EXPECT_EQ(seen.labels,
              (QStringList{QStringLiteral("For the Ladder Diagram Monitor Mode to operate properly the configuration "
                                          "program currently loaded on the PC and the program in the Zintar unit that "
                                          "is connected to the PC must match!\r\n\r\nChoose the appropriate button."),
                           QStringLiteral("* When send is complete, verify that the unit is in Run Mode.")}));
    EXPECT_EQ(seen.buttons, (QStringList{QStringLiteral("Start LD Monitor Mode"),
                                         QStringLiteral("Send Program and Start Monitor Mode *"),
                                         QStringLiteral("Cancel")}));
    EXPECT_EQ(Window()->Tag, QStringLiteral("6"));

    EXPECT_TRUE(EditingOff());
    EXPECT_EQ(LDMonitorRunning, -1);
    EXPECT_EQ(page().editor().CurrentCol, 0);
    EXPECT_FALSE(static_cast<LadderPanelStandIn&>(page().editor().panels()).visible);

    ASSERT_TRUE(WaitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(1, 1) == kLit; }, 3000));
    EXPECT_EQ(LampColour(7, 1), QColor(Qt::white));  // K2 off
    EXPECT_EQ(LampColour(1, 2), kLit);              // I3 off: the NC contact is lit
    EXPECT_EQ(LampColour(3, 1), QColor(Qt::white)); // no element

    // The unit's state changes: the next polls show it.
    unit.setRecord("QLV", StatusRecord().bit(27, 8).bit(25, 4).data());  // K2 on, I3 on
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(7, 1) == kLit; }, 3000));
    EXPECT_EQ(LampColour(1, 1), QColor(Qt::white));
    EXPECT_EQ(LampColour(1, 2), QColor(Qt::white));

    // Every frame after the start is a poll.
    const Strings mnemonics = unit.mnemonics();
    const Strings polls(mnemonics.begin() + 2, mnemonics.end());
    for (const std::string& m : polls)
        EXPECT_EQ(m, "QLV");

    ClickMonitorButton();
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_TRUE(EditingOn());
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_FALSE(AnyLit());
    const int frames = static_cast<int>(unit.frames().size());
    QTest::qWait(200);
    EXPECT_EQ(static_cast<int>(unit.frames().size()), frames);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(LadderMonitorRun, PollsComeHalfASecondAfterTheReplyBefore)
{
    TimerIntervals intervals = Intervals();
    intervals.monitorPollMs = 500;
    SetIntervals(intervals);
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(4, 6000));
    page().monitor().StopMonitor();
    const auto& times = unit.frameTimes();
    const auto& replies = unit.replyTimes();
    ASSERT_EQ(times.size(), unit.frames().size());
    // Frames 0 and 1 are the check and the identification; polls from 2 on.
    for (std::size_t i = 3; i < times.size() && i < 6; ++i) {
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - replies[i - 1]).count();
        EXPECT_GE(gap, 450) << "poll " << i;
        EXPECT_LT(gap, 1500) << "poll " << i;
    }
}

TEST_F(LadderMonitorRun, NoUnitGivesTheFailureBoxAndNoStartDialog)
{
    unit.setSilent(true);
    link->setReplyInterval(20);
    AnswerStartDialog(0);
    ClickMonitorButton();
    EXPECT_FALSE(seen.shown);
    ASSERT_FALSE(sandbox.boxes->shown.empty());
    const MsgBoxRequest& box = sandbox.boxes->shown.back();
    EXPECT_EQ(box.title, "Communication Send Failure");
    EXPECT_NE(box.text.find("did not answer"), std::string::npos);
    EXPECT_NE(box.text.find("Verify connections."), std::string::npos);
    EXPECT_EQ(box.icon(), MsgExclamation);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_EQ(unit.countFrames("QLV"), 0);
    EXPECT_TRUE(EditingOn());
}

TEST_F(LadderMonitorRun, CancelClosingAndACancelledSendLeaveTheMonitorStopped)
{
    for (int answer : {2, -1, 1}) {
        SCOPED_TRACE(answer);
        seen = {};
        sendDialogSeen = false;
        Answer(MsgResult::No);  // the offer to save before the send
        AnswerStartDialog(answer);
        ClickMonitorButton();
        EXPECT_TRUE(seen.shown);
        EXPECT_EQ(sendDialogSeen, answer == 1);
        EXPECT_EQ(Window()->Tag, QStringLiteral("2"));
        EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
        EXPECT_EQ(LDMonitorRunning, 0);
        EXPECT_TRUE(EditingOn());
        sandbox.boxes->answers.clear();
    }
    EXPECT_EQ(unit.countFrames("QLV"), 0);
}

TEST_F(LadderMonitorRun, TheWindowRefusesToCloseWhileTheMonitorRuns)
{
    ASSERT_TRUE(Start());
    Window()->close();
    ASSERT_TRUE(WindowOpen());
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Ladder Diagram Monitor Mode");
    EXPECT_EQ(sandbox.boxes->shown[0].text, "The Ladder Diagram Monitor is running!\r\n\r\nClick the Stop LD Monitor "
                                            "button before\r\nclosing this program.");
    EXPECT_EQ(sandbox.boxes->shown[0].icon(), MsgExclamation);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Stop LD Monitor"));
}

TEST_F(LadderMonitorRun, APortFailureDuringARunStopsTheMonitorAndSaysWhy)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(1));
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", "/dev/km391-no-such-port");
    ASSERT_TRUE(QTest::qWaitFor([&] { return sandbox.boxes->shown.size() >= 2; }, 3000));
    const Strings titles = sandbox.boxes->titles();
    EXPECT_EQ(titles.back(), "Ladder Diagram Monitor Mode");
    EXPECT_NE(sandbox.boxes->shown.back().text.find("stopped"), std::string::npos);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_TRUE(EditingOn());
    EXPECT_FALSE(AnyLit());
}

TEST_F(LadderMonitorRun, AStopDuringAPollPaintsNothingAfterwards)
{
    unit.setRecord("QLV", StatusRecord().bit(25, 1).data());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(1, 1) == kLit; }, 3000));
    // The next reply comes late; the stop is clicked while the poll waits for it.
    unit.setReplyDelay(150);
    bool clicked = false;
    QMetaObject::Connection c = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
        if (!clicked) {
            clicked = true;
            QTimer::singleShot(20, Window(), [&] { QTest::mouseClick(page().cmdMonLD, Qt::LeftButton); });
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked && LDMonitorRunning == 0; }, 3000));
    QObject::disconnect(c);
    QTest::qWait(300);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_TRUE(page().vsbLD->isEnabled());
    EXPECT_FALSE(AnyLit());
}

} // namespace
} // namespace km391
