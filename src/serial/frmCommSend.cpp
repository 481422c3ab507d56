#include "serial/frmCommSend.h"

#include "base/MlString.h"
#include "comm/CommFrame.h"
#include "comm/UnitIdentity.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "serial/CommLink.h"
#include "widgets/DialogPlacement.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace km391 {
namespace {
constexpr int SendTopTwips = 1000;

// "KM391 (Untitled2)" for a document never saved, else "KM391 " and the caption, which already
// holds the path in parentheses.
QString ModelCaption()
{
    const TransferDocumentHooks& document = TransferDocument();
    const std::string caption = document.Caption ? document.Caption() : std::string();
    const bool untitled = caption == UntitledCaption(UntitledCount);
    return FromAnsi(untitled ? "KM391 (" + caption + ")" : "KM391 " + caption);
}
} // namespace

frmCommSend::frmCommSend(CommLink& link, QWidget* parent)
    : CommTransferDialog(link, TransferDirection::Send, parent)
{
    lblSendModel = lblModel;
    lblSendModel->setText(ModelCaption());
}

void frmCommSend::cmdClose_Click()
{
    if (TransferDocument().SendClosed)
        TransferDocument().SendClosed();
    Unload();
}

void frmCommSend::cmdTransfer_Click()
{
    if (!SelectionConfirmed())
        return;
    if (!CurrentDocument)
        return;
    const std::shared_ptr<c3318m200> document = CurrentDocument;

    // Every try runs as a send, also after a refusal in an earlier try has reset the link.
    link().setCommMode(CommModes::Send);
    const std::string settings = PcSettingsText();
    if (!UnitAnswersCheck(settings, document.get()))
        return;

    SetButtonsEnabled(false);
    {
        const WaitCursor hourglass;
        link().IdentifyUnit(UnitAddress);
    }
    if (!link().ApplyUnitGate(TransferDirection::Send).empty()) {
        EndTry();
        return;
    }

    TransferOutcome outcome;
    {
        const WaitCursor hourglass;
        LinkTransferChannel channel(link(), prbTransfer);
        outcome = CommSendData(*document, Sections(), settings, channel);
    }
    if (outcome.ok) {
        link().ResetComm();
        MsgBoxUntitled(GetText(1329, "Data transfer to the control was successful."), MsgOkOnly | MsgInformation);
        EndTry();
        Unload();
        return;
    }
    ShowTransferFailure();
    EndTry();
}

void ShowCommSend(CommLink& link)
{
    frmCommSend dialog(link, MDIForm);
    ExecOverMainWindow(dialog, SendTopTwips);
}

} // namespace km391
