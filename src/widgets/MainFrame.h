#pragma once
// MainFrame: the main window as the windows below it see it. The dialogs are placed over it and take
// it as their parent; the focus help of every window goes to its status line; the document window and
// the serial dialogs set its menu state; the document window reaches the file commands through it; the
// file commands share its common dialog settings. frmMDI is the one main frame, and MDIForm points at it
// while it lives.
#include "platform/FileDialogs.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QString>

#include <string>

class QTimer;

namespace km391 {

// The area that holds the document window. One document is open at a time, so the area switches no windows
// by the keyboard: Ctrl+Tab and Ctrl+Shift+Tab, which it would take from every control, turn the document's
// pages.
class Workspace : public QMdiArea {
    Q_OBJECT
public:
    using QMdiArea::QMdiArea;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    enum class MenuState { None, Open };

    using QMainWindow::QMainWindow;

    // Shows a sentence in the status line ("" clears it); ShowStatusHelp (widgets/StatusHelp.h) writes
    // through it.
    virtual void ShowStatusLine(const std::string& sentence) = 0;
    virtual void SetMenuState(MenuState state) = 0;
    // While the ladder monitor runs the top menus and Send are disabled.
    virtual void SetMonitorRunning(bool running) = 0;
    // The Bit On/Off Messages frame's double click shows or hides Data Debug.
    virtual void ToggleDataDebugMenu() = 0;
    // The file commands, which are built above the windows that call these. SaveIfChanged offers to
    // save a document that differs from its file (or was never saved) before it goes to the unit;
    // SaveFileWithDialog is the Save dialog and the write of the document window's close prompt
    // (true: saved).
    virtual void SaveIfChanged() = 0;
    virtual bool SaveFileWithDialog(bool useCurrentName) = 0;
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
};

// The common file dialog's settings as the file commands use them: the main window's cdlCommon, or the program's
// own while there is no main window.
FileDialogRequest& CommonDialog();

} // namespace km391
