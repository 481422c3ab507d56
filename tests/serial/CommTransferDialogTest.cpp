// The send and receive dialogs through their buttons, against the simulated unit: the communication
// check, the identification, the runs, the boxes and what the unit and the program hold afterwards.
#include "comm/CommFrame.h"
#include "comm/CommandReplies.h"
#include "comm/PlayedUnit.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/TransferTestSupport.h"
#include "document/DocumentTestSupport.h"
#include "platform/SerialPort.h"
#include "serial/CommDialogFixture.h"
#include "serial/frmCommChk.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"
#include "sim/SimRecords.h"
#include "support/UnitReply.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace km391;

namespace {

using Strings = std::vector<std::string>;

Strings Concat(Strings a, const Strings& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Fills the unit's memory with what a full send of doc loads into it.
void LoadUnit(sim::SimulatedUnit& unit, const c3318m200& doc)
{
    test::PlayedUnit played;
    played.hold(doc);
    for (const auto& [query, data] : played.memory) {
        const sim::SimRecordFormat* format = sim::FindFormatByQuery(query.substr(0, 3));
        ASSERT_NE(format, nullptr) << query;
        unit.setRecord(query, format->escaped ? UnescapeCommData(data) : data);
    }
}

// What the unit holds, received in full into a factory document, is doc's every transferred record.
void ExpectUnitReadsBackAs(const sim::SimulatedUnit& unit, const c3318m200& doc)
{
    test::PlayedUnit played;
    for (const auto& [key, record] : unit.memory()) {
        const sim::SimRecordFormat* format = sim::FindFormatByQuery(key.substr(0, 3));
        if (format && !format->load.empty())
            played.memory[key] = format->escaped ? EscapeCommData(record) : record;
    }
    c3318m200 back = test::FactoryDocument();
    ASSERT_TRUE(CommReceiveData(back, TransferSections::All(), played).ok);
    EXPECT_EQ(back, doc);
}

class CommTransferDialogTest : public test::CommDialogFixture {
protected:
    void TearDown() override
    {
        slowDialog.reset();  // before the window and the link it talks to
        CommDialogFixture::TearDown();
    }
    // The unit reads back as doc.
    void ExpectUnitHolds(const c3318m200& doc) { ExpectUnitReadsBackAs(unit, doc); }
    // Loads doc into the unit's memory directly.
    void UnitHolds(const c3318m200& doc) { LoadUnit(unit, doc); }

    std::unique_ptr<frmCommSend> OpenSend()
    {
        auto dialog = std::make_unique<frmCommSend>(*link, mdi.get());
        dialog->show();
        return dialog;
    }
    std::unique_ptr<frmCommReceive> OpenReceive()
    {
        auto dialog = std::make_unique<frmCommReceive>(*link, mdi.get());
        dialog->show();
        return dialog;
    }
    // A slow unit: at its settings (hearing every frame at its baud rate, or only its own settings), working one frame
    // at a time, bytes at the wire's rate, each reply `least` to `most` ms after its frame (drawn from `seed`).
    struct SlowUnit {
        std::string settings;
        bool hearsItsBaud = false;
        int least = 0;
        int most = 0;
        unsigned seed = 0;
    };
    // Sends doc to the slow unit, or receives it from the unit holding it (no document open), the PC at doc's baud
    // rate and even parity: every section, or only the ladder's settings. The dialog stays for the test to close.
    void TransferWithASlowUnit(const c3318m200& doc, bool send, const SlowUnit& slow, bool ladderSettingsOnly)
    {
        slowDialog.reset();  // the last run's
        unit.clearBehaviour();
        unit.resetToFactory();
        unit.setProgramMode(false);
        if (!send)
            UnitHolds(doc);
        if (!WindowOpen())
            New();
        ASSERT_TRUE(CurrentDocument);
        *CurrentDocument = doc;
        PcBaud = doc.RS232Baud == 0 ? "19200" : "1200";  // as the document window keeps them
        PcParity = "E";
        PcDataLen = "7";
        if (!send) {  // a Receive brings a window of its own
            Answer(MsgResult::No);
            Close();
            ASSERT_FALSE(WindowOpen());
        }
        ASSERT_TRUE(port.setSettings(PcSettingsText()));
        unit.setSettings(slow.settings);
        unit.setPcSettings(PcSettingsText());
        unit.setHearsItsBaud(slow.hearsItsBaud);
        unit.setLinePacing(true);
        unit.setAnswersInTurn(true);
        unit.setReplyDelays([wander = std::mt19937(slow.seed),
                             delay = std::uniform_int_distribution<int>(slow.least, slow.most)]() mutable {
            return delay(wander);
        });
        unit.clearLog();
        sandbox.boxes->shown.clear();
        slowDialog = send ? std::unique_ptr<CommTransferDialog>(OpenSend()) : OpenReceive();
        if (ladderSettingsOnly) {
            Click(slowDialog->cmdSelect[0]);
            for (std::size_t box = 1; box < LadderBoxCount; ++box)
                QTest::mouseClick(slowDialog->chkLD[box], Qt::LeftButton, {}, QPoint(5, slowDialog->chkLD[box]->height() / 2));
        }
        if (send)
            Click(static_cast<frmCommSend*>(slowDialog.get())->cmdSend);
        else
            Click(static_cast<frmCommReceive*>(slowDialog.get())->cmdReceive);
    }
    std::unique_ptr<CommTransferDialog> slowDialog;  // TransferWithASlowUnit's

    static void OnlyLadderBox(CommTransferDialog& dialog, int index)
    {
        Click(dialog.cmdSelect[0]);
        QTest::mouseClick(dialog.chkLD[static_cast<std::size_t>(index)], Qt::LeftButton,
                          {}, QPoint(5, dialog.chkLD[static_cast<std::size_t>(index)]->height() / 2));
    }
};

const Strings ThreeIdentifications = {"QDV", "QDV", "QDV"};

// The ladder's settings records of doc (comparators, counters, clocks, timers), as a unit holding it keeps them.
std::map<std::string, std::string> LadderSettingsOf(const c3318m200& doc)
{
    test::PlayedUnit played;
    played.hold(doc);
    std::map<std::string, std::string> records;
    for (const char* query : {"QLA", "QLC", "QLR", "QLT"})
        records[query] = played.memory.at(query);
    return records;
}

} // namespace

// ---- Send ---------------------------------------------------------------------------------------

TEST_F(CommTransferDialogTest, FullSendOfAFactoryAndOfAFullyEditedDocument)
{
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited ? "edited" : "factory");
        New();
        ASSERT_TRUE(CurrentDocument);
        if (edited) {
            *CurrentDocument = test::FullyEditedDocument();
            // The document window keeps the PC's settings equal to the document's (9600, no parity).
            PcBaud = "9600";
            PcParity = "N";
            PcDataLen = "8";
            unit.setSettings(PcSettingsText());
        }
        unit.clearLog();
        sandbox.boxes->shown.clear();
        auto dialog = OpenSend();
        EXPECT_EQ(dialog->lblSendModel->text(), QStringLiteral("KM391 (Untitled%1)").arg(UntitledCount));
        Click(dialog->cmdSend);

