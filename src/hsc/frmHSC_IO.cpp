/*
 * Shows and edits the action strings as one cross matrix, in which an editable cell stands for one
 * character of one string. positionOf maps a column and a row code to that character; loading and
 * storing both have to agree with it. LoadIOGrid fills the grid from the document, and an edit
 * reaches storeCell, which replaces the one character and leaves the rest. Choosing another row
 * reloads the lists, moves the highlight and then greys the event columns that are off. A row code
 * is one less than its grid row and one more than its option index.
 */
#include "hsc/frmHSC_IO.h"

#include "base/MlString.h"
#include "base/Strings.h"
#include "document/c3318m200.h"
#include "widgets/BoldFrame.h"
#include "widgets/FocusHelp.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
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
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace km391 {
namespace {
// The overview's short words.
const MatrixChoice kNA{"-", "-", "- NA"};
const MatrixChoice kUnlatch{"U", "Unl", "U Unlatch"};
const MatrixChoice kLatch{"L", "Lat", "L Latch"};
const MatrixChoice kIncrement{"I", "Inc", "I Increm"};
const MatrixChoice kReset{"R", "Rst", "R Reset"};
const MatrixChoice kInhibit{"I", "Inh", "I Inhibit"};
const MatrixChoice kResetInhibit{"B", "R&I", "B Rst&Inh"};
const MatrixChoice kOff{"0", "Off", "0 Off"};
const MatrixChoice kOn{"1", "On", "1 On"};
const MatrixChoice kPrewarn{"P", "PW", "P Prewarn"};
// Outputs 1-7 take no prewarn, but a stored one reads as one.
const MatrixChoice kPrewarnShown{"P", "PW", ""};
const MatrixChoice kCompare{"C", "Cmp", "C Compare"};

constexpr int kIOColumnWidths[25] = {420, 650, 390, 390, 390, 390, 390, 390, 390, 390, 390, 390, 375,
                                     375, 425, 425, 425, 425, 425, 375, 475, 425, 475, 475, 475};

// Takes a row code, not a grid row: output 1 has code 1 but stands in grid row 2.
bool isOutput(int r)
{
    return r >= 1 && r <= 9;
}

// The 13-character names of the counter rows, as the status help takes them.
std::string counterName(int r)
{
    // Codes other than 11 and 12 all give the batch counter, so a caller has to rule out outputs
    // and the parameter set first, as comboHelp does.
    return r == 11 ? GetText(1836, "Main Counter ") : r == 12 ? GetText(1837, "Totalizer    ") : GetText(96, "Batch Counter");
}

// The character position that row code r edits in the action string of column c; 0 for none.
int positionOf(int c, int r)
{
    // In input and key strings output 3 is character 3 + 4 = 7, the parameter set is character 1,
    // and the totalizer, code 12, is character 12 - 9 = 3.
    if (c >= 2 && c <= 13)
        return isOutput(r) ? r + 4 : r == 10 ? 1 : r - 9;
    // From here on only outputs can be edited. The counter cells of the event columns are marks,
    // which LoadIOGrid reads from fixed positions.
    if (!isOutput(r))
        return 0;
    // The strings of presets 1-5 have three characters ahead of the outputs, so output 1 is
    // character 4 and output 9 is character 12.
    if (c >= 14 && c <= 18)
        return r + 3;
    // Character 1 of the batch string is a mark of its own, which moves output 1 to character 2.
    if (c == 21)
        return r + 1;
    // The prewarn, totalizer and rate strings start with output 1. The coil column belongs to no
    // action string and gets 0.
    return c <= 23 ? r : 0;
}
} // namespace

// The editor supplies the grid, options, lists and labels, and the constructor places them in
// frames. The public pointers are copies of the editor's and stay null until it exists.
// BuildIOGrid has to run before LoadIOGrid, because it greys the cells that the marks then
// recolour.
frmHSC_IO::frmHSC_IO(c3318m200& document, KeyActionShown keyShown, QWidget* parent)
    : HscDialog(document, "HSC I/O Overview", parent), m_keyShown(std::move(keyShown))
{
    setObjectName(QStringLiteral("frmHSC_IO"));
    std::vector<std::string> options;
    for (int n = 1; n <= 9; ++n)
        options.push_back("Out " + std::to_string(n));
    for (const char* caption : {"Parameter Set", "Main Counter", "Totalizer", "Batch Counter"})
        options.emplace_back(caption);
    std::vector<std::string> labels;
    for (int k = 1; k <= 10; ++k)
        labels.push_back("Input " + std::to_string(k));
    for (const char* caption : {"Reset Key", "Run Key", " Preset 1 (P1)", " Preset 2 (P2)", " Preset 3 (P3)",
                                " Preset 4 (P4)", " Preset 5 (P5)", "Prewarn (PW)", " Total. Preset (PT)",
                                "Batch Preset (PB)", "Rate High Preset (RH)", "Rate Low Preset (RL)"})
        labels.emplace_back(caption);
    // Two heading rows on top of the 13 row codes make 15 rows. The 22 lists serve columns 2-23,
    // so list j edits column j + 2; the coil column has no list.
    const MatrixEditor::Shape shape{Rows + 2, 25, 2, 2, 22, "IO", "grdIO", "optIO", "cboIO", "lblIO", 3000};
    m_editor = new MatrixEditor(*this, *this, shape, options, labels);
    grdIO = m_editor->grid;
    optIO = m_editor->options;
    cboIO = m_editor->combos;
    lblIO = m_editor->labels;
    chkDeviceDisplay = m_editor->chkDeviceDisplay;

    auto* fraIO = MakeBoldFrame(this, QStringLiteral("I/O Overview"), QStringLiteral("fraIO"));
    auto* fraEdit = new QGroupBox(QStringLiteral("Modify I/O"), fraIO);
    fraEdit->setObjectName(QStringLiteral("fraIOEdit"));
    auto* edit = new QVBoxLayout(fraEdit);
    auto* outputs = new QHBoxLayout;
    auto* hsc = new QHBoxLayout;
    // Options follow the row codes: indexes 0-8 are the outputs, 9-12 the parameter set and the
    // counters.
    for (std::size_t i = 0; i < optIO.size(); ++i)
        (i < 9 ? outputs : hsc)->addWidget(optIO[i]);
    outputs->addStretch(1);
    hsc->addStretch(1);
    edit->addLayout(outputs);
    edit->addLayout(hsc);
    for (int line = 0; line < 2; ++line) {
        auto* columns = new QGridLayout;
        columns->setHorizontalSpacing(6);
        // The first line holds the lists of the ten inputs and two keys, the second those of the
        // ten events.
        const int first = line == 0 ? 0 : 12;
        const int last = line == 0 ? 11 : 21;
        for (int j = first; j <= last; ++j) {
            columns->addWidget(lblIO[static_cast<std::size_t>(j)], 0, j - first, Qt::AlignHCenter | Qt::AlignBottom);
            columns->addWidget(cboIO[static_cast<std::size_t>(j)], 1, j - first);
        }
        // The empty column after the last list takes the spare width, so the lists stay together
        // on the left.
        columns->setColumnStretch(last - first + 1, 1);
        edit->addLayout(columns);
    }
    auto* fraCurrent = new QGroupBox(QStringLiteral("Current I/O Settings"), fraIO);
    fraCurrent->setObjectName(QStringLiteral("fraIOCurrent"));
    auto* current = new QVBoxLayout(fraCurrent);
    current->addWidget(grdIO);
    current->addWidget(chkDeviceDisplay);
    auto* frames = new QVBoxLayout(fraIO);
    frames->addWidget(fraEdit);
    frames->addWidget(fraCurrent);
    layOut({fraIO});

    // One width for each of the 22 lists, in list order: ten inputs, two keys, ten events.
    std::vector<int> comboWidths(10, 855);
    comboWidths.insert(comboWidths.end(), {975, 975, 975, 975, 975, 975, 975, 975, 1215, 1155, 1155, 1155});
    m_editor->reserveComboWidths(comboWidths);

    {
        const MatrixEditor::LoadingScope loading(*m_editor);
        m_editor->readDisplayFormat();
        BuildIOGrid();
        LoadIOGrid();
    }
    fixSize(11055, 7590);
}

frmHSC_IO::~frmHSC_IO() = default;

// ---- The grid ----

void frmHSC_IO::BuildIOGrid()
{
    // Neighbouring cells get equal captions so that the merging switched on below can join them
    // into one heading.
    grdIO->setText(0, 0, GetText(1859, "HSC I/O"));
    grdIO->setText(0, 1, GetText(1859, "HSC I/O"));
    grdIO->setText(1, 0, GetText(1860, "Overview"));
    grdIO->setText(1, 1, GetText(1860, "Overview"));
    for (int n = 1; n <= 9; ++n) {
        grdIO->setText(n + 1, 0, "Out");
        grdIO->setText(n + 1, 1, std::to_string(n) + " (K" + std::to_string(n) + ")");
    }
    const char* hscRows[4] = {"Para S", "Main", "Total.", "Batch"};
    const int hscIds[4] = {1864, 1865, 1866, 0};
    for (int i = 0; i < 4; ++i) {
        grdIO->setText(11 + i, 0, GetText(1863, "HSC"));
        // An id of 0 marks a caption without a catalogue text; the literal is used as it stands.
        grdIO->setText(11 + i, 1, hscIds[i] ? GetText(hscIds[i], hscRows[i]) : hscRows[i]);
    }
    for (int col = 0; col < 25; ++col) {
        grdIO->setColWidthTwips(col, kIOColumnWidths[col]);
        if (col < 2)
            continue;
        std::string top;
        std::string second;
        if (col <= 11) {
            top = GetText(1838, "Input Terminals");
            second = std::to_string(col - 1);
        } else if (col <= 13) {
            top = GetText(1839, "Buttons");
            second = col == 12 ? "Rst" : "Run";
        } else if (col <= 23) {
            const char* events[10] = {"P1", "P2", "P3", "P4", "P5", "PW", "PT", "PB", "RH", "RL"};
            top = GetText(1861, "HSC Events");
            second = events[col - 14];
        } else {
            top = "LL";
            second = GetText(1862, "Coils");
        }
        grdIO->setText(0, col, top);
        grdIO->setText(1, col, second);
    }
    grdIO->setRowHeightTwips(0, 450);
    grdIO->setRowHeightTwips(1, 450);
    grdIO->setMergeRow(0, true);
    grdIO->setMergeRow(1, true);
    grdIO->setMergeCol(0, true);
    // Nothing can be edited here, so these cells start out grey; LoadIOGrid gives the window
    // colour back to those that carry a mark.
    for (int col = 14; col <= CoilColumn; ++col)
        for (int row = 11; row <= 14; ++row)
            grdIO->setCellBackColor(row, col, ColorFromRGB(GrayCellBackColor));
    for (int col = 14; col <= 21; ++col)
        grdIO->fitColumnTo(col, "ARC");
    // Three letters are the longest result, since CoilsOf lists K, L and U at most once each.
    grdIO->fitColumnTo(CoilColumn, "KLU");
    m_editor->fitGrid();
}

// Compares number codes as text: output 3 looks for 63. If its rungs carry the letter codes 47, 4C
// and 47 in turn, the result is LU, because a letter already found is not added again. Both codes
// are raised to upper case first, so a stored 4c matches too.
std::string frmHSC_IO::CoilsOf(int output) const
{
    const c3318m200& doc = document();
    const std::string number = std::to_string(60 + output);
    std::string coils;
    for (int rung = 1; rung <= c3318m200::LadderRungs; ++rung) {
        const std::string letterCode = UCase(doc.Elements(7, rung, 4));
        const std::string numberCode = UCase(doc.Elements(7, rung, 5));
        if (letterCode == "00" && numberCode == "00")
            break;  // the first never-used coil ends the ladder
        if (numberCode != number)
            continue;
        // Another letter code yields 0, so such a rung adds nothing even when its number matches.
        const char letter = letterCode == "46" ? 'K' : letterCode == "47" ? 'L' : letterCode == "4C" ? 'U' : 0;
        if (letter && coils.find(letter) == std::string::npos)
            coils += letter;
    }
    return coils.empty() ? "-" : coils;
}

void frmHSC_IO::LoadIOGrid()
{
    const c3318m200& doc = document();
    // Inputs and keys: the parameter set and counters from characters 1-4, the outputs from 5-13.
    for (int c = 2; c <= 13; ++c) {
        const std::string action = c <= 11 ? doc.InputAction(c - 1) : c == 12 ? doc.ResetKeyAction : doc.RunKeyAction;
        for (int r = 1; r <= Rows; ++r)
            grdIO->setText(r + 1, c, Mid(action, positionOf(c, r), 1));
    }
    // The event columns: output rows; the marks of the counter rows.
    auto mark = [this](int row, int col, const std::string& source, const char* text) {
        // Only a 1 counts as set; with another character the cell is left empty and grey.
        const bool on = source == "1";
        grdIO->setText(row, col, on ? text : "");
        grdIO->setCellBackColor(row, col, on ? grdIO->windowBackColor() : ColorFromRGB(GrayCellBackColor));
        grdIO->setCellForeColor(row, col, grdIO->windowTextColor());
    };
    for (int i = 1; i <= 5; ++i) {
        // Characters 2 and 3 of a preset string are not outputs: 2 is shown in the main counter
        // row, 3 in the batch counter row.
        mark(12, 13 + i, Mid(doc.MainPresetAction(i), 2, 1), "ARC");
        mark(14, 13 + i, Mid(doc.MainPresetAction(i), 3, 1), "Inc");
    }
    mark(14, 21, Mid(doc.BatchPresetAction, 1, 1), "ARC");
    for (int r = 1; r <= 9; ++r) {
        for (int i = 1; i <= 5; ++i)
            grdIO->setText(r + 1, 13 + i, Mid(doc.MainPresetAction(i), positionOf(13 + i, r), 1));
        // Preset action 6 is the prewarn string. It has no leading characters, so output r is
        // simply character r.
        grdIO->setText(r + 1, 19, Mid(doc.MainPresetAction(6), r, 1));
        grdIO->setText(r + 1, 20, Mid(doc.TotalPresetAction, r, 1));
        grdIO->setText(r + 1, 21, Mid(doc.BatchPresetAction, r + 1, 1));
        grdIO->setText(r + 1, 22, Mid(doc.RHPresetAction, r, 1));
        grdIO->setText(r + 1, 23, Mid(doc.RLPresetAction, r, 1));
        grdIO->setText(r + 1, CoilColumn, CoilsOf(r));
    }
    optIO[0]->setChecked(true);
    m_editor->loadRowCombos(2);
    optionClick(0);
    m_editor->chkDeviceDisplay_Click();
}

// ---- The edited row ----

void frmHSC_IO::optionClick(int option)
{
    // The old row is cleared before the new one is highlighted, so choosing the selected row
    // again, as on first load when both are 0, still leaves it highlighted.
    WaitCursor wait;
    const int r = option + 1;
    m_editor->loadRowCombos(r + 1);
    PaintOptionButton(optIO[static_cast<std::size_t>(SelectedIORow)], false);
    PaintOptionButton(optIO[static_cast<std::size_t>(option)], true);
    // Counter rows repaint only their input and key columns, so their marks keep their colours.
    auto paintRow = [this](int index, bool highlight) {
        // The index counts from 0, so 9 is the parameter set, which has no marks and can be
        // painted across the event columns.
        const int last = index <= 9 ? 23 : 13;
        for (int col = 1; col <= last; ++col) {
            grdIO->setCellForeColor(index + 2, col, highlight ? ColorFromRGB(HighlightColor) : grdIO->windowTextColor());
            grdIO->setCellFontBold(index + 2, col, highlight);
        }
    };
    paintRow(SelectedIORow, false);
    paintRow(option, true);
    SelectedIORow = option;
    // Has to come last: paintRow has just recoloured the text of columns that are off as well, and
    // this call puts their grey back.
    EnableEventColumns(r);
}

// Works out which event columns are in use, then sets lists, labels and colours to match. The
// output cells show this whichever row is selected, but a list also needs r to be an output, so
// all ten lists are disabled on a parameter set or counter row.
void frmHSC_IO::EnableEventColumns(int r)
{
    const c3318m200& doc = document();
    std::array<bool, 10> on{};  // columns 14-23
    // A FinalPreset of 3 switches on P1-P3, columns 14-16. The cap keeps a larger value within the
    // five presets, and prewarn is on as soon as one preset is.
    const int last = std::min<int>(doc.FinalPreset, 5);
    for (int i = 0; i < 5; ++i)
        on[static_cast<std::size_t>(i)] = i < last;
    on[5] = last > 0;
    on[6] = doc.TotalPresetEnab != 0;
    on[7] = doc.BatchPresetEnab != 0;
    // A rate preset value of 4 is the second "RL/RH Enabled": both, as 3.
    const int rate = doc.RatePresetEnab;
    // A value of 2 turns on rate high alone, 1 rate low alone.
    on[8] = rate == 2 || rate >= 3;
    on[9] = rate == 1 || rate >= 3;
    for (int c = 14; c <= 23; ++c) {
        const bool enabled = on[static_cast<std::size_t>(c - 14)];
        cboIO[static_cast<std::size_t>(c - 2)]->setEnabled(enabled && isOutput(r));
        lblIO[static_cast<std::size_t>(c - 2)]->setEnabled(enabled && isOutput(r));
        // Only the output rows are coloured, so the marks in the counter rows keep what LoadIOGrid
        // gave them.
        for (int row = 2; row <= 10; ++row) {
            grdIO->setCellBackColor(row, c, enabled ? grdIO->windowBackColor() : ColorFromRGB(GrayCellBackColor));
            grdIO->setCellForeColor(row, c, !enabled              ? ColorFromRGB(GrayCellForeColor)
                                            : row == r + 1 ? ColorFromRGB(HighlightColor)
                                                           : grdIO->windowTextColor());
        }
    }
}

// Chooses by row code first and column second. An empty result means that the cell takes no edit,
// which covers headings, coils and the marks.
MatrixChoices frmHSC_IO::cellChoices(int row, int col) const
{
    const int r = row - 1;
    if (r < 1 || r > Rows || col < 2 || col > 23)
        return {};
    if (col <= 13) {
        if (isOutput(r))
            return {kNA, kUnlatch, kLatch};
        if (r == 10)
            return {kNA, kIncrement};
        // The keys can reset a counter but not inhibit it, in line with the R that StoreKeyCell
        // expects for these rows.
        return col <= 11 ? MatrixChoices{kNA, kReset, kInhibit, kResetInhibit} : MatrixChoices{kNA, kReset};
    }
    if (!isOutput(r))
        return {};
    // The totalizer and rate columns take compare where the other events take prewarn.
    if (col == 20 || col >= 22)
        return {kNA, kOff, kOn, kCompare};
    return {kNA, kOff, kOn, r >= 8 ? kPrewarn : kPrewarnShown};
}

// ---- Writers ----

std::string frmHSC_IO::WithCharAt(std::string text, int pos, char letter)
{
    // Position 0 is how positionOf reports a cell without a character.
    if (pos < 1)
        return text;
    // The text grows just far enough: L at position 5 of "U-" gives "U---L".
    if (static_cast<int>(text.size()) < pos)
        text.resize(static_cast<std::size_t>(pos), '-');
    text[static_cast<std::size_t>(pos - 1)] = letter;
    return text;
}

// The column ranges below have to match those in positionOf, because a position holds only for its
// own kind of string: output 2 is character 6 for an input but character 5 for preset 1.
void frmHSC_IO::storeCell(int row, int col)
{
    const int r = row - 1;
    const int pos = positionOf(col, r);
    const std::string character = m_editor->cellCharacter(row, col);
    if (pos == 0 || character.size() != 1)
        return;  // neither a letter nor a word of its cell: the member keeps its value
    const char letter = character[0];
    c3318m200& doc = document();
    if (col <= 11) {
        doc.SetInputAction(col - 1, WithCharAt(doc.InputAction(col - 1), pos, letter));
    } else if (col <= 13) {
        StoreKeyCell(col, r, letter);
    } else if (col <= 18) {
        doc.SetMainPresetAction(col - 13, WithCharAt(doc.MainPresetAction(col - 13), pos, letter));
    } else if (col == 19) {
        doc.SetMainPresetAction(6, WithCharAt(doc.MainPresetAction(6), pos, letter));
    } else if (col == 20) {
        doc.TotalPresetAction = WithCharAt(doc.TotalPresetAction, pos, letter);
    } else if (col == 21) {
        doc.BatchPresetAction = WithCharAt(doc.BatchPresetAction, pos, letter);
    } else if (col == 22) {
        doc.RHPresetAction = WithCharAt(doc.RHPresetAction, pos, letter);
    } else {
        doc.RLPresetAction = WithCharAt(doc.RLPresetAction, pos, letter);
    }
}

void frmHSC_IO::StoreKeyCell(int c, int r, char letter)
{
    const int q = positionOf(c, r);
    const int key = c == 12 ? 0 : 1;  // Reset, Run
    const char allowed = isOutput(r) ? 0 : r == 10 ? 'I' : 'R';
    const bool mirrored = letter == '-' || (allowed ? letter == allowed : letter == 'U' || letter == 'L');
    if (m_keyShown && mirrored)
        m_keyShown(key, q, letter);
    std::string& member = key == 0 ? document().ResetKeyAction : document().RunKeyAction;
    member = WithCharAt(member, q, letter);
}

// Joins the parts of the help argument without a separator: output 3 and list 6, which is input 7,
// give "37". Lists 0-9 are the inputs, 10 and 11 the keys, 12-21 the events.
void frmHSC_IO::comboHelp(int row, int combo) const
{
    const int r = row - 1;
    const std::string rowText = std::to_string(r);
    if (combo <= 9) {
        const std::string input = std::to_string(combo + 1);
        if (isOutput(r))
            ShowStatusHelp(3001, rowText + input);
        else if (r == 10)
            ShowStatusHelp(3002, input);
        else
            ShowStatusHelp(3003, counterName(r) + input);
        return;
    }
    if (combo <= 11) {
        // Run Key is padded to the nine characters of Reset Key, so the text after it starts at
        // the same place.
        const std::string key = combo == 10 ? "Reset Key" : "Run Key  ";
        if (isOutput(r))
            ShowStatusHelp(3004, key + rowText);
        else if (r == 10)
            ShowStatusHelp(3005, key);
        else
            ShowStatusHelp(3006, key + counterName(r));
        return;
    }
    if (!isOutput(r))
        return;
    // Outputs 8 and 9 have a help text of their own because only they are offered prewarn.
    const int presetHelp = r <= 7 ? 3007 : 3008;
    if (combo <= 16)
        ShowStatusHelp(presetHelp, rowText + "Preset " + std::to_string(combo - 11));
    else if (combo == 17)
        ShowStatusHelp(presetHelp, rowText + "Prewarn");
    else if (combo == 18)
        ShowStatusHelp(3009, rowText + "Totalizer");
    else if (combo == 19)
        ShowStatusHelp(3008, rowText + "Batch");
    else
        ShowStatusHelp(3009, rowText + (combo == 20 ? "Rate High" : "Rate Low"));
}

} // namespace km391
