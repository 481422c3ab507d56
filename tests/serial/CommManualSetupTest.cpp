// The manual command window and the communication setup through their controls, against the
// simulated unit and the port table.
#include "comm/CommFrame.h"
#include "comm/RecordTestSupport.h"
#include "comm/RecordsMisc.h"
#include "serial/CommDialogFixture.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommSetup.h"
#include "support/ModalDialogs.h"
#include "support/UnitReply.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

#include <pty.h>
#include <unistd.h>

using namespace km391;

namespace {

using Strings = std::vector<std::string>;

class CommManualTest : public test::CommDialogFixture {
protected:
    void SetUp() override
    {
        CommDialogFixture::SetUp();
        window = std::make_unique<frmCommManual>(*link, mdi.get());
        ASSERT_TRUE(test::ShowActive(window.get()));
        test::settle();
    }
    void TearDown() override
    {
        window.reset();
        CommDialogFixture::TearDown();
    }
    // Types text into the command box and presses Enter.
    void Enter(const QString& text)
    {
        window->txtSerialCmd->clear();
        QTest::keyClicks(window->txtSerialCmd, text);
        QTest::keyClick(window->txtSerialCmd, Qt::Key_Return);
    }
    // Types command through the window (over what the box holds selected) and presses Enter; meanwhile runs once,
    // when the unit has the frame and its reply is still on its way. True when it ran.
    bool EnterWhileItIsAnswered(const QString& command, const std::function<void()>& meanwhile)
    {
        unit.setReplyDelay(50);
        bool ran = false;
        const auto connection = QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, window.get(), [&] {
            if (!ran) {
                ran = true;
                QTimer::singleShot(0, window.get(), meanwhile);
            }
        });
        test::TypeThroughWindow(command, window.get());
        test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, window.get());
        QObject::disconnect(connection);
        return ran;
    }
    static std::string Shown(const std::string& bytes) { return ReplaceCharForTest(bytes); }
    static std::string ReplaceCharForTest(std::string bytes)
    {
        std::string out;
        for (char c : bytes)
            out += c == '\r' ? std::string("(cr)") : std::string(1, c);
        return out;
    }

    std::unique_ptr<frmCommManual> window;
};

} // namespace

// ---- Manual command window ----------------------------------------------------------------------

TEST_F(CommManualTest, TypedCommandIsFramedSentAndLoggedWithItsReply)
{
    QTest::keyClicks(window->txtSerialCmd, QStringLiteral("qdv"));
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QDV"));
    unit.clearLog();
    QTest::keyClick(window->txtSerialCmd, Qt::Key_Return);

    const std::string reply = test::AckReply(unit.record("QDV"));
    EXPECT_EQ(window->LogText(), "Command:  >00QDV4B(cr)\r\nResponse:  " + Shown(reply) + "\r\n");
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QDV"}));  // the check's, then the command
    EXPECT_TRUE(window->CommChecked);
    EXPECT_EQ(link->state().CommMode, "Manual");
    EXPECT_TRUE(link->port().isOpen());
    EXPECT_EQ(window->focusWidget(), window->txtSerialCmd);
    EXPECT_EQ(window->txtSerialCmd->selectedText(), QStringLiteral("QDV"));

    // A second command needs no check; an empty body is the frame with its checksum only; a refusal
    // is logged as it came, without a box.
    unit.clearLog();
    Enter(QString());
    Enter(QStringLiteral("EPX"));
    EXPECT_EQ(unit.frames(), (Strings{">0060\r", BuildCommFrame("00", "EPX")}));
    const std::string log = window->LogText();
    EXPECT_NE(log.find("Command:  >0060(cr)\r\nResponse:  N05(cr)\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Response:  N01(cr)\r\n"), std::string::npos) << log;
    EXPECT_TRUE(Boxes().empty());

    Click(window->cmdClearLog);
    EXPECT_EQ(window->LogText(), "");
    EXPECT_TRUE(window->txtManResponse->toPlainText().isEmpty());
}

