#pragma once
// MainFrame: the main window as the windows below it see it. The dialogs are placed over it and take
// it as their parent; the document window and the serial dialogs set its menu state; the serial link
// and the file commands reach each other through its hooks; the file commands share its common
// dialog settings. frmMDI is the one main frame, and MDIForm points at it while it lives.
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <string>

class QMdiArea;
class QTimer;

namespace km391 {

class MainFrame : public QMainWindow {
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
        // The Save dialog and the write, for the document window's close prompt (true: saved).
        std::function<bool(bool useCurrentName)> SaveFileWithDialog;
        // The document window: commit the field being edited; its close prompt (false: cancelled), after
        // committing the field when commitField is true.
        std::function<void()> CommitActiveField;
        std::function<bool(bool commitField)> QueryCloseDocument;
        // Dialogs the menus open (placed with PlaceDialog and shown modally by the hook).
        std::function<void()> ShowPrintSetup, ShowCommSend, ShowCommReceive, ShowCommSetup, ShowSetupOptions,
            ShowCommManual, ShowDataDebug;
    };

    using QMainWindow::QMainWindow;

    Hooks& hooks() { return m_hooks; }

    virtual void SetMenuState(MenuState state) = 0;
    // While the ladder monitor runs the top menus and Send are disabled.
    virtual void SetMonitorRunning(bool running) = 0;
    // The Bit On/Off Messages frame's double click shows or hides Data Debug.
    virtual void ToggleDataDebugMenu() = 0;
    // Places a dialog centred over the main window, topTwips below its top, shifted right by rightTwips.
    void PlaceDialog(QWidget* dialog, int topTwips = 1330, int rightTwips = 0) const;

    // The result of the communication check.
    QString Tag;
    // The area that holds the document window.
    QMdiArea* mdiArea = nullptr;
    // The serial link's reply timer.
    QTimer* tmrComm = nullptr;
    // The common file dialog's settings, kept between uses.
    FileDialogRequest cdlCommon;

protected:
    Hooks m_hooks;
};

} // namespace km391
