/*
 * Builds the window in which the user picks the parts of a program to transfer, and holds the
 * steps a transfer goes through around its run. The constructor makes the widgets and sets the
 * link's mode; a click on the transfer button goes to the derived dialog's handler, which has
 * SelectionConfirmed, UnitAnswersCheck, Sections and EndTry to draw on. The check boxes are the
 * only store of the selection, and the progress bar is the only store of the progress.
 * LinkTransferChannel hands a run's frames, progress and boxes to the link, the bar and the
 * screen. Unload resets the link and lets the window close.
 */
#include "serial/CommTransferDialog.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "comm/CommFrame.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "widgets/Globals.h"
#include "serial/CommLink.h"
#include "serial/frmCommChk.h"
#include "widgets/DialogPlacement.h"
#include "widgets/FocusHelp.h"
#include "widgets/StatusHelp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace km391 {

// One set of hooks, made at the first call and shared by all callers, so an assignment through the
// reference is seen everywhere. The entries start empty, and calling an empty std::function
// throws: test an entry before calling it.
TransferDocumentHooks& TransferDocument()
{
    static TransferDocumentHooks hooks;
    return hooks;
}

// Takes the text from the unit gate's boxes, with a default identity because no unit has answered
// to give one.
void ShowTransferFailure(TransferDirection direction)
{
    const CommBoxText box = UnitGateBox(GateNoResponse, UnitIdentity{}, direction);
    MsgBox(box.text, MsgOkOnly | MsgExclamation, box.title);
}

namespace {
constexpr int TransferBarMaximum = 1000;

// The position is the link between a caption and its section: caption i labels chkLD[i], which
// Sections() hands on as ladder[i]. Reordering the captions alone would make a box stand for
// another section.
const char* const LadderBoxCaptions[LadderBoxCount] = {
    "LD Rungs (Elements and Wires)", "LD Comparator Settings  (A1-8)", "LD Counter Settings (C1-8)",
    "LD RTC Settings (R1-8)",        "LD Timer Settings (T1-8)",
};
} // namespace

CommTransferDialog::CommTransferDialog(CommLink& link, TransferDirection direction, QWidget* parent)
    : QDialog(parent), m_link(link), m_direction(direction)
{
    const bool send = direction == TransferDirection::Send;
    const QString verb = send ? QStringLiteral("Send") : QStringLiteral("Receive");
    SetSerialDialogFrame(*this, send ? "frmCommSend" : "frmCommReceive", send ? "Send" : "Receive");
    // The communication check reads this mode: under Send it loads the document's line settings
    // into a unit found at other settings, under Receive it moves the port to the unit's settings.
    // It must therefore be set before UnitAnswersCheck runs.
    m_link.setCommMode(send ? CommModes::Send : CommModes::Receive);

    QGridLayout* head = buildHead(verb);
    buildSectionsFrame(QStringLiteral("Sections to ") + verb);
    QHBoxLayout* buttons = buildButtonsAndBar(verb);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addWidget(fraSendSection);
    layout->addLayout(buttons);
    layout->addWidget(prbTransfer);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last because the connections use the widgets made by the steps above.
    connectHandlers(send ? 3602 : 3607);
}

