/*
 * Drives the main window from start-up to exit inside a sandbox of settings, folders and message
 * boxes. A fake serial port and the box hook write into one shared log, so a test can compare the
 * exact order of port opens, boxes and dialogs. MainWindowTest starts windows itself and looks at
 * what the start did to settings, menus and program-wide values; MainWindowCommands works on a
 * window with a document open and triggers its menu commands. Modal dialogs block the caller, so
 * they are read and closed from timers set beforehand. The program-wide values outlive a window
 * and are reset around tests.
 */
#include "app/frmMDI.h"

#include "base/Version.h"
#include "document/c3318m200.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/frm3318m200.h"
#include "platform/InstanceLock.h"
#include "platform/PortTable.h"
#include "platform/ProgramFolders.h"
#include "support/SerialPortFake.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "serial/CommLink.h"
#include "serial/frmCommSetup.h"
#include "serial/modComm.h"
#include "widgets/Globals.h"
#include "app/Logo.h"
#include "widgets/StatusHelp.h"
#include "app/frmAbout.h"
#include "app/frmSplashZintar.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace km391 {
namespace {

// Most of these are values that no start is expected to leave behind, such as "stale", 9 or "?". A
// test that later finds a default therefore knows that the start-up wrote it and that it was not
// left over.
void resetProgramWideValues()
{
    CurrentDocument.reset();
    CurrentDocWindow = nullptr;
    CurrentFilePath = "stale";
    CurrentVersionLine.clear();
    HighlightColor = 0;
    HighlightStyle = 9;
    PcPort = PcBaud = PcParity = PcDataLen = PcStopBits = "?";
    QuietComm = false;
    LDMonitorRunning = 0;
}

// The text of a configuration file with the factory values.
QByteArray factoryFileText()
{
    c3318m200 document;
    document.DefaultAll();
    const std::string text = document.FileText();
    // The length is passed along, so the bytes are copied whole and not just up to a first zero
    // byte.
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// The program's serial link over a fake port, whose opens go into a log together with the boxes shown.
class LoggedLink {
public:
    // Both hooks append to the caller's log by reference, so the log has to outlive this object.
    // An open is logged as "open 1 19200,E,7,1" and a box as "box " with its title. The link
    // becomes the program's own here, which is why a test needs the object before it starts a
    // window.
    LoggedLink(std::vector<std::string>& log, test::FakeMessageBoxes& boxes)
    {
        port.setOnOpen([this, &log] { log.push_back("open " + port.commPort() + " " + port.settings()); });
        boxes.onShow = [&log](const MsgBoxRequest& box) { log.push_back("box " + box.title); };
        SetProgramCommLink(&link);
    }
    // The program-wide pointer is cleared before link is destroyed, so it never points at a dead
    // link.
    ~LoggedLink() { SetProgramCommLink(nullptr); }
    // The next opens fail (the port is in use), or succeed again.
    void portWorks(bool works) { port.failOpen(works ? 0 : CommErrPortOpen, works ? "" : "Port already open"); }

    // The link is built over this port, so the port is declared first and destroyed last.
    FakeSerialPort port;
    CommLink link{port};
};

class MainWindowTest : public ::testing::Test {
protected:
    // The members already exist when this body runs, and still exist when the destructor's body
    // runs, so both resets happen with the sandbox in place. The second one also drops a document
    // that a test left open.
    MainWindowTest() { resetProgramWideValues(); }
    ~MainWindowTest() override { resetProgramWideValues(); }

    std::unique_ptr<frmMDI> makeWindow() { return std::make_unique<frmMDI>(); }

    // The first argument stands for the program's name, as in argv. A failed Startup is recorded
    // but the window is still returned. The caller must keep the result for as long as the window
    // should live: a discarded one is destroyed at once.
    std::unique_ptr<frmMDI> startWindow(const QStringList& arguments = {QStringLiteral("ostrane")})
    {
        auto window = makeWindow();
        EXPECT_TRUE(window->Startup(arguments));
        return window;
    }

    std::string stored(const char* app, const char* section, const char* key)
    {
        return GetSetting(app, section, key, "<none>");
    }

    // The count is given as text and apart from the paths, so that a test can store one that is
    // too large, negative or no number.
    void storeRecent(const std::string& count, const std::vector<std::string>& paths)
    {
        SaveSetting("KM391_Config", "Most_Recently_Used", "NumNum", count);
        for (std::size_t i = 0; i < paths.size(); ++i)
            SaveSetting("KM391_Config", "Most_Recently_Used", "Num" + std::to_string(i + 1), paths[i]);
    }

    // Reads the paths from the items' data, since their captions have each "&" doubled. Item 0 is
    // left out: it shows no file, and another test expects it hidden when there are none.
    std::vector<std::string> visibleRecentItems(const frmMDI& window)
    {
        std::vector<std::string> items;
        for (std::size_t i = 1; i < window.mnuItemsRecent.size(); ++i)
            if (window.mnuItemsRecent[i]->isVisible())
                items.push_back(window.mnuItemsRecent[i]->data().toString().toStdString());
        return items;
    }

    test::PlatformSandbox sandbox;
    // What the start-up did: the port's opens ("open", its number and settings) and the boxes.
    std::vector<std::string> calls;
    // Takes references to calls and to the sandbox's boxes, so both are declared above it.
    LoggedLink serial{calls, *sandbox.boxes};
};

TEST_F(MainWindowTest, FirstStartWithEmptySettings)
{
    TimerIntervals intervals = Intervals();
    // 50 ms is long enough for the timer below to see the splash without holding the test for the
    // usual two seconds.
    intervals.splashMs = 50;
    SetIntervals(intervals);
    bool splashSeen = false;
    QString splashVersion;
    QString splashTitle;
    // Startup returns only when the splash is gone, so the splash has to be caught from within.
    // The zero timer fires as soon as Startup lets events run, and copies the texts out for the
    // checks that follow.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* splash = qobject_cast<frmSplashZintar*>(w); splash && splash->isVisible()) {
                splashSeen = true;
                splashVersion = splash->lblSplashVer->text();
                splashTitle = splash->lblSplash2->text();
            }
        }
    });

    auto window = startWindow();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("The KM391 Configuration Program"));
    EXPECT_TRUE(splashSeen);
    EXPECT_EQ(splashVersion, QStringLiteral("Version: 2.30"));
    EXPECT_EQ(splashTitle, QStringLiteral("Configuration Program for the KM391"));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmSplashZintar*>(w) && w->isVisible()) << "the splash is gone after start-up";

    // No recent files; the serial settings are the defaults and reach the port.
    EXPECT_TRUE(visibleRecentItems(*window).empty());
    // These held "?" before the start, so the values can only come from the start-up.
    EXPECT_EQ(PcPort, "1");
    EXPECT_EQ(PcBaud, "19200");
    EXPECT_EQ(PcParity, "E");
    EXPECT_EQ(PcDataLen, "7");
    EXPECT_EQ(PcStopBits, "1");
    EXPECT_EQ(PcSettingsText(), "19200,E,7,1");
    // The whole log is compared: the port is tried once and no box appears.
    EXPECT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1"}));
    EXPECT_FALSE(serial.port.isOpen()) << "the port test closes the port again";
    EXPECT_TRUE(QuietComm);

    // The start itself writes these into the empty store. The RegisteredFile flag goes with the
    // desktop entry checked next.
    EXPECT_EQ(stored("KM391_Config", "DisplayFormat", "LDData"), "0");
    EXPECT_EQ(stored("KM391", "Settings", "RegisteredFile"), "1");
    EXPECT_TRUE(QFile::exists(sandbox.path(QStringLiteral("data/applications/km391.desktop"))));
    EXPECT_EQ(CurrentVersionLine, "3318M-200_v2.30");
    EXPECT_EQ(CurrentFilePath, "");
    EXPECT_EQ(HighlightColor, 240);
    EXPECT_EQ(HighlightStyle, 0);
    // One byte for each colour channel, the first in the lowest byte: 210 in all three makes
    // 13816530.
    EXPECT_EQ(GrayCellBackColor, 210 + 256 * 210 + 65536 * 210);
    EXPECT_EQ(window->cdlCommon.initialFolder, sandbox.path(QStringLiteral("data/KM391/Docs/")).toStdString());
    EXPECT_TRUE(window->txtStatus->text().isEmpty());
    EXPECT_FALSE(window->tmrComm->isActive());
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(MainWindowTest, SplashStaysTwoSecondsUnlessTestsShortenIt)
{
    // Undoes shortened intervals that an earlier test may have left, so that the real default is
    // read.
    ResetIntervals();
    EXPECT_EQ(Intervals().splashMs, 2000);
}

