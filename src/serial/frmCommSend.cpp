#include "serial/frmCommSend.h"

#include "base/MlString.h"
#include "comm/CommFrame.h"
#include "comm/RecordSupport.h"
#include "comm/TransferRuns.h"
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

    // A setting the unit cannot take (a value an older file held, kept as read) is named, with where to mend it,
    // before anything goes to the unit: the unit is left as it was, and no box speaks of the connection.
    if (const std::string refusal = SendRefusal(*document, Sections()); !refusal.empty()) {
        MsgBox(refusal, MsgOkOnly | MsgExclamation, SendRefusedTitle);
        return;
    }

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
    // A refusal has had its box (a unit of firmware 2 or more gets the communication settings, checked only once
    // the unit has said which it is); any other failure was on the link.
    if (!outcome.refused)
        ShowTransferFailure(TransferDirection::Send);
    EndTry();
}

void ShowCommSend(CommLink& link)
{
    frmCommSend dialog(link, MDIForm);
    ExecOverMainWindow(dialog, SendTopTwips);
}

} // namespace km391
