// The live ladder monitor through the real document window, against the simulated unit: the start
// with its check, identification and dialog, the polls, the lamps on the picture, the stop and the
// failures.
#include "comm/CommFrame.h"
#include "comm/MonitorLamps.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "editor/LadderDiagramPage.h"
#include "ladder/ElementPanels.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderTools.h"
#include "ladder/LadderPanels.h"
#include "ladder/LadderWidgets.h"
#include "widgets/PainterCanvas.h"
#include "monitor/LadderMonitor.h"
#include "monitor/MonitorGrids.h"
#include "widgets/FlexGrid.h"
#include "base/Version.h"
#include "widgets/Twips.h"
#include "monitor/LadderTabFixture.h"
#include "monitor/frmMonLDDialog.h"
#include "printing/frmPrintSetup.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"
#include "comm/RecordsLadderFunctions.h"
#include "support/UnitReply.h"
#include "support/StatusRecord.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>
#include <functional>

namespace km391 {
namespace {

using Strings = std::vector<std::string>;
using test::StatusRecord;

const QColor kLit(240, 0, 0);

class LadderMonitorRun : public test::LadderTabFixture {
protected:
    void SetUp() override
    {
        SetUpOnLadderTab(60);
        if (HasFatalFailure())
            return;
        PutTheLampsRungs();
    }
    // Rung 1: an I1 contact and a K2 coil; rung 2: an NC contact of I3.
    void PutTheLampsRungs()
    {
        Put(1, 1, "I", 1, "Contact NO", "45");
        Put(7, 1, "K", 2, "Coil NO", "46", "34");
        Put(1, 2, "I", 3, "Contact NC", "55");
        page().RedrawLadder();
    }
    void Put(int col, int rung, const char* letter, int number, const char* symbol, const char* letterCode,
             const char* modifier = "20")
    {
        c3318m200& doc = Window()->document();
        doc.SetElements(col, rung, AttrLetter, letter);
        doc.SetElements(col, rung, AttrNumber, std::to_string(number));
        doc.SetElements(col, rung, AttrWireCode, col == 7 ? modifier : "20");
        doc.SetElements(col, rung, AttrLetterCode,
                        letterCode[0] ? EncodeElement(letter, symbol, col == 7 ? KindCoil : KindContact) : "");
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
        seen = {};
        AnswerStartDialog(0);
        ClickMonitorButton();
        return page().cmdMonLD->text() == QLatin1String("Stop LD Monitor");
    }
    bool WaitForPolls(int count)
    {
        return QTest::qWaitFor([&] { return unit.countFrames("QLV") >= count; }, test::HangLimitMs);
    }
    // Nothing can ask the unit any more: the monitor's poll timer is off and no exchange is under way.
    bool NothingMoreToAsk() const
    {
        return !page().tmrMonLD->isActive() && !link->replyTimerActive() && link->state().ResponseDone;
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

    Strings BoxTexts() const
    {
        Strings texts;
        for (const MsgBoxRequest& box : sandbox.boxes->shown)
            texts.push_back(box.text);
        return texts;
    }

    DialogSeen seen;
    bool sendDialogSeen = false;
};

TEST_F(LadderMonitorRun, StartShowsLiveLampsAndStopRestoresTheEditor)
{
    unit.setRecord("QLV", StatusRecord().bit(25, 1).data());  // I1 on, K2 off, I3 off
    // The Pointer selects the I1 contact: its panels show until the monitor starts.
    LadderEditor& editor = page().editor();
    editor.ToolButtonClick(BarEdit, EditToolPointer);
    editor.MouseDown(MouseLeft, 624, 300);
    editor.MouseUp(MouseLeft, 624, 300);
    QApplication::processEvents();
    const ElementPanels& panels = *page().panels;
    ASSERT_EQ(&editor.panels(), static_cast<const LadderPanels*>(&panels));
    ASSERT_TRUE(panels.fraElemType->isVisible());
    ASSERT_TRUE(panels.fraElemInfo->isVisible());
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
    for (const QWidget* frame : {static_cast<QWidget*>(panels.fraElemType), static_cast<QWidget*>(panels.fraElemNum),
                                 static_cast<QWidget*>(panels.fraElemInfo), static_cast<QWidget*>(panels.fraCoilModifier),
                                 static_cast<QWidget*>(panels.ldFunc->fraLDFunc)})
        EXPECT_FALSE(frame->isVisible()) << frame->objectName().toStdString();

    ASSERT_TRUE(WaitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(1, 1) == kLit; }, test::HangLimitMs));
    EXPECT_EQ(LampColour(7, 1), QColor(Qt::white));  // K2 off
    EXPECT_EQ(LampColour(1, 2), kLit);              // I3 off: the NC contact is lit
    EXPECT_EQ(LampColour(3, 1), QColor(Qt::white)); // no element

    // The unit's state changes: the next polls show it.
    unit.setRecord("QLV", StatusRecord().bit(27, 8).bit(25, 4).data());  // K2 on, I3 on
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(7, 1) == kLit; }, test::HangLimitMs));
    EXPECT_EQ(LampColour(1, 1), QColor(Qt::white));
    EXPECT_EQ(LampColour(1, 2), QColor(Qt::white));

    // The start read the settings once; the polls followed.
    const Strings mnemonics = unit.mnemonics();
    ASSERT_GE(mnemonics.size(), 7u);
    EXPECT_EQ(Strings(mnemonics.begin() + 2, mnemonics.begin() + 7), (Strings{"QLT", "QLC", "QLA", "QLR", "QLV"}));

    ClickMonitorButton();
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_TRUE(EditingOn());
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_FALSE(AnyLit());
    const int frames = static_cast<int>(unit.frames().size());
    EXPECT_TRUE(NothingMoreToAsk());
    test::settle();
    EXPECT_EQ(static_cast<int>(unit.frames().size()), frames);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(LadderMonitorRun, PollsComeHalfASecondAfterTheReplyBefore)
{
    TimerIntervals intervals = Intervals();
    intervals.monitorPollMs = 500;
    SetIntervals(intervals);
    // The poll timer is off from the start of a poll until the poll has its reply: the next poll's
    // half second starts after the reply, never before.
    // The poll timer keeps the machine's time (the link's runs on the test's clock): the times are the machine's.
    int timerOnDuringAPoll = 0;
    std::vector<std::chrono::steady_clock::time_point> times, replies;
    const auto during = [&] {
        if (page().tmrMonLD->isActive())
            ++timerOnDuringAPoll;
    };
    const auto asked = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
        times.push_back(std::chrono::steady_clock::now());
        during();
    });
    const auto answered = QObject::connect(&unit, &sim::SimulatedUnit::replyWritten, Window(), [&] {
        replies.push_back(std::chrono::steady_clock::now());
        during();
    });
    ASSERT_TRUE(Start());
    EXPECT_EQ(page().tmrMonLD->interval(), 500);
    ASSERT_TRUE(WaitForPolls(4));
    page().monitor().StopMonitor();
    QObject::disconnect(asked);
    QObject::disconnect(answered);
    EXPECT_EQ(timerOnDuringAPoll, 0);
    ASSERT_EQ(times.size(), unit.frames().size());
    // A poll without the settings poll starts 500 ms after the reply before it was complete (how much
    // later depends on how busy the machine is; the timer's interval is the program's part).
    const Strings mnemonics = unit.mnemonics();
    int checked = 0;
    for (std::size_t i = 1; i < times.size() && i < replies.size(); ++i) {
        if (mnemonics[i] != "QLV" || mnemonics[i - 1] != "QLV")
            continue;
        ++checked;
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - replies[i - 1]).count();
        EXPECT_GE(gap, 450) << "poll " << i;
    }
    EXPECT_GE(checked, 2);
}