TEST_F(CommManualTest, TimeOutIsLoggedAndTheNextCommandChecksAgain)
{
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    unit.setSilent(true);
    unit.clearLog();
    Enter(QStringLiteral("QDV"));
    EXPECT_EQ(unit.countFrames("QDV"), 1);  // no resend in this window
    ASSERT_EQ(BoxTitles(), Strings{"Communication Error"});
    EXPECT_NE(Boxes()[0].text.find("Data transfer to/from the control was not successful."), std::string::npos);
    EXPECT_NE(window->LogText().find("Response:  Communication Error\r\n"), std::string::npos);
    EXPECT_FALSE(window->CommChecked);

    unit.setSilent(false);
    unit.clearLog();
    Enter(QStringLiteral("QDV"));
    EXPECT_EQ(unit.countFrames("QDV"), 2);  // the check ran again
    EXPECT_TRUE(window->CommChecked);
}

// A command waits one reply interval for its reply: one answered at one and a half is logged "Communication Error" with the box of a unit that sent nothing in time, and its late reply is dropped
// before the next frame: the next command checks the settings again and logs its own record.
TEST_F(CommManualTest, ACommandWaitsOneReplyIntervalAndItsLateReplyAnswersNothingElse)
{
    const int Interval = link->replyInterval();
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    Click(window->cmdClearLog);
    unit.queueLateReply(Interval * 3 / 2);
    Enter(QStringLiteral("QCM"));
    EXPECT_EQ(window->LogText(), "Command:  " + Shown(BuildCommFrame("00", "QCM")) + "\r\nResponse:  Communication Error\r\n");
    ASSERT_EQ(BoxTitles(), Strings{"Communication Error"});
    EXPECT_FALSE(window->CommChecked);
    Click(window->cmdClearLog);
    unit.clearLog();
    Enter(QStringLiteral("QLT"));
    EXPECT_EQ(unit.mnemonics(), (Strings{"QDV", "QLT"}));
    EXPECT_EQ(window->LogText(), "Command:  " + Shown(BuildCommFrame("00", "QLT")) + "\r\nResponse:  " +
                                     Shown(test::AckReply(unit.record("QLT"))) + "\r\n");
}

// The device goes away while a command waits for its reply: the port's box, as Send, Receive and the
// monitor show for the same event, and nothing more (no time-out box after it).
TEST_F(CommManualTest, ADeviceGoneWhileACommandWaitsBringsThePortBoxOnly)
{
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    unit.setSilent(true);
    unit.clearLog();
    QObject::connect(&unit, &sim::SimulatedUnit::frameReceived, &unit,
                     [&] { QTimer::singleShot(0, &unit, [&] { unit.unplug(); }); });
    Enter(QStringLiteral("QDV"));
    // The exchange has ended with the port's box; the reply timer is off, so no time-out can follow.
    EXPECT_FALSE(link->replyTimerActive());
    test::settle();
    EXPECT_EQ(unit.countFrames("QDV"), 1);
    EXPECT_EQ(BoxTitles(), Strings{"Invalid Comm Port Number"});
    EXPECT_NE(window->LogText().find("Response:  Communication Error\r\n"), std::string::npos);
    EXPECT_FALSE(window->CommChecked);
    EXPECT_FALSE(link->port().isOpen());
    EXPECT_FALSE(link->replyTimerActive());
}

TEST_F(CommManualTest, NoUnitAtAllSendsNothingAndSaysSo)
{
    unit.setSilent(true);
    QTest::keyClicks(window->txtSerialCmd, QStringLiteral("QDV"));
    unit.clearLog();
    QTest::keyClick(window->txtSerialCmd, Qt::Key_Return);
    EXPECT_EQ(unit.countFrames("QDV"), 16);  // the check's probes only
    EXPECT_EQ(BoxTitles(), Strings{"Communication Failure"});
    EXPECT_EQ(window->LogText(), "");
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QDV"));
    EXPECT_FALSE(window->CommChecked);
}

