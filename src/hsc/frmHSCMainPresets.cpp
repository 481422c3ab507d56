/*
 * Builds and runs the dialog for the main counter's presets: a block of general options above a
 * matrix of actions with rows for presets 1-5 and the prewarn. The constructor creates the
 * widgets, then loads them from the document inside a loading scope. After that a choice in a list
 * goes straight to the document through its click handler, and the matrix editor calls back
 * through cellChoices, storeCell, optionClick and comboHelp. The final preset governs the rest: it
 * decides which rows, options and lists are usable, and a change of it repaints the whole matrix.
 */
#include "hsc/frmHSCMainPresets.h"

#include "base/MlString.h"
#include "base/Zintar.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "widgets/EntryField.h"
#include "widgets/Globals.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace km391 {
namespace {
// The labels follow the grid's columns from column 1 on, so combo j edits column j + 1. The first
// three are the non-output actions, and output n follows at combo n + 2. OutputComboCaptions must
// hold at least seven entries for the split at 7 to be valid.
std::vector<std::string> presetComboLabels()
{
    std::vector<std::string> labels{"    Prewarn", " Auto- Recycle", " Increm. Batch"};
    labels.insert(labels.end(), OutputComboCaptions().begin(), OutputComboCaptions().begin() + 7);
    labels.insert(labels.end(), OutputComboCaptions().begin() + 7, OutputComboCaptions().end());
    return labels;
}

// Option i edits grid row i + 1, so "Prewarn" at index 5 belongs to PrewarnRow, 6.
const std::vector<std::string> kPresetOptions{"Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5", "Prewarn"};

// Widths in twips. Entry 0 is the column of row titles, which has no combo; entries 1-12 are also
// used for the combos above the grid.
constexpr int kPresetColumnWidths[frmHSCMainPresets::Columns + 1] = {900, 1000, 1000, 1000, 600, 600, 600,
                                                                     600, 600, 600, 600, 850, 850};
// The count decimals a mask can show.
int countDecimals(std::uint8_t countDP)
{
    // Five is the limit because the value has six digits and one must stay in front of the point:
    // a CountDP of 7 is treated as 5.
    return std::min<int>(countDP, 5);
}
} // namespace