QGridLayout* CommTransferDialog::buildHead(const QString& verb)
{
    // The control and the port.
    const QString modelCaption = m_direction == TransferDirection::Send ? QStringLiteral("Current Control/ Pgm:")
                                                                        : QStringLiteral("Current Control:");
    lblCurrControl = new QLabel(modelCaption, this);
    lblCurrControl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblModel = new QLabel(this);
    lblModel->setObjectName(QStringLiteral("lbl%1Model").arg(verb));
    lblPortCaption = new QLabel(QStringLiteral("Comm Port:"), this);
    lblPortCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblPort = new QLabel(this);
    lblPort->setObjectName(QStringLiteral("lbl%1Port").arg(verb));
    // The text is copied once; the label does not follow a later change of PcPort by itself.
    lblPort->setText(FromAnsi(PcPort));
    lblSerID = new QLabel(QStringLiteral("Serial Address:"), this);
    txtSerID = new QLineEdit(QLatin1String(UnitAddress), this);
    txtSerID->setObjectName(QStringLiteral("txt%1SerID").arg(verb));
    // Neither widget is put into the layout, so without hiding they would appear in the dialog's
    // top left corner, over the others.
    lblSerID->hide();
    txtSerID->hide();
    auto* head = new QGridLayout;
    head->addWidget(lblCurrControl, 0, 0);
    head->addWidget(lblModel, 0, 1);
    head->addWidget(lblPortCaption, 1, 0);
    head->addWidget(lblPort, 1, 1);
    head->setColumnStretch(1, 1);
    return head;
}

void CommTransferDialog::buildSectionsFrame(const QString& title)
{
    fraSendSection = new QGroupBox(title, this);
    fraSendSection->setObjectName(QStringLiteral("fraSendSection"));
    buildHscFrame();
    buildLadderFrame();

    // Made and laid out before index 0, so that "Select All" stands on the left and comes first in
    // the tab order.
    cmdSelect[1] = new QPushButton(QStringLiteral("Select &All"), fraSendSection);
    cmdSelect[1]->setObjectName(QStringLiteral("cmdSelect1"));
    cmdSelect[0] = new QPushButton(QStringLiteral("&Unselect All"), fraSendSection);
    cmdSelect[0]->setObjectName(QStringLiteral("cmdSelect0"));
    auto* selectRow = new QHBoxLayout;
    selectRow->addStretch(1);
    selectRow->addWidget(cmdSelect[1]);
    selectRow->addWidget(cmdSelect[0]);
    selectRow->addStretch(1);
    auto* sectionsLayout = new QVBoxLayout(fraSendSection);
    sectionsLayout->addWidget(fraHSC);
    sectionsLayout->addWidget(fraLD);
    sectionsLayout->addLayout(selectRow);
}

void CommTransferDialog::buildHscFrame()
{
    fraHSC = new QGroupBox(QStringLiteral("HSC, Messages/Screens and General"), fraSendSection);
    fraHSC->setObjectName(QStringLiteral("fraHSC"));
    chkHSC = new QCheckBox(QStringLiteral("All HSC, Messages/Screens and General"), fraHSC);
    chkHSC->setObjectName(QStringLiteral("chkHSC"));
    chkHSC->setChecked(true);
    auto* hscLayout = new QVBoxLayout(fraHSC);
    hscLayout->addWidget(chkHSC);
}

void CommTransferDialog::buildLadderFrame()
{
    fraLD = new QGroupBox(QStringLiteral("Ladder Diagram"), fraSendSection);
    fraLD->setObjectName(QStringLiteral("fraLD"));
    chkLDAll = new QCheckBox(QStringLiteral("All LD Parameters"), fraLD);
    chkLDAll->setObjectName(QStringLiteral("chkLDAll"));
    chkLDAll->setChecked(true);
    auto* ldLayout = new QVBoxLayout(fraLD);
    ldLayout->addWidget(chkLDAll);
    auto* linLD = new QFrame(fraLD);
    linLD->setFrameShape(QFrame::HLine);
    linLD->setFrameShadow(QFrame::Sunken);
    ldLayout->addWidget(linLD);
    for (int i = 0; i < LadderBoxCount; ++i) {
        auto* box = new QCheckBox(QString::fromLatin1(LadderBoxCaptions[i]), fraLD);
        box->setObjectName(QStringLiteral("chkLD%1").arg(i));
        box->setChecked(true);
        // Locked because chkLDAll starts ticked. Setting a box in code does not run the click
        // handlers, so the matching state is set by hand here.
        box->setEnabled(false);
        ldLayout->addWidget(box);
        chkLD[static_cast<std::size_t>(i)] = box;
        WatchFocusHelp(box, 3606);
    }
}