// Typed straight after Enter: what is typed while a command is answered replaces it in the box (the command that
// went out is selected), and Enter there sends it in turn, once the first has its reply; both are logged in
// order, each with its own reply. Typing after the last Enter stays as typed.
TEST_F(CommManualTest, ACommandEnteredWhileOneIsAnsweredGoesOutInTurn)
{
    Enter(QStringLiteral("QDV"));
    Click(window->cmdClearLog);
    unit.clearLog();
    test::ClickThroughWindow(window->txtSerialCmd);
    window->txtSerialCmd->clear();
    ASSERT_TRUE(EnterWhileItIsAnswered(QStringLiteral("QCM"), [&] {
        test::TypeThroughWindow(QStringLiteral("qms03"), window.get());
        test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, window.get());
        test::TypeThroughWindow(QStringLiteral("QRG"), window.get());
    }));
    EXPECT_EQ(unit.frames(), (Strings{BuildCommFrame("00", "QCM"), BuildCommFrame("00", "QMS03")}));
    const std::string log = window->LogText();
    const std::string qcm = "Command:  " + Shown(BuildCommFrame("00", "QCM")) + "\r\nResponse:  " +
                            Shown(test::AckReply(unit.record("QCM"))) + "\r\n";
    EXPECT_EQ(log.find(qcm), 0u) << log;
    EXPECT_NE(log.find("Command:  " + Shown(BuildCommFrame("00", "QMS03")), qcm.size()), std::string::npos) << log;
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QRG"));
    EXPECT_FALSE(window->txtSerialCmd->hasSelectedText());
    EXPECT_TRUE(window->cmdManSend->isEnabled());
    EXPECT_TRUE(Boxes().empty());
}

// Force Upper Case ticked while a command typed in lower case waits its turn: it goes out in upper case, as the box
// shows it by then.
TEST_F(CommManualTest, ACommandWaitingItsTurnGoesOutAsForceUpperCaseSays)
{
    const QPoint upperBox(5, window->chkUpper->height() / 2);
    test::ClickThroughWindow(window->chkUpper, upperBox);
    ASSERT_FALSE(window->chkUpper->isChecked());
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    unit.clearLog();
    // Over the command answered before, selected.
    ASSERT_TRUE(EnterWhileItIsAnswered(QStringLiteral("QCM"), [&] {
        test::TypeThroughWindow(QStringLiteral("qms03"), window.get());
        test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, window.get());
        test::ClickThroughWindow(window->chkUpper, upperBox);
    }));
    EXPECT_TRUE(window->chkUpper->isChecked());
    EXPECT_EQ(unit.frames(), (Strings{BuildCommFrame("00", "QCM"), BuildCommFrame("00", "QMS03")}));
    EXPECT_NE(window->LogText().find("Command:  " + Shown(BuildCommFrame("00", "QMS03"))), std::string::npos)
        << window->LogText();
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QMS03"));
    EXPECT_TRUE(Boxes().empty());
}

// The command answered last is selected once its answer has come, wherever the user went while it was answered (the
// focus is back in the box): what is typed next replaces it.
TEST_F(CommManualTest, WhatIsTypedAfterTheAnswerReplacesTheCommand)
{
    struct Case {
        const char* meanwhile;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"Clear Log clicked", [&] { test::ClickThroughWindow(window->cmdClearLog); }},
        {"Tab pressed", [&] { test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, window.get()); }},
    };
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        unit.clearLog();
        // Over the command answered before, selected.
        ASSERT_TRUE(EnterWhileItIsAnswered(QStringLiteral("QCM"), c.act));
        EXPECT_EQ(window->focusWidget(), window->txtSerialCmd);
        EXPECT_EQ(window->txtSerialCmd->selectedText(), QStringLiteral("QCM"));
        test::TypeThroughWindow(QStringLiteral("QLT"), window.get());
        EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QLT"));
        test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, window.get());
        EXPECT_EQ(unit.mnemonics(), (Strings{"QCM", "QLT"}));
    }
    EXPECT_TRUE(Boxes().empty());
}