        EXPECT_EQ(unit.mnemonics(), Concat(ThreeIdentifications, test::FullSendMnemonics()));
        ASSERT_EQ(BoxTitles(), (Strings{"Send", ""}));  // the warning, answered Yes; the success
        EXPECT_EQ(Boxes()[1].text, "Data transfer to the control was successful.");
        EXPECT_EQ(Boxes()[1].icon(), MsgInformation);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_FALSE(link->port().isOpen());
        EXPECT_EQ(link->state().CommMode, "None");
        EXPECT_FALSE(unit.inProgramMode());
        ExpectUnitHolds(*CurrentDocument);
        EXPECT_EQ(unit.settings(), PcSettingsText());

        sandbox.boxes->shown.clear();
        Answer(MsgResult::No);  // not saved
        Close();
        ASSERT_FALSE(WindowOpen());
    }
}

TEST_F(CommTransferDialogTest, OneLadderBoxSendsOnlyItsSection)
{
    New();
    auto dialog = OpenSend();
    OnlyLadderBox(*dialog, 2);
    ASSERT_TRUE(dialog->chkLD[2]->isChecked());
    ASSERT_FALSE(dialog->chkHSC->isChecked());
    unit.clearLog();
    Click(dialog->cmdSend);
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QDV", "QDV", "EPM", "LLC", "XPM"}));
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CommTransferDialogTest, SectionBoxesAndNothingSelected)
{
    New();
    auto dialog = OpenSend();
    for (QCheckBox* box : dialog->chkLD)
        EXPECT_FALSE(box->isEnabled());
    QTest::mouseClick(dialog->chkLDAll, Qt::LeftButton, {}, QPoint(5, dialog->chkLDAll->height() / 2));
    for (QCheckBox* box : dialog->chkLD) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_TRUE(box->isChecked());
    }
    Click(dialog->cmdSelect[0]);
    EXPECT_FALSE(dialog->chkHSC->isChecked());
    unit.clearLog();
    Click(dialog->cmdSend);
    ASSERT_EQ(BoxTitles(), Strings{"Send Data"});
    EXPECT_EQ(Boxes()[0].text, "No items were selected to send.");
    EXPECT_TRUE(unit.frames().empty());

    // Answered No, the warning stops everything.
    Click(dialog->cmdSelect[1]);
    for (QCheckBox* box : dialog->chkLD)
        EXPECT_FALSE(box->isEnabled());
    Answer(MsgResult::No);
    Click(dialog->cmdSend);
    EXPECT_TRUE(unit.frames().empty());
    EXPECT_TRUE(dialog->isVisible());

    // Close marks the document window for the monitor's start.
    Click(dialog->cmdClose);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(CurrentDocWindow->Tag, QStringLiteral("2"));
}

// The unit listens at 9600,O,7,1 while the PC is at 19200,E,7,1: the check finds it in the probe
// order, moves it to the document's settings, and the send goes on at the PC's settings.
TEST_F(CommTransferDialogTest, CheckFindsAUnitAtOtherSettingsAndTheSendMovesIt)
{
    New();
    unit.setSettings("9600,O,7,1");
    unit.clearLog();
    auto dialog = OpenSend();
    Click(dialog->cmdSend);

    EXPECT_EQ(mdi->Tag, QStringLiteral("9600,O,7,1"));
    // The probes a second, and one more at the settings that answered, once the line has settled: the answer came
    // while the probe before, at other settings, could still be answered.
    const Strings probes = {"19200,E,7,1", "19200,E,7,1", "19200,O,7,1", "19200,N,8,1",
                            "9600,E,7,1",  "9600,O,7,1",  "9600,O,7,1"};
    const Strings& settings = unit.frameSettings();
    ASSERT_GT(settings.size(), probes.size() + 4);
    EXPECT_EQ(Strings(settings.begin(), settings.begin() + 7), probes);
    const Strings m = unit.mnemonics();
    EXPECT_EQ(Strings(m.begin(), m.begin() + 11),
              (Strings{"QDV", "QDV", "QDV", "QDV", "QDV", "QDV", "QDV", "QCM", "EPM", "LCM", "XPM"}));
    EXPECT_EQ(settings[9], "9600,O,7,1");   // "LCM" at the unit's old settings
    EXPECT_EQ(settings[10], "19200,E,7,1");  // "XPM" at the PC's
    EXPECT_EQ(unit.frames()[9], BuildCommFrame("00", "LCM00" + unit.record("QCM").substr(2)));
    EXPECT_EQ(unit.mnemonics().back(), "XPM");
    EXPECT_EQ(settings.back(), "19200,E,7,1");
    EXPECT_EQ(unit.settings(), "19200,E,7,1");
    ASSERT_EQ(BoxTitles().size(), 2u);
    EXPECT_EQ(Boxes()[1].icon(), MsgInformation);
    // The probes at other settings are never answered: nothing is owed at the end, and the success comes with the
    // last reply, no wait after it.
    EXPECT_LT(std::chrono::duration<double>(clock->now() - unit.replyTimes().back()).count(), 0.05);
}