TEST_F(MainWindowTest, MenusStartInStateNone)
{
    auto window = startWindow();
    struct Item {
        QAction* action;
        const char* caption;
        bool enabled;
    };
    // A menu has its caption and enabled state in its menuAction(), so menus and commands fit into
    // one table.
    const Item items[] = {
        {window->mnuFile->menuAction(), "&File", true},
        {window->mnuFileNew, "&New", true},
        {window->mnuFileOpen, "&Open...", true},
        {window->mnuFileClose, "&Close", false},
        {window->mnuFileSave, "&Save", false},
        {window->mnuFileSaveAs, "Save &As...", false},
        {window->mnuFilePrint, "&Print", false},
        {window->mnuFileSend, "S&end...", false},
        {window->mnuFileReceive, "&Receive...", true},
        {window->mnuFileExit, "E&xit", true},
        {window->mnuSetup->menuAction(), "&Setup", true},
        {window->mnuOptCommSetup, "RS-232 Comm &Setup", true},
        {window->mnuSetupOptions, "&Options", false},
        {window->mnuTools->menuAction(), "&Tools", true},
        {window->mnuToolManualComm, "&Manual Comm", true},
        {window->mnuDataDebug, "Data Debug", false},
        {window->mnuHelp->menuAction(), "&Help", true},
        {window->mnuHelpTopics, "KM391 Help Topics", true},
        {window->mnuHelponHelp, "&How to Use Help", true},
        {window->mnuHelpAbout, "&About", true},
    };
    for (const Item& item : items) {
        EXPECT_EQ(item.action->text(), QString::fromLatin1(item.caption));
        EXPECT_EQ(item.action->isEnabled(), item.enabled) << item.caption;
    }
    // Being visible and being enabled are separate for this item; the table above covers only the
    // second.
    EXPECT_FALSE(window->mnuDataDebug->isVisible());
    EXPECT_EQ(window->mnuFileNew->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    EXPECT_EQ(window->mnuFileOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(window->mnuFileSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window->mnuFilePrint->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_FALSE(window->mnuItemsRecent[0]->isVisible());

    // The order of the File menu: recent items sit between Receive and the separator above Exit.
    const QList<QAction*> file = window->mnuFile->actions();
    const auto receive = file.indexOf(window->mnuFileReceive);
    // One other action stands between Receive and the first recent item, hence 2 and not 1.
    EXPECT_EQ(file.indexOf(window->mnuItemsRecent[1]), receive + 2);
    EXPECT_TRUE(file.at(file.indexOf(window->mnuFileExit) - 1)->isSeparator());
}

TEST_F(MainWindowTest, OpenStateAndLadderMonitorSwitchTheMenus)
{
    auto window = startWindow();
    // The state is set directly, with no document open, so only the switching of the menus is
    // tested here.
    window->SetMenuState(frmMDI::MenuState::Open);
    for (QAction* off : {window->mnuFileNew, window->mnuFileOpen, window->mnuFileReceive})
        EXPECT_FALSE(off->isEnabled()) << off->text().toStdString();
    for (QAction* on : {window->mnuFileClose, window->mnuFileSave, window->mnuFileSaveAs, window->mnuFilePrint,
                        window->mnuFileSend, window->mnuSetupOptions})
        EXPECT_TRUE(on->isEnabled()) << on->text().toStdString();
    EXPECT_FALSE(window->mnuDataDebug->isVisible()) << "Data Debug stays hidden until asked for";

    // The monitor disables all four menus and Send itself. When it stops, Send must return to what
    // the Open state gave it, not just to some default.
    window->SetMonitorRunning(true);
    for (QMenu* menu : {window->mnuFile, window->mnuSetup, window->mnuTools, window->mnuHelp})
        EXPECT_FALSE(menu->menuAction()->isEnabled());
    EXPECT_FALSE(window->mnuFileSend->isEnabled());
    window->SetMonitorRunning(false);
    EXPECT_TRUE(window->mnuFile->menuAction()->isEnabled());
    EXPECT_TRUE(window->mnuFileSend->isEnabled());

    // The toggle changes only whether the item is visible; whether it is enabled follows the menu
    // state. That is why it stays visible but goes grey when the state returns to None below.
    window->ToggleDataDebugMenu();
    EXPECT_TRUE(window->mnuDataDebug->isVisible());
    EXPECT_TRUE(window->mnuDataDebug->isEnabled());

    window->SetMenuState(frmMDI::MenuState::None);
    EXPECT_TRUE(window->mnuFileNew->isEnabled());
    EXPECT_FALSE(window->mnuFileSend->isEnabled());
    EXPECT_TRUE(window->mnuDataDebug->isVisible());
    EXPECT_FALSE(window->mnuDataDebug->isEnabled());
    window->ToggleDataDebugMenu();
    EXPECT_FALSE(window->mnuDataDebug->isVisible());
}

TEST_F(MainWindowTest, RecentItemsComeFromTheStoreNewestFirst)
{
    // The only one of the seven paths with a real file behind it, because its item is triggered
    // later. Its name holds an "&" to test the caption.
    const QString second = test::WriteTextFile(sandbox.path(QStringLiteral("docs/B & C.ztr")), factoryFileText());
    // Seven are stored and counted, but the menu takes the first five, so F and G must not appear.
    storeRecent("7", {"/d/A.ztr", second.toStdString(), "/d/C.ztr", "/d/D.ztr", "/d/E.ztr", "/d/F.ztr", "/d/G.ztr"});
    auto window = startWindow();
    EXPECT_EQ(visibleRecentItems(*window),
              (std::vector<std::string>{"/d/A.ztr", second.toStdString(), "/d/C.ztr", "/d/D.ztr", "/d/E.ztr"}));
    EXPECT_EQ(window->mnuItemsRecent[2]->text(), QString(second).replace(QStringLiteral("&"), QStringLiteral("&&")))
        << "\"&\" is no access key";

    // The item opens the file it shows.
    window->mnuItemsRecent[2]->trigger();
    // Item numbers match the stored numbers: item 2 opens the path in Num2.
    EXPECT_EQ(CurrentFilePath, second.toStdString());
    ASSERT_NE(CurrentDocWindow, nullptr);
    EXPECT_EQ(CurrentDocWindow->Caption(), "(" + second.toStdString() + ")");
    EXPECT_EQ(window->menuState(), frmMDI::MenuState::Open);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(MainWindowTest, DamagedRecentCountNeverBreaksTheStart)
{
    struct Case {
        const char* count;
        std::size_t items;
    };
    // Entry 3 is empty: an empty entry shows no item.
    const Case cases[] = {{"abc", 0}, {"", 0}, {"-3", 0}, {"2", 2}, {"3", 2}, {"99999999999999999999", 4}, {"1e9", 4}};
    // Count 3 shows two items, because the third entry is empty. A huge count is cut to the five
    // places of the list, and less the empty one that leaves 4.
    for (const Case& c : cases) {
        storeRecent(c.count, {"/a.ztr", "/b.ztr", "", "/d.ztr", "/e.ztr"});
        // The window is destroyed at the end of each pass. If it lived on, the next start would be
        // refused as a second copy.
        auto window = startWindow();
        EXPECT_EQ(visibleRecentItems(*window).size(), c.items) << c.count;
    }
}

TEST_F(MainWindowTest, StoredSerialSettingsAreTakenOnlyWhenTheyAreTheProgramsOwn)
{
    struct Case {
        const char* port;
        const char* baud;
        const char* parity;
        const char* dataLen;
        const char* expectedPort;
        const char* expectedSettings;
        bool refused;  // the port test refuses a port number the table has no port for
    };
    // Each setting is judged by itself. A lower-case "n" is taken as N, while 115200, X and 6 each
    // fall back to their default. A port that is a number is kept even when no such port exists;
    // text that is no number becomes 1.
    const Case cases[] = {
        {"3", "9600", "O", "8", "3", "9600,O,8,1", false},
        {"8", "1200", "n", "8", "8", "1200,N,8,1", false},
        {"9", "19200", "E", "7", "9", "19200,E,7,1", true},
        {"0", "115200", "X", "6", "0", "19200,E,7,1", true},
        {"/dev/sda", "abc", "", "", "1", "19200,E,7,1", false},
    };
    for (const Case& c : cases) {
        SaveSetting("KM391_Config", "CommSetup", "Port", c.port);
        SaveSetting("KM391_Config", "CommSetup", "Baud", c.baud);
        SaveSetting("KM391_Config", "CommSetup", "Parity", c.parity);
        SaveSetting("KM391_Config", "CommSetup", "DataLen", c.dataLen);
        // Drops the log of the previous case, since the whole log is compared below.
        calls.clear();
        auto window = startWindow();
        EXPECT_EQ(PcPort, c.expectedPort) << c.port;
        EXPECT_EQ(PcSettingsText(), c.expectedSettings) << c.baud;
        // A refused port is still tried first: "9" gives "open 9 19200,E,7,1" and then the box.
        std::vector<std::string> expected{std::string("open ") + c.expectedPort + " " + c.expectedSettings};
        if (c.refused)
            expected.push_back("box Invalid Comm Port Number");
        EXPECT_EQ(calls, expected);
    }
}

// The stored port number is the port used and shown, one that names no port of the port table
// included: the start-up's port test refuses such a number with its box, and no other port is opened
// in its place. Each port of the table leads to a device of its own that is not there, so the box names
// the device the test tried. A stored text that is no number at all means port 1.
class StoredPortTest : public test::DocumentWindowFixture {
protected:
    // The fixture must not start a window in SetUp, because each case has to store its port before
    // the start reads it.
    StoredPortTest() { startInSetUp = false; }
};

TEST_F(StoredPortTest, TheStoredPortIsThePortUsedAndShown)
{
    // Each port of the table is pointed at a path in the sandbox that does not exist, so no real
    // device is touched and the path in the box tells which port was tried.
    for (int n = FirstPortNumber; n <= LastPortNumber; ++n)
        SaveSetting(SettingsApp, PortDevicesSection, "Port" + std::to_string(n),
                    sandbox.path(QStringLiteral("device%1").arg(n)).toStdString());
    const struct {
        // The text as stored, which may differ from the port it stands for: " 07x" means 7 and
        // "+8" means 8. A number too long for an integer is kept digit by digit.
        const char* stored;
        const char* port;    // PcPort, the General tab's and the box's port
        int deviceTried;     // the port of the table whose device the test tried; 0: none
    } cases[] = {
        {"3", "3", 3},   {"9", "9", 0},   {"0", "0", 0}, {"12", "12", 0},   {"abc", "1", 1},
        {"", "1", 1},    {" 07x", "7", 7}, {"-2", "-2", 0}, {"+8", "8", 8}, {"/dev/ttyS0", "1", 1},
        {"99999999999999999999", "99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Port=") + c.stored);
        SaveSetting(SettingsApp, "CommSetup", "Port", c.stored);
        sandbox.boxes->shown.clear();
        // The order matters: the link has to be installed before Start(), whose port test uses it.
        mdi = std::make_unique<frmMDI>();
        InstallCommLink(*mdi);
        Start();
        EXPECT_EQ(PcPort, c.port);
        ASSERT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Invalid Comm Port Number"});
        const std::string& text = sandbox.boxes->shown[0].text;
        EXPECT_NE(text.find(std::string("configured to use Comm Port ") + c.port + ".\r\n"), std::string::npos) << text;
        // For "3" the box names the sandbox path ending in device3; for "9" no device was tried
        // and it says so.
        const std::string tried = c.deviceTried == 0 ? "Invalid port number"
                                                     : sandbox.path(QStringLiteral("device%1").arg(c.deviceTried))
                                                               .toStdString() + " does not exist";
        // rfind from position 0 can match only at the very start, so this checks that the text
        // begins this way.
        EXPECT_EQ(text.rfind("Error number: 8002\r\n" + tried + "\r\n", 0), 0u) << text;

        // The port's label is on a page of the document window, so a document has to be open to
        // read it.
        New();
        ASSERT_TRUE(WindowOpen());
        EXPECT_EQ(Window()->pageGeneral->lblCommPort->text().toStdString(),
                  std::string("Port: ") + c.port + "  (From Comm Setup)");
        // Compared with the raw text: " 07x" must still be stored as it was, until Save below
        // writes "7".
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "Port", "<none>"), c.stored) << "the start stores nothing";

        // Comm Setup chooses the port's option, none for a number the table has no port for; its Save
        // stores the port the user chose, or the one kept when the user chose none.
        auto setup = std::make_unique<frmCommSetup>(*ProgramCommLink(), mdi.get());
        setup->show();
        // Ports count from 1 and the options from 0. With deviceTried at 0 no n matches, so every
        // option must be unchecked.
        for (int n = FirstPortNumber; n <= LastPortNumber; ++n)
            EXPECT_EQ(setup->optCommPort[static_cast<std::size_t>(n - 1)]->isChecked(), n == c.deviceTried) << n;
        // Saved without a choice by the user, so the port in use is written back in its clean
        // form.
        QTest::mouseClick(setup->cmdCommSave, Qt::LeftButton);
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "Port", "<none>"), c.port);
        setup = std::make_unique<frmCommSetup>(*ProgramCommLink(), mdi.get());
        setup->show();
        setup->optCommPort[4]->setEnabled(true);  // as if its device had come
        // A radio button reacts only to clicks on its indicator and text, so the click goes near
        // the left edge. The middle of a wide one may be empty.
        QTest::mouseClick(setup->optCommPort[4], Qt::LeftButton, {}, QPoint(5, setup->optCommPort[4]->height() / 2));
        QTest::mouseClick(setup->cmdCommSave, Qt::LeftButton);
        EXPECT_EQ(PcPort, "5");
        EXPECT_EQ(GetSetting(SettingsApp, "CommSetup", "Port", "<none>"), "5");
        // The dialog was built on the main window, so it goes first. The window then has to be
        // gone too, before the next case starts another one.
        setup.reset();
        mdi.reset();
        ResetProgramState();
    }
}