// "LCM" in the command (as sent) may move the unit: the next command checks again.
TEST_F(CommManualTest, LoadOfCommunicationSettingsClearsTheCheckedState)
{
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(window->CommChecked);
    QTest::mouseClick(window->chkUpper, Qt::LeftButton, {}, QPoint(5, window->chkUpper->height() / 2));
    ASSERT_FALSE(window->chkUpper->isChecked());
    unit.clearLog();
    Enter(QStringLiteral("xlcmz"));
    EXPECT_EQ(unit.frames(), Strings{BuildCommFrame("00", "xlcmz")});  // lower case as typed
    EXPECT_TRUE(window->CommChecked);

    QTest::mouseClick(window->chkUpper, Qt::LeftButton, {}, QPoint(5, window->chkUpper->height() / 2));
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("XLCMZ"));  // upper-cased at once
    QTest::keyClick(window->txtSerialCmd, Qt::Key_Return);
    EXPECT_FALSE(window->CommChecked);
}

TEST_F(CommManualTest, PastedTextPassesTheSameFilterAsTypedKeys)
{
    QApplication::clipboard()->setText(QStringLiteral("qd\rv\x01\t\u00e9"));
    window->txtSerialCmd->setFocus();
    QTest::keyClick(window->txtSerialCmd, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QDV"));
    QTest::keyClick(window->txtSerialCmd, Qt::Key_Backspace);
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QD"));
    window->txtSerialCmd->setText(QString(200, QLatin1Char('A')));
    EXPECT_EQ(window->txtSerialCmd->text().size(), frmCommManual::CommandMaxLength);
}

// A paste that brings nothing (the clipboard emptied as the program that filled it closed) changes nothing: the
// command typed and selected stays.
TEST_F(CommManualTest, APasteOfNothingKeepsTheSelectedCommand)
{
    test::TypeThroughWindow(QStringLiteral("qdv"), window.get());
    test::KeyThroughWindow(Qt::Key_Home, Qt::ShiftModifier, window.get());
    test::settle();
    ASSERT_EQ(window->txtSerialCmd->selectedText(), QStringLiteral("QDV"));
    QApplication::clipboard()->clear();
    test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, window.get());
    test::settle();
    EXPECT_EQ(window->txtSerialCmd->text(), QStringLiteral("QDV"));
    EXPECT_EQ(window->txtSerialCmd->selectedText(), QStringLiteral("QDV"));
}

TEST_F(CommManualTest, CloseResetsTheLink)
{
    Enter(QStringLiteral("QDV"));
    ASSERT_TRUE(link->port().isOpen());
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(link->port().isOpen());
    EXPECT_EQ(link->state().CommMode, "None");
}

// The refusal box shows a frame the user did not type: a "LMP" frame's password is masked.
TEST_F(CommManualTest, RefusalBoxMasksTheProgramKeyPassword)
{
    c3318m200 doc = test::FactoryDocument();
    doc.Password = "246813";
    const std::string frame = BuildCommFrame("00", EncodeMisc(doc).command);
    ASSERT_NE(frame.find("246813"), std::string::npos);
    ASSERT_TRUE(link->port().open().ok);
    link->setCommMode(CommModes::Send);
    unit.queueRefusal("10");
    link->SendAndWait(frame);
    ASSERT_EQ(BoxTitles(), Strings{"Communication Error"});
    const std::string& text = Boxes()[0].text;
    EXPECT_EQ(text.find("246813"), std::string::npos) << text;
    std::string masked = frame;
    masked.replace(frame.find("246813"), 6, "******");
    EXPECT_NE(text.find("Command: " + masked), std::string::npos) << text;
    EXPECT_EQ(MaskPasswordInFrame(BuildCommFrame("00", "QDV")), BuildCommFrame("00", "QDV"));
}

// ---- Communication setup ------------------------------------------------------------------------

namespace {

class CommSetupTest : public test::CommDialogFixture {
protected:
    void SetUp() override
    {
        CommDialogFixture::SetUp();
        // Ports 1 and 3 exist (pseudo-terminals); 2 and 4-8 lead to devices this machine has not.
        ASSERT_EQ(::openpty(&m_master, &m_slave, m_name, nullptr, nullptr), 0);
        for (int n = 1; n <= 8; ++n)
            SaveSetting(SettingsApp, PortDevicesSection, "Port" + std::to_string(n),
                        n == 1   ? unit.slavePath()
                        : n == 3 ? std::string(m_name)
                                 : "/dev/km391-test-missing-" + std::to_string(n));
        sandbox.memory->writes = 0;
    }
    void TearDown() override
    {
        CommDialogFixture::TearDown();
        ::close(m_master);
        ::close(m_slave);
    }
    std::unique_ptr<frmCommSetup> Open()
    {
        auto dialog = std::make_unique<frmCommSetup>(*link, mdi.get());
        dialog->show();
        return dialog;
    }
    std::string Stored(const std::string& key) const
    {
        return sandbox.memory->has(SettingsApp, "CommSetup", key) ? GetSetting(SettingsApp, "CommSetup", key, "")
                                                                   : std::string("(none)");
    }

