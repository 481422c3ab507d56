#pragma once
// "Ladder Diagram Monitor Mode": asked before the monitor starts. The answer goes to the document
// window's Tag (DocumentWindowHost::dialogTag): 6 start, 7 send the program first and then start,
// 2 cancel (also when the dialog is closed any other way).
#include "platform/MessageBox.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

namespace km391 {

class DocumentWindowHost;

// The dialog's answers, by the numbers the Tag holds: those of a box's Yes, No and Cancel.
enum class MonitorStartChoice : int {
    Start = static_cast<int>(MsgResult::Yes),
    SendFirst = static_cast<int>(MsgResult::No),  // send the program, then start
    Cancel = static_cast<int>(MsgResult::Cancel),
};

class frmMonLDDialog : public QDialog {
    Q_OBJECT
public:
    explicit frmMonLDDialog(DocumentWindowHost* documentWindow, QWidget* parent = nullptr);

    std::array<QLabel*, 2> lblMonLD{};
    std::array<QPushButton*, 3> cmdMonLD{};

    void cmdMonLD_Click(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Form_Unload();
    DocumentWindowHost* m_window;
};

// Shows the dialog modally (its parent the main window), centred over the document window, and returns
// the answer.
MonitorStartChoice ShowMonitorStartDialog(DocumentWindowHost& documentWindow);

} // namespace km391