// At 1200 baud the status record (143 characters) takes 1.19 s on the wire, longer than the reply interval: its
// characters come at the line's pace (ten every 83 ms), and the tick lets the reply finish. Every frame, each poll
// among them, goes out once, after the reply to the one before it is complete, and no box comes.
TEST_F(LadderMonitorRun, AStatusRecordLongerThanASecondOnTheWireIsReadWholeFromOneWrite)
{
    PcBaud = "1200";
    PcParity = "E";
    PcDataLen = "7";
    ASSERT_TRUE(port.setSettings(PcSettingsText()));
    unit.setSettings(PcSettingsText());
    unit.setRecord("QLV", StatusRecord().bit(25, 1).data());
    unit.setReplyDelay(60);
    unit.setReplyChunks(std::vector<std::size_t>(15, 10), 83);
    unit.clearLog();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(3));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(1, 1) == kLit; }, test::HangLimitMs));
    page().monitor().StopMonitor();
    ASSERT_TRUE(QTest::qWaitFor([&] { return NothingMoreToAsk(); }, test::HangLimitMs));
    const auto& frames = unit.frameTimes();
    const auto& replies = unit.replyTimes();
    ASSERT_EQ(frames.size(), replies.size()) << "every frame answered once";
    for (std::size_t i = 1; i < frames.size(); ++i)
        EXPECT_GE(frames[i], replies[i - 1]) << "frame " << i << " (" << unit.mnemonics()[i] << ") went before the reply";
    EXPECT_GE(clock->ticks(), 3) << "the polls' replies outlast the interval";
    EXPECT_TRUE(sandbox.boxes->shown.empty()) << sandbox.boxes->shown[0].text;
}

// No unit answers the start's check: the one box a send to no unit shows, word for word as File -> Send shows it, and
// no start dialog.
TEST_F(LadderMonitorRun, NoUnitGivesTheSendFailureBoxAndNoStartDialog)
{
    unit.setSilent(true);
    AnswerStartDialog(0);
    ClickMonitorButton();
    EXPECT_FALSE(seen.shown);
    ASSERT_EQ(BoxTitles(), (Strings{"Communication Send Failure"}));
    const MsgBoxRequest box = sandbox.boxes->shown.back();
    EXPECT_EQ(box.text, "Data transfer to the control was not successful.\r\n\r\nVerify connections.\r\n"
                        "Verify comm settings on the computer and the control.\r\n\r\nRetry the send.");
    EXPECT_EQ(box.icon(), MsgExclamation);
    EXPECT_EQ(box.buttons(), MsgOkOnly);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_EQ(unit.countFrames("QLV"), 0);
    EXPECT_TRUE(EditingOn());

    // The check's probes left nothing open: Send from the File menu checks afresh, and finds the unit once it answers.
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(link->state().CommMode, CommModes::None);
    const auto sendFromTheFileMenu = [&] {
        sandbox.boxes->shown.clear();
        bool clicked = false;
        QTimer::singleShot(0, Window(), [&] {
            auto* dialog = qobject_cast<frmCommSend*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            clicked = true;
            QTest::mouseClick(dialog->cmdSend, Qt::LeftButton);
            if (dialog->isVisible())
                dialog->cmdClose->click();
        });
        Answer(MsgResult::No);  // the offer to save first
        mdi->mnuFileSend->trigger();
        EXPECT_TRUE(clicked);
    };
    sendFromTheFileMenu();
    ASSERT_EQ(BoxTitles(), (Strings{"Warning", "Send", "Communication Send Failure"}));
    const MsgBoxRequest& sendBox = sandbox.boxes->shown.back();
    EXPECT_EQ(sendBox.text, box.text);
    EXPECT_EQ(sendBox.style, box.style);
    EXPECT_EQ(unit.countFrames("EPM"), 0);

    unit.clearBehaviour();
    sendFromTheFileMenu();
    EXPECT_EQ(BoxTitles(), (Strings{"Warning", "Send", ""}));
    EXPECT_EQ(unit.countFrames("EPM"), 1);
    EXPECT_FALSE(unit.inProgramMode());
}

