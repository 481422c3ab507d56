#pragma once
// The communication setup "RS-232 Comm Setup": chooses which of the PC's serial ports 1-8 the program
// uses. Opening it tries each port of the port table and disables the ports that cannot be opened
// (the configured one stays selected even then). Baud rate, parity, data length and stop bits are shown
// for reference only: they follow the document's RS-232 settings. Save stores all five in the settings
// store (section "CommSetup") and gives them to the serial port; Cancel changes nothing. It opens with the focus
// shown on the chosen port, as Tab into the group puts it, so that the arrow keys move the choice from there.
#include <QDialog>

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QShowEvent;

namespace km391 {

class CommLink;

class frmCommSetup : public QDialog {
    Q_OBJECT
public:
    explicit frmCommSetup(CommLink& link, QWidget* parent = nullptr);

    QGroupBox* fraPort = nullptr;
    std::array<QRadioButton*, 8> optCommPort{};
    QGroupBox* fraBaud = nullptr;
    std::array<QRadioButton*, 5> optCommBaud{};
    QGroupBox* fraParity = nullptr;
    std::array<QRadioButton*, 3> optCommParity{};
    QGroupBox* fraDataLen = nullptr;
    std::array<QRadioButton*, 2> optCommDataLen{};
    QGroupBox* fraStopBits = nullptr;
    std::array<QRadioButton*, 1> optCommStopBits{};
    QLabel* lblBaudParity = nullptr;
    QPushButton* cmdCommSave = nullptr;
    QPushButton* cmdCommCancel = nullptr;

    void cmdCommSave_Click();
    void cmdCommCancel_Click();

public slots:
    void reject() override;  // Esc: Cancel

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void unload();

    CommLink& m_link;
};

// Opens the dialog modally, 1330 twips below the main window's top.
void ShowCommSetup(CommLink& link);

} // namespace km391
