/*
 * Builds the main window with its menus, workspace and status line, and runs the program's
 * start-up and shutdown. The constructor only creates the controls; Startup then reads the
 * settings, opens the serial port and opens a file named on the command line, and ShowAfterStartup
 * shows the window. Menu handlers are thin: they check the port or commit the edited field where
 * needed and pass on to the file commands or a dialog. SetMenuState and SetMonitorRunning decide
 * which commands are available, and the handlers rely on that.
 */
#include "app/frmMDI.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/FileAssociation.h"
#include "platform/Help.h"
#include "platform/InstanceLock.h"
#include "platform/MessageBox.h"
#include "platform/PortTable.h"
#include "platform/ProgramFolders.h"
#include "platform/Settings.h"
#include "platform/Timing.h"
#include "widgets/Globals.h"
#include "app/Logo.h"
#include "app/frmAbout.h"
#include "app/frmSplashZintar.h"
#include "app/FileCommands.h"
#include "app/Saving.h"
#include "platform/FileDialogs.h"
#include "app/frmSetupOptions.h"
#include "monitor/frmDataDebug.h"
#include "printing/frmPrintSetup.h"
#include "serial/frmCommManual.h"
#include "serial/frmCommReceive.h"
#include "serial/frmCommSend.h"
#include "serial/frmCommSetup.h"
#include "serial/modComm.h"
#include "widgets/DialogPlacement.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace km391 {
namespace {
// Limits both the stored list and the menu items. The item array has one element more, because
// items are numbered from 1 as the stored entries are.
constexpr int kMaxRecentItems = 5;

// A stored text that must be one of the program's own choices; anything else gives the default.
std::string storedChoice(const char* key, const char* defaultValue, std::initializer_list<const char*> choices)
{
    // The comparison ignores case and outer blanks, but the program's own spelling is returned: a
    // stored " e " gives "E" for the parity.
    const std::string stored = Trim(GetSetting(SettingsApp, "CommSetup", key, defaultValue));
    for (const char* choice : choices)
        if (EqualsNoCase(stored, choice))
            return choice;
    return defaultValue;
}

// A whole number at the start of a stored text, or the default when there is none or it is out of range.
long storedNumber(const std::string& app, const char* section, const char* key, long defaultValue, long low,
                  long high)
{
    // Text after the digits is ignored, so "12abc" gives 12, while "abc" or a lone "-" gives the
    // default.
    const std::string text = Trim(GetSetting(app, section, key, std::to_string(defaultValue)));
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    if (i >= text.size() || text[i] < '0' || text[i] > '9')
        return defaultValue;
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Stopping as soon as the value passes high + 1 keeps a long row of digits from
        // overflowing. The sign is applied only later, so a negative number is held to the same
        // size: a range with low far below -high would not work here.
        value = value * 10 + (text[i] - '0');
        if (value > high + 1L)
            return defaultValue;
    }
    if (text[0] == '-')
        value = -value;
    return value < low || value > high ? defaultValue : value;
}

QString menuText(const std::string& path)
{
    QString text = FromPath(path);
    text.replace(QChar('&'), QStringLiteral("&&"));  // a path is shown as it is, never as an access key
    return text;
}

// Opens a dialog on the program's serial link (nothing without one).
void onProgramLink(void (*show)(CommLink&))
{
    // ProgramCommLink may give null; the command then does nothing, without a box.
    if (CommLink* link = ProgramCommLink())
        show(*link);
}
} // namespace

