#pragma once
// MatrixEditor: the editing pattern of the HSC dialogs whose settings are action strings (one
// action character per target and per event).
//
// - a read-only grid (FlexGrid) shows every row of the table at once, one cell per character;
// - one option button per data row chooses the edited row;
// - one drop-down list per editable column (the column combo), with a label over it, edits the
//   edited row's cell in that column; a user's choice is written into the cell and stored into the
//   document at once (Table::storeCell);
// - the check box "Device Display Format" switches every cell between the action character
//   (checked) and its word (unchecked); the choice is kept per dialog under the settings section
//   "DisplayFormat".
//
// The editor creates these controls as children of the owning dialog (which lays them out) and runs
// what is the same in every such dialog. The dialog describes its table through Table: which
// characters and words each cell takes (per row and column, since one character means different
// things in different columns), how a changed cell reaches the document, what an option click does
// and which help a column combo shows.
//
// Loading: the dialog fills the grid while it is hidden, inside a LoadingScope. Nothing is stored
// then: only a user's choice (QComboBox::activated) of a visible, loaded dialog stores.
#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QRadioButton;
class QWidget;

namespace km391 {

class FlexGrid;

// One character a cell may hold: the character, its word in the configuration program format and
// the column combo's entry for it ("0", "Off", "0 Off"). "-" is its own word. A choice without an
// entry is shown in both forms but not offered in the combo.
struct MatrixChoice {
    std::string character;
    std::string word;
    std::string item;
};
using MatrixChoices = std::vector<MatrixChoice>;

class MatrixEditor : public QObject {
    Q_OBJECT
public:
    // What the owning dialog tells the editor about its table. Rows and columns are grid indexes.
    class Table {
    public:
        virtual ~Table() = default;
        // The characters cell (row, col) takes; empty when the cell belongs to no member (it stays
        // empty and grey, and the column combo is emptied and disabled while the row is edited).
        virtual MatrixChoices cellChoices(int row, int col) const = 0;
        // The user changed cell (row, col): store what it now holds into the document.
        virtual void storeCell(int row, int col) = 0;
        // Option button `option` was clicked (or selected from code): load and paint that row.
        virtual void optionClick(int option) = 0;
        // Status-line help of column combo `combo` while `row` is edited.
        virtual void comboHelp(int row, int combo) const = 0;
    };

    struct Shape {
        int rows = 0;         // grid rows, header rows included
        int cols = 0;         // grid columns, header columns included
        int fixedRows = 1;
        int fixedCols = 1;
        int combos = 0;       // column combos, for the columns from fixedCols on
        std::string settingsKey;   // key under "DisplayFormat"
        std::string gridName;      // object names: grid, option array, combo array, label array
        std::string optionName;
        std::string comboName;
        std::string labelName;
        int optionHelpId = 0;
    };

    // How a row and its option button are painted.
    enum class Paint { Normal, Highlight, Grey };

    // Creates the controls as children of owner; options get the captions given (one per data row
    // that an option chooses; their rows are the data rows in order).
    MatrixEditor(QWidget& owner, Table& table, Shape shape, const std::vector<std::string>& optionCaptions,
                 const std::vector<std::string>& labelCaptions);
    ~MatrixEditor() override;

    FlexGrid* grid = nullptr;
    std::vector<QRadioButton*> options;
    std::vector<QComboBox*> combos;
    std::vector<QLabel*> labels;
    QCheckBox* chkDeviceDisplay = nullptr;

    const Shape& shape() const { return m_shape; }
    // The grid row of option i, the grid column of combo j, and back.
    int rowOfOption(int option) const { return m_shape.fixedRows + option; }
    int colOfCombo(int combo) const { return m_shape.fixedCols + combo; }

    // ---- Loading ----
    // Stores are refused while a scope lives (the dialog fills itself).
    class LoadingScope {
    public:
        explicit LoadingScope(MatrixEditor& editor) : m_editor(editor) { ++m_editor.m_loading; }
        ~LoadingScope() { --m_editor.m_loading; }
        LoadingScope(const LoadingScope&) = delete;
        LoadingScope& operator=(const LoadingScope&) = delete;

    private:
        MatrixEditor& m_editor;
    };
    // True when a user's change may be stored: the dialog is visible and not being filled.
    bool storesAllowed() const;
    // The check box from the saved setting: "1" checks it, anything else (absent, "0", a value
    // edited from outside) leaves it unchecked. Stores nothing.
    void readDisplayFormat();
    // Each combo as wide as its widest entry in any row (at least minTwips), so none is ever cut.
    void reserveComboWidths(const std::vector<int>& minTwips);
    // The usual arrangement of the edit controls: the options in one line, under them each
    // column's label over its combo. The caller sets it on the frame that holds them.
    QLayout* makeEditLayout() const;
    // Every data column wide enough for the words of its cells in bold; then the grid's size.
    void fitGrid();

    // ---- The cells ----
    // Text in the current display format: a character of the cell's table becomes its word, or a
    // word its character; "-", "" and texts outside the table come back unchanged.
    std::string convertCellFormat(const std::string& text, int row, int col) const;
    // The character cell (row, col) stands for: a word of its table turned back into its
    // character, any other text as it stands; an empty cell counts as "-" so that the characters
    // after it keep their positions.
    std::string cellCharacter(int row, int col) const;
    // The characters of cells first..last of a row, joined (the row's action string).
    std::string rowCharacters(int row, int first, int last) const;
    // Puts the characters of action into cells first.. of row, as stored (a short text leaves the
    // remaining cells empty).
    void fillRow(int row, int first, const std::string& action, int count);
    // The check box's Click: every cell that has a table into the chosen format; saves the choice.
    void chkDeviceDisplay_Click();

    // ---- The edited row ----
    // The 0-based selected option (9999 when none).
    int selectedOption() const;
    // Sets every combo from the cells of row; a cell that matches no entry selects nothing. A
    // combo of a column the row does not have is emptied and disabled with its label; the others
    // get the row's entries and are enabled with their labels.
    void loadRowCombos(int row);
    // Selects option i from code; runs its Click when the selection changes.
    void chooseOption(int option);
    // The plain Click of option i: the previous option and row back to normal, option i and its
    // row highlighted, the combos from row i. Previous is the option chosen before.
    void moveHighlight(int option);
    int prevRowIndex = 0;

    // Option i in the look of its row; Grey also disables it. Normal and Highlight leave its enabled
    // state to the dialog.
    void paintOption(int option, Paint paint);
    // Every cell of the row takes the text colour and weight; the cells that have a table also
    // the background (cells of no member keep theirs).
    void paintRow(int row, Paint paint);

    // The setting value shown ("0"/"1") by the check box.
    std::string displayFormatValue() const;

private:
    void comboActivated(int combo);

    QWidget& m_owner;
    Table& m_table;
    Shape m_shape;
    int m_loading = 0;
};

} // namespace km391
