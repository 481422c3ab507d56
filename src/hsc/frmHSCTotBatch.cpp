/*
 * Edits the totalizer and batch counter settings in the document: a mode list and a preset list
 * for each counter, and a two-row matrix of the actions at their presets. The constructor builds
 * and connects the controls, then loads them. A list choice goes through cboTotBat_Click to
 * applyListChange, which stores it, keeps mode and preset consistent and selects the row to edit.
 * PaintTBRows reads the preset settings from the document, so they must be stored before it runs.
 * The matrix editor reports back through the overrides at the end, where a changed cell stores its
 * whole row.
 */
#include "hsc/frmHSCTotBatch.h"

#include "base/MlString.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/Globals.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"
#include "widgets/FocusHelp.h"
#include "widgets/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {
namespace {
// Puts the auto-recycle caption ahead of the output captions, so combo 0 is the auto-recycle list
// and combo n the list of output n. PaintTBRows and comboHelp rely on this shift.
std::vector<std::string> totBatchComboLabels()
{
    std::vector<std::string> labels{" Auto- Recycle"};
    labels.insert(labels.end(), OutputComboCaptions().begin(), OutputComboCaptions().end());
    return labels;
}

// Option 0 is the totalizer and option 1 the batch counter; option + 1 is the grid row used for
// loading and painting.
const std::vector<std::string> kTotBatchOptions{"Totalizer Preset", "Batch Preset"};

// In combo order: auto-recycle first, then outputs 1 to 9. The last two belong to outputs 8 and 9,
// which offer Prewarn in the batch row.
const std::vector<int> kComboWidths{795, 1035, 1035, 1035, 1035, 1035, 1035, 1035, 1155, 1155};
} // namespace

frmHSCTotBatch::frmHSCTotBatch(c3318m200& document, QWidget* parent)
    : HscDialog(document, "HSC Totalizer and Batch", parent)
{
    setObjectName(QStringLiteral("frmHSCTotBatch"));

    // Totalizer and Batch Counter Options.
    auto* fraTotBatch = MakeBoldFrame(this, QStringLiteral("Totalizer and Batch Counter Options"),
                                      QStringLiteral("fraTotBatch"));
    // The position in this array has a meaning: even indexes are modes, odd ones presets, and
    // index / 2 is the counter, which applyListChange computes with. The order of the entries
    // matters as well, since the chosen index is the value stored.
    cboTotBat[0] = MakeDropDownList(fraTotBatch, QStringLiteral("cboTotBat0"),
                                    {"Disabled", "Follows Main", "Opposite Main", "Follows Batch"});
    cboTotBat[1] = MakeDropDownList(fraTotBatch, QStringLiteral("cboTotBat1"), {"Disabled", "Enabled"});
    cboTotBat[2] = MakeDropDownList(fraTotBatch, QStringLiteral("cboTotBat2"), {"Disabled", "Enabled"});
    cboTotBat[3] = MakeDropDownList(fraTotBatch, QStringLiteral("cboTotBat3"), {"Disabled", "Enabled"});
    lblTotalMode = MakeFieldLabel(fraTotBatch, "Totalizer Mode:", QStringLiteral("lblTotalMode"));
    lblTotPresetEnab = MakeFieldLabel(fraTotBatch, "Totalizer Preset:", QStringLiteral("lblTotPresetEnab"));
    lblBatchMode = MakeFieldLabel(fraTotBatch, "Batch Mode:", QStringLiteral("lblBatchMode"));
    lblBatPresetEnab = MakeFieldLabel(fraTotBatch, "Batch Preset:", QStringLiteral("lblBatPresetEnab"));
    auto* lists = new QGridLayout(fraTotBatch);
    lists->addWidget(lblTotalMode, 0, 0);
    lists->addWidget(cboTotBat[0], 0, 1);
    lists->addWidget(lblTotPresetEnab, 1, 0);
    lists->addWidget(cboTotBat[1], 1, 1);
    lists->addWidget(lblBatchMode, 0, 2);
    lists->addWidget(cboTotBat[2], 0, 3);
    lists->addWidget(lblBatPresetEnab, 1, 2);
    lists->addWidget(cboTotBat[3], 1, 3);
    lists->setColumnMinimumWidth(2, Twips(1200));
    lists->setColumnStretch(4, 1);
    for (QComboBox* list : cboTotBat)
        list->setMinimumWidth(Twips(1395));

    // Totalizer and Batch Counter Presets: the matrix.
    const MatrixEditor::Shape shape{3, Columns + 1, 1, 1, Columns, "TotalBatch", "grdTB", "optTB", "cboTB_Out", "lblTB", 209};
    m_editor = new MatrixEditor(*this, *this, shape, kTotBatchOptions, totBatchComboLabels());
    grdTB = m_editor->grid;
    optTB = m_editor->options;
    cboTB_Out = m_editor->combos;
    lblTB = m_editor->labels;
    chkDeviceDisplay = m_editor->chkDeviceDisplay;

    layOut({fraTotBatch, matrixFrame(*m_editor, "Totalizer and Batch Counter Presets",
                                     QStringLiteral("fraTotalBatchPresets"), "Modify Totalizer and Batch Presets",
                                     "Current Totalizer and Batch Counter Preset Settings")});

    m_editor->reserveComboWidths(kComboWidths);

    // Qt does not raise activated for setCurrentIndex, which is why presetOff calls
    // applyListChange itself after resetting a list.
    for (int i = 0; i < 4; ++i)
        connect(cboTotBat[static_cast<std::size_t>(i)], &QComboBox::activated, this, [this, i] { cboTotBat_Click(i); });
    // Help 203 is not in this run because comboHelp shows it for the totalizer row; 206 to 208
    // serve the batch row.
    WatchFocusHelp(cboTotBat[0], 201);
    WatchFocusHelp(cboTotBat[1], 202);
    WatchFocusHelp(cboTotBat[2], 204);
    WatchFocusHelp(cboTotBat[3], 205);

    {
        const MatrixEditor::LoadingScope loading(*m_editor);
        m_editor->readDisplayFormat();
        SetUpMatrixGrid();
        LoadMatrixDialog();
    }
    fixSize(11115, 6120);
}

