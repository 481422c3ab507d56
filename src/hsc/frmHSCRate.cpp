/*
 * Edits the rate settings held in the document: three lists and three entry fields, with a two-row
 * matrix of output actions for the high and low presets beneath them. The constructor builds the
 * controls, connects them and then loads them from the document. A list choice goes through
 * cboRate_Click to applyListChange, which writes the document at once and, for the mode and preset
 * lists, repaints the rows; the fields write through callbacks of their own. The matrix editor
 * calls back through the overrides at the end, where a changed cell stores its whole row.
 */
#include "hsc/frmHSCRate.h"

#include "base/EntryRules.h"
#include "base/MlString.h"
#include "base/Regional.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "hsc/frmRateScaleCalc.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "widgets/EntryField.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace km391 {
namespace {
// The order matters: option 0 is the high preset and option 1 the low one, and option + 1 is the
// grid row, so this list must stay in step with HighRow and LowRow.
const std::vector<std::string> kRateOptions{"Rate High Preset", "Rate Low Preset"};
// Ordered by digits before the point, so one index up makes room for one more digit. Each mask has
// five characters, the most that txtRate[0] accepts.
const char* const kScaleMasks[] = {"0.000", "00.00", "000.0", "0000."};
} // namespace

std::string frmHSCRate::RateScaleMask(std::string_view text)
{
    const std::optional<double> value = EntryValue(text);
    if (!value)
        return kScaleMasks[0];
    // Shape 4 lies past the last mask and means too large: 12.5 starts at shape 1, while 10000
    // starts at shape 4, skips the loop and gets the default.
    int shape = *value < 10 ? 0 : *value < 100 ? 1 : *value < 1000 ? 2 : *value < 10000 ? 3 : 4;
    // A value that rounds up to one more digit (9.9996 in "0.000" is 10.000) takes the next shape,
    // so the text always fits four digits and a point.
    while (shape < 4) {
        try {
            // The length test catches rounding: 99.996 starts in "00.00", comes out as 100.00 with
            // six characters and moves on to "000.0", where 100.0 fits.
            if (LocaleFormat(*value, kScaleMasks[shape]).size() <= 5)
                return kScaleMasks[shape];
        } catch (const RuntimeError&) {
            // The text-change handler calls this while the user types, so a failure to format ends
            // the search with the default mask instead of reaching that handler.
            break;
        }
        ++shape;
    }
    return kScaleMasks[0];
}