// A unit that goes silent, refuses a poll or answers it with replies that cannot be read brings up
// the link's box for that exchange once: a running monitor stops and says why, a start gives up;
// either way nothing more is asked, the port is closed and the next start works once the unit
// behaves again.
TEST_F(LadderMonitorRun, APollTheUnitFailsStopsTheMonitorAfterTheLinksBox)
{
    enum class Fault { Silence, Refusal, LowerCase, BadChecksum };
    struct Case {
        const char* name;
        Fault fault;
        const char* at;  // the unit fails from this frame on ...
        int nth;         // ... the nth of its kind since the start was clicked
        bool running;    // in a run, or in the start's own settings poll
        Strings texts;   // every box, in order
    };
    const std::string refused = "Command not acknowledged!  Retries failed!\r\nCommunications halted.\r\n\r\n"
                                "N01: Invalid Command.\r\nCommand: ";
    const Case cases[] = {
        {"silent at the first status poll", Fault::Silence, "QLV", 1, true,
         {"Receive timeout!", "The Ladder Diagram Monitor has stopped: the control stopped answering."}},
        {"silent at a settings poll in a run", Fault::Silence, "QLT", 2, true,
         {"Receive timeout!", "The Ladder Diagram Monitor has stopped: the control stopped answering."}},
        {"silent at the start's settings poll", Fault::Silence, "QLT", 1, false,
         {"Receive timeout!", "The control did not answer; the Ladder Diagram Monitor was not started.\r\n\r\n"
                              "Verify connections.\r\nVerify comm settings on the computer and the control."}},
        {"refusal at the first status poll", Fault::Refusal, "QLV", 1, true,
         {refused + BuildCommFrame("00", "QLV"),
          "The Ladder Diagram Monitor has stopped: the control refused the request."}},
        {"refusal at a later status poll", Fault::Refusal, "QLV", 3, true,
         {refused + BuildCommFrame("00", "QLV"),
          "The Ladder Diagram Monitor has stopped: the control refused the request."}},
        {"refusal in a settings poll in a run", Fault::Refusal, "QLA", 2, true,
         {refused + BuildCommFrame("00", "QLA"),
          "The Ladder Diagram Monitor has stopped: the control refused the request."}},
        {"refusal at the start's settings poll", Fault::Refusal, "QLT", 1, false,
         {refused + BuildCommFrame("00", "QLT"),
          "The control refused the request; the Ladder Diagram Monitor was not started.\r\n\r\n"
          "Verify connections.\r\nVerify comm settings on the computer and the control."}},
        {"unknown replies to a status poll", Fault::LowerCase, "QLV", 2, true,
         {"Unknown Response =\r",  // + the reply
          "The Ladder Diagram Monitor has stopped: the control's replies could not be read."}},
        // The link reports each reply whose checksum fails, then the exchange that got none it could read.
        {"bad checksums in a settings poll in a run", Fault::BadChecksum, "QLC", 2, true,
         {"Receive checksum error!", "Receive checksum error!", "Receive checksum error!",
          "Receive checksum error!", "Unknown Response =\r",
          "The Ladder Diagram Monitor has stopped: the control's replies could not be read."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearBehaviour();
        unit.clearLog();
        sandbox.boxes->shown.clear();
        page().monitor().MonTickCount = 0;
        bool armed = true;
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
            if (!armed || unit.mnemonics().back() != c.at || unit.countFrames(c.at) != c.nth)
                return;
            armed = false;
            switch (c.fault) {
            case Fault::Silence: unit.setSilent(true); break;
            case Fault::Refusal: unit.queueRefusal("01", 100); break;
            case Fault::LowerCase: unit.setLowerCase(true); break;
            case Fault::BadChecksum: unit.queueGarbledChecksum(100); break;
            }
        });
        if (c.running) {
            ASSERT_TRUE(Start());
            // The first in-run settings poll comes with the sixth status poll.
            ASSERT_TRUE(QTest::qWaitFor([&] { return !armed; }, test::HangLimitMs));
            ASSERT_TRUE(QTest::qWaitFor([&] { return LDMonitorRunning == 0; }, test::HangLimitMs));
        } else {
            EXPECT_FALSE(Start());
            EXPECT_FALSE(armed);
        }
        QObject::disconnect(connection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return NothingMoreToAsk(); }, test::HangLimitMs));
        const std::size_t frames = unit.frames().size();
        test::settle();
        EXPECT_EQ(unit.frames().size(), frames) << "nothing is asked after the failure";
        EXPECT_EQ(unit.mnemonics().back(), c.at);
        if (c.fault == Fault::Refusal) {
            EXPECT_EQ(unit.countFrames(c.at), c.nth) << "a refusal is not asked again";
        }

        Strings expected = c.texts;
        if (c.fault == Fault::LowerCase)
            expected[0] += unit.replies().back();
        EXPECT_EQ(BoxTexts(), expected);
        Strings titles(c.texts.size() - 1, "Communication Error");
        titles.push_back(c.running ? "Ladder Diagram Monitor Mode" : "Communication Send Failure");
        EXPECT_EQ(BoxTitles(), titles);
        EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
        EXPECT_EQ(LDMonitorRunning, 0);
        EXPECT_FALSE(page().tmrMonLD->isActive());
        EXPECT_TRUE(EditingOn());
        EXPECT_FALSE(AnyLit());
        EXPECT_FALSE(page().grids().grdMonLD_C->isVisible());
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(link->state().CommMode, CommModes::None);

        // The unit behaves again: a new start runs.
        unit.clearBehaviour();
        sandbox.boxes->shown.clear();
        const int polls = unit.countFrames("QLV");
        ASSERT_TRUE(Start());
        EXPECT_TRUE(WaitForPolls(polls + 2));
        page().monitor().StopMonitor();
        EXPECT_TRUE(sandbox.boxes->shown.empty());
    }
}