frmHSCMainPresets::frmHSCMainPresets(c3318m200& document, QWidget* parent)
    : HscDialog(document, "HSC Main Presets", parent)
{
    setObjectName(QStringLiteral("frmHSCMainPresets"));

    // Main Preset Options.
    auto* fraOptions = MakeBoldFrame(this, QStringLiteral("Main Preset Options"),
                                     QStringLiteral("fraMainPresetOptions"));
    txtMaxPreset = new QLineEdit(fraOptions);
    txtMaxPreset->setObjectName(QStringLiteral("txtMaxPreset"));
    txtMaxPreset->setMinimumWidth(Twips(1095));
    cboFinalPreset[0] = MakeDropDownList(fraOptions, QStringLiteral("cboFinalPreset0"),
                                         {"Presets Disabled", "P1", "P2", "P3", "P4", "P5"});
    cboFinalPreset[1] = MakeDropDownList(fraOptions, QStringLiteral("cboFinalPreset1"), {"P1", "Unchanged"});
    cboPSChange = MakeDropDownList(fraOptions, QStringLiteral("cboPSChange"), {"P1", "Unchanged"});
    lblFinalPreset[0] = MakeFieldLabel(fraOptions, "Final Preset:", QStringLiteral("lblFinalPreset0"));
    lblFinalPreset[1] = MakeFieldLabel(fraOptions, "Preset Active After Reset:", QStringLiteral("lblFinalPreset1"));
    lblPSChange = MakeFieldLabel(fraOptions, " Preset Active After Increment Para. Set:", QStringLiteral("lblPSChange"));
    auto* options = new QGridLayout(fraOptions);
    options->addWidget(MakeFieldLabel(fraOptions, "Max. Preset:", QStringLiteral("lblMaxPreset")), 0, 0);
    options->addWidget(txtMaxPreset, 0, 1);
    options->addWidget(lblFinalPreset[0], 1, 0);
    options->addWidget(cboFinalPreset[0], 1, 1);
    options->addWidget(lblFinalPreset[1], 0, 2);
    options->addWidget(cboFinalPreset[1], 0, 3);
    options->addWidget(lblPSChange, 1, 2);
    options->addWidget(cboPSChange, 1, 3);
    options->setColumnStretch(4, 1);

    // Main Presets/Prewarn: the matrix.
    const MatrixEditor::Shape shape{PrewarnRow + 1, Columns + 1, 1, 1, Columns, "MainPresets",
                                    "grdMP",        "optMP",     "cboMP", "lblMP", 51};
    // The editor gets this object twice, as the dialog and as the table whose callbacks it uses.
    // The shape adds one row and one column for the titles to the 6 by 12 cells.
    m_editor = new MatrixEditor(*this, *this, shape, kPresetOptions, presetComboLabels());
    // These members are copies of the editor's pointers, so they name the same widgets and not a
    // second set.
    grdMP = m_editor->grid;
    optMP = m_editor->options;
    cboMP = m_editor->combos;
    lblMP = m_editor->labels;
    chkDeviceDisplay = m_editor->chkDeviceDisplay;

    layOut({fraOptions, matrixFrame(*m_editor, "Main Presets/Prewarn", QStringLiteral("fraMainPresets"),
                                    "Modify Presets/Prewarn", "Current Preset/Prewarn Settings")});

    // The range starts one past the first width to leave out the title column, giving twelve
    // widths for twelve combos.
    m_editor->reserveComboWidths(std::vector<int>(kPresetColumnWidths + 1, kPresetColumnWidths + Columns + 1));

    // The handlers: a user's choice of a list stores it.
    connect(cboFinalPreset[0], &QComboBox::activated, this, [this] { cboFinalPreset_Click(0); });
    // QComboBox emits activated only for a user's action, so setting an index while loading does
    // not reach these handlers.
    connect(cboFinalPreset[1], &QComboBox::activated, this, [this] { cboFinalPreset_Click(1); });
    connect(cboPSChange, &QComboBox::activated, this, [this] { cboPSChange_Click(); });
    WatchFocusHelp(cboFinalPreset[0], 42);
    WatchFocusHelp(cboFinalPreset[1], 43);
    WatchFocusHelp(cboPSChange, 52);
    // The text is put together when the field gets the focus, which is why m_minText and m_maxText
    // may be filled after this call.
    WatchFocusHelp(txtMaxPreset, [this] { ShowStatusHelp(41, "Range: " + m_minText + " to " + m_maxText + "."); });

    // The max preset: six digits, the last CountDP of them decimals.
    const int decimals = countDecimals(document.CountDP);
    // With a CountDP of 2 the range is "0000.00" to "9999.99", and the field takes seven
    // characters: six digits and the point.
    m_minText = InsertDecimalPoint(decimals, "000000");
    m_maxText = InsertDecimalPoint(decimals, "999999");
    txtMaxPreset->setMaxLength(decimals > 0 ? 7 : 6);
    m_maxPresetField = StoreWhenLeft(new EntryField(txtMaxPreset,
                                                    NumberRule{ZeroMask(decimals, 6), "Max. Preset", m_minText, m_maxText},
                                                    [this](const std::string& text) {
                                                        // The document keeps bare digits, so "1234.56" is
                                                        // stored as "123456". The constructor's parameter
                                                        // hides the method document(), hence the explicit
                                                        // this.
                                                        this->document().PresetMax = RemoveChar(text, '.');
                                                    }));

    {
        // The scope covers the steps that fill the widgets and ends before the size is fixed.
        // Titles and widths are set first, because LoadMatrixDialog fills and paints the finished
        // grid.
        const MatrixEditor::LoadingScope loading(*m_editor);
        m_editor->readDisplayFormat();
        SetUpMatrixGrid();
        LoadMatrixDialog();
    }
    fixSize();
}

frmHSCMainPresets::~frmHSCMainPresets() = default;

