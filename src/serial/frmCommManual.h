#pragma once
// The manual command window "Manual Comm": a small terminal for the unit's protocol. The user types
// the body of one command (mnemonic and data, as QDV); the window frames it with the address "00" and
// its checksum, sends it, waits for the reply and logs both. The communication check runs before the
// first command, and again after a command that may have moved the unit to other settings ("LCM") or
// a reply that could not be read. A command entered while another is answered goes out after it, in turn.
// It does not touch the configuration document.
#include <QDialog>
#include <QString>

#include <deque>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace km391 {

class CommLink;

class frmCommManual : public QDialog {
    Q_OBJECT
public:
    explicit frmCommManual(CommLink& link, QWidget* parent = nullptr);

    static constexpr int CommandMaxLength = 128;

    QLabel* lblSendPort = nullptr;
    QLabel* lblCommPort = nullptr;
    QLabel* lblSendSerID = nullptr;
    QLineEdit* txtSerialID = nullptr;
    QSpinBox* spnSendSerID = nullptr;
    QLabel* lblManCommand = nullptr;
    QLineEdit* txtSerialCmd = nullptr;
    QCheckBox* chkUpper = nullptr;
    QPushButton* cmdManSend = nullptr;
    QLabel* lblLog = nullptr;
    QPlainTextEdit* txtManResponse = nullptr;
    QPushButton* cmdClearLog = nullptr;
    QPushButton* cmdManClose = nullptr;

    // True once the communication settings have been confirmed; the next send checks them while false.
    bool CommChecked = false;

    void cmdManSend_Click();
    void chkUpper_Click();
    void cmdClearLog_Click();
    void cmdManClose_Click();
    // The log as its bytes.
    std::string LogText() const;

public slots:
    void reject() override;  // Esc: Close

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void appendLog(const std::string& line);
    // The command as "Force Upper Case" sends it.
    QString asSent(const QString& command) const;
    // One command: the communication check first when due, then the frame sent and both logged.
    void sendCommand(const QString& command);

    CommLink& m_link;
    std::string m_log;
    bool m_sending = false;
    std::deque<QString> m_waiting;  // commands entered while one was answered, in turn
    bool m_unloaded = false;
};

// Opens the window modally, 1330 twips below the main window's top.
void ShowCommManual(CommLink& link);

} // namespace km391
