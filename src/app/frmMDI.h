#pragma once
// The main window: the frame that holds the one document window, the menus, the status line, the
// serial link's reply timer and the file dialog settings every file command shares. Startup() runs the
// whole start-up of the program.
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"
#include "app/classMRU.h"

#include <QRect>

#include <array>
#include <memory>
#include <string>

class QAction;
class QLineEdit;
class QMenu;
class QTimer;

namespace km391 {

class SingleInstanceLock;

// The unit's factory password for new documents: KM391_Config/Defaults/Password when it holds six
// digits, else "418273". The start-up hands it to the document as its password source.
std::string FactoryPasswordSetting();

class frmMDI : public MainFrame {
    Q_OBJECT
public:
    explicit frmMDI(QWidget* parent = nullptr);
    ~frmMDI() override;

    // The start-up. False when another copy is running: the box has been shown and the program ends.
    bool Startup(const QStringList& arguments);
    // Shows the window after the start-up, maximised on a narrow screen.
    void ShowAfterStartup();

    classMRU& RecentFileList() { return m_recentFileList; }

    // The status line is txtStatus.
    void ShowStatusLine(const std::string& sentence) override;
    void SetMenuState(MenuState state) override;
    MenuState menuState() const { return m_menuState; }
    // While the ladder monitor runs the top menus and Send are disabled.
    void SetMonitorRunning(bool running) override;
    // The Bit On/Off Messages frame's double click shows or hides Data Debug.
    void ToggleDataDebugMenu() override;
    void SaveIfChanged() override;
    bool SaveFileWithDialog(bool useCurrentName) override;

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


    // Controls, by the names the rest of the program uses.
    QWidget* Picture1 = nullptr;
    QLineEdit* txtStatus = nullptr;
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

    classMRU m_recentFileList;
    MenuState m_menuState = MenuState::None;
    bool m_maximise = false;
    std::unique_ptr<SingleInstanceLock> m_instanceLock;
};

// MDIForm as the frmMDI it always is, for the application's own parts.
inline frmMDI* MDIWindow()
{
    return static_cast<frmMDI*>(MDIForm);
}

} // namespace km391
