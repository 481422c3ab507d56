#pragma once
// FlexGrid: a read-only text grid with a current cell, in the manner of the grids the program's
// windows were laid out with. Rows and columns are counted from 0; the first FixedRows rows and
// FixedCols columns are headings that do not scroll and are drawn in the button colour.
//
// Every cell holds a text and its own look: fore and back colour, bold, font family and size,
// alignment. An invalid colour, an empty font family or a size of 0 fall back to the grid's own.
// Rows and columns have pixel sizes; a row of height 0 is not shown. Rows marked with
// setMergeRow() draw neighbouring cells of equal, non-empty text as one cell (merged headings).
//
// Cells are addressed either directly (textMatrix, setCellText ...) or through the current cell
// (setRow / setCol, then Text() / setText()), as code written for such grids reads and writes them.
// A mouse press makes the clicked cell the current cell; the release then emits Click and MouseUp.
// A click outside every cell changes nothing and emits nothing.
//
// A row also carries one integer (rowData) for the code that fills it.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFontMetrics>
#include <QString>

#include <functional>
#include <vector>

namespace km391 {

class FlexGrid : public QAbstractScrollArea {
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
    // The font a cell is drawn in, and the alignment it is drawn with.
    QFont cellFont(int row, int col) const;
    Qt::Alignment effectiveAlignment(int row, int col) const;

    long long rowData(int row) const;
    void setRowData(int row, long long data);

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
            repaint();
        }
    }
    void resizeCells(int rows, int cols);
    void setSize(std::vector<int>& sizes, int index, int size);
    void updateScrollBars();
    void repaint();
    int rowTop(int row) const;
    int colLeft(int col) const;
    // The columns [first, last] drawn as one with col on its row.
    void mergedSpan(int row, int col, int& first, int& last) const;

    int m_rows = 0;
    int m_cols = 0;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_row = 1;
    int m_col = 1;
    int m_topRow = 1;
    bool m_wordWrap = false;
    bool m_redraw = true;
    bool m_pressed = false;
    std::vector<Cell> m_cells;
    std::vector<int> m_colWidths;
    std::vector<int> m_rowHeights;  // -1: default height
    std::vector<Qt::Alignment> m_colAlignments;
    std::vector<bool> m_mergeRows;
    std::vector<long long> m_rowData;
    std::function<QString(const QString&)> m_shown;
};

} // namespace km391