TEST_F(MainWindowTest, HighlightSettingsAreRead)
{
    SaveSetting("KM391_Config", "Highlight", "Color", "16711680");
    SaveSetting("KM391_Config", "Highlight", "Style", "1");
    auto window = startWindow();
    // 16711680 is 255 * 65536, a value with only its third byte set, so a colour cut to fewer
    // bytes would show.
    EXPECT_EQ(HighlightColor, 16711680);
    EXPECT_EQ(HighlightStyle, 1);

    // Out of range values are not taken: the start goes on with the defaults.
    window.reset();
    SaveSetting("KM391_Config", "Highlight", "Color", "99999999999");
    SaveSetting("KM391_Config", "Highlight", "Style", "300");
    window = startWindow();
    // The first start left 16711680 and 1 in these variables, so 240 and 0 prove that the defaults
    // are written again and not merely left alone.
    EXPECT_EQ(HighlightColor, 240);
    EXPECT_EQ(HighlightStyle, 0);
}

TEST_F(MainWindowTest, FileTypeIsRegisteredOnceAndRetriedWhenItFailed)
{
    // The association cannot be written: the flag stays unset.
    FolderLayout layout = Folders();
    // A plain file in the place of the data folder: nothing can be created beneath it, so the
    // registration has to fail.
    layout.dataHome = test::WriteTextFile(sandbox.path(QStringLiteral("not-a-folder")), "x");
    SetFolders(layout);
    // The returned window is destroyed at once, which lets the next start in this test run as the
    // only copy.
    startWindow();
    EXPECT_EQ(stored("KM391", "Settings", "RegisteredFile"), "<none>");

    // Next start, with a usable data folder: registered and recorded.
    layout.dataHome = sandbox.dataHome();
    SetFolders(layout);
    startWindow();
    EXPECT_EQ(stored("KM391", "Settings", "RegisteredFile"), "1");
    const QString entry = sandbox.path(QStringLiteral("data/applications/km391.desktop"));
    ASSERT_TRUE(QFile::exists(entry));

    // And not again after that.
    QFile::remove(entry);
    // The entry is removed and the tool runs are counted first, so a repeated registration would
    // show as a new file or as another run.
    const auto runs = sandbox.toolRuns.size();
    startWindow();
    EXPECT_FALSE(QFile::exists(entry));
    EXPECT_EQ(sandbox.toolRuns.size(), runs);
}

