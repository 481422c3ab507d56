/*
 * Edits a table of action characters through a grid, a row of option buttons and one combo per
 * column. The grid cells hold the working values: loadRowCombos reads the chosen row into the
 * combos, and comboActivated writes a pick back into its cell before asking the Table to store it.
 * Option clicks go to the Table, for which moveHighlight is the plain answer. The texts a cell may
 * take are asked from Table::cellChoices at each use and are not kept here. The Table and the
 * owner are held by reference, so both must outlive the signals of these controls.
 */
#include "hsc/MatrixEditor.h"

#include "base/Version.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "widgets/FocusHelp.h"
#include "hsc/HscDialog.h"
#include "widgets/FlexGrid.h"
#include "platform/Ansi.h"
#include "platform/Settings.h"
#include "widgets/Globals.h"
#include "widgets/ListIndex.h"
#include "widgets/WaitCursor.h"
#include "widgets/StatusHelp.h"
#include "widgets/Twips.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>

namespace km391 {
namespace {
// The choices a column combo offers, in its order.
MatrixChoices offered(const MatrixChoices& choices)
{
    // The position in this filtered list is the combo's index. loadRowCombos fills the combos from
    // it and comboActivated looks the pick up in it, so both must go through this function;
    // indexing the full cellChoices list would be off by one after each choice without an entry.
    MatrixChoices items;
    for (const MatrixChoice& choice : choices)
        if (!choice.item.empty())
            items.push_back(choice);
    return items;
}
} // namespace

MatrixEditor::MatrixEditor(QWidget& owner, Table& table, Shape shape, const std::vector<std::string>& optionCaptions,
                           const std::vector<std::string>& labelCaptions)
    : QObject(&owner), m_owner(owner), m_table(table), m_shape(std::move(shape))
{
    grid = NewTableGrid(m_shape.rows, m_shape.cols, m_shape.fixedRows, m_shape.fixedCols, &owner);
    grid->setObjectName(FromAnsi(m_shape.gridName));
    grid->setActsOnClick(false);  // it shows what the options and lists choose

    // The group makes the buttons exclusive whatever widget the layout later puts them in.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < optionCaptions.size(); ++i) {
        auto* option = new QRadioButton(FromAnsi(optionCaptions[i]), &owner);
        option->setObjectName(FromAnsi(m_shape.optionName) + QString::number(i));
        group->addButton(option, static_cast<int>(i));
        options.push_back(option);
        // clicked comes from the user, not from setChecked. The default selection below therefore
        // does not call into the Table while the owning dialog may still be under construction,
        // and chooseOption has to call optionClick itself.
        connect(option, &QRadioButton::clicked, this, [this, i] { m_table.optionClick(static_cast<int>(i)); });
    }
    // Matches the initial prevRowIndex of 0, so the first moveHighlight clears the row that was
    // selected by default.
    if (!options.empty())
        options.front()->setChecked(true);

    for (int j = 0; j < m_shape.combos; ++j) {
        // With fewer captions than combos, the remaining labels are created empty, so labels and
        // combos always share the same index.
        auto* label = new QLabel(j < static_cast<int>(labelCaptions.size()) ? FromAnsi(labelCaptions[j]) : QString(),
                                 &owner);
        label->setObjectName(FromAnsi(m_shape.labelName) + QString::number(j));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        label->setWordWrap(true);
        labels.push_back(label);
        auto* combo = MakeDropDownList(&owner, FromAnsi(m_shape.comboName) + QString::number(j));
        combos.push_back(combo);
        // activated reports a user's pick, unlike currentIndexChanged, which would also fire when
        // loadRowCombos selects an entry.
        connect(combo, &QComboBox::activated, this, [this, j] { comboActivated(j); });
    }

    chkDeviceDisplay = new QCheckBox(QStringLiteral("Device Display Format"), &owner);
    chkDeviceDisplay->setObjectName(QStringLiteral("chkDeviceDisplay"));
    connect(chkDeviceDisplay, &QCheckBox::clicked, this, [this] { chkDeviceDisplay_Click(); });

