/*
 * Supplies the count formula, range and formats to the shared scale calculator and moves the
 * result into the document. The constructor works backwards, from the stored scale and decimal
 * point to the PPI that would give them, and sets m_loaded last so that filling the boxes
 * recalculates nothing. Later calculations run forwards from the factor box and the PPI. Saving
 * writes the document first and then brings the main counter dialog, if there is one, into line.
 */
#include "hsc/frmCntScaleCalc.h"

#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "document/c3318m200.h"
#include "hsc/frmHSCMainCnt.h"
#include "platform/Ansi.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>


namespace km391 {
namespace {
// The order of the decimal point items matters: the index equals the number of decimals and is
// also the power of ten of the factor. "0000.00" is index 2 and gives 100.
const ScaleCalculator::Setup kCountScaleSetup{
    "Count Scale Calculator",
    "Formula: Count Scale = Count DP Factor / Pulses per Item",
    "Count Decimal Point:",
    "Count DP Factor (CDPF):",
    "Count DP Factor (CDPF)",
    {"000000", "00000.0", "0000.00", "000.000", "00.0000", "0.00000"},
    "Calculated Count Scale/Round-Off Error %",
    "Count Scale:",
    "Save Count DP and Scale Factor",
    25,
};

} // namespace

frmCntScaleCalc::frmCntScaleCalc(c3318m200& document, frmHSCMainCnt* mainCounter, QWidget* parent)
    : ScaleCalculator(document, kCountScaleSetup, parent), m_mainCounter(mainCounter)
{
    setObjectName(QStringLiteral("frmCntScaleCalc"));
    inputLayout()->addWidget(fraCDPF, 0, 0);
    inputLayout()->addWidget(fraPPI, 1, 0);

    lblDPFChart[0]->setText(FromAnsi(GetText(1290, "Count DP") + " 000000 " + CrLf + " 00000.0 " + CrLf + " 0000.00 " +
                                     CrLf + " 000.000 " + CrLf + " 00.0000 " + CrLf + " 0.00000 "));
    lblDPFChart[1]->setText(FromAnsi(GetText(1291, "  CDPF  ") + "     1   " + CrLf + "  10   " + CrLf + "  100   " +
                                     CrLf + " 1000  " + CrLf + "10000 " + CrLf + "100000 "));
    lblDPFChart[0]->setFixedWidth(Twips(1155));
    lblDPFChart[1]->setFixedWidth(Twips(735));
    const c3318m200& doc = document;
    ShowListIndex(cboDP, doc.CountDP);
    const std::string& stored = doc.CountScale;
    // The document keeps the scale as digits without a point: "012500" is shown as "0.12500".
    txtScale->setText(FromAnsi(Left(stored, 1) + "." + Right(stored, 5)));
    txtDPF->setText(FromAnsi(FactorText(cboDP->currentIndex() < 0 ? 0 : cboDP->currentIndex())));
    // The PPI that gives the stored scale; none when the stored scale has no usable value.
    try {
        // Both boxes must be filled before this line, as the division reads their texts. A factor
        // of 100 and a scale of 0.12500 give 800, which the third mask writes as "800.00". The
        // masks below 100000 are 11 characters long, the most txtPPI accepts.
        const double ppi = LocaleDivide(ToAnsi(txtDPF->text()), ToAnsi(txtScale->text()));
        txtPPI->setText(FromAnsi(ppi >= 100000 ? LocaleFormat(ppi, "######000000")
                                               : FormatBySize(ppi, {"0.0000#####", "00.000#####", "000.00#####",
                                                              "0000.0#####", "00000.#####"})));
    } catch (const RuntimeError&) {
        txtPPI->clear();
    }
    txtError->setText(FromAnsi(GetText(1288, "Not Calculated")));
    cmdSave->setEnabled(savable(ToAnsi(txtScale->text())));
    // Must follow the filling above. Set earlier, the change of txtPPI could no longer be told
    // from typing by this flag.
    m_loaded = true;
    cboDP->setFocus();
}

// The factor box is not listed because its text comes from FactorText, which gives 1 or a larger
// power of ten.
std::vector<QLineEdit*> frmCntScaleCalc::inputs() const
{
    return {txtPPI};
}

double frmCntScaleCalc::scaleOf(double ppi) const
{
    return LocaleDivide(LocaleToNumber(ToAnsi(txtDPF->text())), ppi);
}

bool frmCntScaleCalc::inRange(double scale) const
{
    return LocaleInRange(scale, "0.00001", "9.99999");
}

std::string frmCntScaleCalc::shownInRange(double scale) const
{
    return LocaleFormat(scale, "0.00000");
}

std::string frmCntScaleCalc::shownOutOfRange(double scale) const
{
    return FormatBySize(scale, {"0.00000", "00.0000", "000.000", "0000.00", "00000.0"});
}

// The length and point tests guarantee the layout that save cuts apart, one digit, a point and
// five decimals. "10.0000" fails on the place of its point, and "0.00000", the rounded form of a
// tiny scale, passes the layout but fails the range.
bool frmCntScaleCalc::savable(const std::string& text) const
{
    const std::optional<double> value = NumberOf(text);
    return value && text.size() == 7 && text[1] == '.' && inRange(*value);
}

void frmCntScaleCalc::save()
{
    const std::string text = ToAnsi(txtScale->text());
    const int dp = cboDP->currentIndex();
    c3318m200& doc = document();
    // Drops the point, the reverse of the constructor: "0.12500" is stored as "012500".
    doc.CountScale = Left(text, 1) + Right(text, 5);
    c3318m200::StoreByte(doc.CountDP, dp);
    if (m_mainCounter) {
        m_mainCounter->txtCntScale->setText(FromAnsi(text));
        m_mainCounter->cboMainCnt[3]->setCurrentIndex(dp);
        // The main dialog listens to activated, which Qt does not emit when code sets the index,
        // so its handler is called directly.
        m_mainCounter->cboMainCnt_Click(3);
    }
}

} // namespace km391
