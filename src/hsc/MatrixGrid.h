#pragma once
// MatrixGrid: a read-only grid of text cells with fixed header rows and columns, as the HSC dialogs
// and other tables of the program show them: per-cell text, text colour, background colour and bold
// type, centred columns, header texts that wrap, and header cells that may span their equal
// neighbours. The user never types into it and it takes no focus; the windows that own it write
// every cell.
//
//     auto* grid = new MatrixGrid(11, 14, 1, 1, frame);   // rows, columns, fixed rows, fixed columns
//     grid->setColumnWidthTwips(0, 500);
//     grid->setText(0, 1, "Parameter Set");
//     grid->setCellForeColor(3, 2, HighlightColor);
//     grid->fitToContents();                              // header heights and the grid's own size
//
// Colours are the program's RGB values (red + 256 * green + 65536 * blue); the system colours of
// the grid (window text, window background) come from windowTextColor() and windowBackColor().
#include <QColor>
#include <QTableWidget>

#include <cstdint>
#include <string>

namespace km391 {

// A program colour (red + 256 * green + 65536 * blue) as a QColor, and back.
QColor ColorFromRGB(std::int32_t rgb);
std::int32_t RGBFromColor(const QColor& color);

class MatrixGrid : public QTableWidget {
    Q_OBJECT
public:
    MatrixGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent = nullptr);

    int fixedRows() const { return m_fixedRows; }
    int fixedCols() const { return m_fixedCols; }
    bool isFixed(int row, int col) const { return row < m_fixedRows || col < m_fixedCols; }

    // Widths and heights as the layouts give them, in twips. A column is never narrower than the
    // widest text it is told to fit (fitColumnTo).
    void setColumnWidthTwips(int col, int twips);
    void setRowHeightTwips(int row, int twips);
    // Widens col, when needed, so that text shows whole in bold type.
    void fitColumnTo(int col, const std::string& text);

    // Cell text (Windows-1252). Reading a cell outside the grid gives "".
    std::string text(int row, int col) const;
    void setText(int row, int col, const std::string& text);

    void setCellForeColor(int row, int col, const QColor& color);
    void setCellBackColor(int row, int col, const QColor& color);
    void setCellBold(int row, int col, bool bold);
    QColor cellForeColor(int row, int col) const;
    QColor cellBackColor(int row, int col) const;
    bool cellBold(int row, int col) const;

    // The system colours of data cells.
    QColor windowTextColor() const;
    QColor windowBackColor() const;

    // Shows equal neighbouring texts of header row `row` (or header column `col`) as one cell.
    void mergeHeaderRow(int row);
    void mergeHeaderColumn(int col);

    // Header rows tall enough for their wrapped texts (at least the height already set), data rows
    // one line high, and the grid exactly as large as its cells: no scroll bars.
    void fitToContents();

private:
    QTableWidgetItem* cell(int row, int col) const;
    // Spans the runs of equal, non-empty texts of row `line` (alongRow) or column `line`.
    void mergeRuns(int line, bool alongRow);

    int m_fixedRows;
    int m_fixedCols;
};

} // namespace km391
