#pragma once
// FlexGrid: a read-only text grid with a current cell, in the manner of the grids the program's
// windows were laid out with. Rows and columns are counted from 0; the first FixedRows rows and
// FixedCols columns are headings that do not scroll and are drawn in the button colour.
//
// Every cell holds a text and its own look: fore and back colour, bold, font family and size,
// alignment. An invalid colour, an empty font family or a size of 0 fall back to the grid's own.
// Rows and columns have pixel sizes (or twips); a row of height 0 is not shown. Rows marked with
// setMergeRow() draw neighbouring cells of equal, non-empty text as one cell, and columns marked
// with setMergeCol() the cells above one another (merged headings); a cell merged along its row is
// not merged down its column.
//
// Cells are addressed either directly (textMatrix, setCellText ...) or through the current cell
// (setRow / setCol, then Text() / setText()), as code written for such grids reads and writes them.
// On a grid that acts on a click (setActsOnClick(true), said where the grid is made), a mouse press makes
// the clicked cell the current cell; the release then emits Click and MouseUp. A click outside every cell
// changes nothing and emits nothing. A grid that only shows does none of this. The second click of a double
// click is one more click (widgets/EachClick.h).
//
// A row also carries one integer (rowData) for the code that fills it.
//
// A disabled row (setRowEnabled(row, false): a greyed one, whose look the code that greys it sets) cannot
// be used: a press on it makes no cell current and emits nothing, as a press beside the grid; it takes no
// focus either (the check before another control acts, widgets/CheckBeforeActing.h, keeps the focus where it
// is for every press on what does not act):
//
//     grid->setActsOnClick(true);
//     grid->setFocusPolicy(Qt::StrongFocus);
//     grid->setRowEnabled(4, false);
//
// Tables that show a document's settings (the HSC dialogs, the key grid) come from NewTableGrid(),
// take the document's texts (Windows-1252: text / setText with a row and a column) and are sized
// by fitToContents() once they are filled:
//
//     auto* grid = NewTableGrid(11, 14, 1, 1, frame);   // rows, columns, heading rows and columns
//     grid->setColWidthTwips(0, 500);
//     grid->setText(0, 1, "Parameter Set");
//     grid->setCellForeColor(3, 2, ColorFromRGB(HighlightColor));
//     grid->fitToContents();
#include "platform/ProgramColor.h"
#include "widgets/EachClick.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFontMetrics>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace km391 {

class FlexGrid : public EachClickActs<QAbstractScrollArea> {
    Q_OBJECT
public:
    explicit FlexGrid(int rows = 2, int cols = 2, QWidget* parent = nullptr);
    ~FlexGrid() override;

    // ---- Shape ----
    int rows() const { return m_rows; }
    // Rows added take the default height; the current row moves inside the grid.
    void setRows(int rows);
    int cols() const { return m_cols; }
    void setCols(int cols);
    int fixedRows() const { return m_fixedRows; }
    void setFixedRows(int rows);
    int fixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // Sizes in pixels.
    int colWidth(int col) const;
    void setColWidth(int col, int width);
    int rowHeight(int row) const;
    void setRowHeight(int row, int height);
    // Sizes as the layouts give them, in twips (15 to the pixel).
    void setColWidthTwips(int col, int twips);
    void setRowHeightTwips(int row, int twips);
    // Widens col, when needed, so that text shows whole on one line in bold type.
    void fitColumnTo(int col, const std::string& text);
    // Heading rows tall enough for their wrapped texts (at least the height already set), other
    // rows one line high, and the grid exactly as large as its cells: no scroll bars.
    void fitToContents();
    // Sum of the column widths.
    int columnsWidth() const;
    // Sum of the row heights.
    int rowsHeight() const;
    // Height of a row that was never sized: one line of the grid's font.
    int defaultRowHeight() const;

    void setColAlignment(int col, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int col) const;
    void setWordWrap(bool wrap);
    bool wordWrap() const { return m_wordWrap; }
    void setMergeRow(int row, bool merge);
    bool mergeRow(int row) const;
    void setMergeCol(int col, bool merge);
    bool mergeCol(int col) const;
    // How many columns (rows) the merged cell that holds cell (row, col) spans; 1 when not merged.
    int columnSpan(int row, int col) const;
    int rowSpan(int row, int col) const;

    // How cells are outlined. Boxed: each cell in a box of its own inside a plain black frame.
    // Lines: one line right of and below each cell in the style's grid colour, inside the style's
    // frame, as Qt's item views draw tables.
    enum class GridLines { Boxed, Lines };
    void setGridLines(GridLines lines);
    // True: the cells' texts are drawn by the style as a table view's cells are (line breaks, elision and
    // places to the pixel), for a grid that takes the place of a table view; the cell keeps its colours,
    // font and alignment. False (the default): drawn by the grid itself.
    void setStyleDrawnText(bool styleDrawn);
    // False holds back repainting until it is true again.
    void setRedraw(bool redraw);

