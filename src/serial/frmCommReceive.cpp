#include "serial/frmCommReceive.h"

#include "base/MlString.h"
#include "base/RuntimeError.h"
#include "base/Version.h"
#include "comm/UnitIdentity.h"
#include "document/c3318m200.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "serial/CommLink.h"
#include "widgets/DialogPlacement.h"
#include "widgets/Globals.h"
#include "widgets/MainFrame.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

namespace km391 {
namespace {
constexpr int ReceiveTopTwips = 1330;

} // namespace

frmCommReceive::frmCommReceive(CommLink& link, QWidget* parent)
    : CommTransferDialog(link, TransferDirection::Receive, parent)
{
    lblReceiveModel = lblModel;
}

void frmCommReceive::dropDocument()
{
    CurrentVersionLine.clear();
    CurrentDocument.reset();
    if (TransferDocument().DocumentDropped)
        TransferDocument().DocumentDropped();
}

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
    if (!SelectionConfirmed())
        return;

    // Every try runs as a receive, also after a refusal in an earlier try has reset the link.
    link().setCommMode(CommModes::Receive);
    if (!UnitAnswersCheck(PcSettingsText()))
        return;

    SetButtonsEnabled(false);
    CurrentFilePath.clear();
    {
        const WaitCursor hourglass;
        link().IdentifyUnit(ToAnsi(txtSerID->text()));
    }
    if (!link().ApplyUnitGate(TransferDirection::Receive).empty()) {
        dropDocument();
        lblReceiveModel->setText(QStringLiteral("None"));
        EndTry();
        return;
    }

    CurrentVersionLine = std::string(ModelName) + "_v" + VersionText;
    lblReceiveModel->setText(QStringLiteral("KM391"));
    auto document = std::make_shared<c3318m200>();
    document->DefaultAll();
    CurrentDocument = document;
    TransferOutcome outcome;
    {
        const WaitCursor hourglass;
        // The HSC box counts as it was when Receive was pressed, the ladder boxes as they are now.
        TransferSections sections = Sections();
        const TransferSections hscAsPressed = TransferSections::FromBoxes(hsc, {});
        for (TransferSection s : {TransferSection::HSCMisc, TransferSection::HSCPresets, TransferSection::HSCOutputs,
                                  TransferSection::HSCAnalogOuts, TransferSection::HSCInputsKeys, TransferSection::Msg,
                                  TransferSection::PS})
            sections.flags[static_cast<std::size_t>(s)] = hscAsPressed[s];
        LinkTransferChannel channel(link(), prbTransfer);
        outcome = CommReceiveData(*document, sections, channel);
    }

    if (outcome.ok && showReceivedDocument())
        return;

    // Failed transfer: the received document goes, nothing of it is shown.
    SetButtonsEnabled(true);
    dropDocument();
    lblReceiveModel->setText(QStringLiteral("None"));
    ShowTransferFailure(TransferDirection::Receive);
    EndTry();
}

// The window of the received document is made only now, from the whole received document, and its
// backup copies start with it.
bool frmCommReceive::showReceivedDocument()
{
    link().ResetComm();
    const TransferDocumentHooks& document = TransferDocument();
    bool window = false;
    // The caption is the window's before the first backup copy, which may come while the box below is up.
    const std::string caption = UntitledCaption(UntitledCount + 1);
    try {
        window = document.CreateReceivedWindow && document.CreateReceivedWindow(caption);
    } catch (const RuntimeError& error) {
        MsgBox(ErrorNumberText(error.number()), MsgOkOnly, AppTitle);
    } catch (const std::exception&) {
        MsgBox(ErrorNumberText(ErrInternal), MsgOkOnly, AppTitle);
    }
    if (!window)
        return false;
    MsgBoxUntitled("Data transfer from the control was successful.", MsgOkOnly | MsgInformation);
    hide();
    ++UntitledCount;
    if (document.ShowReceivedWindow)
        document.ShowReceivedWindow();
    if (MDIForm)
        MDIForm->SetMenuState(MainFrame::MenuState::Open);
    prbReceive->setValue(0);
    Unload();
    return true;
}

void ShowCommReceive(CommLink& link)
{
    frmCommReceive dialog(link, MDIForm);
    ExecOverMainWindow(dialog, ReceiveTopTwips);
}

} // namespace km391