void frmHSCMainPresets::SetUpMatrixGrid()
{
    // Column 0 holds the row titles, columns 1-3 the prewarn, auto-recycle and increment-batch
    // actions, and column n + 3 output n, so output 9 is in column 12.
    for (int col = 0; col <= Columns; ++col)
        grdMP->setColWidthTwips(col, kPresetColumnWidths[col]);
    for (int row = 1; row <= 5; ++row)
        grdMP->setText(row, 0, GetText(1258, "Preset ") + std::to_string(row));
    grdMP->setText(PrewarnRow, 0, GetText(289, "Prewarn"));
    grdMP->setText(0, 1, GetText(289, "Prewarn"));
    grdMP->setText(0, 2, GetText(296, " Auto- Recycle"));
    grdMP->setText(0, 3, GetText(1346, "Increment Batch"));
    for (int n = 1; n <= 7; ++n)
        grdMP->setText(0, n + 3, GetText(1251, "Out ") + std::to_string(n) + " (K" + std::to_string(n) + ")");
    for (int n = 8; n <= 9; ++n)
        grdMP->setText(0, n + 3, "  Out " + std::to_string(n) + "    (K" + std::to_string(n) + ")  ");
    grdMP->setRowHeightTwips(0, 500);
    // The prewarn row has no actions in columns 1-3. The grey matches cellChoices, which offers
    // nothing there.
    for (int col = 1; col <= 3; ++col)
        grdMP->setCellBackColor(PrewarnRow, col, ColorFromRGB(GrayCellBackColor));
    m_editor->fitGrid();
}

void frmHSCMainPresets::FillMatrixGrid()
{
    for (int row = 1; row <= 5; ++row)
        m_editor->fillRow(row, 1, document().MainPresetAction(row), Columns);
    // The prewarn's stored actions begin with output 1, so their first character goes to column 4,
    // not to column 1. StoreMatrixRow must keep the same offset.
    m_editor->fillRow(PrewarnRow, 4, document().MainPresetAction(PrewarnRow), 9);
}

void frmHSCMainPresets::LoadMatrixDialog()
{
    const c3318m200& doc = document();
    txtMaxPreset->setText(FromAnsi(InsertDecimalPoint(countDecimals(doc.CountDP), doc.PresetMax)));
    // The list has to show the final preset before enablePresetLists runs, since finalPreset()
    // reads the list first and the document only when nothing is selected.
    ShowListIndex(cboFinalPreset[0], doc.FinalPreset);
    enablePresetLists();
    ShowListIndex(cboPSChange, doc.PresetOnPSChange);
    ShowListIndex(cboFinalPreset[1], doc.PresetAfterReset);
    FillMatrixGrid();
    // Preset 1 becomes the edited row. Its option, the combos and the highlight from RepaintAll
    // must agree on that row.
    optMP[0]->setChecked(true);
    m_editor->loadRowCombos(1);
    PaintPresetRows(RepaintAll);
    m_editor->chkDeviceDisplay_Click();
}

void frmHSCMainPresets::StoreMatrixRow(int Row)
{
    // This mirrors FillMatrixGrid: a preset row is stored as twelve characters, the prewarn row as
    // the nine of columns 4-12.
    if (Row == PrewarnRow)
        document().SetMainPresetAction(Row, m_editor->rowCharacters(Row, 4, Columns));
    else
        document().SetMainPresetAction(Row, m_editor->rowCharacters(Row, 1, Columns));
}

int frmHSCMainPresets::finalPreset() const
{
    // Index 0 is "Presets Disabled", so the index is also the number of presets in use. With
    // nothing selected and a stored value of 9 the result is 5.
    const int index = cboFinalPreset[0]->currentIndex();
    return index >= 0 ? index : std::min<int>(document().FinalPreset, 5);
}

void frmHSCMainPresets::enablePresetLists()
{
    const bool inUse = finalPreset() != 0;
    for (QWidget* control : {static_cast<QWidget*>(lblFinalPreset[1]), static_cast<QWidget*>(cboFinalPreset[1]),
                             static_cast<QWidget*>(lblPSChange), static_cast<QWidget*>(cboPSChange)})
        control->setEnabled(inUse);
}

