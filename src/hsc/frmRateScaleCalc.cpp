/*
 * Works out a rate scale from time units, decimal point factor and pulses per item, and saves it
 * with the decimal point to the document. ScaleCalculator provides the general window; the code
 * here adds the time units field with its shortcut buttons and supplies the formula, limits and
 * number shapes. On opening, the formula is run backwards from the stored scale to fill in the
 * pulses. Saving also updates the rate dialog if one was given.
 */
#include "hsc/frmRateScaleCalc.h"

#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Version.h"
#include "document/c3318m200.h"
#include "widgets/FocusHelp.h"
#include "hsc/HscDialog.h"
#include "hsc/frmHSCRate.h"
#include "platform/Ansi.h"
#include "platform/Settings.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>


namespace km391 {
namespace {
// The formats stand in decimal point order. Each step moves the point one place and multiplies the
// factor by ten, so 000.00 goes with 100, as the chart in the constructor shows.
const ScaleCalculator::Setup kRateScaleSetup{
    "Rate Scale Calculator",
    "Formula: Rate Scale = Rate Time Units X Rate DP Factor / Pulses per Item",
    "Rate Decimal Point:",
    "Rate DP Factor (RDPF):",
    "Rate DP Factor (RDPF)",
    {"00000", "0000.0", "000.00", "00.000", "0.0000"},
    "Calculated Rate Scale/Round-Off Error %",
    "Rate Scale:",
    "Save Rate DP and Scale Factor",
    303,
};

// Seconds of one second, minute, hour and day.
constexpr const char* kTimeUnits[4] = {"1", "60", "3600", "86400"};
} // namespace

frmRateScaleCalc::frmRateScaleCalc(c3318m200& document, frmHSCRate* rate, QWidget* parent)
    : ScaleCalculator(document, kRateScaleSetup, parent), m_rate(rate)
{
    setObjectName(QStringLiteral("frmRateScaleCalc"));
    auto* fraRTU = new QGroupBox(QStringLiteral("Rate Time Units (No. of Seconds)"), fraInput);
    fraRTU->setObjectName(QStringLiteral("fraRTU"));
    txtRateTimeUnits = new QLineEdit(fraRTU);
    txtRateTimeUnits->setObjectName(QStringLiteral("txtRateTimeUnits"));
    txtRateTimeUnits->setMaxLength(6);
    txtRateTimeUnits->setFixedWidth(Twips(1215));
    const char* captions[4] = {"Set to 1 Sec.", "Set to 1 Min.", "Set to 1 Hour", "Set to 1 Day"};
    auto* rtu = new QGridLayout(fraRTU);
    rtu->addWidget(txtRateTimeUnits, 0, 0, Qt::AlignTop);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), fraRTU);
        button->setObjectName(QStringLiteral("cmdRTU%1").arg(i));
        button->setMinimumWidth(Twips(1155));
        // Two rows of two beside the field: button 3 lands in row 1, column 2.
        rtu->addWidget(button, i / 2, 1 + i % 2);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdRTU_Click(i); });
        cmdRTU[static_cast<std::size_t>(i)] = button;
    }
    inputLayout()->addWidget(fraRTU, 0, 0);
    inputLayout()->addWidget(fraPPI, 0, 1);
    inputLayout()->addWidget(fraCDPF, 1, 0, 1, 2);
    // Qt builds the tab chain in call order, each call starting where the last one ended, so these
    // lines must keep their order.
    setTabOrder(txtRateTimeUnits, cmdRTU[0]);
    setTabOrder(cmdRTU[0], cmdRTU[1]);
    setTabOrder(cmdRTU[1], cmdRTU[2]);
    setTabOrder(cmdRTU[2], cmdRTU[3]);
    setTabOrder(cmdRTU[3], txtPPI);
    setTabOrder(txtPPI, cboDP);
    setTabOrder(cboDP, cmdSave);
    setTabOrder(cmdSave, cmdCancel);

    WatchFocusHelp(txtRateTimeUnits, 310);
    WatchFocusHelp(cmdRTU[0], 29);
    const char* words[3] = {"Minute", "Hour", "Day"};
    const int wordIds[3] = {1578, 1579, 1580};
    // The arrays are captured by copy because the help text is built after the constructor has
    // returned.
    for (int i = 1; i <= 3; ++i)
        WatchFocusHelp(cmdRTU[static_cast<std::size_t>(i)], [i, words, wordIds] {
            ShowStatusHelp(30, std::to_string(i) + GetText(wordIds[i - 1], words[i - 1]));
        });
    attachEntryCheck(txtRateTimeUnits,
                     GetText(1581, "Rate Time Units must be > 0.") + CrLf +
                         GetText(1582, "It will be set to 60 seconds."),
                     false, "60");
    connect(txtRateTimeUnits, &QLineEdit::textChanged, this, [this] { Recalculate(); });

    // The two labels are read side by side, so their lines must stay in step.
    lblDPFChart[0]->setText(FromAnsi("Rate DP 00000 " + CrLf + " 0000.0 " + CrLf + " 000.00 " + CrLf + " 00.000 " +
                                     CrLf + " 0.0000 "));
    lblDPFChart[1]->setText(FromAnsi("  RDPF       1   " + CrLf + "  10   " + CrLf + "  100   " + CrLf + " 1000  " +
                                     CrLf + "10000 "));
    lblDPFChart[0]->setFixedWidth(Twips(855));
    lblDPFChart[1]->setFixedWidth(Twips(735));
    const c3318m200& doc = document;
    // The time units come from the application settings, so the pulses worked out below rest on
    // the units last saved there.
    txtRateTimeUnits->setText(FromAnsi(GetSetting(SettingsApp, "Calculator", "RateTimeUnits", "60")));
    ShowListIndex(cboDP, doc.RateDP);
    txtScale->setText(FromAnsi(doc.RateScale));
    // No selection counts as index 0. The factor has to be in place before the division below
    // reads it.
    txtDPF->setText(FromAnsi(FactorText(cboDP->currentIndex() < 0 ? 0 : cboDP->currentIndex())));
    // The PPI that gives the stored scale; none when a stored value is not usable.
    try {
        const double units = LocaleToNumber(ToAnsi(txtRateTimeUnits->text()));
        // The formula solved for pulses: 60 seconds, factor 10 and a scale of 5.000 give 60 * 10 /
        // 5 = 120.
        const double ppi = LocaleDivide(units * LocaleToNumber(ToAnsi(txtDPF->text())),
                                        LocaleToNumber(ToAnsi(txtScale->text())));
        txtPPI->setText(FromAnsi(LocaleFormat(ppi, "##########0.0##########")));
    } catch (const RuntimeError&) {
        txtPPI->clear();
    }
    txtError->setText(FromAnsi(GetText(1288, "Not Calculated")));
    cmdSave->setEnabled(savable(ToAnsi(txtScale->text())));
    m_loaded = true;
    txtRateTimeUnits->setFocus();
    txtRateTimeUnits->selectAll();
}