frmMDI::frmMDI(QWidget* parent) : MainFrame(parent)
{
    setObjectName(QStringLiteral("frmMDI"));
    SetSaveRefusal(RefusedAsProgramsName);
    setWindowIcon(QIcon(QPixmap::fromImage(KM391LogoImage(QSize(64, 64)))));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The workspace has the stretch factor 1 and the status strip a fixed height, so the workspace
    // takes up all change in the window's height.
    mdiArea = new Workspace(central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setBackground(palette().brush(QPalette::Dark));  // the application workspace colour
    column->addWidget(mdiArea, 1);

    // The status line: a text box in a strip docked at the bottom.
    Picture1 = new QWidget(central);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedHeight(Twips(295));
    auto* strip = new QHBoxLayout(Picture1);
    strip->setContentsMargins(0, Twips(20), 0, 0);
    txtStatus = new QLineEdit(Picture1);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    // A click on the status line leaves the keyboard focus where it is, for instance in a field
    // being edited.
    txtStatus->setFocusPolicy(Qt::NoFocus);
    txtStatus->setFixedHeight(Twips(285));
    txtStatus->setMinimumWidth(Twips(11385) / 2);
    QPalette face = txtStatus->palette();
    face.setColor(QPalette::Base, face.color(QPalette::Button));
    txtStatus->setPalette(face);
    strip->addWidget(txtStatus);
    column->addWidget(Picture1);
    setCentralWidget(central);

    tmrComm = new QTimer(this);
    tmrComm->setObjectName(QStringLiteral("tmrComm"));
    // Only the interval is set here; the timer is not started.
    tmrComm->setInterval(Intervals().replyTimeoutMs);

    // The menus must exist before SetMenuState, which uses the action pointers without a check.
    buildMenus();
    SetMenuState(MenuState::None);

    MDIForm = this;
    InstallTransferDocumentHooks();
}

frmMDI::~frmMDI()
{
    // Cleared only when it still points here, so a window that has since taken its place stays
    // registered.
    if (MDIForm == this)
        MDIForm = nullptr;
}

void frmMDI::buildMenus()
{
    // An action made without a handler is left unconnected. The object name is set for every
    // action, apart from the caption the user sees.
    auto action = [this](QMenu* menu, const char* name, const QString& caption, void (frmMDI::*handler)() = nullptr) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (handler)
            connect(a, &QAction::triggered, this, handler);
        return a;
    };
    // The file commands (what Close, Save and Save As return is of no use to a menu).
    auto fileAction = [this](QMenu* menu, const char* name, const QString& caption, auto command) {
        auto* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [command] { command(); });
        return a;
    };

    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileNew = fileAction(mnuFile, "mnuFileNew", QStringLiteral("&New"), &FileNew);
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = fileAction(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."), &FileOpen);
    mnuFileOpen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileClose = fileAction(mnuFile, "mnuFileClose", QStringLiteral("&Close"), &FileClose);
    mnuFile->addSeparator();
    mnuFileSave = fileAction(mnuFile, "mnuFileSave", QStringLiteral("&Save"), &FileSave);
    mnuFileSave->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAs = fileAction(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As..."), &FileSaveAs);
    mnuFile->addSeparator();
    mnuFilePrint = action(mnuFile, "mnuFilePrint", QStringLiteral("&Print"), &frmMDI::mnuFilePrint_Click);
    mnuFilePrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuFile->addSeparator();
    mnuFileSend = action(mnuFile, "mnuFileSend", QStringLiteral("S&end..."), &frmMDI::mnuFileSend_Click);
    mnuFileReceive = action(mnuFile, "mnuFileReceive", QStringLiteral("&Receive..."), &frmMDI::mnuFileReceive_Click);
    // Item 0 gets no handler and stays hidden when the list is filled, so an item's index equals
    // the number of its stored entry. The items are created once, in their place above Exit, and
    // later only get text and visibility.
    for (int i = 0; i <= kMaxRecentItems; ++i) {
        auto* item = mnuFile->addAction(QStringLiteral("&Recent"));
        item->setObjectName(QStringLiteral("mnuItemsRecent%1").arg(i));
        item->setVisible(false);
        if (i > 0)
            connect(item, &QAction::triggered, this, [this, i] { mnuItemsRecent_Click(i); });
        mnuItemsRecent[static_cast<std::size_t>(i)] = item;
    }
    mnuFile->addSeparator();
    mnuFileExit = action(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), &frmMDI::mnuFileExit_Click);

    mnuSetup = menuBar()->addMenu(QStringLiteral("&Setup"));
    mnuSetup->setObjectName(QStringLiteral("mnuSetup"));
    mnuOptCommSetup =
        action(mnuSetup, "mnuOptCommSetup", QStringLiteral("RS-232 Comm &Setup"), &frmMDI::mnuOptCommSetup_Click);
    mnuSetupOptions = action(mnuSetup, "mnuSetupOptions", QStringLiteral("&Options"), &frmMDI::mnuSetupOptions_Click);

    mnuTools = menuBar()->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuToolManualComm =
        action(mnuTools, "mnuToolManualComm", QStringLiteral("&Manual Comm"), &frmMDI::mnuToolManualComm_Click);
    mnuDataDebug = action(mnuTools, "mnuDataDebug", QStringLiteral("Data Debug"), &frmMDI::mnuDataDebug_Click);
    // Two switches govern this command: ToggleDataDebugMenu shows it and SetMenuState enables it
    // while a document is open. It can be used only when both are on.
    mnuDataDebug->setVisible(false);
    mnuDataDebug->setEnabled(false);

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpTopics = action(mnuHelp, "mnuHelpTopics", QStringLiteral("KM391 Help Topics"), &frmMDI::mnuHelpTopics_Click);
    mnuHelponHelp =
        action(mnuHelp, "mnuHelponHelp", QStringLiteral("&How to Use Help"), &frmMDI::mnuHelponHelp_Click);
    mnuHelp->addSeparator();
    mnuHelpAbout = action(mnuHelp, "mnuHelpAbout", QStringLiteral("&About"), &frmMDI::mnuHelpAbout_Click);
}

