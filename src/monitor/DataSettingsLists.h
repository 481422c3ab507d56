#pragma once
// What the ladder data display writes into its grid cells, and the settings lists and the
// used-numbers matrix of its views 17-21.
//
// The cell texts are worked out from the document alone (DataCell) so the element lists and the
// settings lists share them; frmData puts them into the grid. A code that matches none of a table's
// entries leaves its cell as the layout cleared it.
#include <string>
#include <string_view>

namespace km391 {

class c3318m200;
class FlexGrid;

// One grid cell as a writer leaves it.
struct DataCell {
    enum class Look { Untouched, Text, Shaded };
    Look look = Look::Untouched;
    std::string text;
    bool courier = false; // the text is a display message, shown in a fixed-pitch font

    static DataCell Text(std::string text) { return {Look::Text, std::move(text), false}; }
    static DataCell Shaded() { return {Look::Shaded, {}, false}; }
    bool operator==(const DataCell&) const = default;
};

// The code of a stored digit text as a number (blanks around it allowed); -1 when it is no number.
int DataCode(std::string_view text);

// Items of the special functions, in the order their columns stand.
enum class ComparatorItem { Source1, Comparison, Source2, Constant };
enum class RtcItem { RangeType, OnDay, OnTime, OffDay, OffTime };
enum class TimerItem { Mode, Units, Preset };

// The cell texts of function n (1-8; another number leaves the cell untouched).
DataCell ComparatorCellText(const c3318m200& doc, int n, ComparatorItem item);
DataCell CounterPresetText(const c3318m200& doc, int n);
DataCell RtcCellText(const c3318m200& doc, int n, RtcItem item);
DataCell TimerCellText(const c3318m200& doc, int n, TimerItem item);
// Display message n (1-16): its text trimmed at the right, in the fixed-pitch font. A message the
// codec cannot decode shows "?" and its fault instead of stopping the list.
DataCell DisplayMessageText(const c3318m200& doc, int n);
// The "Input" or "CoilMod" cell of the element in ladder cell (col, rung).
DataCell CoilCodeCellText(const c3318m200& doc, int col, int rung, std::string_view kind);

// Views of the ladder data display that these routines fill.
inline constexpr int ViewComparatorSettings = 17;
inline constexpr int ViewCounterSettings = 18;
inline constexpr int ViewRtcSettings = 19;
inline constexpr int ViewTimerSettings = 20;
inline constexpr int ViewUsedNumbers = 21;

// The letter whose functions a settings view (17-20) lists; 0 for any other view.
char SettingsViewLetter(int view);

// ---- The used-numbers matrix ----
struct MatrixRow {
    char letter;
    int lastNumber; // the highest number of the letter
};
// Rows 2-17 of the matrix, in order.
inline constexpr MatrixRow UsedNumbersRows[] = {
    {'A', 8}, {'B', 11}, {'C', 8},  {'D', 16}, {'H', 8}, {'I', 18}, {'K', 9}, {'L', 9},
    {'M', 16}, {'N', 16}, {'P', 10}, {'R', 8}, {'S', 8}, {'T', 8},  {'U', 9}, {'X', 4},
};
inline constexpr int UsedNumbersColumns = 19;
inline constexpr int UsedNumbersGridRows = 18;
// True when number lies outside the letter's numbers (I has no numbers 11-14).
bool NumberOutsideLetter(const MatrixRow& row, int number);

// The matrix's title row, labels, widths and shading on a grid just cleared; returns the grid's
// width in twips (250 for the scroll bar's room plus the columns).
int LayoutUsedNumbers(FlexGrid& grid);
// The "X" marks of the matrix.
void MarkUsedNumbers(FlexGrid& grid, const c3318m200& doc);

} // namespace km391