    int m_master = -1;
    int m_slave = -1;
    char m_name[256] = {};
};

} // namespace

TEST_F(CommSetupTest, PortsThatCannotOpenAreDisabledAndTheConfiguredOneStaysSelected)
{
    PcPort = "2";
    auto dialog = Open();
    const bool enabled[8] = {true, false, true, false, false, false, false, false};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(dialog->optCommPort[static_cast<std::size_t>(i)]->isEnabled(), enabled[i]) << "Comm " << i + 1;
    EXPECT_TRUE(dialog->optCommPort[1]->isChecked());
    EXPECT_FALSE(link->port().isOpen());
    EXPECT_EQ(link->port().commPort(), "2");
    // The reference values, read-only.
    EXPECT_TRUE(dialog->optCommBaud[0]->isChecked());
    EXPECT_TRUE(dialog->optCommParity[2]->isChecked());
    EXPECT_TRUE(dialog->optCommDataLen[1]->isChecked());
    for (QRadioButton* option : dialog->optCommBaud)
        EXPECT_FALSE(option->isEnabled());

    Click(dialog->cmdCommSave);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Stored("Port"), "2");
}

TEST_F(CommSetupTest, SaveStoresAndAppliesCancelStoresNothing)
{
    PcParity = "O";
    PcBaud = "4800";
    auto dialog = Open();
    EXPECT_TRUE(dialog->optCommParity[1]->isChecked());
    EXPECT_TRUE(dialog->optCommBaud[2]->isChecked());
    QTest::mouseClick(dialog->optCommPort[2], Qt::LeftButton, {}, QPoint(5, dialog->optCommPort[2]->height() / 2));
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(sandbox.memory->writes, 0);
    EXPECT_EQ(PcPort, "1");

    dialog = Open();
    QTest::mouseClick(dialog->optCommPort[2], Qt::LeftButton, {}, QPoint(5, dialog->optCommPort[2]->height() / 2));
    Click(dialog->cmdCommSave);
    EXPECT_EQ(PcPort, "3");
    EXPECT_EQ((Strings{Stored("Port"), Stored("Baud"), Stored("Parity"), Stored("DataLen"), Stored("StopBits")}),
              (Strings{"3", "4800", "O", "7", "1"}));
    EXPECT_EQ(link->port().commPort(), "3");
    EXPECT_EQ(link->port().settings(), "4800,O,7,1");
    EXPECT_TRUE(link->TestCommPort());  // the next Send, Receive or Manual Comm opens port 3
}

TEST_F(CommSetupTest, MenuCommandsOpenTheWindowsAndAMissingPortGivesItsBox)
{
    // Comm Setup needs no port test; Manual Comm does.
    bool setupShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmCommSetup*>(QApplication::activeModalWidget());
        setupShown = dialog != nullptr;
        if (dialog)
            dialog->cmdCommCancel->click();
    });
    mdi->mnuOptCommSetup->trigger();
    EXPECT_TRUE(setupShown);

    link->port().setCommPort("2");
    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<frmCommManual*>(QApplication::activeModalWidget()))
            dialog->cmdManClose->click();
    });
    mdi->mnuToolManualComm->trigger();
    test::settle();  // the closer finds no window
    ASSERT_EQ(BoxTitles(), Strings{"Invalid Comm Port Number"});
    EXPECT_NE(Boxes()[0].text.find("This program is currently configured to use Comm Port 2."), std::string::npos);

    link->port().setCommPort("1");
    bool manualShown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<frmCommManual*>(QApplication::activeModalWidget());
        manualShown = dialog != nullptr;
        if (dialog)
            dialog->cmdManClose->click();
    });
    mdi->mnuToolManualComm->trigger();
    EXPECT_TRUE(manualShown);
}