frmMDI::Placement frmMDI::PlaceOnScreen(const QRect& screen)
{
    Placement p;
    const int width = Twips(11450);
    const int height = Twips(8750);
    // At 15 twips to the pixel, a screen 800 wide is 12000 twips and the window starts maximised;
    // one 1024 wide is 15360 and the window is centred. The normal rectangle is set in both cases,
    // as the place a maximised window returns to.
    p.maximised = PixelsToTwips(screen.width()) < 12500;
    if (p.maximised)
        p.normal = QRect(screen.left() - Twips(30), screen.top() - Twips(30), width, height);
    else
        p.normal = QRect(screen.left() + (screen.width() - width) / 2, screen.top() + (screen.height() - height) / 2,
                         width, height);
    return p;
}

std::string frmMDI::CommandLinePath(const QStringList& arguments)
{
    // The first argument is the program itself. The rest is joined again, so a path with a blank
    // that arrived in two parts, "My" and "file.ztr", becomes "My file.ztr"; one pair of enclosing
    // quotes is removed. Without further arguments the text is empty.
    QString path = arguments.mid(1).join(QChar(' ')).trimmed();
    if (path.size() >= 2 && path.startsWith(QChar('"')) && path.endsWith(QChar('"')))
        path = path.mid(1, path.size() - 2);
    return ToPath(path);
}

void frmMDI::registerFileTypeOnce()
{
    // Any number but 0 counts as registered. A missing entry, or one that is not a number, reads
    // as 0 and leads to a new attempt.
    if (storedNumber(AppTitle, "Settings", "RegisteredFile", 0, -2147483647L, 2147483647L) != 0)
        return;
    FileTypeRegistration registration;
    registration.dataHome = Folders().dataHome;
    // The association is used from any working directory, so the program's path is made absolute.
    registration.programPath = QFileInfo(Folders().programFile).absoluteFilePath();
    registration.icon = KM391LogoImage(QSize(128, 128));
    // Recorded only when the association was written, so a failed one is tried again next time.
    if (RegisterFileType(registration))
        SaveSetting(AppTitle, "Settings", "RegisteredFile", "1");
}

