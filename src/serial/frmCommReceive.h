#pragma once
// The receive dialog "Receive": reads the chosen sections out of the unit into a new document. After
// the warning, the communication check, the identification and the unit gate it fills a new
// document with factory defaults and lets the receive run overwrite the chosen sections. Only a run
// that ended well gives a document: its window opens as "Untitled" and a number, with the menus of
// an open document. After a failed run the received document is dropped, nothing half-filled is
// shown, and the dialog stays open for another try.
#include "serial/CommTransferDialog.h"

namespace km391 {

class frmCommReceive : public CommTransferDialog {
    Q_OBJECT
public:
    explicit frmCommReceive(CommLink& link, QWidget* parent = nullptr);

    QLabel* lblReceiveModel = nullptr;
    QPushButton*& cmdReceive = cmdTransfer;
    QProgressBar*& prbReceive = prbTransfer;

protected:
    void cmdClose_Click() override;
    void cmdTransfer_Click() override;

private:
    void dropDocument();
    bool showReceivedDocument();
};

// Opens the receive dialog modally, 1330 twips below the main window's top, on the program's link.
void ShowCommReceive(CommLink& link);

} // namespace km391