// Options count from 0 and grid rows from 1, so option i goes with row i + 1. Choice is either an
// option or RepaintAll, and prevRowIndex remembers the option highlighted last, not its row.
void frmHSCMainPresets::PaintPresetRows(int Choice)
{
    using Paint = MatrixEditor::Paint;
    MatrixEditor& e = *m_editor;
    const int last = finalPreset();
    // With the presets disabled nothing is highlighted and the combos are locked, the prewarn row
    // included. The choice is still remembered for the next call.
    if (last == 0) {
        for (int option = 0; option <= 5; ++option)
            e.paintOption(option, Paint::Grey);
        for (std::size_t j = 0; j < cboMP.size(); ++j) {
            cboMP[j]->setEnabled(false);
            lblMP[j]->setEnabled(false);
        }
        for (int row = 1; row <= PrewarnRow; ++row)
            e.paintRow(row, Paint::Grey);
        e.prevRowIndex = Choice == RepaintAll ? 0 : Choice;
        return;
    }
    if (Choice == RepaintAll) {
        for (std::size_t j = 0; j < cboMP.size(); ++j) {
            cboMP[j]->setEnabled(true);
            lblMP[j]->setEnabled(true);
        }
        for (int option = 0; option <= 5; ++option) {
            // The prewarn, option 5, stays usable with any final preset but 0. With a final preset
            // of 3, options 0, 1, 2 and 5 are in use, and 3 and 4, presets 4 and 5, are grey and
            // disabled.
            const bool inUse = option == 5 || option < last;
            const Paint paint = option == 0 ? Paint::Highlight : inUse ? Paint::Normal : Paint::Grey;
            optMP[static_cast<std::size_t>(option)]->setEnabled(inUse);
            e.paintOption(option, paint);
            e.paintRow(option + 1, paint);
        }
        e.prevRowIndex = 0;
        return;
    }
    // Only two rows change on a simple choice. The old one is reset first, so choosing the same
    // option again leaves it highlighted.
    e.paintOption(e.prevRowIndex, Paint::Normal);
    e.paintRow(e.prevRowIndex + 1, Paint::Normal);
    e.paintOption(Choice, Paint::Highlight);
    e.paintRow(Choice + 1, Paint::Highlight);
    e.prevRowIndex = Choice;
}

void frmHSCMainPresets::cboFinalPreset_Click(int Index)
{
    if (!m_editor->storesAllowed())
        return;
    const int chosen = cboFinalPreset[Index]->currentIndex();
    if (chosen < 0)
        return;
    // Index 1 is the preset active after a reset. It affects no row, so storing it is enough.
    if (Index == 1) {
        c3318m200::StoreByte(document().PresetAfterReset, chosen);
        return;
    }
    c3318m200::StoreByte(document().FinalPreset, chosen);
    enablePresetLists();
    // The row being edited may now lie beyond the final preset. Preset 1 is in use for any final
    // preset but 0, so the selection goes back there before the repaint highlights it.
    m_editor->chooseOption(0);
    PaintPresetRows(RepaintAll);
}

void frmHSCMainPresets::cboPSChange_Click()
{
    if (!m_editor->storesAllowed() || cboPSChange->currentIndex() < 0)
        return;
    c3318m200::StoreByte(document().PresetOnPSChange, cboPSChange->currentIndex());
}

MatrixChoices frmHSCMainPresets::cellChoices(int row, int col) const
{
    // An empty result means the cell has no choices, both outside the grid and in the prewarn
    // row's columns 1-3.
    if (row < 1 || row > PrewarnRow || col < 1 || col > Columns)
        return {};
    if (col <= 3)
        return row == PrewarnRow ? MatrixChoices{} : MatrixChoices{action::Off, action::On};
    // Columns 4-10 are outputs 1-7. Columns 11 and 12, outputs 8 and 9, can also take the prewarn
    // action.
    if (col <= 10)
        return {action::NA, action::Off, action::On};
    return {action::NA, action::Off, action::On, action::Prewarn};
}

void frmHSCMainPresets::storeCell(int row, int /*col*/)
{
    // A row's actions are kept in the document as one string, so a change of one cell writes the
    // whole row and the column is not needed.
    StoreMatrixRow(row);
}

void frmHSCMainPresets::optionClick(int option)
{
    WaitCursor wait;
    // The combos change to the new row before the highlight moves to it.
    m_editor->loadRowCombos(option + 1);
    PaintPresetRows(option);
}

void frmHSCMainPresets::comboHelp(int row, int combo) const
{
    // Combo c stands for output c - 2 from c = 3 on. In the prewarn row the first three combos
    // have no action and show no help.
    if (row == PrewarnRow) {
        if (combo >= 3)
            ShowStatusHelp(combo <= 9 ? 49 : 50, std::to_string(combo - 2));
        return;
    }
    const std::string preset = std::to_string(row);
    // Output help gets the output digit followed by the preset digit: combo 11 in row 4 passes
    // "94" with text 48, while combo 3 in the same row passes "14" with text 47.
    if (combo < 3)
        ShowStatusHelp(44 + combo, preset);
    else
        ShowStatusHelp(combo <= 9 ? 47 : 48, std::to_string(combo - 2) + preset);
}

} // namespace km391