frmHSCTotBatch::~frmHSCTotBatch() = default;

void frmHSCTotBatch::SetUpMatrixGrid()
{
    grdTB->setColWidthTwips(0, 1200);
    grdTB->setColWidthTwips(1, 1200);
    for (int col = 2; col <= Columns; ++col)
        grdTB->setColWidthTwips(col, 900);
    grdTB->setText(0, 0, GetText(1887, "Preset"));
    grdTB->setText(0, 1, GetText(1366, "Auto-Recycle"));
    // Column 1 is taken by auto-recycle, so output n stands in column n + 1: output 1 in column 2,
    // output 9 in column 10.
    for (int n = 1; n <= 9; ++n)
        grdTB->setText(0, n + 1, GetText(1251, "Out ") + std::to_string(n) + " (K" + std::to_string(n) + ")");
    grdTB->setText(TotalRow, 0, GetText(1888, "Totalizer"));
    grdTB->setText(BatchRow, 0, GetText(1847, "Batch"));
    grdTB->setRowHeightTwips(0, 500);
    // The totalizer has no auto-recycle: its cell stays empty and grey.
    grdTB->setCellBackColor(TotalRow, 1, ColorFromRGB(GrayCellBackColor));
    m_editor->fitGrid();
}

// The totalizer's nine actions start at column 2. The batch string has ten, the first being
// auto-recycle in column 1, so both rows end at column 10.
void frmHSCTotBatch::FillMatrixGrid()
{
    m_editor->fillRow(TotalRow, 2, document().TotalPresetAction, 9);
    m_editor->fillRow(BatchRow, 1, document().BatchPresetAction, 10);
}