TEST_F(CommTransferDialogTest, NoUnitAtAllProbesEverySettingOnceThenFails)
{
    New();
    unit.setSilent(true);
    unit.clearLog();
    auto dialog = OpenSend();
    Click(dialog->cmdSend);
    Strings expected{PcSettingsText()};
    expected.insert(expected.end(), StandardCommSettings().begin(), StandardCommSettings().end());
    EXPECT_EQ(unit.frameSettings(), expected);
    EXPECT_EQ(unit.countFrames("QDV"), 16);
    EXPECT_EQ(BoxTitles(), (Strings{"Send", "Communication Send Failure"}));
    EXPECT_EQ(mdi->Tag, QStringLiteral("NoResponse"));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->cmdSend->isEnabled());
    EXPECT_FALSE(QuietComm);
    EXPECT_EQ(link->state().CommMode, "Send");
}

// The check's pace: each unanswered probe costs one reply time-out and nothing more (the next probe goes at
// once), whatever is owed of the probes before it. A unit found at the PC's settings costs its one probe; one that
// answers while a probe at other settings could still be answered is asked once more before its settings are taken,
// as soon as that probe can no longer be answered: a second after the answered probe went out, and the time an
// identification takes on the wire.
TEST_F(CommTransferDialogTest, TheCheckProbesASecondEach)
{
    struct Case {
        const char* unitAt;  // "" for no unit
        int probes;          // the identifications the unit heard or not, the one that makes sure included
        int timeOuts;        // reply time-outs and waits for the line to settle
        double seconds;      // the check's time on the test's clock (its window's close keeps the machine's)
    };
    const auto identification = [](const char* settings) {
        return std::chrono::duration<double>(CharacterTime(*ParseSerialSettings(settings)) *
                                             static_cast<long long>(UsualReplyLengthTo(BuildCommFrame("00", "QDV"))))
            .count();
    };
    const Case cases[] = {
        {"", 16, 16, 16},
        {"19200,E,7,1", 1, 0, 0},
        // The PC's and the scan's first at E, then O, and O once more as E's window closes.
        {"19200,O,7,1", 4, 3, 3 + identification("19200,E,7,1")},
        {"1200,N,8,1", 17, 16, 16 + identification("1200,O,7,1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(*c.unitAt ? c.unitAt : "no unit");
        // A link of its own: nothing is owed of the case before (the quiet line's time-out keeps every reply
        // interval open as long as the line is quiet).
        NewLink();
        unit.setSilent(!*c.unitAt);
        if (*c.unitAt)
            unit.setSettings(c.unitAt);
        ASSERT_TRUE(port.setSettings(PcSettingsText()));
        link->setCommMode(CommModes::Receive);
        unit.clearLog();
        const int before = clock->ticks();
        const auto began = clock->now();
        const std::string found = RunCommunicationCheck(*link, PcSettingsText());
        EXPECT_NEAR(std::chrono::duration<double>(clock->now() - began).count(), c.seconds, 0.05);
        EXPECT_EQ(found, *c.unitAt ? std::string(c.unitAt) : std::string(CheckNoResponse));
        EXPECT_EQ(unit.countFrames("QDV"), c.probes);
        EXPECT_EQ(clock->ticks() - before, c.timeOuts);
        EXPECT_TRUE(Boxes().empty());
        link->ResetComm();
    }
}

// A probe answered later than two reply intervals: its answer comes while only probes at other settings can still be
// answered, and none of them is answered when asked again. The unit is on the line all the same: the scan runs once
// more and finds it. The bar starts again with that scan and goes through it as through the first.
TEST_F(CommTransferDialogTest, AnAnswerNoSettingConfirmsRunsTheScanOnceMore)
{
    const std::string unitAt = "19200,O,7,1";
    unit.setSettings(unitAt);
    unit.queueLateReply(link->replyInterval() * 5 / 2);  // the first probe the unit hears
    link->setCommMode(CommModes::Receive);
    unit.clearLog();
    std::vector<int> bar;  // the bar as each probe reached the unit
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, mdi.get(), [&] {
        const auto* check = mdi->findChild<frmCommChk*>();
        bar.push_back(check ? check->prbCommChk->value() : -1);
    });
    const std::string found = RunCommunicationCheck(*link, PcSettingsText());
    QObject::disconnect(connection);
    EXPECT_EQ(found, unitAt);
    EXPECT_TRUE(Boxes().empty());

    // The PC's probe, the first scan to its last settings, then the second scan from its first settings again,
    // until the unit answers and is asked once more.
    const Strings& settings = unit.frameSettings();
    const auto firstScanEnd = std::find(settings.begin(), settings.end(), StandardCommSettings().back());
    ASSERT_NE(firstScanEnd, settings.end());
    const auto second = firstScanEnd + 1;
    EXPECT_EQ(Strings(second, settings.end()), (Strings{StandardCommSettings().front(), unitAt, unitAt}));
    ASSERT_EQ(bar.size(), settings.size());
    const auto secondBar = bar.begin() + (second - settings.begin());
    EXPECT_LT(*secondBar, *(secondBar - 1)) << "the bar starts again";
    EXPECT_EQ(std::vector<int>(secondBar, secondBar + 2), std::vector<int>(bar.begin() + 1, bar.begin() + 3))
        << "the second scan's probes move the bar as the first scan's did";
    EXPECT_LT(bar[1], bar[2]);
    link->ResetComm();
}

// The device goes away (a USB adapter pulled out) as the check's first probe goes unanswered, and its
// notice comes in the same turn as the probe's time-out, so the check meets the loss between two probes:
// the port's box ends this run at once, and no failure box follows. The next press starts afresh: a device
// still gone brings the box of a port that is not there and nothing is sent; one that has come back takes
// the whole send.
TEST_F(CommTransferDialogTest, ADeviceGoneBetweenTheChecksProbesEndsThatRunWithThePortsBox)
{
    New();
    const QString device = sandbox.path(QStringLiteral("ttyUSB0"));
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
    for (const bool deviceBack : {false, true}) {
        SCOPED_TRACE(deviceBack ? "the device comes back" : "the device stays gone");
        sim::SimulatedUnit first;  // at other settings than the PC's: the first probe goes unanswered
        first.setSettings("9600,E,7,1");
        sim::SimulatedUnit back;
        QFile::remove(device);
        ASSERT_TRUE(QFile::link(QString::fromStdString(first.slavePath()), device));
        const sim::ListeningWith hearing(port, first);  // the fixture's unit again before this pass's go
        sandbox.boxes->shown.clear();
        auto dialog = OpenSend();

        int timeouts = 0;
        const auto connection = QObject::connect(mdi->tmrComm, &QTimer::timeout, mdi.get(), [&] {
            if (++timeouts != 1)
                return;
            first.unplug();
            QFile::remove(device);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !link->port().isOpen(); }, test::HangLimitMs));
        });
        Click(dialog->cmdSend);
        QObject::disconnect(connection);
        EXPECT_EQ(first.mnemonics(), Strings{"QDV"});
        ASSERT_EQ(BoxTitles(), (Strings{"Send", "Invalid Comm Port Number"}));
        EXPECT_NE(Boxes()[1].text.find(device.toStdString() + ": the device has gone away"), std::string::npos)
            << Boxes()[1].text;
        EXPECT_EQ(mdi->Tag, QLatin1String(CheckPortFailed));
        EXPECT_FALSE(link->port().isOpen());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->cmdSend->isEnabled());

        sandbox.boxes->shown.clear();
        if (deviceBack) {
            ASSERT_TRUE(QFile::link(QString::fromStdString(back.slavePath()), device));
            port.listenWith(back);
        }
        Click(dialog->cmdSend);
        if (deviceBack) {
            EXPECT_EQ(back.mnemonics(), Concat(ThreeIdentifications, test::FullSendMnemonics()));
            ASSERT_EQ(BoxTitles(), (Strings{"Send", ""}));
            EXPECT_EQ(Boxes()[1].text, "Data transfer to the control was successful.");
        } else {
            ASSERT_EQ(BoxTitles(), (Strings{"Send", "Invalid Comm Port Number"}));
            EXPECT_NE(Boxes()[1].text.find(device.toStdString() + " does not exist"), std::string::npos)
                << Boxes()[1].text;
            EXPECT_TRUE(dialog->cmdSend->isEnabled());
        }
        EXPECT_FALSE(link->port().isOpen());
    }
}