void frmMDI::showSplash()
{
    // The splash window is a local object and goes when this method returns. The start-up waits
    // here for splashMs while events are still handled, so that the window can paint itself.
    frmSplashZintar splash;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        splash.move(area.left() + (area.width() - splash.width()) / 2,
                    area.top() + (area.height() - splash.height()) / 2);
    }
    splash.show();
    WaitWithEvents(Intervals().splashMs);
}

void frmMDI::fillRecentMenu()
{
    // These four values must be set before the list is read, since classMRU builds its keys from
    // them: with the prefix "Num" the count is under "NumNum" and the paths under "Num1" to
    // "Num5".
    m_recentFileList.MaxNum = kMaxRecentItems;
    m_recentFileList.Parent = SettingsApp;
    m_recentFileList.Child = "Most_Recently_Used";
    m_recentFileList.Prefix = "Num";
    std::vector<std::string> entries;
    m_recentFileList.GetArray(entries);
    // GetArray leaves entries empty when the stored count is 0, and num() reads the store again,
    // so the vector's own size is a limit too; without it the index below could run past the end.
    const int count = std::min<int>({m_recentFileList.num(), kMaxRecentItems, static_cast<int>(entries.size())});
    for (int i = 1; i <= kMaxRecentItems; ++i) {
        QAction* item = mnuItemsRecent[static_cast<std::size_t>(i)];
        // An empty entry hides its item but does not move the others up, so the numbers still
        // match the store.
        const bool used = i <= count && !entries[static_cast<std::size_t>(i - 1)].empty();
        item->setText(used ? menuText(entries[static_cast<std::size_t>(i - 1)]) : QString());
        // The data holds the path unchanged, because the text has its ampersands doubled and could
        // not be opened. mnuItemsRecent_Click reads the data.
        item->setData(used ? FromPath(entries[static_cast<std::size_t>(i - 1)]) : QString());
        item->setVisible(used);
    }
}

void frmMDI::readSettings()
{
    // The range is that of a 24-bit colour; a stored number outside it gives the default colour.
    HighlightColor = static_cast<std::int32_t>(
        storedNumber(SettingsApp, "Highlight", "Color", DefaultHighlightColor, 0, 0xFFFFFF));
    HighlightStyle = static_cast<std::uint8_t>(storedNumber(SettingsApp, "Highlight", "Style", 0, 0, 255));

    // The ladder data display starts in its first format at every run.
    SaveSetting(SettingsApp, "DisplayFormat", "LDData", "0");

    // These values must be read before Startup calls SetCommPort. Each text setting falls back to
    // its own default, so one bad entry leaves the other settings as stored.
    PcPort = StoredPortNumber(GetSetting(SettingsApp, "CommSetup", "Port", "1"));
    PcBaud = storedChoice("Baud", "19200", {"19200", "9600", "4800", "2400", "1200"});
    PcParity = storedChoice("Parity", "E", {"E", "O", "N"});
    PcDataLen = storedChoice("DataLen", "7", {"7", "8"});
    PcStopBits = storedChoice("StopBits", "1", {"1", "2"});
}

std::string FactoryPasswordSetting()
{
    const std::string stored = Trim(GetSetting(SettingsApp, "Defaults", "Password", c3318m200::BuiltInFactoryPassword));
    // The password stays text, so "001234" keeps its zeros. A stored "12345" or "12a456" is not
    // used, and the built-in one is returned.
    const bool sixDigits =
        stored.size() == 6 && std::all_of(stored.begin(), stored.end(), [](char c) { return c >= '0' && c <= '9'; });
    return sixDigits ? stored : std::string(c3318m200::BuiltInFactoryPassword);
}