// A reply the link recovers from by asking again is no failure of the poll: the monitor goes on.
TEST_F(LadderMonitorRun, AReplyTheLinkRecoversFromKeepsTheMonitorRunning)
{
    struct Case {
        const char* name;
        void (*fault)(sim::SimulatedUnit&);
        Strings texts;
    };
    const Case cases[] = {
        {"one bad checksum", [](sim::SimulatedUnit& u) { u.queueGarbledChecksum(1); }, {"Receive checksum error!"}},
        {"one \"N00\"", [](sim::SimulatedUnit& u) { u.queueRefusal("00"); }, {}},
        {"one unknown reply", [](sim::SimulatedUnit& u) { u.queueRawReply("?\r"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.boxes->shown.clear();
        unit.clearLog();
        ASSERT_TRUE(Start());
        ASSERT_TRUE(WaitForPolls(1));
        c.fault(unit);
        ASSERT_TRUE(WaitForPolls(4));
        EXPECT_TRUE(page().monitor().running());
        page().monitor().StopMonitor();
        EXPECT_EQ(BoxTexts(), c.texts);
    }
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

// The serial device goes away while the monitor runs (a USB adapter pulled out: its device node is
// gone), before a poll of the live status only and before one that also reads the settings: the
// port's box comes once, then the monitor's, and the monitor has stopped.
TEST_F(LadderMonitorRun, ThePortGoingAwayDuringARunStopsTheMonitorAndSaysWhy)
{
    const QString device = sandbox.path(QStringLiteral("ttyUSB0"));
    ASSERT_TRUE(QFile::link(QString::fromStdString(unit.slavePath()), device));
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
    // The tick count the first poll without the device starts with (5: the settings are read too).
    for (const int tick : {2, 5}) {
        SCOPED_TRACE(tick);
        ASSERT_TRUE(QFile::exists(device) || QFile::link(QString::fromStdString(unit.slavePath()), device));
        sandbox.boxes->shown.clear();
        ASSERT_TRUE(Start());
        page().monitor().MonTickCount = 0;
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
            if (unit.mnemonics().back() == "QLV" && page().monitor().MonTickCount == tick)
                QFile::remove(device);
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page().monitor().running(); }, test::HangLimitMs));
        QObject::disconnect(connection);
        ASSERT_EQ(sandbox.boxes->titles(), (Strings{"Invalid Comm Port Number", "Ladder Diagram Monitor Mode"}));
        EXPECT_EQ(sandbox.boxes->shown.back().text,
                  "The Ladder Diagram Monitor has stopped: the serial port could not be opened.");
        EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
        EXPECT_EQ(LDMonitorRunning, 0);
        EXPECT_FALSE(page().tmrMonLD->isActive());
        EXPECT_TRUE(EditingOn());
        EXPECT_FALSE(AnyLit());
    }
}

// The serial device goes away in the middle of a poll, while the link waits for the unit's reply: to a
// poll of the live status, or to one of the settings that every sixth poll reads first. The boxes are
// those of a device gone between polls: the port's, then the monitor's; nothing is resent.
class LadderMonitorDeviceGone : public LadderMonitorRun, public ::testing::WithParamInterface<const char*> {};

TEST_P(LadderMonitorDeviceGone, InTheMiddleOfAPollStopsTheMonitorAsBetweenPolls)
{
    const std::string mnemonic = GetParam();
    ASSERT_TRUE(Start());
    page().monitor().MonTickCount = mnemonic == "QLV" ? 2 : 5;
    sandbox.boxes->shown.clear();
    unit.clearLog();
    unit.setSilent(true);
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
        if (unit.mnemonics().back() == mnemonic)
            QTimer::singleShot(0, &unit, [&] { unit.unplug(); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page().monitor().running(); }, test::HangLimitMs));
    QObject::disconnect(connection);
    EXPECT_EQ(unit.mnemonics().back(), mnemonic);
    EXPECT_EQ(unit.countFrames(mnemonic), 1) << "nothing is resent to a device that has gone";
    ASSERT_EQ(sandbox.boxes->titles(), (Strings{"Invalid Comm Port Number", "Ladder Diagram Monitor Mode"}));
    EXPECT_NE(sandbox.boxes->shown[0].text.find("configured to use Comm Port 1."), std::string::npos);
    EXPECT_EQ(sandbox.boxes->shown.back().text,
              "The Ladder Diagram Monitor has stopped: the serial port could not be opened.");
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_TRUE(EditingOn());
    EXPECT_FALSE(AnyLit());
}

INSTANTIATE_TEST_SUITE_P(, LadderMonitorDeviceGone, ::testing::Values("QLV", "QLT"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(LadderMonitorRun, AStopDuringAPollPaintsNothingAfterwards)
{
    unit.setRecord("QLV", StatusRecord().bit(25, 1).data());
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return LampColour(1, 1) == kLit; }, test::HangLimitMs));
    // The next reply comes late; the stop is clicked while the poll waits for it.
    unit.setReplyDelay(150);
    bool clicked = false;
    QMetaObject::Connection c = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
        if (!clicked) {
            clicked = true;
            QTimer::singleShot(0, Window(), [&] { QTest::mouseClick(page().cmdMonLD, Qt::LeftButton); });
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return clicked && LDMonitorRunning == 0; }, test::HangLimitMs));
    QObject::disconnect(c);
    // The late reply goes out after the stop, to a closed port.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return unit.replyTimes().size() == unit.replies().size(); }, test::HangLimitMs));
    test::settle();
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_FALSE(page().tmrMonLD->isActive());
    EXPECT_TRUE(page().vsbLD->isEnabled());
    EXPECT_FALSE(AnyLit());
    EXPECT_TRUE(sandbox.boxes->shown.empty()) << "a wait the stop ended is no failure of the unit";
}

// From the click on, the button reads "Stop LD Monitor"; a click while the start still talks to the unit (its
// identification, each of its settings queries) stops the start there: no box, no query after it, no poll, and
// the button reads "Start LD Monitor" again. A double click stops it as one click does: its second click comes
// while the start is giving up, the button reading "Start LD Monitor" already, and starts nothing.
TEST_F(LadderMonitorRun, AClickWhileTheMonitorStartsStopsTheStart)
{
    struct Gesture {
        const char* name;
        std::function<void()> click;
    };
    const Gesture gestures[] = {
        {"a click", [&] { ClickMonitorButton(); }},
        {"a double click", [&] { test::DoubleClickThroughWindow(page().cmdMonLD); }},
    };
    const Strings frames = {"QDV", "QDV", "QLT", "QLC", "QLA", "QLR"};  // the check's probe, then the start's
    for (const Gesture& gesture : gestures) {
        for (std::size_t moment = 1; moment < frames.size(); ++moment) {
            SCOPED_TRACE(std::string(gesture.name) + " at " + frames[moment] + " " + std::to_string(moment));
            unit.clearBehaviour();
            unit.clearLog();
            sandbox.boxes->shown.clear();
            QString captionDuringTheStart;
            bool clicked = false;
            const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
                if (!clicked && unit.frames().size() == moment + 1) {
                    clicked = true;
                    unit.setReplyDelay(150);
                    QTimer::singleShot(0, Window(), [&] {
                        captionDuringTheStart = page().cmdMonLD->text();
                        gesture.click();
                    });
                }
            });
            EXPECT_FALSE(Start());
            QObject::disconnect(connection);
            ASSERT_TRUE(clicked);
            ASSERT_TRUE(QTest::qWaitFor([&] { return NothingMoreToAsk(); }, test::HangLimitMs));
            test::settle();
            EXPECT_EQ(captionDuringTheStart, QStringLiteral("Stop LD Monitor"));
            EXPECT_EQ(unit.mnemonics(), Strings(frames.begin(), frames.begin() + static_cast<long>(moment) + 1));
            EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
            EXPECT_EQ(LDMonitorRunning, 0);
            EXPECT_FALSE(page().tmrMonLD->isActive());
            EXPECT_TRUE(EditingOn());
            EXPECT_FALSE(link->port().isOpen());
            EXPECT_TRUE(sandbox.boxes->shown.empty()) << sandbox.boxes->shown[0].text;
            // The next click starts it.
            unit.clearBehaviour();
            EXPECT_TRUE(Start());
            page().monitor().StopMonitor();
        }
    }
}