// A setting the unit cannot take brings one box naming it, what it holds and where to mend it, and nothing else:
// no box of the connection, the unit left as it was (no program mode), the dialog open for the next try. A value an
// older file held, kept as read (a real-time clock's "0830a"), is named before anything goes to the unit, even the
// communication check, which would load the document's settings into a unit found at other ones. The unit's
// communication settings, which a unit of firmware 2 or more gets, are named once the unit has said which it is,
// still before program mode.
TEST_F(CommTransferDialogTest, ASettingTheUnitCannotTakeIsNamedInOneBoxAndTheUnitIsLeftAsItWas)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string unitSettings;  // other than the PC's: a communication check would move the unit
        Strings framesSent;
        std::vector<const char*> named;
    };
    const std::vector<Case> cases = {
        {"a real-time clock of an older file",
         [this] {
             auto older = FactoryDocument();
             older->SetLD_RTC(2, 2, "0830a");
             const std::string path = FilePath("old110.ztr");
             WriteRaw(path, OlderLayoutText(older->FileText(), false, "3318M-200_v1.10"));
             Open(path);
         },
         "4800,E,7,1",
         {},
         {"Real-Time Clock R2 On Time", "\"0830a\"", "4 digits", "Mend it on the Ladder Diagram tab"}},
        {"the communication settings",
         [this] {
             New();
             ASSERT_TRUE(CurrentDocument);
             CurrentDocument->RS485RTUAddr = "300";
         },
         PcSettingsText(),
         ThreeIdentifications,
         {"Cannot send \"Modbus RTU Addr.\": it holds \"300\"", "Mend it in \"RS-485\" on the General tab"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ASSERT_TRUE(WindowOpen());
        unit.setSettings(c.unitSettings);
        unit.clearLog();
        sandbox.boxes->shown.clear();
        auto dialog = OpenSend();
        Click(dialog->cmdSend);

        EXPECT_EQ(unit.mnemonics(), c.framesSent);
        EXPECT_FALSE(unit.inProgramMode());
        EXPECT_EQ(unit.settings(), c.unitSettings);
        ASSERT_EQ(BoxTitles(), (Strings{"Send", "Communication Send Failure"}));
        EXPECT_EQ(Boxes()[1].icon(), MsgExclamation);
        for (const char* part : c.named)
            EXPECT_NE(Boxes()[1].text.find(part), std::string::npos) << part << " in: " << Boxes()[1].text;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->cmdSend->isEnabled());
        EXPECT_TRUE(dialog->cmdClose->isEnabled());
        EXPECT_EQ(dialog->prbSend->value(), 0);
        dialog.reset();
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// A refusal of the fifth rung: one refusal box, nothing more sent, the failure box, and the dialog is
// ready for another try, which runs as a send again (its check loads the settings into a unit that
// has been moved meanwhile).
TEST_F(CommTransferDialogTest, RefusedRungStopsTheSendAndASecondTryRunsAsASend)
{
    New();
    auto dialog = OpenSend();
    int rungs = 0;
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, [&] {
        if (unit.frames().back().substr(3, 3) == "LRG" && ++rungs == 5)
            unit.queueRefusal("16");
    });
    unit.clearLog();
    Click(dialog->cmdSend);
    QObject::disconnect(connection);

    const Strings m = unit.mnemonics();
    EXPECT_EQ(m.back(), "LRG");
    EXPECT_EQ(unit.countFrames("LRG"), 5);
    EXPECT_TRUE(unit.inProgramMode());
    ASSERT_EQ(BoxTitles(), (Strings{"Send", "Communication Error", "Communication Send Failure"}));
    EXPECT_NE(Boxes()[1].text.find("N16: Data Out of Range."), std::string::npos);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->cmdSend->isEnabled());
    EXPECT_TRUE(dialog->cmdClose->isEnabled());
    EXPECT_EQ(dialog->prbSend->value(), 0);
    EXPECT_EQ(link->state().CommMode, "None");

    unit.setProgramMode(false);
    unit.setSettings("4800,E,7,1");
    unit.clearLog();
    sandbox.boxes->shown.clear();
    Click(dialog->cmdSend);
    EXPECT_EQ(BoxTitles(), (Strings{"Send", ""}));
    EXPECT_EQ(unit.countFrames("LCM"), 2);  // by the check, then by the run
    EXPECT_EQ(unit.settings(), "19200,E,7,1");
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(CommTransferDialogTest, UnitGateRefusalKeepsTheDialogOpen)
{
    New();
    unit.setIdentity("ZTR", "C", "01", "030");
    auto dialog = OpenSend();
    unit.clearLog();
    Click(dialog->cmdSend);
    EXPECT_EQ(BoxTitles(), (Strings{"Send", "Update Required"}));
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QDV"}));
    EXPECT_TRUE(dialog->cmdSend->isEnabled());
    EXPECT_EQ(dialog->prbSend->value(), 0);
}

// ---- Receive ------------------------------------------------------------------------------------

TEST_F(CommTransferDialogTest, ReceiveOpensTheUnitsDocumentInANewWindow)
{
    const c3318m200 full = test::FullyEditedDocument();
    UnitHolds(full);
    UntitledCount = 3;
    auto dialog = OpenReceive();
    unit.clearLog();
    // No document window exists while the unit is read, so no backup copy can be written under a
    // wrong name; the window's backups start when it is shown.
    bool windowDuringRun = false;
    const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived,
                                             [&] { windowDuringRun = windowDuringRun || CurrentDocWindow; });
    Click(dialog->cmdReceive);
    QObject::disconnect(connection);
    EXPECT_FALSE(windowDuringRun);

    ASSERT_EQ(BoxTitles(), (Strings{"Receive", ""})) << (Boxes().size() > 1 ? Boxes()[1].text : "");
    EXPECT_EQ(Boxes()[1].text, "Data transfer from the control was successful.");
    ASSERT_TRUE(CurrentDocument);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(Window()->Caption(), "Untitled4");
    EXPECT_TRUE(Window()->tmrBackup->isActive());
    EXPECT_EQ(*CurrentDocument, full);
    EXPECT_TRUE(mdi->mnuFileSend->isEnabled());
    EXPECT_FALSE(mdi->mnuFileReceive->isEnabled());
    EXPECT_FALSE(mdi->mnuFileNew->isEnabled());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(CurrentFilePath.empty());
    // The PC follows the received document's RS-232 settings.
    EXPECT_EQ(PcSettingsText(), "9600,N,8,1");

    const Strings m = unit.mnemonics();
    ASSERT_GE(m.size(), 2u);
    EXPECT_EQ(m[m.size() - 2], "XPM");
    EXPECT_EQ(m.back(), "QCM");
    EXPECT_FALSE(unit.inProgramMode());
}

