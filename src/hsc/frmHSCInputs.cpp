/*
 * Lets the user edit, as a table of inputs by affected functions, what each input does, with a
 * MatrixEditor doing the work on the controls. The dialog hands itself to the editor as its Table
 * and answers the questions that are particular to inputs: which actions a cell may hold, how a
 * row is stored and which help belongs to a combo. Data goes from the document's action string for
 * an input into one grid row, and returns as the whole string when a cell is stored. Grid rows and
 * columns count from 1 behind their headers, while options and combos count from 0.
 */
#include "hsc/frmHSCInputs.h"

#include "base/MlString.h"
#include "document/c3318m200.h"
#include "widgets/StatusHelp.h"
#include "widgets/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace km391 {
namespace {
// The order must follow grid columns 1 to 13, since combo n stands for column n + 1: four fixed
// functions, then the outputs.
std::vector<std::string> comboLabels()
{
    std::vector<std::string> labels{"Parameter Set", "Main Counter", "    Totalizer", "Batch Counter"};
    labels.insert(labels.end(), OutputComboCaptions().begin(), OutputComboCaptions().end());
    return labels;
}

std::vector<std::string> inputCaptions()
{
    std::vector<std::string> captions;
    for (int n = 1; n <= frmHSCInputs::Inputs; ++n)
        captions.push_back(std::to_string(n));
    return captions;
}

// Entry 0 is the header column; the other thirteen also serve as the combo widths.
constexpr int kColumnWidths[frmHSCInputs::Positions + 1] = {500, 850, 800, 800, 800, 750, 750,
                                                            750, 750, 750, 750, 750, 750, 750};
} // namespace

frmHSCInputs::frmHSCInputs(c3318m200& document, QWidget* parent) : HscDialog(document, "HSC Inputs", parent)
{
    setObjectName(QStringLiteral("frmHSCInputs"));
    // The extra row and column hold the headers, so ten inputs and thirteen positions make a grid
    // of 11 by 14.
    const MatrixEditor::Shape shape{Inputs + 1, Positions + 1, 1, 1, Positions, "Inputs",
                                    "grdIn",    "optInNum",    "cboIn", "lblIn", 506};
    m_editor = new MatrixEditor(*this, *this, shape, inputCaptions(), comboLabels());
    grdIn = m_editor->grid;
    optInNum = m_editor->options;
    cboIn = m_editor->combos;
    lblIn = m_editor->labels;
    chkDeviceDisplay = m_editor->chkDeviceDisplay;

    layOut({matrixFrame(*m_editor, "Inputs", QStringLiteral("fraInputs"), "Modify Inputs", "Current Input Settings")});

    // Starts at entry 1 to leave out the header column, so that each combo gets the width of the
    // column it edits.
    std::vector<int> comboWidths(kColumnWidths + 1, kColumnWidths + Positions + 1);
    m_editor->reserveComboWidths(comboWidths);

    {
        // The scope lasts to the closing brace and so covers the whole filling; fixSize runs after
        // it, when the contents are in place.
        const MatrixEditor::LoadingScope loading(*m_editor);
        m_editor->readDisplayFormat();
        SetUpMatrixGrid();
        LoadMatrixDialog();
    }
    fixSize();
}

frmHSCInputs::~frmHSCInputs() = default;

void frmHSCInputs::SetUpMatrixGrid()
{
    for (int col = 0; col <= Positions; ++col)
        grdIn->setColWidthTwips(col, kColumnWidths[col]);
    grdIn->setText(0, 0, GetText(1854, "Input"));
    for (int row = 1; row <= Inputs; ++row)
        grdIn->setText(row, 0, std::to_string(row));
    grdIn->setText(0, 1, GetText(1855, "Parameter Set"));
    grdIn->setText(0, 2, GetText(1856, "Main Counter"));
    grdIn->setText(0, 3, GetText(1857, "Totalizer"));
    grdIn->setText(0, 4, GetText(1858, "Batch Counter"));
    // Outputs follow the four fixed functions, so output 1 is column 5, "Out 1 (K1)", and output 9
    // is column 13.
    for (int n = 1; n <= 9; ++n)
        grdIn->setText(0, n + 4, "Out " + std::to_string(n) + " (K" + std::to_string(n) + ")");
    grdIn->setRowHeightTwips(0, 500);
    m_editor->fitGrid();
}

void frmHSCInputs::FillMatrixGrid()
{
    for (int row = 1; row <= Inputs; ++row)
        m_editor->fillRow(row, 1, document().InputAction(row), Positions);
}

// The grid is filled before the combos are loaded for row 1. The checked option, the combos and
// the highlight must all mean the same input: option 0 is row 1.
void frmHSCInputs::LoadMatrixDialog()
{
    FillMatrixGrid();
    optInNum[0]->setChecked(true);
    m_editor->loadRowCombos(1);
    optionClick(0);
    m_editor->chkDeviceDisplay_Click();
}

// Reverse of FillMatrixGrid: all thirteen characters are read back from the grid, so the row must
// be complete there even when one cell changed.
void frmHSCInputs::StoreMatrixRow(int Row)
{
    document().SetInputAction(Row, m_editor->rowCharacters(Row, 1, Positions));
}

// The column decides the choices: 1 can only increment, 2 to 4 can reset or inhibit, and 5 to 13
// can latch or unlatch. Header cells and places outside the grid get an empty list.
MatrixChoices frmHSCInputs::cellChoices(int row, int col) const
{
    if (row < 1 || row > Inputs || col < 1 || col > Positions)
        return {};
    if (col == 1)
        return {action::NA, action::Increment};
    if (col <= 4)
        return {action::NA, action::Reset, action::Inhibit, action::ResetInhibit};
    return {action::NA, action::Unlatch, action::Latch};
}

void frmHSCInputs::storeCell(int row, int /*col*/)
{
    StoreMatrixRow(row);
}

void frmHSCInputs::optionClick(int option)
{
    m_editor->moveHighlight(option);
}

void frmHSCInputs::comboHelp(int row, int combo) const
{
    // Combos 0 to 3 have help numbers 501 to 504 with the input as text. The outputs share 505,
    // with the output number put before the input: combo 4 on row 3 gives "13", output 1 and input
    // 3.
    const std::string input = std::to_string(row);
    if (combo < 4)
        ShowStatusHelp(501 + combo, input);
    else
        ShowStatusHelp(505, std::to_string(combo - 3) + input);
}

} // namespace km391