// The document closed (File -> Close, the changes not saved) while the start reads the unit's settings ends the
// start as the button's stop does: no query after it, no poll, the main menus as they were, no box but the
// question of the changes.
TEST_F(LadderMonitorRun, ClosingTheDocumentWhileTheMonitorStartsEndsTheStart)
{
    bool closed = false;
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, mdi.get(), [&] {
        if (!closed && unit.countFrames("QLC") == 1) {
            closed = true;
            unit.setReplyDelay(150);
            QTimer::singleShot(0, mdi.get(), [&] {
                Answer(MsgResult::No);
                Close();
            });
        }
    });
    unit.clearLog();
    AnswerStartDialog(0);
    ClickMonitorButton();
    QObject::disconnect(connection);
    ASSERT_TRUE(closed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link->replyTimerActive() && link->state().ResponseDone; },
                                test::HangLimitMs));
    test::settle();
    EXPECT_FALSE(DocumentOpen() && Window()->isVisible());
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QDV", "QLT", "QLC"}));
    EXPECT_EQ(LDMonitorRunning, 0);
    EXPECT_TRUE(mdi->mnuFile->menuAction()->isEnabled());
    EXPECT_TRUE(mdi->mnuTools->menuAction()->isEnabled());
    EXPECT_FALSE(link->port().isOpen());
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u) << sandbox.boxes->shown.back().text;
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

// The value grids and the settings poll.
class MonitorGridsRun : public LadderMonitorRun {
protected:
    void SetUp() override
    {
        LadderMonitorRun::SetUp();
        PutTheGridsRungs();
        unit.setRecord("QLT", "000000" "120130" + std::string(36, '0'));
        unit.setRecord("QLC", std::string(12, '0') + "0042" + std::string(16, '0'));
        unit.setRecord("QLR", "1908301745" + std::string(70, '0'));
        unit.setRecord("QLV", StatusRecord().counter(4, "0017").timer(2, "0105").day('2').time("0930").data());
    }
    // A counter C4, a timer T2 and a clock R1 in rungs 3-5.
    void PutTheGridsRungs()
    {
        Put(1, 3, "C", 4, "Contact NO", "43");
        Put(7, 4, "T", 2, "Coil NO", "54", "4B");
        Put(1, 5, "R", 1, "Contact NO", "52");
        page().RedrawLadder();
    }
    MonitorGrids& grids() { return page().grids(); }
    static QString Cell(FlexGrid* grid, int row, int col) { return grid->textMatrix(row, col); }
};

TEST_F(MonitorGridsRun, GridsAreLaidOutHiddenWhenTheWindowLoads)
{
    MonitorGrids& g = grids();
    const struct {
        FlexGrid* grid;
        int top, width, height;
    } places[] = {{g.grdMonLD_A, 0, 3900, 1430},
                  {g.grdMonLD_C, 1480, 3050, 1250},
                  {g.grdMonLD_T, 2780, 3900, 1250},
                  {g.grdMonLD_R, 4080, 3900, 1700}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.grid->objectName().toStdString());
        EXPECT_FALSE(p.grid->isVisible());
        EXPECT_EQ(p.grid->geometry(), QRect(Twips(7000), Twips(p.top), p.grid->columnsWidth() + Twips(250), Twips(p.height)));
        EXPECT_NEAR(p.grid->width(), Twips(p.width), 3);
    }
    EXPECT_EQ(Cell(g.grdMonLD_A, 0, 0), QStringLiteral("Comp"));
    EXPECT_TRUE(g.grdMonLD_A->cellFontBold(0, 0));
    EXPECT_EQ(Cell(g.grdMonLD_A, 0, 3), QStringLiteral("  Current %   (Source 2)"));
    EXPECT_EQ(Cell(g.grdMonLD_A, 8, 0), QStringLiteral("A8"));
    EXPECT_EQ(Cell(g.grdMonLD_C, 0, 2), QStringLiteral("Preset"));
    EXPECT_EQ(Cell(g.grdMonLD_T, 0, 4), QStringLiteral("Units"));
    EXPECT_EQ(Cell(g.grdMonLD_T, 3, 0), QStringLiteral("T3"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 0, 0), QStringLiteral("RTC"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 1, 0), QStringLiteral("RTC"));
    EXPECT_TRUE(g.grdMonLD_R->mergeRow(0));
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(Cell(g.grdMonLD_R, 0, c), QStringLiteral("Current Day/Time"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 1, 1), QStringLiteral("Range Type"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 2, 0), QStringLiteral("R1"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 9, 0), QStringLiteral("R8"));
}

TEST_F(MonitorGridsRun, SettingsEverySixthPollAndTheGridsShowTheFunctionsInView)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(7));
    page().monitor().StopMonitor();
    const Strings mnemonics = unit.mnemonics();
    const Strings expected = {"QDV", "QDV", "QLT", "QLC", "QLA", "QLR", "QLV", "QLV", "QLV", "QLV", "QLV",
                              "QLT", "QLC", "QLA", "QLR", "QLV", "QLV"};
    ASSERT_GE(mnemonics.size(), expected.size());
    EXPECT_EQ(Strings(mnemonics.begin(), mnemonics.begin() + static_cast<long>(expected.size())), expected);
    EXPECT_FALSE(grids().grdMonLD_A->isVisible());  // hidden by the stop
}