TEST_F(MainWindowTest, CommandLineFileIsMadeFullAndOpened)
{
    const QString file = test::WriteTextFile(sandbox.path(QStringLiteral("docs/Line 12.ztr")), factoryFileText());
    const QString before = QDir::currentPath();
    // Makes the relative path below name the file. The working folder belongs to the whole
    // process, so it is put back as soon as the start has read it.
    ASSERT_TRUE(QDir::setCurrent(sandbox.path(QStringLiteral("docs"))));
    auto window = startWindow({QStringLiteral("ostrane"), QStringLiteral("./Line 12.ztr")});
    QDir::setCurrent(before);

    // The canonical form, with links and "./" resolved, is what the program is expected to keep,
    // show in the caption and list as recent.
    const std::string full = QFileInfo(file).canonicalFilePath().toStdString();
    EXPECT_EQ(CurrentFilePath, full);
    ASSERT_NE(CurrentDocWindow, nullptr);
    EXPECT_EQ(CurrentDocWindow->Caption(), "(" + full + ")");
    EXPECT_EQ(window->RecentFileList().Last(), full);
    EXPECT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1"}));

    // In double quotes, as a file manager passes it.
    window.reset();
    // Clears the path left by the first start; otherwise the check after the second would pass
    // even if nothing was opened.
    resetProgramWideValues();
    window = startWindow({QStringLiteral("ostrane"), QStringLiteral("\"") + file + QStringLiteral("\"")});
    EXPECT_EQ(CurrentFilePath, full);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(MainWindowTest, AMissingCommandLineFileIsReportedAfterThePortTest)
{
    serial.portWorks(false);
    auto window = startWindow({QStringLiteral("ostrane"), sandbox.path(QStringLiteral("missing.ztr"))});
    // The order is the point: the port is tried and refused before the file is looked for. The
    // failed port does not stop the start, which still gets as far as the file.
    ASSERT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1", "box Comm Port Already Open", "box KM391"}));
    EXPECT_EQ(sandbox.boxes->shown.back().text, "Error number  53");
    EXPECT_EQ(window->menuState(), frmMDI::MenuState::None);
}

TEST_F(MainWindowTest, CommandLinePathTakesTheWholeLine)
{
    EXPECT_EQ(frmMDI::CommandLinePath({QStringLiteral("ostrane")}), "");
    EXPECT_EQ(frmMDI::CommandLinePath({QStringLiteral("ostrane"), QStringLiteral("/a/b.ztr")}), "/a/b.ztr");
    // The arguments after the program's name are joined with single blanks, so a path that was
    // split unquoted becomes whole again. Quotes around the whole path are taken off.
    EXPECT_EQ(frmMDI::CommandLinePath({QStringLiteral("ostrane"), QStringLiteral("/a/My"), QStringLiteral("File.ztr")}),
              "/a/My File.ztr");
    EXPECT_EQ(frmMDI::CommandLinePath({QStringLiteral("ostrane"), QStringLiteral("\"/a/b c.ztr\"")}), "/a/b c.ztr");
}

TEST_F(MainWindowTest, SecondCopyShowsLoadErrorAndEnds)
{
    // Kept alive through the test, because it is the running copy that the second one must notice.
    auto first = startWindow();
    sandbox.boxes->shown.clear();
    calls.clear();

    auto second = makeWindow();
    EXPECT_FALSE(second->Startup({QStringLiteral("ostrane")}));
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    const MsgBoxRequest& box = sandbox.boxes->shown[0];
    EXPECT_EQ(box.title, "Load Error");
    EXPECT_EQ(box.text, "The KM391 Configuration Program\r\nis already running!  Cannot load.");
    EXPECT_EQ(box.icon(), MsgCritical);
    EXPECT_EQ(box.buttons(), MsgOkOnly);
    // With no "open" in the log, the refused copy never reached the port test, so it cannot
    // disturb the first copy's port.
    EXPECT_EQ(calls, std::vector<std::string>{"box Load Error"}) << "nothing after the check runs";
    EXPECT_NE(second->windowTitle(), QStringLiteral("The KM391 Configuration Program"));

    // The first copy still holds the lock.
    second.reset();
    // Destroying the refused window must not free a lock it never got. A new attempt still finds
    // the lock taken.
    SingleInstanceLock probe;
    EXPECT_EQ(probe.tryLock(), SingleInstanceLock::Result::HeldByAnother);
}

TEST_F(MainWindowTest, NarrowScreenMaximisesWideScreenCentres)
{
    // 833 pixels are 12495 twips, 834 are 12510.
    const frmMDI::Placement narrow = frmMDI::PlaceOnScreen(QRect(0, 0, 833, 600));
    EXPECT_TRUE(narrow.maximised);
    EXPECT_EQ(narrow.normal, QRect(-2, -2, 763, 583));
    const frmMDI::Placement wide = frmMDI::PlaceOnScreen(QRect(0, 0, 1920, 1080));
    EXPECT_FALSE(wide.maximised);
    // Whole-number halves: (1920 - 763) / 2 is 578 and (1080 - 583) / 2 is 248.
    EXPECT_EQ(wide.normal, QRect((1920 - 763) / 2, (1080 - 583) / 2, 763, 583));
    EXPECT_FALSE(frmMDI::PlaceOnScreen(QRect(0, 0, 834, 600)).maximised);
}

TEST_F(MainWindowTest, StatusLineShowsTheHelpOfTheFocusedControl)
{
    auto window = startWindow();
    ShowStatusHelp(3501);
    EXPECT_EQ(window->txtStatus->text(), QStringLiteral("Select Baud Rate"));
    // Help number 0 clears the line.
    ShowStatusHelp(0);
    EXPECT_TRUE(window->txtStatus->text().isEmpty());
    EXPECT_TRUE(window->txtStatus->isReadOnly());
}

TEST_F(MainWindowTest, HelpMenuOpensTheHelpOrSaysItIsMissing)
{
    auto window = startWindow();
    window->mnuHelpTopics->trigger();
    // The help file does not exist yet, so the first try ends in a box.
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    test::WriteTextFile(sandbox.resourceDir() + QStringLiteral("/KM391.html"), "<html/>");
    window->mnuHelpTopics->trigger();
    EXPECT_EQ(sandbox.help->opened.size(), 1u);
    window->mnuHelponHelp->trigger();
    // Two boxes in all: one from the first try and one from this command. The try that opened the
    // help showed none.
    EXPECT_EQ(sandbox.boxes->shown.size(), 2u);
}

TEST_F(MainWindowTest, AboutShowsTitleVersionAndOurNotice)
{
    auto window = startWindow();
    window->ShowAfterStartup();
    QString title;
    QString version;
    QString notice;
    bool readOnly = false;
    QPoint offset;
    // The About dialog is modal, so trigger() below returns only after it has closed. This timer,
    // set beforehand, fires inside the dialog's event loop, copies what the checks need and then
    // clicks OK, which lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        title = about->lblAppTitle->text();
        version = about->lblVersion->text();
        notice = about->txtAboutMessage->toPlainText();
        readOnly = about->txtAboutMessage->isReadOnly();
        // Measured from the main window's frame, so the check does not depend on where the window
        // stands on the screen.
        offset = about->frameGeometry().topLeft() - window->frameGeometry().topLeft();
        about->cmdOK->click();
    });
    window->mnuHelpAbout->trigger();
    EXPECT_EQ(title, QStringLiteral("Configuration Program for the KM391"));
    EXPECT_EQ(version, QStringLiteral("Version: 2.30"));
    EXPECT_TRUE(readOnly);
    EXPECT_TRUE(notice.contains(QStringLiteral("without warranty")));
    EXPECT_FALSE(notice.contains(QStringLiteral("Zintar")));
    EXPECT_EQ(offset.y(), Twips(1330));
}