// Only sets the text; the field's textChanged connection then recalculates, just as for typed
// input.
void frmRateScaleCalc::cmdRTU_Click(int Index)
{
    if (Index >= 0 && Index < 4)
        txtRateTimeUnits->setText(QString::fromLatin1(kTimeUnits[Index]));
}

std::vector<QLineEdit*> frmRateScaleCalc::inputs() const
{
    return {txtRateTimeUnits, txtPPI};
}

// With 60 seconds, factor 100 and 1500 pulses the scale is 60 * 100 / 1500 = 4. The units and the
// factor are read from their fields on each call.
double frmRateScaleCalc::scaleOf(double ppi) const
{
    const double units = LocaleToNumber(ToAnsi(txtRateTimeUnits->text()));
    return LocaleDivide(units * LocaleToNumber(ToAnsi(txtDPF->text())), ppi);
}

bool frmRateScaleCalc::inRange(double scale) const
{
    return LocaleInRange(scale, "0.001", "9999");
}

std::string frmRateScaleCalc::shownInRange(double scale) const
{
    // The shape of the value as written, so a value rounding up a digit still fits.
    return LocaleFormat(scale, frmHSCRate::RateScaleMask(LocaleFormat(scale, "0.##########")));
}

// The last two shapes have no decimal point, so savable refuses a text in either of them.
std::string frmRateScaleCalc::shownOutOfRange(double scale) const
{
    return FormatBySize(scale, {"0.000", "00.00", "000.0", "0000", "00000"});
}

// The text must be a number of exactly five characters including the point: 60.00 passes, 60.0 is
// too short, and 0.000 has the right shape but falls below the range.
bool frmRateScaleCalc::savable(const std::string& text) const
{
    const std::optional<double> value = NumberOf(text);
    return value && text.size() == 5 && text.find('.') != std::string::npos && inRange(*value);
}

void frmRateScaleCalc::save()
{
    const std::string text = ToAnsi(txtScale->text());
    const int dp = cboDP->currentIndex();
    SaveSetting(SettingsApp, "Calculator", "RateTimeUnits", ToAnsi(txtRateTimeUnits->text()));
    c3318m200& doc = document();
    doc.RateScale = text;
    c3318m200::StoreByte(doc.RateDP, dp);
    // Without a rate dialog only the settings and the document change.
    if (m_rate) {
        m_rate->txtRate[0]->setText(FromAnsi(text));
        m_rate->cboRate[2]->setCurrentIndex(dp);
        // Called outright because setCurrentIndex signals no change when the index stays the same.
        m_rate->cboRate_Click(2);
    }
}

} // namespace km391