void frmHSCTotBatch::LoadMatrixDialog()
{
    const c3318m200& doc = document();
    ShowListIndex(cboTotBat[0], doc.TotalMode);
    ShowListIndex(cboTotBat[1], doc.TotalPresetEnab);
    ShowListIndex(cboTotBat[2], doc.BatchMode);
    ShowListIndex(cboTotBat[3], doc.BatchPresetEnab);
    lblTotPresetEnab->setEnabled(doc.TotalMode != 0);
    cboTotBat[1]->setEnabled(doc.TotalMode != 0);
    lblBatPresetEnab->setEnabled(doc.BatchMode != 0);
    cboTotBat[3]->setEnabled(doc.BatchMode != 0);
    FillMatrixGrid();
    // The batch row is edited first when its preset is the one in use; with both on or both off it
    // is the totalizer row.
    const int edited = doc.TotalPresetEnab == 0 && doc.BatchPresetEnab != 0 ? 1 : 0;
    m_editor->chooseOption(edited);
    m_editor->loadRowCombos(edited + 1);
    PaintTBRows();
    m_editor->chkDeviceDisplay_Click();
}

// The start columns must mirror FillMatrixGrid: 2 for the totalizer, which keeps its empty
// auto-recycle cell out of the stored string, and 1 for the batch counter. The last argument here
// is the end column, whereas fillRow takes a number of characters.
void frmHSCTotBatch::StoreMatrixRow(int Row)
{
    if (Row == TotalRow)
        document().TotalPresetAction = m_editor->rowCharacters(TotalRow, 2, Columns);
    else
        document().BatchPresetAction = m_editor->rowCharacters(BatchRow, 1, Columns);
}

void frmHSCTotBatch::PaintTBRows()
{
    using Paint = MatrixEditor::Paint;
    MatrixEditor& e = *m_editor;
    const bool enabled[2] = {document().TotalPresetEnab != 0, document().BatchPresetEnab != 0};
    for (int option = 0; option < 2; ++option) {
        if (!enabled[option]) {
            e.paintOption(option, Paint::Grey);
            e.paintRow(option + 1, Paint::Grey);
        }
    }
    // With neither preset in use both rows are grey by now, so the lists and labels are disabled
    // too and no option is highlighted.
    if (!enabled[0] && !enabled[1]) {
        for (std::size_t j = 0; j < cboTB_Out.size(); ++j) {
            cboTB_Out[j]->setEnabled(false);
            lblTB[j]->setEnabled(false);
        }
        return;
    }
    // The selected option is highlighted without a check that its preset is on, so callers must
    // first choose one that is in use, as LoadMatrixDialog and applyListChange do.
    const int selected = e.selectedOption() == 1 ? 1 : 0;
    e.paintOption(selected, Paint::Highlight);
    optTB[static_cast<std::size_t>(selected)]->setEnabled(true);
    // Auto-recycle exists for the batch counter alone, so its list is usable while option 1 is
    // selected.
    cboTB_Out[0]->setEnabled(selected == 1);
    lblTB[0]->setEnabled(selected == 1);
    for (std::size_t j = 1; j < cboTB_Out.size(); ++j) {
        cboTB_Out[j]->setEnabled(true);
        lblTB[j]->setEnabled(true);
    }
    e.paintRow(selected + 1, Paint::Highlight);
    const int other = 1 - selected;
    // If the other preset is off, its row keeps the grey given by the first loop.
    if (enabled[other]) {
        optTB[static_cast<std::size_t>(other)]->setEnabled(true);
        e.paintOption(other, Paint::Normal);
        e.paintRow(other + 1, Paint::Normal);
    }
}

void frmHSCTotBatch::cboTotBat_Click(int Index)
{
    // An index of -1 means the list shows no entry, so there is no value to store.
    if (!m_editor->storesAllowed() || Index < 0 || Index > 3 || cboTotBat[static_cast<std::size_t>(Index)]->currentIndex() < 0)
        return;
    applyListChange(Index);
}