// The unit answers the communication check's first probe late, and every other frame at once. The check probes a second, so the late reply reaches a probe at other settings; it takes
// those settings only once a probe sent when the line has settled is answered there, and so finds the unit's own:
// the Receive runs at them and brings its timers.
TEST_F(CommTransferDialogTest, TheChecksLateProbeIsTakenOnlyAtTheSettingsItWentAt)
{
    const int Interval = link->replyInterval();
    struct Case {
        const char* settings;  // the PC's and the unit's
        double late;           // the first probe's reply, in reply intervals
    };
    const Case cases[] = {
        {"9600,E,7,1", 1.5},   // the next probe is at 19200,E
        {"19200,E,7,1", 2.5},  // the next probe is at the same settings, the one after at 19200,O
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        unit.clearBehaviour();
        unit.setSettings(c.settings);
        unit.setRecord("QLT", "000000" "120130" + std::string(36, '0'));
        PcBaud = std::string(c.settings).substr(0, std::string(c.settings).find(','));
        PcParity = "E";
        PcDataLen = "7";
        ASSERT_TRUE(port.setSettings(c.settings));
        unit.clearLog();
        sandbox.boxes->shown.clear();
        auto dialog = OpenReceive();
        OnlyLadderBox(*dialog, 4);
        bool armed = true;
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, [&] {
            if (armed) {
                armed = false;
                unit.queueLateReply(static_cast<int>(c.late * Interval));
            }
        });
        Click(dialog->cmdReceive);
        QObject::disconnect(connection);
        ASSERT_EQ(BoxTitles(), (Strings{"Receive", ""})) << (Boxes().size() > 1 ? Boxes()[1].text : "");
        EXPECT_EQ(mdi->Tag, QString::fromLatin1(c.settings));
        // The probes, the dialog's identification and the run's, then program mode: everything after the check at
        // the unit's settings.
        const Strings m = unit.mnemonics();
        const std::size_t identifications = static_cast<std::size_t>(std::find(m.begin(), m.end(), "EPM") - m.begin());
        EXPECT_EQ(Strings(m.begin(), m.begin() + static_cast<long>(identifications)), Strings(identifications, "QDV"));
        ASSERT_GE(identifications, 2u);
        const Strings& settings = unit.frameSettings();
        EXPECT_EQ(Strings(settings.begin() + static_cast<long>(identifications) - 2, settings.end()),
                  Strings(settings.size() - identifications + 2, c.settings));
        ASSERT_TRUE(CurrentDocument);
        c3318m200 expected = test::FactoryDocument();
        ASSERT_TRUE(DecodeLDTimers(expected, test::AckReply(unit.record("QLT"))).ok());
        EXPECT_EQ(*CurrentDocument, expected);
        dialog.reset();
        Answer(MsgResult::No);
        Close();
        ASSERT_FALSE(DocumentOpen());
    }
}