    for (QRadioButton* option : options)
        WatchFocusHelp(option, m_shape.optionHelpId);
    for (int j = 0; j < m_shape.combos; ++j)
        WatchFocusHelp(combos[static_cast<std::size_t>(j)], [this, j] {
            // The option is looked up when the combo gets the focus, not when the watch is set up,
            // so the help follows the row being edited. Without a selected option there is no row
            // to ask about.
            const int option = selectedOption();
            if (option != NoOptionSelected)
                m_table.comboHelp(rowOfOption(option), j);
        });
    WatchFocusHelp(chkDeviceDisplay, 5002);
}

MatrixEditor::~MatrixEditor() = default;

bool MatrixEditor::storesAllowed() const
{
    // A counter rather than a flag, so nested LoadingScopes work: storing resumes when the last
    // one ends. A hidden dialog refuses stores even without a scope.
    return m_loading == 0 && m_owner.isVisible();
}

void MatrixEditor::readDisplayFormat()
{
    // Changes only the check box. Cells already in the grid keep their format until they are
    // passed through convertCellFormat.
    const QSignalBlocker block(chkDeviceDisplay);
    chkDeviceDisplay->setChecked(GetSetting(SettingsApp, "DisplayFormat", m_shape.settingsKey, "0") == "1");
}

std::string MatrixEditor::displayFormatValue() const
{
    return chkDeviceDisplay->isChecked() ? "1" : "0";
}

// Measures each combo by filling it for a moment with the entries of all data rows, then puts its
// own entries and selection back. The width is fixed afterwards, so it does not jump when another
// row is edited.
void MatrixEditor::reserveComboWidths(const std::vector<int>& minTwips)
{
    for (int j = 0; j < m_shape.combos; ++j) {
        QComboBox* combo = combos[static_cast<std::size_t>(j)];
        const int col = colOfCombo(j);
        QStringList all;
        for (int row = m_shape.fixedRows; row < m_shape.rows; ++row)
            for (const MatrixChoice& choice : offered(m_table.cellChoices(row, col)))
                if (!all.contains(FromAnsi(choice.item)))
                    all << FromAnsi(choice.item);
        // Hides the temporary refilling from anything that listens to the combo.
        const QSignalBlocker block(combo);
        const QStringList kept = [combo] {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            return items;
        }();
        const int current = combo->currentIndex();
        combo->clear();
        combo->addItems(all);
        int width = combo->sizeHint().width();
        combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 8);
        combo->clear();
        combo->addItems(kept);
        // Needed even when current is -1, because filling an empty combo selects its first entry.
        combo->setCurrentIndex(current);
        if (j < static_cast<int>(minTwips.size()))
            width = std::max(width, Twips(minTwips[static_cast<std::size_t>(j)]));
        // The label over the combo takes at most two lines.
        QLabel* label = labels[static_cast<std::size_t>(j)];
        // Half the caption's length plus 12 pixels leaves room for a wrap that is not exactly in
        // the middle: a caption of 100 pixels asks for at least 62.
        width = std::max(width, label->fontMetrics().horizontalAdvance(label->text().trimmed()) / 2 + 12);
        combo->setFixedWidth(width);
        label->setFixedWidth(width);
    }
}

QLayout* MatrixEditor::makeEditLayout() const
{
    auto* layout = new QVBoxLayout;
    auto* optionLine = new QHBoxLayout;
    for (QRadioButton* option : options)
        optionLine->addWidget(option);
    optionLine->addStretch(1);
    layout->addLayout(optionLine);
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(6);
    for (std::size_t j = 0; j < combos.size(); ++j) {
        columns->addWidget(labels[j], 0, static_cast<int>(j), Qt::AlignHCenter | Qt::AlignBottom);
        columns->addWidget(combos[j], 1, static_cast<int>(j));
    }
    // The empty column after the last combo takes the spare width, which keeps the combos together
    // at the left.
    columns->setColumnStretch(static_cast<int>(combos.size()), 1);
    layout->addLayout(columns);
    return layout;
}