void frmHSCTotBatch::applyListChange(int Index)
{
    c3318m200& doc = document();
    const int chosen = cboTotBat[static_cast<std::size_t>(Index)]->currentIndex();
    // A mode switched off switches its preset off too, as a change of that list.
    auto presetOff = [this](int presetList) {
        // A list already at 0 needs no change. The nested call goes one level deep, because a
        // preset's index is odd and the odd branch does not use presetOff.
        if (cboTotBat[static_cast<std::size_t>(presetList)]->currentIndex() != 0) {
            cboTotBat[static_cast<std::size_t>(presetList)]->setCurrentIndex(0);
            applyListChange(presetList);
        }
    };
    // Lists 0 and 2 are the totalizer's and the batch counter's modes, 1 and 3 their presets.
    const int counter = Index / 2;
    // Lists 0 and 1 give counter 0, lists 2 and 3 give counter 1. These are references, so the
    // stores below write straight into the document.
    std::uint8_t& mode = counter == 0 ? doc.TotalMode : doc.BatchMode;
    std::uint8_t& presetEnab = counter == 0 ? doc.TotalPresetEnab : doc.BatchPresetEnab;
    if (Index % 2 == 0) {
        c3318m200::StoreByte(mode, chosen);
        if (chosen == 0) {
            // Turning the batch mode off, Index 2, clears BatchPresetEnab, resets list 3 and
            // selects option 0, the totalizer. Turning a mode on leaves its preset as it was, so
            // the rows need no repaint.
            presetEnab = 0;
            presetOff(Index + 1);
            m_editor->chooseOption(1 - counter);
            PaintTBRows();
        }
    } else {
        c3318m200::StoreByte(presetEnab, chosen);
        // A preset turned on becomes the row being edited; one turned off hands the editing to the
        // other counter, so for the totalizer 1 - 0 selects the batch row.
        m_editor->chooseOption(chosen != 0 ? counter : 1 - counter);
        PaintTBRows();
    }
    enableListsByMode();
}

// Works from the lists shown, where LoadMatrixDialog uses the stored modes. A mode list without an
// entry, index -1, counts as on.
void frmHSCTotBatch::enableListsByMode()
{
    const bool total = cboTotBat[0]->currentIndex() != 0;
    const bool batch = cboTotBat[2]->currentIndex() != 0;
    lblTotPresetEnab->setEnabled(total);
    cboTotBat[1]->setEnabled(total);
    lblBatPresetEnab->setEnabled(batch);
    cboTotBat[3]->setEnabled(batch);
}

// In column 1 the totalizer has no choices and the batch counter has Off and On without NA.
// Compare is offered for the totalizer's outputs and not for the batch counter's.
MatrixChoices frmHSCTotBatch::cellChoices(int row, int col) const
{
    if (col < 1 || col > Columns)
        return {};
    if (row == TotalRow)
        return col == 1 ? MatrixChoices{} : MatrixChoices{action::NA, action::Off, action::On, action::Compare};
    if (row != BatchRow)
        return {};
    if (col == 1)
        return {action::Off, action::On};
    // Columns 2 to 8 are outputs 1 to 7; columns 9 and 10, outputs 8 and 9, fall through to the
    // set with Prewarn.
    if (col <= 8)
        return {action::NA, action::Off, action::On};
    return {action::NA, action::Off, action::On, action::Prewarn};
}

void frmHSCTotBatch::storeCell(int row, int /*col*/)
{
    StoreMatrixRow(row);
}

// The repaint follows the new selection: it moves the highlight and switches the auto-recycle list
// on or off.
void frmHSCTotBatch::optionClick(int option)
{
    WaitCursor wait;
    m_editor->loadRowCombos(option + 1);
    PaintTBRows();
}

void frmHSCTotBatch::comboHelp(int row, int combo) const
{
    // No + 1 is needed here, since combo 0 is auto-recycle: combo 8 is output 8 and shows help 208
    // in the batch row.
    const std::string output = std::to_string(combo);
    if (row == TotalRow)
        ShowStatusHelp(203, output);
    else if (combo == 0)
        ShowStatusHelp(206);
    else
        ShowStatusHelp(combo <= 7 ? 207 : 208, output);
}

} // namespace km391