TEST_F(MonitorGridsRun, ValuesAndSettingsInTheGrids)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(WaitForPolls(2));
    MonitorGrids& g = grids();
    ASSERT_TRUE(QTest::qWaitFor([&] { return g.grdMonLD_C->isVisible(); }, test::HangLimitMs));
    // No comparator in rungs 1-8: the banner, other rows hidden.
    EXPECT_EQ(Cell(g.grdMonLD_A, 1, 0), QStringLiteral("-"));
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(Cell(g.grdMonLD_A, 1, c), QStringLiteral("None in Rungs 1-8"));
    EXPECT_TRUE(g.grdMonLD_A->mergeRow(1));
    EXPECT_GT(g.grdMonLD_A->rowHeight(1), 0);
    EXPECT_EQ(g.grdMonLD_A->rowHeight(2), 0);
    // Counter C4 only.
    EXPECT_EQ(g.grdMonLD_C->rowHeight(1), 0);
    EXPECT_GT(g.grdMonLD_C->rowHeight(4), 0);
    EXPECT_EQ(Cell(g.grdMonLD_C, 4, 1), QStringLiteral("0017"));
    EXPECT_EQ(Cell(g.grdMonLD_C, 4, 2), QStringLiteral("0042"));
    // Timer T2: units 1, mode 2, preset 0130, value 0105.
    EXPECT_GT(g.grdMonLD_T->rowHeight(2), 0);
    EXPECT_EQ(Cell(g.grdMonLD_T, 2, 1), QStringLiteral("01:05"));
    EXPECT_EQ(Cell(g.grdMonLD_T, 2, 2), QStringLiteral("01:30"));
    EXPECT_EQ(Cell(g.grdMonLD_T, 2, 3), QStringLiteral("Flash"));
    EXPECT_EQ(Cell(g.grdMonLD_T, 2, 4), QStringLiteral("Min:Sec"));
    // Clock R1 in row 2, the unit's day and time in row 0.
    EXPECT_EQ(Cell(g.grdMonLD_R, 2, 1), QStringLiteral("Daily Range"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 2, 3), QStringLiteral("08:30A"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 2, 5), QStringLiteral("05:45P"));
    EXPECT_EQ(Cell(g.grdMonLD_R, 0, 1), QStringLiteral("Current Day/Time: MO 09:30A"));
    EXPECT_EQ(g.grdMonLD_R->rowHeight(3), 0);
}

TEST_F(MonitorGridsRun, TheTickCountCarriesOverToTheNextRun)
{
    TimerIntervals intervals = Intervals();
    intervals.monitorPollMs = 250;
    SetIntervals(intervals);
    // Each run is stopped once the program has read the reply to its third status poll, as a click on Stop
    // queued then would be: the stop comes before the next poll's timer can run, however slow the machine
    // (waiting for the poll and stopping afterwards could let it poll once more), and no reply is left on its
    // way to a port the stop closes (one that comes while the port stands closed is gone, and the next start
    // would drop its check's reply in its place).
    bool stopQueued = false;
    const auto stopAtThirdPoll = QObject::connect(&unit, &sim::SimulatedUnit::lineActivity, Window(), [&] {
        if (!stopQueued && LDMonitorRunning == -1 && unit.countFrames("QLV") == 3 &&
            unit.mnemonics().back() == "QLV" && unit.replies().size() == unit.replyTimes().size() &&
            unit.lineQuiet()) {
            stopQueued = true;
            QMetaObject::invokeMethod(Window(), [this] { page().monitor().StopMonitor(); }, Qt::QueuedConnection);
        }
    });
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return LDMonitorRunning == 0; }, test::HangLimitMs));
    EXPECT_EQ(unit.countFrames("QLV"), 3);
    EXPECT_EQ(page().monitor().MonTickCount, 3);
    unit.clearLog();
    stopQueued = false;
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return LDMonitorRunning == 0; }, test::HangLimitMs));
    QObject::disconnect(stopAtThirdPoll);
    const Strings mnemonics = unit.mnemonics();
    const Strings expected = {"QDV", "QDV", "QLT", "QLC", "QLA", "QLR", "QLV", "QLV", "QLT", "QLC", "QLA", "QLR", "QLV"};
    ASSERT_GE(mnemonics.size(), expected.size());
    EXPECT_EQ(Strings(mnemonics.begin(), mnemonics.begin() + static_cast<long>(expected.size())), expected);
}

// A settings poll refused in a run stops it; the next start reads the settings afresh, so the grids
// show what the unit holds by then and no value of the refused run.
TEST_F(MonitorGridsRun, AfterARefusedSettingsPollTheNextStartShowsTheUnitsSettingsAgain)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return Cell(grids().grdMonLD_C, 4, 2) == QLatin1String("0042"); }, test::HangLimitMs));
    // The settings poll of the sixth status poll is refused at its counters.
    QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [this] {
        if (unit.mnemonics().back() == "QLC" && unit.countFrames("QLC") == 2)
            unit.queueRefusal("10");
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return LDMonitorRunning == 0; }, test::HangLimitMs));
    EXPECT_EQ(BoxTitles(), (Strings{"Communication Error", "Ladder Diagram Monitor Mode"}));
    EXPECT_EQ(unit.mnemonics().back(), "QLC");

    unit.setRecord("QLC", std::string(12, '0') + "0099" + std::string(16, '0'));
    unit.setRecord("QLT", std::string(48, '0'));
    sandbox.boxes->shown.clear();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return grids().grdMonLD_C->isVisible(); }, test::HangLimitMs));
    page().monitor().StopMonitor();
    EXPECT_EQ(Cell(grids().grdMonLD_C, 4, 2), QStringLiteral("0099"));
    EXPECT_EQ(Cell(grids().grdMonLD_T, 2, 2), QStringLiteral("00.00"));
    EXPECT_EQ(Cell(grids().grdMonLD_T, 2, 3), QStringLiteral("On Delay"));
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

