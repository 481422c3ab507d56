#pragma once
// The send dialog "Send": the user ticks the sections of the open document to send, confirms the
// warning about a unit in Run mode, and the dialog checks the serial settings, identifies the unit,
// applies the unit gate and runs the send while its bar advances. A failed try keeps the dialog open
// for another; a successful one reports and closes.
#include "serial/CommTransferDialog.h"

namespace km391 {

class frmCommSend : public CommTransferDialog {
    Q_OBJECT
public:
    explicit frmCommSend(CommLink& link, QWidget* parent = nullptr);

    QLabel* lblSendModel = nullptr;
    QPushButton*& cmdSend = cmdTransfer;
    QProgressBar*& prbSend = prbTransfer;

protected:
    void cmdClose_Click() override;
    void cmdTransfer_Click() override;
};

// Opens the send dialog modally, 1000 twips below the main window's top, on the program's link.
void ShowCommSend(CommLink& link);

} // namespace km391