TEST(VersionCaption, MajorThenMinorAndRevisionRunTogether)
{
    EXPECT_EQ(VersionCaption(), "Version: 2.30");
    // No separator stands between minor and revision: 12 and 4 read as 124, and 3 and 0 as 30.
    EXPECT_EQ(VersionCaption(2, 12, 4), "Version: 2.124");
    EXPECT_EQ(VersionCaption(2, 3, 0, " beta"), "Version: 2.30 beta");
}

TEST(Logo, IsDrawnWithoutAnyPictureFile)
{
    test::PlatformSandbox sandbox;
    const QImage logo = KM391LogoImage(QSize(288, 216));
    ASSERT_FALSE(logo.isNull());
    // The middle of the 288 by 216 image.
    EXPECT_NE(logo.pixelColor(144, 108).alpha(), 0);   // the plate is painted
    EXPECT_EQ(logo.pixelColor(0, 0).alpha(), 0);       // outside the rounded corner
    frmSplashZintar splash;
    EXPECT_FALSE(splash.logoFromFile());
    // At 15 twips to the pixel this is 288 by 216, the size drawn above.
    EXPECT_EQ(splash.imgLogo->size(), QSize(Twips(4320), Twips(3240)));
    // Centred across the splash and then moved left by 50 twips.
    EXPECT_EQ(splash.imgLogo->x(), (splash.width() - splash.imgLogo->width()) / 2 - Twips(50));
}

