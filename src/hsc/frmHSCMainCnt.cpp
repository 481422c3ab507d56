/*
 * Edits the main counter settings directly in the document: a choice in a list is stored at once,
 * and the scale text when its entry field hands it over. LoadMainCounter fills the controls under
 * m_loading, so that loading is not taken for a user's choice. The count input mode also governs
 * the resolution list, through ApplyResolutionRule, both on loading and on each new mode. The
 * scale calculator is opened from here and writes its result back into this dialog's controls.
 */
#include "hsc/frmHSCMainCnt.h"

#include "base/Strings.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "hsc/frmCntScaleCalc.h"
#include "platform/Ansi.h"
#include "widgets/EntryField.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace km391 {
frmHSCMainCnt::frmHSCMainCnt(c3318m200& document, QWidget* parent) : HscDialog(document, "HSC Main Counter", parent)
{
    setObjectName(QStringLiteral("frmHSCMainCnt"));

    auto* fraInput = MakeBoldFrame(this, QStringLiteral("Main Counter Input"), QStringLiteral("fraMainCntInput"));
    // The position in the list is the value stored in CountInputMode. ApplyResolutionRule depends
    // on 0 being "Disabled" and 6 being "Quadrature", so entries cannot be reordered freely.
    cboMainCnt[0] = MakeDropDownList(fraInput, QStringLiteral("cboMainCnt0"),
                                     {"Disabled", "Add/Subtract", "Add/Add", "Rate/Count", "Count/Direction",
                                      "Count/Inhibit", "Quadrature"});
    cboMainCnt[1] = MakeDropDownList(fraInput, QStringLiteral("cboMainCnt1"), {"X1", "X2", "X4"});
    lblMainCnt[0] = MakeFieldLabel(fraInput, "Count Input Mode:", QStringLiteral("lblMainCnt0"));
    lblMainCnt[1] = MakeFieldLabel(fraInput, "Resolution:", QStringLiteral("lblMainCnt1"));
    auto* input = new QGridLayout(fraInput);
    input->addWidget(lblMainCnt[0], 0, 0);
    input->addWidget(cboMainCnt[0], 0, 1);
    input->addWidget(lblMainCnt[1], 1, 0);
    input->addWidget(cboMainCnt[1], 1, 1);
    input->setColumnStretch(2, 1);

    auto* fraResets = MakeBoldFrame(this, QStringLiteral("Counter Resets"), QStringLiteral("fraCounterResets"));
    // The index works as a sum of 1 for main, 2 for total and 4 for batch: "Reset Main/Batch" is 1
    // + 4 = 5.
    cboMainCnt[2] = MakeDropDownList(fraResets, QStringLiteral("cboMainCnt2"),
                                     {"Disabled", "Reset Main", "Reset Total", "Reset Main/Total", "Reset Batch",
                                      "Reset Main/Batch", "Reset Total/Batch", "Reset Main/Total/Batch"});
    lblMainCnt[2] = MakeFieldLabel(fraResets, "Reset Input:", QStringLiteral("lblMainCnt2"));
    auto* resets = new QGridLayout(fraResets);
    resets->addWidget(lblMainCnt[2], 0, 0);
    resets->addWidget(cboMainCnt[2], 0, 1);
    resets->setColumnStretch(2, 1);

    auto* fraScaling = MakeBoldFrame(this, QStringLiteral("Main Counter Decimal Point/Scaling"),
                                     QStringLiteral("fraMainCntScaling"));
    // Must keep the same items in the same order as the count scale calculator's list, because the
    // calculator passes its choice here as an index.
    cboMainCnt[3] = MakeDropDownList(fraScaling, QStringLiteral("cboMainCnt3"),
                                     {"000000", "00000.0", "0000.00", "000.000", "00.0000", "0.00000"});
    cboMainCnt[4] = MakeDropDownList(fraScaling, QStringLiteral("cboMainCnt4"),
                                     {"Resets Scaler Remainder", "Saves Scaler Remainder"});
    // From here on the label numbers run one ahead of the list numbers: label 4 names list 3 and
    // label 5 names list 4.
    lblMainCnt[4] = MakeFieldLabel(fraScaling, "Count DP:", QStringLiteral("lblMainCnt4"));
    lblMainCnt[5] = MakeFieldLabel(fraScaling, "Auto-Recycle:", QStringLiteral("lblMainCnt5"));
    lblCntScale = MakeFieldLabel(fraScaling, "Count Scale:", QStringLiteral("lblCntScale"));
    txtCntScale = new QLineEdit(fraScaling);
    txtCntScale->setObjectName(QStringLiteral("txtCntScale"));
    txtCntScale->setAlignment(Qt::AlignRight);
    // Seven characters hold one digit, the point and five decimals, as in "0.12500".
    txtCntScale->setMaxLength(7);
    txtCntScale->setFixedWidth(Twips(1095));
    cmdScaleCalc = new QPushButton(QStringLiteral("Count Scale Calculator"), fraScaling);
    cmdScaleCalc->setObjectName(QStringLiteral("cmdScaleCalc"));
    auto* scaling = new QGridLayout(fraScaling);
    scaling->addWidget(lblMainCnt[4], 0, 0);
    scaling->addWidget(cboMainCnt[3], 0, 1);
    scaling->addWidget(lblCntScale, 1, 0);
    scaling->addWidget(txtCntScale, 1, 1, Qt::AlignLeft);
    scaling->addWidget(cmdScaleCalc, 1, 2);
    scaling->addWidget(lblMainCnt[5], 2, 0);
    scaling->addWidget(cboMainCnt[4], 2, 1);
    scaling->setColumnStretch(3, 1);

    for (QComboBox* list : cboMainCnt)
        list->setMinimumWidth(Twips(1815));
    layOut({fraInput, fraResets, fraScaling});

    // activated reports choices made by the user and not indexes set by code. Code that changes a
    // list and wants it stored has to call cboMainCnt_Click itself, as the scale calculator does.
    for (int i = 0; i < 5; ++i)
        connect(cboMainCnt[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { cboMainCnt_Click(i); });
    connect(cmdScaleCalc, &QPushButton::clicked, this, [this] { cmdScaleCalc_Click(); });
    const int helpIds[5] = {21, 22, 23, 25, 27};
    for (int i = 0; i < 5; ++i)
        WatchFocusHelp(cboMainCnt[static_cast<std::size_t>(i)], helpIds[i]);
    WatchFocusHelp(txtCntScale, 26);
    StoreWhenLeft(new EntryField(txtCntScale, NumberRule{"0.00000", "Count Scale", "0.00001", "9.99999"},
                                 [this](const std::string& text) {
                                     // Stores the six digits without the point, "1.25000" as
                                     // "125000". Taking the first character and the last five
                                     // relies on the fixed format that the rule above asks for.
                                     this->document().CountScale = Left(text, 1) + Right(text, 5);
                                 }));

    LoadMainCounter();
    fixSize();
}

frmHSCMainCnt::~frmHSCMainCnt() = default;

void frmHSCMainCnt::LoadMainCounter()
{
    m_loading = true;
    const c3318m200& doc = document();
    ShowListIndex(cboMainCnt[0], doc.CountInputMode);
    ShowListIndex(cboMainCnt[1], doc.CntResolution);
    ShowListIndex(cboMainCnt[2], doc.CntResetInput);
    ShowListIndex(cboMainCnt[3], doc.CountDP);
    ShowListIndex(cboMainCnt[4], doc.AutoRecycle);
    // Six digits show as one, a point and five decimals; any other text as it is stored.
    const std::string& scale = doc.CountScale;
    txtCntScale->setText(FromAnsi(scale.size() == 6 ? Left(scale, 1) + "." + Right(scale, 5) : scale));
    // Runs after the lists are filled because it looks at the resolution chosen there, and it may
    // change both that choice and the document.
    ApplyResolutionRule(doc.CountInputMode);
    m_loading = false;
}

// Keeps X4, index 2, available for quadrature alone. Going from quadrature with X4 to mode 5
// selects X1, stores 0 and removes the entry; going back adds X4 again but leaves X1 chosen. Mode
// 0 only disables the list and its label, and leaves entries and choice as they are.
void frmHSCMainCnt::ApplyResolutionRule(int mode)
{
    QComboBox* resolution = cboMainCnt[1];
    if (mode == 0) {
        resolution->setEnabled(false);
        lblMainCnt[1]->setEnabled(false);
        return;
    }
    if (mode < 0 || mode > 6)
        return;  // a mode the list does not have: the resolution stays as it is
    resolution->setEnabled(true);
    lblMainCnt[1]->setEnabled(true);
    if (mode == 6) {
        // The count tells whether X4 is missing, so repeated calls for quadrature do not add it
        // twice.
        if (resolution->count() == 2)
            resolution->addItem(QStringLiteral("X4"));
        return;
    }
    if (resolution->count() == 3) {
        // X4 is a quadrature resolution only: a choice of X4 falls back to X1, also when the dialog
        // opens on such a document.
        if (resolution->currentIndex() == 2) {
            // The choice is moved before the entry is removed; otherwise Qt would pick one of the
            // remaining entries itself. The document is written here as well, because a change
            // made by code does not reach cboMainCnt_Click.
            resolution->setCurrentIndex(0);
            document().CntResolution = 0;
        }
        resolution->removeItem(2);
    }
}

// Stores the choice of one list. Calls while loading, while the dialog is hidden, with an index
// outside 0 to 4 or with nothing chosen leave the document unchanged.
void frmHSCMainCnt::cboMainCnt_Click(int Index)
{
    if (m_loading || !isVisible() || Index < 0 || Index > 4)
        return;
    const int chosen = cboMainCnt[static_cast<std::size_t>(Index)]->currentIndex();
    if (chosen < 0)
        return;
    c3318m200& doc = document();
    if (Index == 0)
        ApplyResolutionRule(chosen);
    // The members must stand in the order of cboMainCnt, since the same Index picks the list and
    // its byte.
    std::uint8_t* members[5] = {&doc.CountInputMode, &doc.CntResolution, &doc.CntResetInput, &doc.CountDP,
                                &doc.AutoRecycle};
    c3318m200::StoreByte(*members[Index], chosen);
}

void frmHSCMainCnt::cmdScaleCalc_Click()
{
    // The calculator lives on the stack for as long as it is shown modally. Its result code is not
    // needed, because its save updates the document and this dialog before it closes.
    frmCntScaleCalc calculator(document(), this, this);
    calculator.showCentred();
}

} // namespace km391