frmHSCRate::frmHSCRate(c3318m200& document, QWidget* parent) : HscDialog(document, "HSC Rate", parent)
{
    setObjectName(QStringLiteral("frmHSCRate"));

    // Rate Options.
    auto* fraOptions = MakeBoldFrame(this, QStringLiteral("Rate Options"), QStringLiteral("fraRateOptions"));
    cboRate[0] = MakeDropDownList(fraOptions, QStringLiteral("cboRate0"), {"Disabled", "Enabled"});
    cboRate[1] = MakeDropDownList(fraOptions, QStringLiteral("cboRate1"),
                                  {"Disabled", "RL Enabled", "RH Enabled", "RL/RH Enabled"});
    cboRate[2] = MakeDropDownList(fraOptions, QStringLiteral("cboRate2"),
                                  {"00000", "0000.0", "000.00", "00.000", "0.0000"});
    const char* captions[6] = {"Rate Mode:", "Rate Preset:", "Rate DP:", "Rate Scale:", "Rate Update (Seconds):",
                               "Rate Zero (Seconds):"};
    for (int i = 0; i < 6; ++i)
        lblRate[static_cast<std::size_t>(i)] = MakeFieldLabel(fraOptions, captions[i], QStringLiteral("lblRate%1").arg(i));
    // These lengths match the masks set further down, point included: 5 for the scale, 4 for
    // "00.0" and 5 for "000.0".
    const int maxLengths[3] = {5, 4, 5};
    for (int i = 0; i < 3; ++i) {
        auto* field = new QLineEdit(fraOptions);
        field->setObjectName(QStringLiteral("txtRate%1").arg(i));
        field->setAlignment(Qt::AlignRight);
        field->setMaxLength(maxLengths[i]);
        field->setFixedWidth(Twips(855));
        txtRate[static_cast<std::size_t>(i)] = field;
    }
    cmdScaleCalc = new QPushButton(QStringLiteral("Rate Scale Calculator"), fraOptions);
    cmdScaleCalc->setObjectName(QStringLiteral("cmdScaleCalc"));
    auto* options = new QGridLayout(fraOptions);
    options->addWidget(lblRate[0], 0, 0);
    options->addWidget(cboRate[0], 0, 1);
    options->addWidget(lblRate[1], 0, 2);
    options->addWidget(cboRate[1], 0, 3, 1, 2);
    options->addWidget(lblRate[2], 1, 0);
    options->addWidget(cboRate[2], 1, 1);
    options->addWidget(lblRate[3], 1, 2);
    options->addWidget(txtRate[0], 1, 3);
    options->addWidget(cmdScaleCalc, 1, 4);
    options->addWidget(lblRate[4], 2, 0);
    options->addWidget(txtRate[1], 2, 1, Qt::AlignLeft);
    options->addWidget(lblRate[5], 2, 2);
    options->addWidget(txtRate[2], 2, 3);
    options->setColumnStretch(5, 1);
    cboRate[0]->setMinimumWidth(Twips(1455));
    cboRate[1]->setMinimumWidth(Twips(1695));
    cboRate[2]->setMinimumWidth(Twips(1455));

    // Rate Presets: the matrix.
    const MatrixEditor::Shape shape{3, Outputs + 1, 1, 1, Outputs, "Rate", "grdRate", "optRateOut", "cboRateOut",
                                    "lblRateOut", 309};
    // The dialog passes itself twice, as the dialog and as the Table whose overrides supply the
    // choices and receive the changes. The members set next are the editor's own controls under
    // this dialog's names, so the editor must exist first.
    m_editor = new MatrixEditor(*this, *this, shape, kRateOptions, OutputComboCaptions());
    grdRate = m_editor->grid;
    optRateOut = m_editor->options;
    cboRateOut = m_editor->combos;
    lblRateOut = m_editor->labels;
    chkDeviceDisplay = m_editor->chkDeviceDisplay;
    layOut({fraOptions, matrixFrame(*m_editor, "Rate Presets", QStringLiteral("fraRatePresets"), "Modify Rate Presets",
                                    "Current Rate Preset Settings")});
    m_editor->reserveComboWidths(std::vector<int>(Outputs, 1035));

    // Qt raises activated for a choice by the user and not for setCurrentIndex, so code that
    // changes a list must call applyListChange itself.
    for (int i = 0; i < 3; ++i)
        connect(cboRate[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { cboRate_Click(i); });
    connect(cmdScaleCalc, &QPushButton::clicked, this, [this] { cmdScaleCalc_Click(); });
    for (int i = 0; i < 3; ++i) {
        WatchFocusHelp(cboRate[static_cast<std::size_t>(i)], 301 + i);
        WatchFocusHelp(txtRate[static_cast<std::size_t>(i)], 304 + i);
    }

    // The three fields store once the focus has left them. The scale's shape follows its value.
    m_scaleField = StoreWhenLeft(new EntryField(txtRate[0], NumberRule{"0.000", "Rate Scale", "0.001", "9999."},
                                                [this](const std::string& text) { this->document().RateScale = text; }));
    // Connected after m_scaleField is set, because the handler reads its rule, and before the
    // load, so that a stored scale picks its mask as its text is set. The rule is replaced when
    // the mask differs: going from 9 to 95 changes "0.000" to "00.00".
    connect(txtRate[0], &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string mask = RateScaleMask(ToAnsi(text));
        if (std::get<NumberRule>(m_scaleField->rule()).mask != mask)
            m_scaleField->setRule(NumberRule{mask, "Rate Scale", "0.001", "9999."});
    });
    // The document keeps the times as digits without the point: 02.5 is stored as 025, and
    // LoadMatrixDialog puts the point back for display.
    StoreWhenLeft(new EntryField(txtRate[1], NumberRule{"00.0", "Rate Update", "00.1", "99.9"},
                                 [this](const std::string& text) { this->document().RateUpdate = RemoveChar(text, '.'); }));
    StoreWhenLeft(new EntryField(txtRate[2], NumberRule{"000.0", "Rate Zero", "000.1", "999.9"},
                                 [this](const std::string& text) { this->document().RateZero = RemoveChar(text, '.'); }));

    {
        const MatrixEditor::LoadingScope loading(*m_editor);
        m_editor->readDisplayFormat();
        SetUpMatrixGrid();
        LoadMatrixDialog();
    }
    fixSize(10410, 6255);
}