TEST_F(MainWindowTest, Screenshot)
{
    storeRecent("2", {"/home/engineer/KM391/Docs/Line 12 counter.ztr", "/home/engineer/KM391/Docs/Press 3.ztr"});
    auto window = startWindow();
    window->ShowAfterStartup();
    window->resize(Twips(11450), Twips(8750));
    ShowStatusHelp(10);
    // Lets the pending resize and paint events run before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + QStringLiteral("/main.png")));

    // The File menu with its recent items.
    window->mnuFile->popup(window->mapToGlobal(QPoint(0, 20)));
    // popup() returns at once, unlike exec(), so the open menu can be painted and grabbed from
    // here.
    QApplication::processEvents();
    EXPECT_TRUE(window->mnuFile->grab().toImage().save(folder + QStringLiteral("/file-menu.png")));
    window->mnuFile->hide();

    frmSplashZintar splash;
    splash.show();
    QApplication::processEvents();
    EXPECT_TRUE(splash.grab().toImage().save(folder + QStringLiteral("/splash.png")));
    frmAbout about;
    about.txtAboutMessage->setPlainText(QString::fromStdString(LegalNotice()).replace(QStringLiteral("\r\n"),
                                                                                      QStringLiteral("\n")));
    about.show();
    QApplication::processEvents();
    EXPECT_TRUE(about.grab().toImage().save(folder + QStringLiteral("/about.png")));
}