    // ---- Current cell ----
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row);
    void setCol(int col);
    void setCurrentCell(int row, int col);
    QString text() const { return textMatrix(m_row, m_col); }
    void setText(const QString& text) { setCellText(m_row, m_col, text); }

    // ---- Cells ----
    QString textMatrix(int row, int col) const;
    void setCellText(int row, int col, const QString& text);
    // A cell's text as the document's texts are (Windows-1252); a cell outside the grid reads "".
    std::string text(int row, int col) const;
    void setText(int row, int col, const std::string& text);
    QColor cellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor& color);
    QColor cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor& color);
    bool cellFontBold(int row, int col) const;
    void setCellFontBold(int row, int col, bool bold);
    QString cellFontName(int row, int col) const;
    void setCellFontName(int row, int col, const QString& family);
    double cellFontSize(int row, int col) const;
    void setCellFontSize(int row, int col, double points);
    // 0 means the column's alignment.
    Qt::Alignment cellAlignment(int row, int col) const;
    void setCellAlignment(int row, int col, Qt::Alignment alignment);
    // The colours of a data cell that has none of its own (a heading cell's back colour is the
    // button colour).
    QColor windowTextColor() const;
    QColor windowBackColor() const;
    // The font a cell is drawn in, and the alignment it is drawn with.
    QFont cellFont(int row, int col) const;
    Qt::Alignment effectiveAlignment(int row, int col) const;

    long long rowData(int row) const;
    void setRowData(int row, long long data);

    // A row is enabled unless set otherwise.
    bool rowEnabled(int row) const;
    void setRowEnabled(int row, bool enabled);
    // Whether a click on the grid does anything (makes a cell current, emits Click and MouseUp), as the window
    // that makes the grid says. A grid that does not act (the default: the HSC dialogs' tables) only shows what
    // it holds: a press on it is a press on what holds it, makes no cell current and takes no focus, whatever
    // its focus policy.
    void setActsOnClick(bool acts) { m_actsOnClick = acts; }
    bool actsOnClick() const { return m_actsOnClick; }
    // Whether a press at a viewport position falls on a part of a grid that acts that can be used: anywhere
    // but on a disabled row.
    bool actsAt(const QPoint& pos) const;

    // How a cell's text is shown (for characters that have no glyph of their own); the text kept
    // in the cell is not changed. Empty: shown as it is.
    void setTextShown(std::function<QString(const QString&)> shown);
    QString shownText(int row, int col) const;

    // ---- Geometry, for drawing and for tests ----
    // The cell's rectangle in viewport coordinates (empty when the cell is scrolled out or 0 high).
    QRect cellRect(int row, int col) const;
    // The cell at a viewport position; false outside every cell.
    bool cellAt(const QPoint& pos, int& row, int& col) const;
    // Cells whose shown text is wider than the room they are drawn in (one line, or wrapped).
    std::vector<std::pair<int, int>> cutCells() const;
    // The first scrollable row shown.
    int topRow() const { return m_topRow; }
    void setTopRow(int row);

signals:
    void Click();
    void MouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The current cell's focus frame comes and goes with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Whether text wrapped to the room's width takes no more than its height.
    static bool wrappedTextFits(const QFontMetrics& metrics, const QString& text, const QRect& room);
    struct Cell {
        QString text;
        QColor fore;
        QColor back;
        bool bold = false;
        QString fontName;
        double fontSize = 0;
        Qt::Alignment alignment{};
    };
    bool valid(int row, int col) const { return row >= 0 && row < m_rows && col >= 0 && col < m_cols; }
    Cell* cell(int row, int col);
    const Cell* cell(int row, int col) const;
    template <typename T, typename V>
    void setField(int row, int col, T Cell::*field, const V& value)
    {
        if (Cell* c = cell(row, col)) {
            c->*field = value;
            requestRepaint();
        }
    }
    void resizeCells(int rows, int cols);
    void setSize(std::vector<int>& sizes, int index, int size);
    void updateScrollBars();
    // Schedules a repaint of the cells, unless setRedraw(false) holds repainting back.
    void requestRepaint();
    int rowTop(int row) const;
    int colLeft(int col) const;
    // The columns [first, last] drawn as one with col on its row.
    void mergedSpan(int row, int col, int& first, int& last) const;
    // The rows [first, last] drawn as one with row in its column (a cell merged along its row
    // stays alone in its column).
    void mergedRows(int row, int col, int& first, int& last) const;
    // The rectangle cell (row, col) is drawn in with the cells merged with it; empty where another
    // cell of its merge draws it or nothing of it shows. wholeMerge: the merge's size at (0, 0),
    // as if every row showed, for the first cell of the merge.
    QRect drawnRect(int row, int col, bool wholeMerge) const;
    // Where the text of a cell drawn in rect goes.
    QRect textRoom(const QRect& rect) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_topRow = 1;
    bool m_wordWrap = false;
    bool m_redraw = true;
    bool m_styleDrawnText = false;
    bool m_pressed = false;
    bool m_actsOnClick = false;
    std::vector<Cell> m_cells;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;  // -1: default height
    std::vector<Qt::Alignment> m_colAlignments;
    std::vector<bool> m_mergeRows;
    std::vector<bool> m_mergeCols;
    GridLines m_gridLines = GridLines::Boxed;
    std::vector<long long> m_rowData;
    std::vector<bool> m_rowEnabled;
    std::function<QString(const QString&)> m_shown;
};

// A read-only table of settings as the HSC dialogs and the General tab's key grid show them:
// fixedRows heading rows and fixedCols heading columns, every column centred, texts that wrap, the
// Lines look, no focus and no scroll bars; it only shows, unless its window makes it act (setActsOnClick).
// Size it with fitToContents() once it is filled.
FlexGrid* NewTableGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent);

} // namespace km391