frmHSCRate::~frmHSCRate() = default;

// Column n belongs to output n, so column 3 is headed with 3 and K3; column 0 names the presets.
void frmHSCRate::SetUpMatrixGrid()
{
    grdRate->setColWidthTwips(0, 1200);
    for (int col = 1; col <= Outputs; ++col) {
        grdRate->setColWidthTwips(col, 950);
        grdRate->setText(0, col, GetText(1251, "Out ") + std::to_string(col) + " (K" + std::to_string(col) + ")");
    }
    grdRate->setText(0, 0, GetText(1363, "Rate Preset"));
    grdRate->setText(HighRow, 0, GetText(1364, "High"));
    grdRate->setText(LowRow, 0, GetText(1365, "Low"));
    grdRate->setRowHeightTwips(0, 500);
    m_editor->fitGrid();
}

void frmHSCRate::FillMatrixGrid()
{
    m_editor->fillRow(HighRow, 1, document().RHPresetAction, Outputs);
    m_editor->fillRow(LowRow, 1, document().RLPresetAction, Outputs);
}

void frmHSCRate::LoadMatrixDialog()
{
    const c3318m200& doc = document();
    ShowListIndex(cboRate[0], doc.RateMode);
    ShowListIndex(cboRate[1], doc.RatePresetEnab == 4 ? 3 : doc.RatePresetEnab);
    ShowListIndex(cboRate[2], doc.RateDP);
    // The scale is stored with its point, unlike the two times after it, so it is shown as it
    // stands.
    txtRate[0]->setText(FromAnsi(doc.RateScale));
    txtRate[1]->setText(FromAnsi(InsertDecimalPoint(1, doc.RateUpdate)));
    txtRate[2]->setText(FromAnsi(InsertDecimalPoint(1, doc.RateZero)));
    enableByMode(doc.RateMode != 0);
    FillMatrixGrid();
    // With RL alone in use the low preset is edited (option 1, row 2), otherwise the high one. The
    // option is chosen before PaintRateRows, which asks for it when both presets are in use.
    const int edited = presetEntry() == 1 ? 1 : 0;
    m_editor->chooseOption(edited);
    m_editor->loadRowCombos(edited + 1);
    PaintRateRows();
    m_editor->chkDeviceDisplay_Click();
}

// Replaces the whole action string of one preset, so the row must be complete when this runs. A
// row other than HighRow is taken as the low one.
void frmHSCRate::StoreMatrixRow(int Row)
{
    (Row == HighRow ? document().RHPresetAction : document().RLPresetAction) =
        m_editor->rowCharacters(Row, 1, Outputs);
}

// Reads the list and not the document, so the list must already show the new entry when
// PaintRateRows is called.
int frmHSCRate::presetEntry() const
{
    return cboRate[1]->currentIndex();
}

// The mode list is left out on purpose of this switch: were it disabled too, the mode could not be
// turned on again from here.
void frmHSCRate::enableByMode(bool enabled)
{
    cboRate[1]->setEnabled(enabled);
    cboRate[2]->setEnabled(enabled);
    for (QLineEdit* field : txtRate)
        field->setEnabled(enabled);
    cmdScaleCalc->setEnabled(enabled);
}