// The success box stays up while the backup timer runs: the copy written behind it carries the window's
// Untitled name already.
TEST_F(CommTransferDialogTest, AReceivedDocumentsCopiesCarryItsUntitledNameFromTheFirst)
{
    sandbox.memory->save("KM391_Config", "Backup", "Interval", "1");
    UnitHolds(test::FullyEditedDocument());
    UntitledCount = 3;
    const QDir backup(sandbox.dataHome() + QStringLiteral("/KM391/Docs/Backup"));
    QStringList copiesBehindTheBox;
    sandbox.boxes->onShow = [&](const MsgBoxRequest& box) {
        if (box.text != "Data transfer from the control was successful.")
            return;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !backup.entryList({"Backup*"}, QDir::Files).isEmpty(); },
                                    test::HangLimitMs));
        copiesBehindTheBox = backup.entryList({"Backup*"}, QDir::Files);
    };
    auto dialog = OpenReceive();
    Click(dialog->cmdReceive);
    sandbox.boxes->onShow = nullptr;
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(copiesBehindTheBox, QStringList{"Backup1 of Untitled4.ztr"});
    EXPECT_EQ(Window()->Caption(), "Untitled4");
    EXPECT_EQ(UntitledCount, 4);
}

TEST_F(CommTransferDialogTest, ReceiveOfOneSectionFromOldFirmwareKeepsTheDefaults)
{
    UnitHolds(test::FullyEditedDocument());
    unit.setIdentity("ZTR", "C", "01", "010");
    auto dialog = OpenReceive();
    OnlyLadderBox(*dialog, 3);
    unit.clearLog();
    Click(dialog->cmdReceive);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QDV", "QDV", "EPM", "QLR", "XPM"}));
    // The clocks ("LLR") came from the unit; everything else kept its factory value.
    const c3318m200 full = test::FullyEditedDocument();
    c3318m200 expected = test::FactoryDocument();
    for (int clock = 1; clock <= 8; ++clock)
        for (int field = 1; field <= 5; ++field)
            expected.SetLD_RTC(clock, field, full.LD_RTC(clock, field));
    EXPECT_EQ(*CurrentDocument, expected);
}