// The menu commands, on a shown main window with a document open and the serial link over a fake port.
class MainWindowCommands : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        // The fixture's window comes first, then the document, then the extra field on its page.
        // The box hook set by LoggedLink is replaced by one that logs the same text and also keeps
        // the document's Application. The log is cleared last, so that tests see only what their
        // own commands do.
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        field = AddApplicationField(Window()->pageSummary);
        // Boxes go into the log by their titles; what the document held when one showed is kept.
        sandbox.boxes->onShow = [this](const MsgBoxRequest& box) {
            calls.push_back("box " + box.title);
            // Empty when no document is open, so a box shown then does not read through a null
            // pointer.
            applicationAtBox = CurrentDocument ? CurrentDocument->Application : std::string();
        };
        calls.clear();
    }

    // Runs the menu command; every modal dialog it opens goes into the log by its class and is closed.
    void run(QAction* command)
    {
        // trigger() does not return while a modal dialog is open. The timer keeps firing inside
        // the dialog's own event loop, logs the class name with its namespace and rejects the
        // dialog. It repeats, so dialogs opened one after another are all handled, and it ends
        // with this function.
        QTimer watcher;
        watcher.setInterval(0);
        QObject::connect(&watcher, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                calls.push_back(dialog->metaObject()->className());
                // Taken while the dialog is still open, which shows whether the field was
                // committed before the dialog and not after it.
                applicationAtDialog = CurrentDocument ? CurrentDocument->Application : std::string();
                dialog->reject();
            }
        });
        watcher.start();
        command->trigger();
    }
    // Types into the document window's field without leaving it.
    void typeUncommitted(const QString& text)
    {
        ASSERT_TRUE(test::ShowActive(mdi.get()));
        TypeInto(field, text);
        // The text must not have reached the document yet. If it had, later checks that a command
        // commits the field would prove nothing.
        ASSERT_NE(CurrentDocument->Application, ToAnsi(text));
    }

    std::vector<std::string> calls;
    // Built after calls, which it refers to, and after the base class's sandbox.
    LoggedLink serial{calls, *sandbox.boxes};
    QLineEdit* field = nullptr;
    // The document's Application when the last box or modal dialog showed.
    std::string applicationAtBox;
    std::string applicationAtDialog;
};