void frmHSCRate::PaintRateRows()
{
    using Paint = MatrixEditor::Paint;
    MatrixEditor& e = *m_editor;
    // A stored value the list does not have leaves both rows usable.
    const int entry = presetEntry() < 0 ? 3 : presetEntry();
    // Lists and labels are walked with one index, so there must be a label for each list.
    auto enableCombos = [this](bool enabled) {
        for (std::size_t j = 0; j < cboRateOut.size(); ++j) {
            cboRateOut[j]->setEnabled(enabled);
            lblRateOut[j]->setEnabled(enabled);
        }
    };
    if (entry == 0) {
        for (int option = 0; option < 2; ++option) {
            e.paintOption(option, Paint::Grey);
            e.paintRow(option + 1, Paint::Grey);
        }
        enableCombos(false);
        return;
    }
    enableCombos(true);
    if (entry == 1 || entry == 2) {
        // Entry 1 gives used = 1: option 0 and row 1 turn grey, option 1 and row 2 are
        // highlighted. Entry 2 gives used = 0 and the reverse.
        const int used = entry == 1 ? 1 : 0;  // RL: the low row, RH: the high row
        e.paintOption(1 - used, Paint::Grey);
        e.paintRow(2 - used, Paint::Grey);
        optRateOut[static_cast<std::size_t>(used)]->setEnabled(true);
        e.paintOption(used, Paint::Highlight);
        e.paintRow(used + 1, Paint::Highlight);
        return;
    }
    const int selected = e.selectedOption() == 1 ? 1 : 0;
    for (int option = 0; option < 2; ++option) {
        optRateOut[static_cast<std::size_t>(option)]->setEnabled(true);
        e.paintOption(option, option == selected ? Paint::Highlight : Paint::Normal);
        e.paintRow(option + 1, option == selected ? Paint::Highlight : Paint::Normal);
    }
}

void frmHSCRate::cboRate_Click(int Index)
{
    // A list that shows no entry has index -1, which must not be written to the document as a
    // byte.
    if (!m_editor->storesAllowed() || Index < 0 || Index > 2 || cboRate[static_cast<std::size_t>(Index)]->currentIndex() < 0)
        return;
    applyListChange(Index);
}

void frmHSCRate::applyListChange(int Index)
{
    c3318m200& doc = document();
    const int chosen = cboRate[static_cast<std::size_t>(Index)]->currentIndex();
    switch (Index) {
    case 0:
        c3318m200::StoreByte(doc.RateMode, chosen);
        if (chosen == 0) {
            doc.RatePresetEnab = 0;
            // The preset list follows the mode to 0, and its change is applied by hand. An index
            // of -1 is reset here too. The nested call goes one level deep, since case 1 calls no
            // further change. Turning the mode on later does not bring the earlier preset choice
            // back.
            if (cboRate[1]->currentIndex() != 0) {
                cboRate[1]->setCurrentIndex(0);
                applyListChange(1);
            }
            m_editor->chooseOption(0);
        }
        enableByMode(chosen != 0);
        PaintRateRows();
        break;
    case 1:
        c3318m200::StoreByte(doc.RatePresetEnab, chosen);
        m_editor->chooseOption(chosen == 1 ? 1 : 0);
        PaintRateRows();
        break;
    default:
        c3318m200::StoreByte(doc.RateDP, chosen);
        break;
    }
}

void frmHSCRate::cmdScaleCalc_Click()
{
    // The calculator is a local object and is destroyed as soon as showCentred returns.
    frmRateScaleCalc calculator(document(), this, this);
    calculator.showCentred();
}

// Both rows offer the same four actions for outputs 1 to 9; a heading or a cell outside the matrix
// gets an empty set.
MatrixChoices frmHSCRate::cellChoices(int row, int col) const
{
    if (row < HighRow || row > LowRow || col < 1 || col > Outputs)
        return {};
    return {action::NA, action::Off, action::On, action::Compare};
}

// The column is not needed, because a preset's actions are stored as one string for the whole row.
void frmHSCRate::storeCell(int row, int /*col*/)
{
    StoreMatrixRow(row);
}

void frmHSCRate::optionClick(int option)
{
    WaitCursor wait;
    m_editor->loadRowCombos(option + 1);
    PaintRateRows();
}

// Combos count from 0 and outputs from 1: combo 0 on the high row shows help 307 with output 1.
void frmHSCRate::comboHelp(int row, int combo) const
{
    ShowStatusHelp(row == HighRow ? 307 : 308, std::to_string(combo + 1));
}

} // namespace km391