// A unit that answers garbage, half a reply, a wrong index, or stops answering in the middle: the
// boxes say so, the received document is dropped, nothing is shown and the dialog stays for a retry.
TEST_F(CommTransferDialogTest, FailedReceiveShowsNothingHalfFilled)
{
    struct Case {
        const char* name;
        const char* query;
        std::function<void(sim::SimulatedUnit&)> misbehave;
        Strings titles;
    };
    const std::string otherRung = "A" + EscapeCommData(unit.record("QRG07"));
    const Case cases[] = {
        {"refusal", "QMS03", [](sim::SimulatedUnit& u) { u.queueRefusal("05"); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"silence", "QLT", [](sim::SimulatedUnit& u) { u.setSilent(true); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"garbage", "QIN", [](sim::SimulatedUnit& u) { u.queueRawReply("#?!\r"); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"half a reply", "QOT", [](sim::SimulatedUnit& u) { u.queueRawReply("A1234"); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"wrong index", "QRG02",
         [otherRung](sim::SimulatedUnit& u) { u.queueRawReply(otherRung + FrameChecksum(otherRung.substr(1)) + "\r"); },
         {"Receive", "Receive Error", "Communication Receive Failure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearBehaviour();
        unit.setProgramMode(false);
        sandbox.boxes->shown.clear();
        auto dialog = OpenReceive();
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, [&] {
            if (unit.frames().back().substr(3, std::string(c.query).size()) == c.query)
                c.misbehave(unit);
        });
        Click(dialog->cmdReceive);
        QObject::disconnect(connection);
        EXPECT_EQ(BoxTitles(), c.titles);
        EXPECT_FALSE(CurrentDocument);
        EXPECT_EQ(CurrentDocWindow, nullptr);
        EXPECT_FALSE(WindowOpen());
        EXPECT_EQ(dialog->lblReceiveModel->text(), QStringLiteral("None"));
        EXPECT_TRUE(mdi->mnuFileNew->isEnabled());
        EXPECT_TRUE(mdi->mnuFileReceive->isEnabled());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->cmdReceive->isEnabled());
        EXPECT_EQ(dialog->prbReceive->value(), 0);
        Click(dialog->cmdClose);
        EXPECT_TRUE(CurrentVersionLine.empty());
    }
}

// A receive that breaks off once the unit is in program mode asks it once more, without a box of
// its own, to leave program mode: the machine runs again, and the try still ends as a failure.
TEST_F(CommTransferDialogTest, AReceiveBrokenInProgramModeLeavesTheUnitRunning)
{
    const std::string otherRung = "A" + EscapeCommData(unit.record("QRG07"));
    struct Case {
        const char* name;
        const char* query;
        std::function<void(sim::SimulatedUnit&)> misbehave;
        Strings titles;
    };
    const Case cases[] = {
        {"refusal", "QMS03", [](sim::SimulatedUnit& u) { u.queueRefusal("05"); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"time-out", "QLT", [](sim::SimulatedUnit& u) { u.queueSilence(4); },  // the query and its resends
         {"Receive", "Communication Error", "Communication Receive Failure"}},
        {"wrong record", "QRG02",
         [otherRung](sim::SimulatedUnit& u) { u.queueRawReply(otherRung + FrameChecksum(otherRung.substr(1)) + "\r"); },
         {"Receive", "Receive Error", "Communication Receive Failure"}},
        {"leaving program mode", "XPM", [](sim::SimulatedUnit& u) { u.queueSilence(4); },
         {"Receive", "Communication Error", "Communication Receive Failure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unit.clearBehaviour();
        unit.setProgramMode(false);
        unit.clearLog();
        sandbox.boxes->shown.clear();
        auto dialog = OpenReceive();
        bool armed = true;
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, [&] {
            if (armed && unit.frames().back().substr(3, std::string(c.query).size()) == c.query) {
                armed = false;
                c.misbehave(unit);
            }
        });
        Click(dialog->cmdReceive);
        QObject::disconnect(connection);
        EXPECT_FALSE(armed);
        EXPECT_EQ(BoxTitles(), c.titles);
        EXPECT_FALSE(unit.inProgramMode());
        EXPECT_EQ(unit.mnemonics().back(), "XPM");
        EXPECT_EQ(unit.countFrames("XPM"), std::string(c.query) == "XPM" ? 5 : 1);
        EXPECT_FALSE(CurrentDocument);
        EXPECT_TRUE(dialog->cmdReceive->isEnabled());
        Click(dialog->cmdClose);
    }
}

// ---- A unit slower than the reply interval ----------------------------------------------------------

// The unit works one frame at a time and acts on each only as it answers it, every reply its delay after the frame's
// write and after the reply before it: a fixed delay, or one that wanders (a fixed seed). It is at the PC's settings,
// or at others, where it hears only its own settings or every frame at its baud rate; the line runs at 19200 or at
// 1200 baud, bytes at the wire's rate. Each row says what it gives: where the check can find the unit, the Send and
// the Receive end exact with their success box; where it cannot (a unit at the last settings the check asks, answering
// after the second: its answer comes when no probe waits for it), the failure box, nothing sent or read. A unit slower
// than the link's bounds (3 s) gets the failure box, and a Receive brings no document.
TEST_F(CommTransferDialogTest, ASlowUnitIsServedAtItsPaceWhereverTheCheckFindsIt)
{
    struct Pace {
        const char* name;
        int least;  // ms after the frame's write
        int most;
    };
    const Pace paces[] = {{"1.01 s", 1010, 1010},    {"1.2 s", 1200, 1200},     {"1.5 s", 1500, 1500},
                          {"1.9 s", 1900, 1900},     {"1.0-1.5 s", 1000, 1500}, {"1.0-1.8 s", 1000, 1800},
                          {"1.2-1.6 s", 1200, 1600}, {"3.0 s", 3000, 3000}};
    struct Line {
        std::uint8_t baud;      // the document's RS-232 baud rate: the PC's
        const char* elsewhere;  // the unit's own settings when not the PC's
        bool atThePcs;          // the rows of a unit at the PC's settings too
    };
    const Line lines[] = {{0, "4800,O,7,1", true}, {0, "9600,O,7,1", false}, {4, "1200,N,8,1", true}};
    enum class Unit { AtThePcs, Elsewhere, ElsewhereHearingItsBaud };
    c3318m200 doc = test::FullyEditedDocument();
    unsigned seed = 1234;
    for (const Line& line : lines)
        for (const Unit where : {Unit::AtThePcs, Unit::Elsewhere, Unit::ElsewhereHearingItsBaud})
            for (const Pace& pace : paces)
                for (const bool send : {true, false}) {
                    const bool atThePcs = where == Unit::AtThePcs;
                    if (atThePcs && !line.atThePcs)
                        continue;
                    const bool found = !(where == Unit::Elsewhere && std::string(line.elsewhere) == StandardCommSettings().back());
                    SCOPED_TRACE(::testing::Message()
                                 << (send ? "Send" : "Receive") << ", replies at " << pace.name << ", PC at "
                                 << (line.baud == 0 ? "19200" : "1200") << ", unit at "
                                 << (atThePcs ? "the PC's settings" : line.elsewhere)
                                 << (where == Unit::ElsewhereHearingItsBaud ? " hearing its baud" : ""));
                    doc.RS232Baud = line.baud;
                    doc.RS232Parity = 0;
                    TransferWithASlowUnit(doc, send,
                                          {atThePcs ? (line.baud == 0 ? "19200,E,7,1" : "1200,E,7,1") : line.elsewhere,
                                           where == Unit::ElsewhereHearingItsBaud, pace.least, pace.most, ++seed},
                                          true);
                    if (HasFatalFailure())
                        return;
                    const Strings titles = BoxTitles();
                    const bool tooSlow = pace.least >= 3000;
                    if (!found || tooSlow) {
                        ASSERT_FALSE(titles.empty());
                        EXPECT_EQ(titles.back(), send ? "Communication Send Failure" : "Communication Receive Failure");
                        if (!tooSlow) {
                            EXPECT_EQ(titles.size(), 2u);
                            EXPECT_EQ(unit.countFrames("EPM"), 0) << "nothing sent or read";
                        }
                        EXPECT_FALSE(!send && WindowOpen());
                        slowDialog->cmdClose->click();
                        continue;
                    }
                    ASSERT_EQ(titles, (Strings{send ? "Send" : "Receive", ""}))
                        << (titles.size() > 1 ? Boxes()[1].text : std::string());
                    // The unit holds the document, out of program mode; a Receive brings it exact.
                    EXPECT_FALSE(unit.inProgramMode());
                    ASSERT_TRUE(CurrentDocument);
                    const auto ladder = LadderSettingsOf(doc);
                    EXPECT_EQ(LadderSettingsOf(*CurrentDocument), ladder);
                    for (const auto& [query, record] : ladder)
                        EXPECT_EQ(unit.record(query), record) << query;
                }
}

// What the link learnt of a slow unit in one run is not the next run's: after a Receive from a unit answering 1.5 s late,
// the next check, which finds a prompt unit at other settings, asks there once more a second after the answered probe
// went (as its first run would), not at the slow unit's pace.
TEST_F(CommTransferDialogTest, TheNextChecksPaceIsTheSecondAgain)
{
    unit.setRecord("QLT", "000000" "120130" + std::string(36, '0'));
    unit.setAnswersInTurn(true);
    unit.setReplyDelay(1500);
    {
        auto dialog = OpenReceive();
        OnlyLadderBox(*dialog, 4);
        Click(dialog->cmdReceive);
        ASSERT_EQ(BoxTitles(), (Strings{"Receive", ""}));
    }
    Answer(MsgResult::No);
    Close();
    unit.clearBehaviour();
    unit.setSettings("9600,O,7,1");
    unit.clearLog();
    link->setCommMode(CommModes::Receive);
    EXPECT_EQ(RunCommunicationCheck(*link, PcSettingsText()), "9600,O,7,1");
    const Strings& settings = unit.frameSettings();
    const auto answered = std::find(settings.begin(), settings.end(), "9600,O,7,1");
    ASSERT_NE(answered, settings.end());
    ASSERT_EQ(std::count(answered, settings.end(), "9600,O,7,1"), 2) << "asked once more there";
    const auto& at = unit.frameTimes();
    const auto n = static_cast<std::size_t>(answered - settings.begin());
    EXPECT_LT(at[n + 1] - at[n], std::chrono::milliseconds(1100));
    link->ResetComm();
}

// Every section, to a slow unit the check walks to, one that hears every frame at its baud rate (as a unit on a
// pseudo-terminal, which carries no parity, does): each record a Receive reads names what it is, and every reply stays
// with its frame, so both end exact with their success box.
TEST_F(CommTransferDialogTest, AWholeTransferWithASlowUnitTheCheckWalksToIsExact)
{
    struct Case {
        std::uint8_t baud;  // the document's RS-232 baud rate: the PC's
        const char* unitAt;
        int least;  // each reply, ms after its frame's write
        int most;
    };
    const Case cases[] = {
        {0, "4800,O,7,1", 1010, 1010},
        {0, "9600,O,7,1", 1200, 1600},
        {4, "1200,N,8,1", 1000, 1800},
    };
    const c3318m200 doc = [] {
        c3318m200 edited = test::FullyEditedDocument();
        edited.RS232Parity = 0;
        return edited;
    }();
    unsigned seed = 77;
    for (const Case& c : cases)
        for (const bool send : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (send ? "Send" : "Receive") << " to a unit at " << c.unitAt);
            c3318m200 sent = doc;
            sent.RS232Baud = c.baud;
            TransferWithASlowUnit(sent, send, {c.unitAt, true, c.least, c.most, ++seed}, false);
            if (HasFatalFailure())
                return;
            const Strings titles = BoxTitles();
            ASSERT_EQ(titles, (Strings{send ? "Send" : "Receive", ""}))
                << (titles.size() > 1 ? Boxes()[1].text : std::string());
            EXPECT_FALSE(unit.inProgramMode());
            ASSERT_TRUE(CurrentDocument);
            ExpectUnitHolds(sent);
            EXPECT_EQ(*CurrentDocument, sent);
        }
}

// The device goes away while the Send's end waits for the reply its last frame still owes (a unit answering 1.5 s
// late: the run's "XPM" went twice): nothing is sure, so the port's box and the failure box come, never the success.
TEST_F(CommTransferDialogTest, ADeviceGoneWhileTheEndWaitsIsNoSuccess)
{
    New();
    const QString device = sandbox.path(QStringLiteral("ttyUSB0"));
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", device.toStdString());
    sim::SimulatedUnit slow;
    slow.setAnswersInTurn(true);
    slow.setReplyDelay(1500);
    ASSERT_TRUE(QFile::link(QString::fromStdString(slow.slavePath()), device));
    const sim::ListeningWith hearing(port, slow);
    sandbox.boxes->shown.clear();
    auto dialog = OpenSend();
    OnlyLadderBox(*dialog, 1);
    const auto pull = QObject::connect(&slow, &sim::SimulatedUnit::frameReceived, &slow, [&] {
        if (slow.countFrames("XPM") == 3)  // the check moved the unit with one, the run's and its resend
            clock->callAt(clock->now() + std::chrono::seconds(1), &slow, [&] {
                slow.unplug();
                QFile::remove(device);
            });
    });
    Click(dialog->cmdSend);
    QObject::disconnect(pull);
    EXPECT_EQ(slow.countFrames("XPM"), 3);
    EXPECT_EQ(BoxTitles(), (Strings{"Send", "Invalid Comm Port Number", "Communication Send Failure"}));
    EXPECT_TRUE(dialog->isVisible());
}

// ---- From the menu ------------------------------------------------------------------------------

// The program as it starts: its own port and link, [PortDevices] Port1 pointing at the simulated
// unit, Send chosen from the File menu.
TEST(CommTransferEndToEnd, SendFromTheMenuLeavesTheDocumentInTheUnit)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    sim::SimulatedUnit unit;
    SaveSetting(SettingsApp, PortDevicesSection, "Port1", unit.slavePath());
    CurrentDocument.reset();
    CurrentDocWindow = nullptr;
    UntitledCount = 0;
    {
        frmMDI mdi;
        InstallCommLink(mdi);
        // The unit answers every frame: no time-out may come before an answer, however busy the machine.
        ProgramCommLink()->setReplyInterval(test::HangLimitMs);
        ASSERT_TRUE(mdi.Startup({QStringLiteral("ostrane")}));
        mdi.show();
        mdi.mnuFileNew->trigger();
        ASSERT_TRUE(CurrentDocument);
        CurrentDocument->SetLD_Timer(3, 3, "0042");

        bool clicked = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<frmCommSend*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            clicked = true;
            QTest::mouseClick(dialog->cmdSend, Qt::LeftButton);
            if (dialog->isVisible())
                dialog->cmdClose->click();
        });
        sandbox.boxes->answers.push_back(MsgResult::No);  // not saved first
        mdi.mnuFileSend->trigger();
        EXPECT_TRUE(clicked);
        EXPECT_EQ(sandbox.boxes->titles(), (Strings{"Warning", "Send", ""}));
        ExpectUnitReadsBackAs(unit, *CurrentDocument);
        sandbox.boxes->answers.push_back(MsgResult::No);
        CurrentDocWindow->close();
    }
    CurrentDocument.reset();
    CurrentDocWindow = nullptr;
}