TEST_F(CommSetupTest, APortHeldByAnotherProgramIsDisabled)
{
    QtSerialPort other;
    other.setCommPort("3");
    ASSERT_TRUE(other.open().ok);
    auto dialog = Open();
    EXPECT_FALSE(dialog->optCommPort[2]->isEnabled());
    EXPECT_TRUE(dialog->optCommPort[0]->isEnabled());
    other.close();
}

// Setup → "RS-232 Comm Setup" by its keys opens the dialog with the focus shown on the port chosen (as Tab into the
// group puts it), so that Down and Up move the choice from there and Enter saves it. A chosen port that cannot take the
// focus (its probe failed), or none chosen, starts at the first usable port; Enter then saves the choice unchanged.
TEST_F(CommSetupTest, ItOpensOnTheChosenPortWhereTheArrowKeysMoveTheChoice)
{
    struct Case {
        const char* port;  // PcPort as the dialog opens
        int focused;       // the port the focus starts on
        Qt::Key key;       // then pressed, before Enter (Qt::Key_unknown: none)
        const char* keyName;
        const char* saved;
    };
    // Ports 1 and 3 open; 2 and 4-8 cannot, and are greyed.
    const Case cases[] = {
        {"3", 3, Qt::Key_Up, "Up", "1"},
        {"3", 3, Qt::Key_unknown, "none", "3"},
        {"1", 1, Qt::Key_Down, "Down", "3"},
        {"1", 1, Qt::Key_Up, "Up", "1"},
        {"2", 1, Qt::Key_unknown, "none", "2"},  // chosen, greyed
        {"9", 1, Qt::Key_unknown, "none", "9"},  // no port of the list chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("port ") + c.port + ", key " + c.keyName);
        PcPort = c.port;
        // The dialog is gone once it has closed: what it showed is kept by name.
        QString focusAtOpen = QStringLiteral("nothing");
        bool markShown = false;
        QString focusAfterTabBack;
        bool closedByEnter = false;
        const auto nameOfFocus = [] {
            const QWidget* focus = QApplication::focusWidget();
            return focus != nullptr ? focus->objectName() : QStringLiteral("nothing");
        };
        const bool shown = test::WhileModalIsOpen<frmCommSetup>(
            [this] {
                test::KeyThroughWindow(Qt::Key_S, Qt::AltModifier, mdi.get());
                test::KeyThroughWindow(Qt::Key_S, Qt::NoModifier);
            },
            [&](frmCommSetup& dialog) {
                test::settle();
                focusAtOpen = nameOfFocus();
                if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && dialog.isAncestorOf(focus)) {
                    // The focus shows where it is: its mark goes with it to Save and comes back with Shift+Tab.
                    const QImage focused = focus->grab().toImage();
                    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &dialog);
                    markShown = QApplication::focusWidget() != focus && focus->grab().toImage() != focused;
                    test::KeyThroughWindow(Qt::Key_Backtab, Qt::ShiftModifier, &dialog);
                    focusAfterTabBack = nameOfFocus();
                }
                if (c.key != Qt::Key_unknown)
                    test::KeyThroughWindow(c.key, Qt::NoModifier, &dialog);
                test::KeyThroughWindow(Qt::Key_Return, Qt::NoModifier, &dialog);
                test::settle();
                closedByEnter = !dialog.isVisible();
                if (dialog.isVisible())
                    dialog.reject();
            });
        ASSERT_TRUE(shown);
        EXPECT_EQ(focusAtOpen.toStdString(), "optCommPort" + std::to_string(c.focused - 1));
        EXPECT_TRUE(markShown) << "the focus shows no mark";
        EXPECT_EQ(focusAfterTabBack, focusAtOpen);
        EXPECT_TRUE(closedByEnter);
        EXPECT_EQ(Stored("Port"), c.saved);
        EXPECT_EQ(PcPort, c.saved);
    }
}