QHBoxLayout* CommTransferDialog::buildButtonsAndBar(const QString& verb)
{
    cmdTransfer = new QPushButton(QStringLiteral("&") + verb, this);
    cmdTransfer->setObjectName(QStringLiteral("cmd") + verb);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdTransfer);
    buttons->addWidget(cmdClose);
    buttons->addStretch(1);
    prbTransfer = new QProgressBar(this);
    prbTransfer->setObjectName(QStringLiteral("prb") + verb);
    prbTransfer->setRange(0, TransferBarMaximum);
    prbTransfer->setValue(0);
    prbTransfer->setTextVisible(false);
    return buttons;
}

void CommTransferDialog::connectHandlers(int transferHelpId)
{
    // Listens to clicked, not toggled: setChecked in cmdSelect_Click does not set off
    // chkLDAll_Click, and that handler sets the ladder boxes itself.
    connect(chkLDAll, &QCheckBox::clicked, this, [this] { chkLDAll_Click(); });
    connect(cmdSelect[0], &QPushButton::clicked, this, [this] { cmdSelect_Click(0); });
    connect(cmdSelect[1], &QPushButton::clicked, this, [this] { cmdSelect_Click(1); });
    // The virtual handler is looked up at the click, when the derived dialog is complete, so
    // connecting from the base constructor is sound.
    connect(cmdTransfer, &QPushButton::clicked, this, [this] { cmdTransfer_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    WatchFocusHelp(chkHSC, 3606);
    WatchFocusHelp(chkLDAll, 3605);
    WatchFocusHelp(cmdSelect[0], 3600);
    WatchFocusHelp(cmdSelect[1], 3601);
    WatchFocusHelp(cmdTransfer, transferHelpId);
    WatchFocusHelp(cmdClose, 5000);
}

// Ticking fills and locks the five boxes. Unticking only unlocks them and leaves their ticks, so
// the selection stays the same until the user clears a box: all five ticked, then box 2 cleared,
// leaves four.
void CommTransferDialog::chkLDAll_Click()
{
    const bool all = chkLDAll->isChecked();
    for (QCheckBox* box : chkLD) {
        if (all)
            box->setChecked(true);
        box->setEnabled(!all);
    }
}

void CommTransferDialog::cmdSelect_Click(int index)
{
    const bool select = index == 1;
    chkHSC->setChecked(select);
    chkLDAll->setChecked(select);
    for (QCheckBox* box : chkLD) {
        box->setChecked(select);
        box->setEnabled(!select);
    }
}

// chkLDAll is not read, since its handlers keep all five boxes ticked while it is ticked. Locked
// boxes count like the others, because isChecked does not depend on the enabled state.
TransferSections CommTransferDialog::Sections() const
{
    std::array<bool, LadderBoxCount> ladder{};
    for (std::size_t i = 0; i < chkLD.size(); ++i)
        ladder[i] = chkLD[i]->isChecked();
    return TransferSections::FromBoxes(chkHSC->isChecked(), ladder);
}

bool CommTransferDialog::NothingSelected() const
{
    return !Sections().any();
}

bool CommTransferDialog::SelectionConfirmed()
{
    const bool send = m_direction == TransferDirection::Send;
    // Tested first, so that the Run-mode question is not asked about an empty selection.
    if (NothingSelected()) {
        if (send)
            MsgBox(GetText(1325, "No items were selected to send."), MsgOkOnly | MsgExclamation,
                   GetText(1326, "Send Data"));
        else
            MsgBox(GetText(1301, "No items were selected to receive."), MsgOkOnly | MsgExclamation,
                   GetText(1302, "Receive Data"));
        return false;
    }
    const std::string first =
        send ? GetText(1327, "If the control is in the Run Mode, sending configuration data will")
             : GetText(1303, "If the control is in the Run Mode, receiving configuration data will");
    const std::string question =
        send ? GetText(1328, "Are you sure you want to send configuration data to the control?")
             : GetText(1306, "Are you sure you want to receive configuration data from the control?");
    const std::string warning = first + CrLf +
                                GetText(1304, "cause all outputs to turn off, the ladder scan to stop, and HSC") +
                                CrLf + GetText(1305, "count and control inputs to be ignored.") + CrLf + CrLf +
                                question;
    // Only an explicit Yes goes on; any other result ends the try.
    return MsgBox(warning, MsgYesNo | MsgExclamation, send ? GetText(267, "Send") : GetText(252, "Receive")) ==
           MsgResult::Yes;
}

// The check returns the settings found or one of two failure marks, so whatever is not a mark
// counts as an answer. CheckNoResponse also comes back when a unit was found but the document's
// settings could not be loaded into it. On success the buttons and the bar are left alone, and
// ending the try is up to the caller.
bool CommTransferDialog::UnitAnswersCheck(const std::string& settings, const c3318m200* document)
{
    const std::string check = RunCommunicationCheck(m_link, settings, document);
    if (check != CheckPortFailed && check != CheckNoResponse)
        return true;
    // Before the box, so that the buttons and the bar are already back at rest while it is on the
    // screen.
    EndTry();
    if (check == CheckNoResponse)
        ShowTransferFailure(m_direction);
    return false;
}

// Disabling Close also blocks Esc, since reject() looks at this button. This matters during a run:
// the link waits in an event loop, so clicks and keys still arrive between frames.
void CommTransferDialog::SetButtonsEnabled(bool enabled)
{
    cmdTransfer->setEnabled(enabled);
    cmdClose->setEnabled(enabled);
}

void CommTransferDialog::EndTry()
{
    SetButtonsEnabled(true);
    prbTransfer->setValue(0);
}

void CommTransferDialog::Unload()
{
    if (m_unloaded)
        return;
    // Set first: a second call then returns without resetting the link again, and closeEvent lets
    // the window close from here on.
    m_unloaded = true;
    m_link.ResetComm();
    ShowStatusHelp(0);
    // The code is Accepted whether or not a transfer was made, so it says nothing about the
    // outcome.
    done(QDialog::Accepted);
}

// QDialog::reject is not called, so Esc closes nothing by itself; the derived dialog's Close
// handler decides.
void CommTransferDialog::reject()
{
    if (cmdClose->isEnabled())
        cmdClose_Click();
}

// Until Unload has run, a close request from the window system is dropped, even while the Close
// button is enabled.
void CommTransferDialog::closeEvent(QCloseEvent* event)
{
    if (!m_unloaded)
        event->ignore();
}

std::string LinkTransferChannel::SendAndWait(const std::string& frame)
{
    return m_link.SendAndWait(frame);
}

std::string LinkTransferChannel::SendOnceQuietly(const std::string& frame)
{
    return m_link.SendOnceQuietly(frame);
}

void LinkTransferChannel::SetPortSettings(const std::string& settings)
{
    m_link.port().setSettings(settings);
}

// The bar's present value is the starting point of each step, so a new try counts from zero only
// because EndTry put the bar back.
void LinkTransferChannel::UpdateProgress(int totalCount, int incremNum)
{
    if (m_bar)
        m_bar->setValue(AdvanceProgress(m_bar->value(), totalCount, incremNum, m_bar->maximum()));
}

void LinkTransferChannel::ProgressToMaximum()
{
    if (m_bar)
        m_bar->setValue(m_bar->maximum());
}

bool LinkTransferChannel::NothingIsStillComing()
{
    return m_link.MakeSureNothingIsStillComing();
}

void LinkTransferChannel::ShowFailure(const std::string& text, const std::string& title)
{
    MsgBox(text, MsgOkOnly | MsgExclamation, title);
}

} // namespace km391