// "Stop LD Monitor" is clicked while the reply to the clocks' query of a settings poll is on its way (a unit slow
// on it); the poll goes on to its last status query, which waits for that reply (owed by a write of the unit's
// line) before it goes out, and the Print dialog (Ctrl+P) stands open inside that wait while the late reply
// comes: it is dropped, the status query goes out and its record is taken. No box.
TEST_F(MonitorGridsRun, AStopWithASettingsReplyOnItsWayAndABoxInTheLastWaitBringsNoBox)
{
    const std::string statusSum = FrameChecksum(unit.record("QLV"));
    ASSERT_NE(FrameChecksum(unit.record("QLR")), statusSum);
    bool stopped = false;
    bool printShown = false;
    bool replyTakenInTheDialog = false;
    int statusQueriesAtTheStop = 0;
    int statusQueriesInTheDialog = -1;
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [&] {
        if (!stopped && LDMonitorRunning == -1 && unit.mnemonics().back() == "QLR") {
            stopped = true;
            statusQueriesAtTheStop = unit.countFrames("QLV");
            unit.holdReplies();
            QTimer::singleShot(0, Window(), [&] {
                ClickMonitorButton();
                QTimer::singleShot(0, mdi.get(),
                                   [&] { test::KeyThroughWindow(Qt::Key_P, Qt::ControlModifier, mdi.get()); });
            });
        }
    });
    QTimer lookForPrint;
    lookForPrint.setInterval(0);
    QObject::connect(&lookForPrint, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<frmPrintSetup*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        lookForPrint.stop();
        printShown = true;
        EXPECT_FALSE(link->state().ResponseDone) << "the last status query waits behind the dialog";
        statusQueriesInTheDialog = unit.countFrames("QLV");
        unit.releaseHeldReplies();
        replyTakenInTheDialog = QTest::qWaitFor([&] { return link->state().ResponseDone; }, test::HangLimitMs);
        QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
    });
    lookForPrint.start();
    ASSERT_TRUE(Start());
    ASSERT_TRUE(QTest::qWaitFor([&] { return printShown && LDMonitorRunning == 0 && NothingMoreToAsk(); },
                                test::HangLimitMs));
    QObject::disconnect(connection);
    test::settle();
    EXPECT_EQ(statusQueriesInTheDialog, statusQueriesAtTheStop) << "the status query waits for the owed reply";
    EXPECT_TRUE(replyTakenInTheDialog);
    EXPECT_EQ(unit.mnemonics().back(), "QLV");
    EXPECT_TRUE(sandbox.boxes->shown.empty()) << sandbox.boxes->shown[0].text;
    // The last wait took the status record, not the clocks' record that came first.
    EXPECT_EQ(link->state().LastEnd, ExchangeEnd::Acknowledged);
    EXPECT_EQ(link->state().ChecksumValue, statusSum);
    EXPECT_EQ(page().cmdMonLD->text(), QStringLiteral("Start LD Monitor"));
    EXPECT_FALSE(AnyLit());
}

// ---- One reply answers one frame, however late ----------------------------------------------------------