TEST_F(MainWindowCommands, PortCommandsStopWhenThePortTestFails)
{
    // Comm Setup opens without the port test: it tries every port itself.
    serial.portWorks(false);
    // Send and Manual Comm each give one open and one box, and no dialog follows.
    run(mdi->mnuFileSend);
    run(mdi->mnuToolManualComm);
    run(mdi->mnuOptCommSetup);
    std::vector<std::string> expected = {"open 1 19200,E,7,1", "box Comm Port Already Open", "open 1 19200,E,7,1",
                                         "box Comm Port Already Open"};
    // Comm Setup tries ports 1 to 8 in turn. All of them fail here, without a box, and the dialog
    // still opens.
    for (int port = 1; port <= 8; ++port)
        expected.push_back("open " + std::to_string(port) + " 19200,E,7,1");
    expected.push_back("km391::frmCommSetup");
    EXPECT_EQ(calls, expected);

    // Send: the port test, the field being edited committed, the offer to save, then the dialog.
    serial.portWorks(true);
    calls.clear();
    typeUncommitted(QStringLiteral("Line 4"));
    // The answer is set before the command runs, because the box is answered from within it.
    Answer(MsgResult::No);
    run(mdi->mnuFileSend);
    ASSERT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1", "box Warning", "km391::frmCommSend"}));
    EXPECT_EQ(Boxes().back().text, "Data has not been saved.\rDo you want to save file?");
    // The box already saw the typed text, so the commit comes before the offer to save.
    EXPECT_EQ(applicationAtBox, "Line 4");

    // Manual Comm tests the port; Print commits the field first.
    calls.clear();
    run(mdi->mnuToolManualComm);
    typeUncommitted(QStringLiteral("Line 5"));
    run(mdi->mnuFilePrint);
    EXPECT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1", "km391::frmCommManual", "km391::frmPrintSetup"}));
    // Printing commits the field too, but makes no offer to save: the log holds no box.
    EXPECT_EQ(applicationAtDialog, "Line 5");

    // Receive, with no document open.
    Answer(MsgResult::No);
    // Receive is enabled only while no document is open. The No set above answers the prompt about
    // unsaved data.
    Close();
    ASSERT_FALSE(DocumentOpen());
    calls.clear();
    run(mdi->mnuFileReceive);
    EXPECT_EQ(calls, (std::vector<std::string>{"open 1 19200,E,7,1", "km391::frmCommReceive"}));
}

TEST_F(MainWindowCommands, WithoutASerialLinkThePortCommandsDoNothing)
{
    SetProgramCommLink(nullptr);
    // Counted at the port itself as well, so that an open which bypassed the log would be noticed.
    const int opens = serial.port.openCount();
    for (QAction* a : {mdi->mnuFileSend, mdi->mnuToolManualComm, mdi->mnuOptCommSetup})
        run(a);
    Answer(MsgResult::No);
    // Receive needs the document closed, and closing it brings the one box that the log may hold.
    Close();
    run(mdi->mnuFileReceive);
    EXPECT_EQ(calls, std::vector<std::string>{"box Warning"}) << "only the close prompt";
    EXPECT_EQ(serial.port.openCount(), opens);
}

TEST_F(MainWindowCommands, ExitAsksTheDocumentWindowAndMayBeCancelled)
{
    // An open port and a Send mode give the exit something to reset. The log is cleared afterwards
    // so that this open does not count.
    ASSERT_TRUE(serial.port.open().ok);
    serial.link.setCommMode(CommModes::Send);
    calls.clear();
    typeUncommitted(QStringLiteral("Line 6"));
    Answer(MsgResult::Cancel);
    // Cancel has to leave everything as it was: window, document, menu state and link. Only the
    // commit of the field remains.
    mdi->mnuFileExit->trigger();
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(WindowOpen());
    EXPECT_EQ(mdi->menuState(), frmMDI::MenuState::Open);
    EXPECT_EQ(calls, std::vector<std::string>{"box Warning"});
    EXPECT_EQ(applicationAtBox, "Line 6") << "the field is committed before the close prompt";
    EXPECT_TRUE(serial.port.isOpen()) << "the link stays as it was";

    Answer(MsgResult::No);
    mdi->mnuFileExit->trigger();
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_FALSE(DocumentOpen());
    EXPECT_FALSE(serial.port.isOpen()) << "the link is reset";
    // The mode set to Send at the top is back to None, so the exit resets the link's state as well
    // as closing its port.
    EXPECT_EQ(serial.link.state().CommMode, CommModes::None);
}

TEST_F(MainWindowCommands, WithNoDocumentTheWindowClosesAtOnce)
{
    Answer(MsgResult::No);
    Close();
    ASSERT_FALSE(DocumentOpen());
    ASSERT_TRUE(serial.port.open().ok);
    calls.clear();
    // True means that the window accepted the close; with no document there was nothing to ask
    // about.
    EXPECT_TRUE(mdi->close());
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(serial.port.isOpen()) << "the link is reset";
}

} // namespace
} // namespace km391

namespace km391 {
namespace {

TEST(FactoryPassword, ComesFromTheSettingsOnceTheMainWindowStarts)
{
    test::PlatformSandbox sandbox;
    // The source belongs to the class and not to an object, so one left by an earlier test is
    // removed first. It is removed again at the end, once the window is gone.
    c3318m200::SetFactoryPasswordSource({});
    {
        frmMDI window;
        ASSERT_TRUE(window.Startup({QStringLiteral("ostrane")}));
        EXPECT_EQ(c3318m200::FactoryPassword(), "418273");
        SaveSetting("KM391_Config", "Defaults", "Password", "123456");
        // The new value counts without another start: the settings are read at each call, not once
        // at start-up.
        EXPECT_EQ(c3318m200::FactoryPassword(), "123456");
        // Too short, too long, not all digits, and empty: each is passed over in favour of the
        // built-in value.
        for (const char* bad : {"12345", "1234567", "12a456", ""}) {
            SaveSetting("KM391_Config", "Defaults", "Password", bad);
            EXPECT_EQ(c3318m200::FactoryPassword(), "418273") << bad;
        }
    }
    c3318m200::SetFactoryPasswordSource({});
}

} // namespace
} // namespace km391
