/*
 * Builds the dialog of a scale calculator and runs its calculation, leaving the formula, range,
 * number formats and storing to virtual methods of the derived class. The constructor connects the
 * controls before the derived constructor fills them, so m_loaded holds back recalculation until
 * the derived class sets it. From then on a change of the decimal point list or the PPI text leads
 * to Recalculate, which checks inputs(), calls scaleOf and inRange, and sets the result boxes and
 * the state of Save. The text of the scale box is more than display: cmdSave_Click tests it with
 * savable before it calls save.
 */
#include "hsc/ScaleCalculator.h"

#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/EntryField.h"
#include "widgets/FocusHelp.h"
#include "hsc/HscDialog.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "widgets/Globals.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"
#include "widgets/MainFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace km391 {

// Turns the RuntimeError of an unusable text into an empty result, so that a half-typed input can
// be tested without exception handling at each caller.
std::optional<double> NumberOf(const std::string& text)
{
    try {
        return LocaleToNumber(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

namespace {
// The box is disabled, so the user cannot type into it and its text comes from code alone.
QLineEdit* displayBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    box->setFixedWidth(Twips(1215));
    return box;
}
} // namespace

// The window flags replace the default decorations with a plain title bar, which has no close
// button.
ScaleCalculator::ScaleCalculator(c3318m200& document, const Setup& setup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_document(document)
{
    setWindowTitle(QString::fromLatin1(setup.caption));
    setModal(true);

    lblFormula = new QLabel(QString::fromLatin1(setup.formula), this);
    lblFormula->setObjectName(QStringLiteral("lblFormula"));
    lblFormula->setAlignment(Qt::AlignCenter);
    lblFormula->setWordWrap(true);
    QFont bold = lblFormula->font();
    bold.setBold(true);
    lblFormula->setFont(bold);

    fraInput = MakeBoldFrame(this, QStringLiteral("Input Values"), QStringLiteral("fraInput"));
    // Stays empty here; the derived constructor places fraCDPF and fraPPI in it.
    m_inputLayout = new QGridLayout(fraInput);

    fraCDPF = new QGroupBox(QString::fromLatin1(setup.dpfFrame), fraInput);
    fraCDPF->setObjectName(QStringLiteral("fraCDPF"));
    cboDP = MakeDropDownList(fraCDPF, QStringLiteral("cboDP"), setup.dpItems);
    cboDP->setMinimumWidth(Twips(1215));
    txtDPF = displayBox(fraCDPF, QStringLiteral("txtDPF"));
    auto* lblDP = MakeFieldLabel(fraCDPF, setup.dpLabel, QStringLiteral("lblDP"));
    auto* lblDPF = MakeFieldLabel(fraCDPF, setup.dpfLabel, QStringLiteral("lblDPF"));
    lblDPF->setEnabled(false);
    // Labels 0 and 1 are the two columns of the factor table, whose lines the derived class
    // writes; label 2 is the heading above both.
    for (int i = 0; i < 3; ++i) {
        auto* chart = new QLabel(fraCDPF);
        chart->setObjectName(QStringLiteral("lblDPFChart%1").arg(i));
        chart->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        chart->setWordWrap(i < 2);
        lblDPFChart[static_cast<std::size_t>(i)] = chart;
    }
    lblDPFChart[2]->setText(QString::fromLatin1(setup.dpfFrame));
    auto* cdpf = new QGridLayout(fraCDPF);
    cdpf->addWidget(lblDP, 1, 0);
    cdpf->addWidget(cboDP, 1, 1);
    cdpf->addWidget(lblDPF, 2, 0);
    cdpf->addWidget(txtDPF, 2, 1);
    cdpf->addWidget(lblDPFChart[2], 0, 2, 1, 2, Qt::AlignHCenter);
    cdpf->addWidget(lblDPFChart[0], 1, 2, 3, 1);
    cdpf->addWidget(lblDPFChart[1], 1, 3, 3, 1);
    // The charts span rows 1 to 3. The stretch on row 3 takes up their extra height, so that the
    // list and the factor box stay together in rows 1 and 2.
    cdpf->setRowStretch(3, 1);
    cdpf->setColumnMinimumWidth(2, Twips(1155));

    fraPPI = new QGroupBox(QStringLiteral("Pulses per Item (PPI)"), fraInput);
    fraPPI->setObjectName(QStringLiteral("fraPPI"));
    txtPPI = new QLineEdit(fraPPI);
    txtPPI->setObjectName(QStringLiteral("txtPPI"));
    txtPPI->setMaxLength(11);
    txtPPI->setFixedWidth(Twips(1215));
    auto* ppi = new QHBoxLayout(fraPPI);
    ppi->addWidget(txtPPI);
    ppi->addStretch(1);

    auto* fraOutput = MakeBoldFrame(this, QString::fromLatin1(setup.outputFrame), QStringLiteral("fraOutput"));
    txtScale = displayBox(fraOutput, QStringLiteral("txtScale"));
    txtError = displayBox(fraOutput, QStringLiteral("txtError"));
    lblOutofRange = new QLabel(QStringLiteral("Out of Range !"), fraOutput);
    lblOutofRange->setObjectName(QStringLiteral("lblOutofRange"));
    lblOutofRange->setFont(bold);
    lblOutofRange->hide();
    auto* lblScale = MakeFieldLabel(fraOutput, setup.scaleLabel, QStringLiteral("lblScale"));
    auto* lblError = MakeFieldLabel(fraOutput, "Round-Off Error %:", QStringLiteral("lblError"));
    lblScale->setEnabled(false);
    lblError->setEnabled(false);
    auto* output = new QGridLayout(fraOutput);
    output->addWidget(lblScale, 0, 0);
    output->addWidget(txtScale, 0, 1);
    output->addWidget(lblOutofRange, 0, 2);
    output->addWidget(lblError, 1, 0);
    output->addWidget(txtError, 1, 1);
    output->setColumnStretch(3, 1);
    // The notice keeps its room while hidden, so the frame does not change size.
    output->setColumnMinimumWidth(2, lblOutofRange->sizeHint().width());

    cmdSave = new QPushButton(QString::fromLatin1(setup.saveCaption), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdSave->setMinimumWidth(Twips(2715));
    cmdCancel->setMinimumWidth(Twips(1215));

    auto* top = new QVBoxLayout(this);
    top->addWidget(lblFormula);
    top->addWidget(fraInput);
    top->addWidget(fraOutput);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    top->addLayout(buttons);

    // The notice and the formula in the highlight colour.
    for (QLabel* label : {lblFormula, lblOutofRange}) {
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, ColorFromRGB(HighlightColor));
        label->setPalette(pal);
    }

    // currentIndexChanged and textChanged also fire when code sets the value, so these slots
    // already run while the derived constructor fills the controls; the m_loaded test in them
    // makes those calls do nothing.
    connect(cboDP, &QComboBox::currentIndexChanged, this, [this] { cboDP_Click(); });
    connect(txtPPI, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { reject(); });
    WatchFocusHelp(cboDP, setup.dpHelpId);
    WatchFocusHelp(txtPPI, 28);
    WatchFocusHelp(cmdSave, 5003);
    WatchFocusHelp(cmdCancel, 5004);
    attachEntryCheck(txtPPI, GetText(1292, "Pulses per Item (PPI) must be > 0."), true);
    EntryField::ActsWithoutCheck(cmdCancel);  // Cancel discards whatever was typed
    // The calculators' Tab order is their own: the order the controls are made in (frmRateScaleCalc sets its
    // own), not their places.
    KeepGivenTabOrder(this);
}

ScaleCalculator::~ScaleCalculator() = default;

// Appends one zero per step: index 0 gives "1" and index 3 gives "1000". A negative index, as from
// a list without a choice, also gives "1".
std::string ScaleCalculator::FactorText(int index)
{
    std::string factor = "1";
    for (int i = 0; i < index; ++i)
        factor += "0";
    return factor;
}

// The masks must be ordered by size, because limit starts at 10 and grows tenfold with each mask
// passed over. With value 123.4 the limits 10 and 100 fail and 1000 holds, so the third mask is
// used.
std::string ScaleCalculator::FormatBySize(double value, const std::vector<const char*>& masks)
{
    double limit = 10;
    for (const char* mask : masks) {
        if (value < limit)
            return LocaleFormat(value, mask);
        limit *= 10;
    }
    if (value >= 1e11)
        return {};
    // Reached for values too large for the masks. For 250000 log10 is about 5.4, which gives 5 + 1
    // = 6 digits and the mask "000000", a whole number without decimals. The logarithm needs a
    // value above zero, which holds because smaller values take the first mask, provided masks is
    // not empty.
    const int digits = static_cast<int>(std::floor(std::log10(value))) + 1;
    return LocaleFormat(value, std::string(static_cast<std::size_t>(digits), '0'));
}

void ScaleCalculator::attachEntryCheck(QLineEdit* field, std::string message, bool pointAllowed, std::string fallback)
{
    new EntryField(field, AboveZeroRule{std::move(message), pointAllowed, std::move(fallback)});
}

// Leaves the scale box with a text that is no number, so savable has nothing to accept. The error
// box is rewritten only when the input could not be read or calculated; for a number at or below
// zero its text stays.
void ScaleCalculator::setScaleUnusable(bool notANumber)
{
    txtScale->setText(FromAnsi(GetText(1289, "Invalid")));
    if (notANumber)
        txtError->setText(FromAnsi(GetText(1288, "Not Calculated")));
    // Nothing usable to save.
    cmdSave->setEnabled(false);
}

// The factor box must be written before Recalculate, since scaleOf may read the factor from that
// box and would otherwise work with the previous choice.
void ScaleCalculator::cboDP_Click()
{
    if (!m_loaded || !isVisible())
        return;
    txtDPF->setText(FromAnsi(FactorText(cboDP->currentIndex())));
    Recalculate();
}

// Has three outcomes: an unusable input, a scale out of range, and a scale that can be saved. Each
// one sets the scale box and the state of Save, and returns before the next is tried.
void ScaleCalculator::Recalculate()
{
    if (!m_loaded || !isVisible())
        return;
    for (QLineEdit* input : inputs()) {
        const std::optional<double> value = NumberOf(ToAnsi(input->text()));
        if (!value || *value <= 0) {
            // An empty value means the text was no number; a value that is present but not above
            // zero passes false.
            setScaleUnusable(!value);
            return;
        }
    }
    double scale = 0;
    try {
        // Dereferencing is sound because the loop above has already read txtPPI, which inputs()
        // has to contain.
        scale = scaleOf(*NumberOf(ToAnsi(txtPPI->text())));
    } catch (const RuntimeError&) {
        setScaleUnusable(true);
        return;
    }
    // A division in double can give infinity without an exception, so finiteness is tested before
    // inRange. Such a scale leaves the scale box empty, while a finite one is still shown by size.
    if (!std::isfinite(scale) || !inRange(scale)) {
        lblOutofRange->show();
        cmdSave->setEnabled(false);
        txtError->setText(FromAnsi(GetText(1289, "Invalid")));
        txtScale->setText(FromAnsi(std::isfinite(scale) ? shownOutOfRange(scale) : std::string()));
        return;
    }
    const std::string shown = shownInRange(scale);
    // The error compares the rounded text, read back as a number, with the exact scale. A factor
    // of 1 and a PPI of 3 give 0.333333..., shown as 0.33333, and the error is about -0.001
    // percent. Dividing by scale relies on inRange refusing zero.
    const double error = (LocaleToNumber(shown) - scale) / scale * 100;
    txtError->setText(FromAnsi(LocaleFormat(error, "0.0000") + "%"));
    lblOutofRange->hide();
    cmdSave->setEnabled(true);
    txtScale->setText(FromAnsi(shown));
}

// Tests the box again instead of relying on the button state, and also needs a chosen decimal
// point, because save stores the list index. On refusal the dialog stays open with Save disabled.
void ScaleCalculator::cmdSave_Click()
{
    // Only a scale the unit can store is ever written.
    if (!savable(ToAnsi(txtScale->text())) || cboDP->currentIndex() < 0) {
        cmdSave->setEnabled(false);
        return;
    }
    save();
    accept();
}

// The size is settled and fixed first because the centring uses it. Without a main window the
// position is left to Qt. Returns the dialog code of exec, accepted after Save and rejected after
// Cancel.
int ScaleCalculator::showCentred()
{
    adjustSize();
    setFixedSize(size());
    if (MDIForm) {
        const QRect main = MDIForm->frameGeometry();
        move(main.left() + (main.width() - frameGeometry().width()) / 2,
             main.top() + (main.height() - frameGeometry().height()) / 2);
    }
    return exec();
}

} // namespace km391