bool frmMDI::Startup(const QStringList& arguments)
{
    InstallQtEventPump();
    // Set before step 17, where a file from the command line can create a document.
    c3318m200::SetFactoryPasswordSource(&FactoryPasswordSetting);

    // 1. The file type, once per user.
    registerFileTypeOnce();

    // 2. One copy at a time.
    m_instanceLock = std::make_unique<SingleInstanceLock>();
    // Only a lock held by another copy ends the start-up; with any other result it goes on. The
    // lock is a member, so it lasts beyond this method. The file type above is handled before this
    // test, so a second copy gets that far too.
    if (m_instanceLock->tryLock() == SingleInstanceLock::Result::HeldByAnother) {
        m_instanceLock.reset();
        MsgBox(GetText(1841, ProgramTitle) + CrLf + GetText(1376, "is already running!  Cannot load."),
               MsgOkOnly | MsgCritical, GetText(1377, "Load Error"));
        return false;
    }

    // 3-4. Caption and splash.
    setWindowTitle(FromAnsi(GetText(1841, ProgramTitle)));
    showSplash();

    // 5-6. Recent files; the version line.
    fillRecentMenu();
    // The same form as a file's first item, model, "_v" and version, which SplitVersionTag takes
    // apart.
    CurrentVersionLine = std::string(ModelName) + "_v" + VersionText;

    // 7. Size and place.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen a size of 1024 by 768 is assumed.
    const Placement placement = PlaceOnScreen(screen ? screen->geometry() : QRect(0, 0, 1024, 768));
    setGeometry(placement.normal);
    // Only remembered here: the window is still hidden, and ShowAfterStartup uses the value.
    // Setting the normal geometry first gives a maximised window a size to go back to.
    m_maximise = placement.maximised;

    // 8-10. Menus, file dialog and help file (the grey and ink colours are fixed in Globals.h).
    SetMenuState(MenuState::None);
    // Cleared before step 17, as opening a file there may set the path.
    CurrentFilePath.clear();
    cdlCommon.fileName.clear();
    const QString docs = DocsFolder();
    // Without a documents folder the text stays empty; adding the slash to an empty name would
    // point to the root folder.
    cdlCommon.initialFolder = docs.isEmpty() ? std::string() : ToPath(docs + QChar('/'));
    HelpFile = HelpFilePath();
    mnuHelpTopics->setText(QStringLiteral("KM391 Help Topics"));

    // 11-13. Highlight, ladder data format, the PC's serial settings.
    readSettings();

    // 14-16. The serial port; a port that does not open shows its box and the start-up goes on.
    QuietComm = true;
    SetCommPort(PcPort, PcSettingsText());
    TestCommPort();

    // 17. The file named on the command line.
    OpenCommandLineFile(CommandLinePath(arguments));
    return true;
}

void frmMDI::ShowAfterStartup()
{
    if (m_maximise)
        showMaximized();
    else
        show();
}

void frmMDI::ShowStatusLine(const std::string& sentence)
{
    txtStatus->setText(FromAnsi(sentence));
}

void frmMDI::SetMenuState(MenuState state)
{
    // Stored first, because SetMonitorRunning below reads it to decide on Send.
    m_menuState = state;
    const bool open = state == MenuState::Open;
    // One document at a time: New, Open and Receive, which create one, are enabled only while none
    // is open, and the commands that work on a document only while one is.
    mnuFileNew->setEnabled(!open);
    mnuFileOpen->setEnabled(!open);
    mnuFileReceive->setEnabled(!open);
    mnuFileClose->setEnabled(open);
    mnuFileSave->setEnabled(open);
    mnuFileSaveAs->setEnabled(open);
    mnuFilePrint->setEnabled(open);
    mnuFileSend->setEnabled(open && LDMonitorRunning == 0);
    mnuSetupOptions->setEnabled(open);
    mnuDataDebug->setEnabled(open);
    if (!open)
        SetMonitorRunning(false);
}

void frmMDI::SetMonitorRunning(bool running)
{
    // Whole menus are disabled through their own actions, so the items inside keep their states
    // and need no restoring. LDMonitorRunning is not changed here; SetMenuState reads it for Send.
    for (QMenu* menu : {mnuFile, mnuSetup, mnuTools, mnuHelp})
        menu->menuAction()->setEnabled(!running);
    mnuFileSend->setEnabled(!running && m_menuState == MenuState::Open);
}

