/*
 * Receives configuration data from the control into a new document and opens a window for it.
 * cmdTransfer_Click leads the whole try: the questions first, then the communication check,
 * identification and unit gate, and only then the transfer. Success passes to
 * showReceivedDocument, which closes the dialog; a gate refusal or a failed transfer drops the
 * document and leaves the dialog open. The current document, its version line and its file path
 * are shared with the rest of the program, so the order in which a try replaces them matters.
 */
#include "shell/frmCommReceive.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Version.h"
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

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace km391 {
namespace {
constexpr int ReceiveTopTwips = 1330;
// Reported for an exception that carries no error number of its own.
constexpr int ErrInternal = 51;

void ShowReceiveFailure()
{
    const CommBoxText box = UnitGateBox(GateNoResponse, UnitIdentity{}, TransferDirection::Receive);
    MsgBox(box.text, MsgOkOnly | MsgExclamation, box.title);
}
} // namespace

frmCommReceive::frmCommReceive(CommLink& link, QWidget* parent)
    : CommTransferDialog(link, QStringLiteral("frmCommReceive"), QStringLiteral("Receive"),
                         QStringLiteral("Sections to Receive"), QStringLiteral("Current Control:"),
                         QStringLiteral("&Receive"), 3607, parent)
{
    cmdReceive->setObjectName(QStringLiteral("cmdReceive"));
    prbReceive->setObjectName(QStringLiteral("prbReceive"));
    lblReceiveModel = lblModel;
    lblReceiveModel->setObjectName(QStringLiteral("lblReceiveModel"));
    lblPort->setObjectName(QStringLiteral("lblReceivePort"));

    // Load.
    this->link().setCommMode(CommModes::Receive);
    lblReceiveModel->clear();
    txtSerID->setText(QStringLiteral("00"));
    lblPort->setText(FromAnsi(PcPort));
}

// The three are cleared together, so that neither the version line nor the window pointer refers
// to a document that is gone.
void frmCommReceive::dropDocument()
{
    CurrentVersionLine.clear();
    CurrentDocument.reset();
    CurrentDocWindow = nullptr;
}

// An empty version line means there is nothing to drop. dropDocument empties it too, so closing
// after a failed try does not drop anything twice.
void frmCommReceive::cmdClose_Click()
{
    link().ResetComm();
    if (!CurrentVersionLine.empty())
        dropDocument();
    Unload();
}

void frmCommReceive::cmdTransfer_Click()
{
    const bool hsc = chkHSC->isChecked();
    if (NothingSelected()) {
        MsgBox(GetText(1301, "No items were selected to receive."), MsgOkOnly | MsgExclamation,
               GetText(1302, "Receive Data"));
        return;
    }
    const std::string warning =
        GetText(1303, "If the control is in the Run Mode, receiving configuration data will") + "\r\n" +
        GetText(1304, "cause all outputs to turn off, the ladder scan to stop, and HSC") + "\r\n" +
        GetText(1305, "count and control inputs to be ignored.") + "\r\n\r\n" +
        GetText(1306, "Are you sure you want to receive configuration data from the control?");
    if (MsgBox(warning, MsgYesNo | MsgExclamation, GetText(252, "Receive")) != MsgResult::Yes)
        return;

    // Every try runs as a receive, also after a refusal in an earlier try has reset the link.
    link().setCommMode(CommModes::Receive);
    // This method has not touched the current document or its path yet, so a control that does not
    // answer leaves them as they were.
    if (RunCommunicationCheck(link(), PcSettingsText()) == CheckNoResponse) {
        EndTry();
        ShowReceiveFailure();
        return;
    }

    SetButtonsEnabled(false);
    // The received document has no file, so the path of the earlier one must not stay behind as
    // its own.
    CurrentFilePath.clear();
    {
        const WaitCursor hourglass;
        link().IdentifyUnit(ToAnsi(txtSerID->text()));
    }
    // A non-empty result is a refusal: the try ends before a new document is made.
    if (!link().ApplyUnitGate(TransferDirection::Receive).empty()) {
        dropDocument();
        lblReceiveModel->setText(QStringLiteral("None"));
        EndTry();
        return;
    }

    CurrentVersionLine = std::string(ModelName) + "_v" + VersionText;
    lblReceiveModel->setText(QStringLiteral("KM391"));
    auto document = std::make_shared<c3318m200>();
    // Sections that are not received keep these defaults.
    document->DefaultAll();
    // The document becomes current before the transfer, so a failure from here on has to go
    // through dropDocument.
    CurrentDocument = document;
    {
        const WaitCursor hourglass;
        // The HSC box counts as it was when Receive was pressed, the ladder boxes as they are now.
        TransferSections sections = Sections();
        // Only the HSC box goes in here, and the seven flags below are copied from the result. A
        // box ticked at the press and cleared since still counts as ticked.
        const TransferSections hscAsPressed = TransferSections::FromBoxes(hsc, {});
        for (TransferSection s : {TransferSection::HSCMisc, TransferSection::HSCPresets, TransferSection::HSCOutputs,
                                  TransferSection::HSCAnalogOuts, TransferSection::HSCInputsKeys, TransferSection::Msg,
                                  TransferSection::PS})
            sections.flags[static_cast<std::size_t>(s)] = hscAsPressed[s];
        LinkTransferChannel channel(link(), prbTransfer);
        m_outcome = CommReceiveData(*document, sections, channel);
    }

    // After a result of true the dialog is already unloaded, so nothing more may be done here.
    // False means no window could be made, and joins the failure path below.
    if (m_outcome.ok && showReceivedDocument())
        return;

    // Failed transfer: the received document goes, nothing of it is shown.
    SetButtonsEnabled(true);
    dropDocument();
    lblReceiveModel->setText(QStringLiteral("None"));
    ShowReceiveFailure();
    EndTry();
}

// The window of the received document is made only now, from the whole received document, and its
// backup copies start with it.
bool frmCommReceive::showReceivedDocument()
{
    link().ResetComm();
    frm3318m200* window = nullptr;
    try {
        // An exception gets its box here and leaves window null, so it ends the same way as a call
        // that returned no window.
        window = CreateDocumentWindow();
    } catch (const RuntimeError& error) {
        MsgBox(ErrorNumberText(error.number()), MsgOkOnly, AppTitle);
    } catch (const std::exception&) {
        MsgBox(ErrorNumberText(ErrInternal), MsgOkOnly, AppTitle);
    }
    if (!window)
        return false;
    MsgBox("Data transfer from the control was successful.", MsgOkOnly | MsgInformation, "");
    hide();
    // Counted only once the window exists, so a failed receive uses up no number. If the count was
    // 2, the new window gets the caption for 3.
    ++UntitledCount;
    window->SetCaption(UntitledCaption(UntitledCount));
    window->Show();
    if (MDIForm)
        MDIForm->SetMenuState(frmMDI::MenuState::Open);
    prbReceive->setValue(0);
    Unload();
    return true;
}

// Sizing comes before placing, so the main window places the dialog at its final size. The call
// returns when the dialog closes.
void ShowCommReceive(CommLink& link)
{
    frmCommReceive dialog(link, MDIForm);
    dialog.adjustSize();
    if (MDIForm)
        MDIForm->PlaceDialog(&dialog, ReceiveTopTwips);
    dialog.exec();
}

} // namespace km391
