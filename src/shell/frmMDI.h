#pragma once
// The main window: the frame that holds the one document window, the menus, the status line, the
// serial link's reply timer and the file dialog settings every file command shares. Startup() runs the
// whole start-up of the program.
#include "platform/FileDialogs.h"
#include "shell/classMRU.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QAction;
class QLineEdit;
class QMdiArea;
class QMenu;
class QTimer;

namespace km391 {

class SingleInstanceLock;

// The unit's factory password for new documents: KM391_Config/Defaults/Password when it holds six
// digits, else "418273". The start-up hands it to the document as its password source.
std::string FactoryPasswordSetting();

class frmMDI : public QMainWindow {
    Q_OBJECT
public:
    enum class MenuState { None, Open };

    // What the main window calls in the parts of the program that are built elsewhere. Every hook
    // has a do-nothing default (TestCommPort answers True), so the frame runs on its own.
    struct Hooks {
        // The serial link. SetCommPort gives comMSComm its port number (1-8, 0 when the stored one is
        // unusable) and settings text ("19200,E,7,1"); TestCommPort opens and closes the port once and
        // shows its own box on failure; ResetComm puts the link back to idle.
        std::function<void(int portNumber, const std::string& settings)> SetCommPort;
        std::function<bool()> TestCommPort;
        std::function<void()> ResetComm;
        // The file commands. OpenCommandLineFile gets the full path of the file named at start-up;
        // OpenRecentFile the index (1-5) and path of the chosen recent item.
        std::function<void(const std::string& fullPath)> OpenCommandLineFile;
        std::function<void(int index, const std::string& path)> OpenRecentFile;
        std::function<void()> FileNew, FileOpen, FileClose, FileSave, FileSaveAs;
        std::function<void()> SaveIfChanged;
        // The document window: commit the field being edited; its close prompt (false: cancelled).
        std::function<void()> CommitActiveField;
        std::function<bool()> QueryCloseDocument;
        // Dialogs the menus open (placed with PlaceDialog and shown modally by the hook).
        std::function<void()> ShowPrintSetup, ShowCommSend, ShowCommReceive, ShowCommSetup, ShowSetupOptions,
            ShowCommManual, ShowDataDebug;
    };

    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The start-up. False when another copy is running: the box has been shown and the program ends.
    bool Startup(const QStringList& arguments);
    // Shows the window after the start-up, maximised on a narrow screen.
    void ShowAfterStartup();

    Hooks& hooks() { return m_hooks; }
    classMRU& RecentFileList() { return m_recentFileList; }

    void SetMenuState(MenuState state);
    MenuState menuState() const { return m_menuState; }
    // While the ladder monitor runs the top menus and Send are disabled.
    void SetMonitorRunning(bool running);
    // The Bit On/Off Messages frame's double click shows or hides Data Debug.
    void ToggleDataDebugMenu();
    // Places a dialog centred over the main window, topTwips below its top, shifted right by rightTwips.
    void PlaceDialog(QWidget* dialog, int topTwips = 1330, int rightTwips = 0) const;

    // Placement of the main window on a screen (pixels): centred 11450 x 8750 twips, or maximised
    // (normal position -30, -30 twips) when the screen is narrower than 12500 twips.
    struct Placement {
        bool maximised = false;
        QRect normal;
    };
    static Placement PlaceOnScreen(const QRect& screen);

    // The file named on the command line: the arguments after the program joined by blanks, without
    // enclosing double quotes; empty when there is none.
    static std::string CommandLinePath(const QStringList& arguments);

    // The result of the communication check.
    QString Tag;

    // Controls, by the names the rest of the program uses.
    QMdiArea* mdiArea = nullptr;
    QWidget* Picture1 = nullptr;
    QLineEdit* txtStatus = nullptr;
    QTimer* tmrComm = nullptr;
    // The common file dialog's settings, kept between uses.
    FileDialogRequest cdlCommon;
    QString HelpFile;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileClose = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAs = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileSend = nullptr;
    QAction* mnuFileReceive = nullptr;
    std::array<QAction*, 6> mnuItemsRecent{};  // 0 is the hidden template
    QAction* mnuFileExit = nullptr;
    QMenu* mnuSetup = nullptr;
    QAction* mnuOptCommSetup = nullptr;
    QAction* mnuSetupOptions = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuToolManualComm = nullptr;
    QAction* mnuDataDebug = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpTopics = nullptr;
    QAction* mnuHelponHelp = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // Menu handlers.
    void mnuFilePrint_Click();
    void mnuFileSend_Click();
    void mnuFileReceive_Click();
    void mnuOptCommSetup_Click();
    void mnuSetupOptions_Click();
    void mnuToolManualComm_Click();
    void mnuDataDebug_Click();
    void mnuHelpTopics_Click();
    void mnuHelponHelp_Click();
    void mnuHelpAbout_Click();
    void mnuFileExit_Click();
    void mnuItemsRecent_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void registerFileTypeOnce();
    void showSplash();
    void fillRecentMenu();
    void readSettings();
    void commitField();
    static void call(const std::function<void()>& hook);

    Hooks m_hooks;
    classMRU m_recentFileList;
    MenuState m_menuState = MenuState::None;
    bool m_maximise = false;
    std::unique_ptr<SingleInstanceLock> m_instanceLock;
};

} // namespace km391