void frmMDI::ToggleDataDebugMenu()
{
    mnuDataDebug->setVisible(!mnuDataDebug->isVisible());
}

void frmMDI::SaveIfChanged()
{
    // The namespace is needed: without it the name would find this method, which would call itself
    // without end. The same holds for SaveFileWithDialog.
    km391::SaveIfChanged();
}

bool frmMDI::SaveFileWithDialog(bool useCurrentName)
{
    // A cancelled and a failed save both give false; a caller cannot tell them apart.
    return km391::SaveFileWithDialog(useCurrentName) == SaveResult::Saved;
}

void frmMDI::mnuFilePrint_Click()
{
    // The value being typed is stored first, so the report contains it. If the field refuses it,
    // nothing is printed.
    if (!CommitActiveField())
        return;
    ShowPrintSetup(this, DocumentFolder(), DocumentFileNameWith(".pdf"));
}

void frmMDI::mnuFileSend_Click()
{
    // The port is tested first, so a port that fails stops the command before the field is
    // committed or a save is offered. The commit comes before SaveIfChanged, so the comparison
    // with the file includes the value just typed.
    if (!TestCommPort() || !CommitActiveField())
        return;
    SaveIfChanged();
    // SaveIfChanged returns nothing, so the Send dialog opens whatever the user answered.
    onProgramLink(ShowCommSend);
}

void frmMDI::mnuFileReceive_Click()
{
    // No field is committed here, as Receive is enabled only while no document is open.
    if (!TestCommPort())
        return;
    onProgramLink(ShowCommReceive);
}

void frmMDI::mnuOptCommSetup_Click()
{
    // The port is not tested first, so the settings can still be corrected when it does not open.
    onProgramLink(ShowCommSetup);
}

void frmMDI::mnuSetupOptions_Click()
{
    ShowSetupOptions(*this);
}

void frmMDI::mnuToolManualComm_Click()
{
    if (!TestCommPort())
        return;
    onProgramLink(ShowCommManual);
}

void frmMDI::mnuDataDebug_Click()
{
    ShowDataDebug(*this);
}

void frmMDI::mnuHelpTopics_Click()
{
    ShowHelpContents();
}

void frmMDI::mnuHelponHelp_Click()
{
    ShowHelpOnHelp();
}

void frmMDI::mnuHelpAbout_Click()
{
    frmAbout about(this);
    PlaceDialog(&about);
    about.txtAboutMessage->setPlainText(FromAnsi(LegalNotice()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    about.exec();
}

void frmMDI::mnuFileExit_Click()
{
    // Goes through closeEvent, where a close started by the program is not spontaneous. A refused
    // value can therefore keep the window open, unlike with the close button.
    close();  // the document window's close commits the field being edited
}

void frmMDI::mnuItemsRecent_Click(int index)
{
    if (index < 1 || index > kMaxRecentItems)
        return;
    OpenRecentFile(index, ToPath(mnuItemsRecent[static_cast<std::size_t>(index)]->data().toString()));
}

void frmMDI::closeEvent(QCloseEvent* event)
{
    // The document window's close prompt may cancel the whole shutdown. The close button closes as Exit
    // does, the value typed into the field being edited stored as it is, without the field's box.
    if (m_menuState == MenuState::Open && !CloseDocument(event->spontaneous())) {
        // CloseDocument kept the document open, so the main window stays as well and neither the
        // other windows nor the port are touched.
        event->ignore();
        return;
    }
    // Every other window of the program goes with the main window.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible())
            window->close();
    // Done after the other windows were told to close, so the port is still set up while they do.
    // By now the shutdown can no longer be cancelled here.
    ResetComm();
    event->accept();
}

} // namespace km391
