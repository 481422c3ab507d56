/*
 * Runs the dialog that sends the chosen sections of the open document to the control. A click on
 * Send goes through fixed stages: a selection, the user's consent, the communication check, the
 * unit's identification and gate, then the transfer. A stage that fails returns with the dialog
 * still open, so the user can try again; only success or Close unloads it.
 */
#include "shell/frmCommSend.h"

#include "base/MlString.h"
#include "comm/UnitIdentity.h"
#include "document/c3318m200.h"
#include "editor/frm3318m200.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "shell/CommLink.h"
#include "shell/FileCommands.h"
#include "shell/Globals.h"
#include "shell/frmCommChk.h"
#include "shell/frmMDI.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace km391 {
namespace {
constexpr int SendTopTwips = 1000;

// A failed check and a failed transfer show the same box, the gate's no-response one, built with
// an empty identity.
void ShowSendFailure()
{
    const CommBoxText box = UnitGateBox(GateNoResponse, UnitIdentity{}, TransferDirection::Send);
    MsgBox(box.text, MsgOkOnly | MsgExclamation, box.title);
}

// "KM391 (Untitled2)" for a document never saved, else "KM391 " and the caption, which already
// holds the path in parentheses.
QString ModelCaption()
{
    const std::string caption = CurrentDocWindow ? CurrentDocWindow->Caption() : std::string();
    const bool untitled = caption == UntitledCaption(UntitledCount);
    return FromAnsi(untitled ? "KM391 (" + caption + ")" : "KM391 " + caption);
}
} // namespace

frmCommSend::frmCommSend(CommLink& link, QWidget* parent)
    : CommTransferDialog(link, QStringLiteral("frmCommSend"), QStringLiteral("Send"),
                         QStringLiteral("Sections to Send"), QStringLiteral("Current Control/ Pgm:"),
                         QStringLiteral("&Send"), 3602, parent)
{
    cmdSend->setObjectName(QStringLiteral("cmdSend"));
    prbSend->setObjectName(QStringLiteral("prbSend"));
    // A second pointer to the base's label, not a new widget: text set through either shows in the
    // same place.
    lblSendModel = lblModel;
    lblSendModel->setObjectName(QStringLiteral("lblSendModel"));
    lblPort->setObjectName(QStringLiteral("lblSendPort"));

    // Load.
    this->link().setCommMode(CommModes::Send);
    lblSendModel->setText(ModelCaption());
    txtSerID->setText(QStringLiteral("00"));
    lblPort->setText(FromAnsi(PcPort));
}

void frmCommSend::cmdClose_Click()
{
    if (CurrentDocWindow)
        CurrentDocWindow->Tag = QStringLiteral("2");
    Unload();
}

void frmCommSend::cmdTransfer_Click()
{
    if (NothingSelected()) {
        MsgBox(GetText(1325, "No items were selected to send."), MsgOkOnly | MsgExclamation,
               GetText(1326, "Send Data"));
        return;
    }
    const std::string warning =
        GetText(1327, "If the control is in the Run Mode, sending configuration data will") + "\r\n" +
        GetText(1304, "cause all outputs to turn off, the ladder scan to stop, and HSC") + "\r\n" +
        GetText(1305, "count and control inputs to be ignored.") + "\r\n\r\n" +
        GetText(1328, "Are you sure you want to send configuration data to the control?");
    // Any answer but Yes leaves before the link is touched.
    if (MsgBox(warning, MsgYesNo | MsgExclamation, GetText(267, "Send")) != MsgResult::Yes)
        return;
    if (!CurrentDocument)
        return;
    // Holds a share of the document, so it outlives the boxes and the transfer even if
    // CurrentDocument changes meanwhile.
    const std::shared_ptr<c3318m200> document = CurrentDocument;

    // Every try runs as a send, also after a refusal in an earlier try has reset the link.
    link().setCommMode(CommModes::Send);
    // Read once, so the check and the transfer work with the same settings.
    const std::string settings = PcSettingsText();
    // Only CheckNoResponse stops the try here; any other result goes on to the identification.
    if (RunCommunicationCheck(link(), settings, document.get()) == CheckNoResponse) {
        EndTry();
        ShowSendFailure();
        return;
    }

    // Every way out below this point goes through EndTry.
    SetButtonsEnabled(false);
    {
        const WaitCursor hourglass;
        link().IdentifyUnit("00");
    }
    // An empty text lets the send go on; any other ends the try with no further box from here.
    if (!link().ApplyUnitGate(TransferDirection::Send).empty()) {
        EndTry();
        return;
    }

    {
        const WaitCursor hourglass;
        LinkTransferChannel channel(link(), prbTransfer);
        m_outcome = CommSendData(*document, Sections(), settings, channel);
    }
    if (m_outcome.ok) {
        // Reset before the box, which waits for the user, so the link is not left in the transfer
        // meanwhile.
        link().ResetComm();
        MsgBox(GetText(1329, "Data transfer to the control was successful."), MsgOkOnly | MsgInformation, "");
        EndTry();
        Unload();
        return;
    }
    ShowSendFailure();
    EndTry();
}

void ShowCommSend(CommLink& link)
{
    frmCommSend dialog(link, MDIForm);
    // The size must be settled first, since PlaceDialog centres the dialog by it.
    dialog.adjustSize();
    if (MDIForm)
        MDIForm->PlaceDialog(&dialog, SendTopTwips);
    dialog.exec();
}

} // namespace km391