// The unit answers close to the reply time-out or after it, on the test's clock (the unit's delay counted from the
// program's write): every reply at 0.1 to 1.5 reply intervals, then every reply prompt but one, late by 1.1 to 2 intervals at
// the first, a middle and the last frame of each run, and by 3 at a middle and the last. Every run succeeds
// with every record, grid, lamp and log line from its own query: the monitor (its start and two polls), a Send and a
// Receive of the ladder's settings (comparators, counters, clocks, timers: two records of one length among them),
// and three commands in Manual Comm, each logging its own reply or "Communication Error" (a command answered later
// than its one reply interval).
class ReplyTimingSweep : public MonitorGridsRun {
protected:
    static constexpr int Interval = 1000;  // the reply interval, ms: the program's
    void SetUp() override
    {
        MonitorGridsRun::SetUp();
        if (HasFatalFailure())
            return;
        unit.setRecord("QLA", "0112" + std::string(28, '0'));
        unit.setRecord("QLV", StatusRecord().bit(25, 1).counter(4, "0017").timer(2, "0105").day('2').time("0930").data());
        ASSERT_EQ(link->replyInterval(), Interval);
        HoldTheUnitsSettings();
    }
    // The window's document holds what the unit holds, so a Send leaves the unit as it was and a Receive brings
    // the same settings back.
    void HoldTheUnitsSettings()
    {
        c3318m200& doc = Window()->document();
        ASSERT_TRUE(DecodeLDComparators(doc, test::AckReply(unit.record("QLA"))).ok());
        ASSERT_TRUE(DecodeLDCounters(doc, test::AckReply(unit.record("QLC"))).ok());
        ASSERT_TRUE(DecodeLDRTC(doc, test::AckReply(unit.record("QLR"))).ok());
        ASSERT_TRUE(DecodeLDTimers(doc, test::AckReply(unit.record("QLT"))).ok());
    }
    enum class At { Nowhere, First, Middle, Last };
    // The unit answers each frame d intervals after its write; the n-th frame of the run (1-based) late intervals
    // after it.
    QMetaObject::Connection Behave(double every, double late, int lateFrame)
    {
        unit.clearBehaviour();
        unit.setReplyDelay(static_cast<int>(every * Interval + 0.5));
        const std::size_t first = unit.frames().size();
        return QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, Window(), [=, this] {
            if (late > 0 && unit.frames().size() == first + static_cast<std::size_t>(lateFrame))
                unit.queueLateReply(static_cast<int>(late * Interval + 0.5));
        });
    }
    static int FrameOf(At at, int frames) { return at == At::First ? 1 : at == At::Middle ? (frames + 1) / 2 : frames; }
    // The grids and lamps of the unit's settings and status.
    void ExpectTheUnitsGridsAndLamps(const char* when)
    {
        SCOPED_TRACE(when);
        MonitorGrids& g = grids();
        EXPECT_EQ(Cell(g.grdMonLD_C, 4, 1), QStringLiteral("0017"));
        EXPECT_EQ(Cell(g.grdMonLD_C, 4, 2), QStringLiteral("0042"));
        EXPECT_EQ(Cell(g.grdMonLD_T, 2, 1), QStringLiteral("01:05"));
        EXPECT_EQ(Cell(g.grdMonLD_T, 2, 2), QStringLiteral("01:30"));
        EXPECT_EQ(Cell(g.grdMonLD_T, 2, 3), QStringLiteral("Flash"));
        EXPECT_EQ(Cell(g.grdMonLD_R, 2, 1), QStringLiteral("Daily Range"));
        EXPECT_EQ(Cell(g.grdMonLD_R, 2, 3), QStringLiteral("08:30A"));
        EXPECT_EQ(Cell(g.grdMonLD_R, 0, 1), QStringLiteral("Current Day/Time: MO 09:30A"));
        EXPECT_EQ(LampColour(1, 1), kLit);              // I1 on
        EXPECT_EQ(LampColour(7, 1), QColor(Qt::white)); // K2 off
    }

    void RunTheMonitor(double every, double late, At at)
    {
        SCOPED_TRACE("monitor");
        sandbox.boxes->shown.clear();
        // The check's probe, the identification, four settings queries, two status polls.
        const auto behaviour = Behave(every, late, FrameOf(at, 8));
        const int polls = unit.countFrames("QLV");
        ASSERT_TRUE(Start());
        // A stuck exchange (the clock ends it and the test fails) ends the wait too: the monitor would poll no more.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return clock->stuckSeen() ||
                       (page().tmrMonLD->isActive() && unit.countFrames("QLV") >= polls + 2 && link->state().ResponseDone);
            },
            test::HangLimitMs));
        ExpectTheUnitsGridsAndLamps("after two polls");
        page().monitor().StopMonitor();
        QObject::disconnect(behaviour);
        EXPECT_TRUE(sandbox.boxes->shown.empty()) << sandbox.boxes->shown[0].text;
    }
    // Shows the dialog with only the ladder's settings ticked: comparators, counters, clocks, timers.
    static void ChooseTheLadderSettings(CommTransferDialog& dialog)
    {
        dialog.show();
        Click(dialog.cmdSelect[0]);
        for (std::size_t box = 1; box < LadderBoxCount; ++box)
            QTest::mouseClick(dialog.chkLD[box], Qt::LeftButton, {}, QPoint(5, dialog.chkLD[box]->height() / 2));
    }
    void RunASend(double every, double late, At at)
    {
        SCOPED_TRACE("Send");
        sandbox.boxes->shown.clear();
        const std::map<std::string, std::string> before(unit.memory().begin(), unit.memory().end());
        frmCommSend dialog(*link, mdi.get());
        ChooseTheLadderSettings(dialog);
        // Three identifications (the check's, the dialog's, the run's), EPM, four loads, XPM.
        const auto behaviour = Behave(every, late, FrameOf(at, 9));
        Click(dialog.cmdSend);
        QObject::disconnect(behaviour);
        EXPECT_EQ(BoxTitles(), (Strings{"Send", ""}));
        for (const char* query : {"QLA", "QLC", "QLR", "QLT"})
            EXPECT_EQ(unit.record(query), before.at(query)) << query;
    }
    void RunManualComm(double every, double late, At at)
    {
        SCOPED_TRACE("Manual Comm");
        sandbox.boxes->shown.clear();
        frmCommManual window(*link, mdi.get());
        ASSERT_TRUE(test::ShowActive(&window));
        // The check's probe, then three commands.
        const auto behaviour = Behave(every, late, FrameOf(at, 4));
        const Strings commands = {"QLA", "QLC", "QLT"};
        for (const std::string& command : commands) {
            window.txtSerialCmd->clear();
            QTest::keyClicks(window.txtSerialCmd, QString::fromStdString(command));
            QTest::keyClick(window.txtSerialCmd, Qt::Key_Return);
        }
        QObject::disconnect(behaviour);
        // Each command's line, and its reply: its own record, or "Communication Error" (a command answered later than
        // its one reply interval).
        std::string log = window.LogText();
        for (const std::string& command : commands) {
            const std::string head = "Command:  " + BuildCommFrame("00", command);
            const std::size_t at = log.find(head.substr(0, head.size() - 1));
            ASSERT_NE(at, std::string::npos) << command << " has no line:\n" << log;
            const std::size_t line = log.find("Response:  ", at);
            ASSERT_NE(line, std::string::npos) << log;
            const std::string response = log.substr(line + 11, log.find("\r\n", line) - line - 11);
            std::string own = test::AckReply(unit.record(command));
            own.replace(own.size() - 1, 1, "(cr)");
            EXPECT_TRUE(response == own || response == "Communication Error") << command << ": " << response;
            log.erase(0, line);
        }
        Click(window.cmdManClose);
    }
    void RunAReceive(double every, double late, At at)
    {
        SCOPED_TRACE("Receive");
        const c3318m200 sent = Window()->document();
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
        sandbox.boxes->shown.clear();
        {
            frmCommReceive dialog(*link, mdi.get());
            ChooseTheLadderSettings(dialog);
            // The check's probe, two identifications, EPM, four queries, XPM.
            const auto behaviour = Behave(every, late, FrameOf(at, 9));
            Click(dialog.cmdReceive);
            QObject::disconnect(behaviour);
            const Strings m = unit.mnemonics();
            ASSERT_EQ(BoxTitles(), (Strings{"Receive", ""})) << (Boxes().size() > 1 ? Boxes()[1].text : "") << ::testing::PrintToString(Strings(m.end() - 16, m.end()));
        }
        ASSERT_TRUE(WindowOpen());
        const c3318m200& received = Window()->document();
        for (int n = 1; n <= 8; ++n) {
            for (int f = 1; f <= 4; ++f)
                EXPECT_EQ(received.LD_Comparator(n, f), sent.LD_Comparator(n, f)) << n;
            EXPECT_EQ(received.LD_Counter(n, 1), sent.LD_Counter(n, 1)) << n;
            for (int f = 1; f <= 5; ++f)
                EXPECT_EQ(received.LD_RTC(n, f), sent.LD_RTC(n, f)) << n;
            for (int f = 1; f <= 3; ++f)
                EXPECT_EQ(received.LD_Timer(n, f), sent.LD_Timer(n, f)) << n;
        }
        // The received window, on its Ladder Diagram tab with the rungs the monitor shows, serves the next case.
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
        PutTheLampsRungs();
        PutTheGridsRungs();
    }
    // The runs in turn. One that failed a step it could not go on from ends them: the next would start from what it
    // left (no window, after a Receive that failed).
    void RunEach(double every, double late, At at)
    {
        for (const auto run : {&ReplyTimingSweep::RunTheMonitor, &ReplyTimingSweep::RunASend,
                               &ReplyTimingSweep::RunManualComm, &ReplyTimingSweep::RunAReceive}) {
            (this->*run)(every, late, at);
            if (HasFatalFailure())
                return;
        }
    }
};

TEST_F(ReplyTimingSweep, EveryRunTakesEachReplyForItsOwnFrame)
{
    struct Case {
        double every;  // every reply, in reply intervals after its write
        double late;   // one reply, as late (0: none)
        At at;
    };
    std::vector<Case> cases;
    for (int tenths = 1; tenths <= 15; ++tenths)
        cases.push_back({tenths / 10.0, 0, At::Nowhere});
    for (const double every : {0.99, 1.01})  // each reply just before the tick, and just after it
        cases.push_back({every, 0, At::Nowhere});
    // Up to two intervals late at every frame. The check's probe is not sent again: a reply later than that is one it
    // may take or not (TheChecksLateProbeIsTakenOnlyAtTheSettingsItWentAt); a frame sent again is answered until its
    // box, four intervals after its first write, so later replies stop short of it (a later one meets the box:
    // SimLinkTest.AReplyLaterThanTheBoxAnswersNothingElse).
    for (const double late : {1.1, 1.2, 1.5, 2.0, 3.0, 3.9})
        for (const At at : {At::First, At::Middle, At::Last})
            if (at != At::First || late <= 2.0)
                cases.push_back({0.1, late, at});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "every reply at " << c.every << ", one at " << c.late << " (frame "
                                          << static_cast<int>(c.at) << ")");
        RunEach(c.every, c.late, c.at);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace km391