void MatrixEditor::fitGrid()
{
    // Header texts wrap between words, never inside one; row headers show on one line.
    for (int col = 0; col < m_shape.cols; ++col) {
        for (int row = 0; row < m_shape.rows; ++row) {
            // A merged caption has several columns to spread over, so it must not widen a single
            // one. Header cells therefore have to be merged before this runs.
            if (grid->columnSpan(row, col) > 1)
                continue;
            const std::string text = grid->text(row, col);
            if (row >= m_shape.fixedRows) {
                if (col < m_shape.fixedCols)
                    grid->fitColumnTo(col, text);
                continue;
            }
            for (const QString& word : FromAnsi(text).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                grid->fitColumnTo(col, ToAnsi(word));
        }
    }
    // Goes through every word a cell could take, not just the present ones, so a later pick or a
    // switch of the display format needs no new layout.
    for (int col = m_shape.fixedCols; col < m_shape.cols; ++col)
        for (int row = m_shape.fixedRows; row < m_shape.rows; ++row)
            for (const MatrixChoice& choice : m_table.cellChoices(row, col))
                grid->fitColumnTo(col, choice.word);
    // Comes last because the grid's size depends on the column widths set above.
    grid->fitToContents();
}

// ---- Cells ----

std::string MatrixEditor::convertCellFormat(const std::string& text, int row, int col) const
{
    // Both stand for themselves in either format, so no lookup is needed.
    if (text.empty() || text == "-")
        return text;
    const bool device = chkDeviceDisplay->isChecked();
    // The lookup is per cell because a character is ambiguous on its own: "I" is "Inhibit" in one
    // column and "Increm" in another. With the box checked "Off" becomes "0", with it unchecked
    // "0" becomes "Off"; a text already in the wanted form matches nothing and falls through.
    for (const MatrixChoice& choice : m_table.cellChoices(row, col)) {
        if (device && text == choice.word)
            return choice.character;
        if (!device && text == choice.character)
            return choice.word;
    }
    return text;
}

std::string MatrixEditor::cellCharacter(int row, int col) const
{
    // Does not look at the check box: a word is translated, and a character matches no word and is
    // returned as it is. Either display format gives the same result.
    const std::string text = grid->text(row, col);
    if (text.empty())
        return "-";
    for (const MatrixChoice& choice : m_table.cellChoices(row, col))
        if (text == choice.word)
            return choice.character;
    return text;
}

std::string MatrixEditor::rowCharacters(int row, int first, int last) const
{
    // Cells reading "Off", empty and "On" give "0-1". The empty cell must add its "-", or the "1"
    // would move to the second position and act on another target.
    std::string action;
    for (int col = first; col <= last; ++col)
        action += cellCharacter(row, col);
    return action;
}

void MatrixEditor::fillRow(int row, int first, const std::string& action, int count)
{
    // Character k of action, counted from 0, goes to column first + k, so "01P" fills three
    // neighbouring cells. The raw characters are written whatever the check box says; to show
    // words, the cells must then go through convertCellFormat.
    for (int k = 0; k < count; ++k)
        grid->setText(row, first + k, Mid(action, k + 1, 1));
}

void MatrixEditor::chkDeviceDisplay_Click()
{
    WaitCursor wait;
    // The box has already changed when its click arrives, so convertCellFormat works towards the
    // new format. Only the display changes and storeCell is not called. The combos can stay as
    // they are, since their entries show character and word together.
    for (int row = m_shape.fixedRows; row < m_shape.rows; ++row)
        for (int col = m_shape.fixedCols; col < m_shape.cols; ++col)
            grid->setText(row, col, convertCellFormat(grid->text(row, col), row, col));
    SaveSetting(SettingsApp, "DisplayFormat", m_shape.settingsKey, displayFormatValue());
}

// ---- The edited row ----

int MatrixEditor::selectedOption() const
{
    return SelectedOptionIndex(options);
}

void MatrixEditor::loadRowCombos(int row)
{
    for (int j = 0; j < m_shape.combos; ++j) {
        QComboBox* combo = combos[static_cast<std::size_t>(j)];
        QLabel* label = labels[static_cast<std::size_t>(j)];
        const int col = colOfCombo(j);
        const MatrixChoices choices = offered(m_table.cellChoices(row, col));
        // Keeps the refilling and the selection below from being reported as changes.
        const QSignalBlocker block(combo);
        QStringList items;
        for (const MatrixChoice& choice : choices)
            items << FromAnsi(choice.item);
        QStringList current;
        for (int i = 0; i < combo->count(); ++i)
            current << combo->itemText(i);
        // The list is rebuilt only when the entries differ from those of the row edited before.
        if (current != items) {
            combo->clear();
            combo->addItems(items);
        }
        combo->setEnabled(!choices.empty());
        label->setEnabled(!choices.empty());
        // The entry of the cell's character or word; a cell no entry stands for selects nothing,
        // so no other row's value is ever shown as this row's.
        const std::string text = grid->text(row, col);
        int index = -1;
        // Comparing with both forms makes the match independent of the display format.
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (text == choices[i].character || text == choices[i].word)
                index = static_cast<int>(i);
        // Set in every case, -1 included: a refilled combo has selected its first entry by itself,
        // and one left alone still shows the previous row's choice.
        combo->setCurrentIndex(index);
    }
}

void MatrixEditor::chooseOption(int option)
{
    if (option < 0 || option >= static_cast<int>(options.size()))
        return;
    // The first option is checked from construction on, so chooseOption(0) does nothing then; a
    // dialog that wants that row loaded and painted has to run the click itself.
    if (options[static_cast<std::size_t>(option)]->isChecked())
        return;
    options[static_cast<std::size_t>(option)]->setChecked(true);
    m_table.optionClick(option);
}

void MatrixEditor::moveHighlight(int option)
{
    WaitCursor wait;
    // The old option and row are reset before the new ones are highlighted. When the same option
    // is clicked again both are the same, and the reverse order would leave it unhighlighted.
    paintOption(prevRowIndex, Paint::Normal);
    paintOption(option, Paint::Highlight);
    loadRowCombos(rowOfOption(option));
    // Normal also lifts a grey look and enables the row again, so a dialog that greys rows has to
    // repaint the one just left.
    paintRow(rowOfOption(prevRowIndex), Paint::Normal);
    paintRow(rowOfOption(option), Paint::Highlight);
    // Updated last, because the lines above still need the previous option.
    prevRowIndex = option;
}

void MatrixEditor::paintOption(int option, Paint paint)
{
    // Indexes without a button are ignored, so a caller may pass a row's option without checking
    // it.
    if (option < 0 || option >= static_cast<int>(options.size()))
        return;
    const OptionLook look = paint == Paint::Highlight ? OptionLook::Highlighted
                            : paint == Paint::Grey    ? OptionLook::Grey
                                                      : OptionLook::Plain;
    PaintOptionButton(options[static_cast<std::size_t>(option)], look);
}

void MatrixEditor::paintRow(int row, Paint paint)
{
    if (row < m_shape.fixedRows || row >= m_shape.rows)
        return;
    const QColor fore = paint == Paint::Highlight ? ColorFromRGB(HighlightColor)
                        : paint == Paint::Grey    ? ColorFromRGB(GrayCellForeColor)
                                                  : grid->windowTextColor();
    // Highlight shares the plain background and stands out by text colour and bold type alone;
    // painting a row Normal or Highlight also removes the grey background.
    const QColor back = paint == Paint::Grey ? ColorFromRGB(GrayCellBackColor) : grid->windowBackColor();
    grid->setRowEnabled(row, paint != Paint::Grey);  // a greyed row cannot be used
    for (int col = 0; col < m_shape.cols; ++col) {
        grid->setCellForeColor(row, col, fore);
        grid->setCellFontBold(row, col, paint == Paint::Highlight);
        // Cells that belong to no member have no choices and keep the background they were given.
        if (col >= m_shape.fixedCols && !m_table.cellChoices(row, col).empty())
            grid->setCellBackColor(row, col, back);
    }
}

void MatrixEditor::comboActivated(int combo)
{
    if (!storesAllowed())
        return;
    const int option = selectedOption();
    if (option == NoOptionSelected)
        return;
    const int row = rowOfOption(option);
    const int col = colOfCombo(combo);
    // Must be the same filtered list that loadRowCombos put into the combo for this row, otherwise
    // index would point at another choice.
    const MatrixChoices choices = offered(m_table.cellChoices(row, col));
    const int index = combos[static_cast<std::size_t>(combo)]->currentIndex();
    if (index < 0 || index >= static_cast<int>(choices.size()))
        return;
    // The cell is written before storeCell, which reads the new value from the grid. Picking "B
    // R&I" puts "B" into the cell with the check box checked and "Rst&Inh" otherwise. Picking the
    // entry already shown comes through here as well.
    grid->setText(row, col, convertCellFormat(choices[static_cast<std::size_t>(index)].character, row, col));
    m_table.storeCell(row, col);
}

} // namespace km391
