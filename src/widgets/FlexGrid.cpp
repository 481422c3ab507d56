/*
 * Draws a grid of text cells in a scroll area and reports clicks on it. The cells and the values
 * kept for each row and column lie in vectors that resizeCells sizes together; a change to sizes,
 * counts or font goes on to updateScrollBars, which works out the ranges of the bars and from them
 * m_topRow, the first row shown below the fixed ones. Rows scroll whole and columns scroll by
 * pixels, and rowTop and colLeft turn both into positions for painting and for finding the cell
 * under the mouse. Neighbours with equal text in merging rows or columns are drawn as one cell,
 * worked out anew from the texts each time. A press on a cell makes it the current one, and the
 * release after it emits the signals.
 */
#include "widgets/FlexGrid.h"

#include "platform/Ansi.h"
#include "widgets/Twips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QToolTip>

#include <algorithm>

namespace km391 {
namespace {
// Pixels between a cell's border and its text.
constexpr int kTextInset = 2;
// A column that was never sized: 975 twips.
constexpr int kDefaultColWidth = 65;
// A row that was never sized is at least 240 twips high.
constexpr int kMinDefaultRowHeight = 16;
// Room fitColumnTo and fitToContents leave around a text: the grid line and a little air.
constexpr int kFitPadding = 8;
} // namespace

FlexGrid::FlexGrid(int rows, int cols, QWidget* parent) : EachClickActs(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    setFocusPolicy(Qt::ClickFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
    // The vectors are sized first, because the fixed counts and the current cell below are limited
    // by m_rows and m_cols. A negative count is taken as 0.
    resizeCells(std::max(rows, 0), std::max(cols, 0));
    m_fixedRows = std::min(1, m_rows);
    m_fixedCols = std::min(1, m_cols);
    // The current cell starts at the first cell that is not fixed. A grid with a single row has
    // only its fixed one, so m_row is min(1, 0) = 0; an empty grid also has 0, which cell()
    // answers with null.
    m_row = std::min(m_fixedRows, std::max(m_rows - 1, 0));
    m_col = std::min(m_fixedCols, std::max(m_cols - 1, 0));
    m_topRow = m_fixedRows;
    // The vertical bar counts rows, not pixels: with one fixed row, value 3 makes row 4 the first
    // one below it.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        m_topRow = m_fixedRows + value;
        requestRepaint();
    });
    // colLeft reads the horizontal bar's value itself, so there is nothing to store here.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { requestRepaint(); });
}

FlexGrid::~FlexGrid() = default;

// ---- Shape ----

void FlexGrid::resizeCells(int rows, int cols)
{
    // The cells lie row after row, so a new column count changes where each one belongs: with 3
    // columns cell (1, 2) is at 1 * 3 + 2 = 5, with 5 columns at 7. They are therefore moved one
    // by one into a new vector, and those outside the new shape are lost. Callers pass no negative
    // count, which the cast would turn into a huge size.
    std::vector<Cell> cells(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c)
            cells[static_cast<std::size_t>(r * cols + c)] = std::move(m_cells[static_cast<std::size_t>(r * m_cols + c)]);
    m_cells = std::move(cells);
    // The counts change only now, as the loop above still needs the old ones to find the old
    // cells.
    m_rows = rows;
    m_cols = cols;
    m_colWidths.resize(static_cast<std::size_t>(cols), kDefaultColWidth);
    m_colAlignments.resize(static_cast<std::size_t>(cols), Qt::AlignLeft | Qt::AlignVCenter);
    // Rows and columns that stay keep their values; new ones get the defaults. A height of -1
    // marks a row that was never sized, whose height follows the font (rowHeight).
    m_rowHeights.resize(static_cast<std::size_t>(rows), -1);
    m_mergeRows.resize(static_cast<std::size_t>(rows), false);
    m_mergeCols.resize(static_cast<std::size_t>(cols), false);
    m_rowData.resize(static_cast<std::size_t>(rows), 0);
    m_rowEnabled.resize(static_cast<std::size_t>(rows), true);
    m_fixedRows = std::min(m_fixedRows, rows);
    m_fixedCols = std::min(m_fixedCols, cols);
    // The upper limit is held at 0 for a grid without rows, since std::clamp must not get a limit
    // below its lower one.
    m_row = std::clamp(m_row, 0, std::max(rows - 1, 0));
    m_col = std::clamp(m_col, 0, std::max(cols - 1, 0));
    updateScrollBars();
    requestRepaint();
}

void FlexGrid::setRows(int rows)
{
    if (rows != m_rows)
        resizeCells(std::max(rows, 0), m_cols);
}

void FlexGrid::setCols(int cols)
{
    if (cols != m_cols)
        resizeCells(m_rows, std::max(cols, 0));
}

// The fixed rows take height from the part that scrolls, and the bar's value counts from the first
// row after them, so the bars are worked out again.
void FlexGrid::setFixedRows(int rows)
{
    m_fixedRows = std::clamp(rows, 0, m_rows);
    m_topRow = std::max(m_topRow, m_fixedRows);
    updateScrollBars();
    requestRepaint();
}

void FlexGrid::setFixedCols(int cols)
{
    m_fixedCols = std::clamp(cols, 0, m_cols);
    updateScrollBars();
    requestRepaint();
}

int FlexGrid::colWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_colWidths[static_cast<std::size_t>(col)] : 0;
}

// Shared by column widths and row heights. An index outside the grid is ignored. A negative size
// becomes 0, which hides the row or column, so a row once sized cannot be given back its default
// height by passing -1.
void FlexGrid::setSize(std::vector<int>& sizes, int index, int size)
{
    if (index < 0 || index >= static_cast<int>(sizes.size()))
        return;
    sizes[static_cast<std::size_t>(index)] = std::max(size, 0);
    updateScrollBars();
    requestRepaint();
}

void FlexGrid::setColWidth(int col, int width)
{
    setSize(m_colWidths, col, width);
}

// Taken from the grid's font at each call, so rows that were never sized grow and shrink with it;
// changeEvent then brings the scroll bars in step.
int FlexGrid::defaultRowHeight() const
{
    return std::max(kMinDefaultRowHeight, fontMetrics().height() + 2);
}

int FlexGrid::rowHeight(int row) const
{
    if (row < 0 || row >= m_rows)
        return 0;
    const int height = m_rowHeights[static_cast<std::size_t>(row)];
    return height < 0 ? defaultRowHeight() : height;
}

void FlexGrid::setRowHeight(int row, int height)
{
    setSize(m_rowHeights, row, height);
}

void FlexGrid::setColWidthTwips(int col, int twips)
{
    setColWidth(col, Twips(twips));
}

void FlexGrid::setRowHeightTwips(int row, int twips)
{
    setRowHeight(row, Twips(twips));
}

// Only ever widens the column. The text is measured in bold, so it still fits once its cell is
// made bold: a text 70 pixels wide needs 78, so a column of 65 becomes 78 and one of 100 stays. A
// family or size set for a single cell is not taken into account.
void FlexGrid::fitColumnTo(int col, const std::string& text)
{
    QFont bold = font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(FromAnsi(text)) + kFitPadding;
    if (colWidth(col) < needed)
        setColWidth(col, needed);
}

// Gives each row the height of its tallest wrapped text, then fixes the widget's size to the sum
// of its cells, so that nothing is left to scroll. The column widths must be final before this is
// called, as they decide where the texts wrap.
void FlexGrid::fitToContents()
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int row = 0; row < m_rows; ++row) {
        // A fixed row keeps at least the height it has; the others start from 0 and may become
        // lower than before.
        int height = row < m_fixedRows ? rowHeight(row) : 0;
        for (int col = 0; col < m_cols; ++col) {
            int first = col;
            int last = col;
            // A merged text has the width of all its columns to wrap in: three of 65 pixels give
            // 195.
            mergedSpan(row, col, first, last);
            int width = 0;
            for (int c = first; c <= last; ++c)
                width += colWidth(c);
            // Measured a little wider than the text may be, so a text that fitColumnTo made fit
            // stays on one line.
            const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width - kFitPadding / 2), 10000),
                                                      Qt::AlignCenter | Qt::TextWordWrap, textMatrix(row, col));
            height = std::max(height, needed.height() + kFitPadding / 2);
        }
        // A row with no text at all still gets the height of one line.
        setRowHeight(row, std::max(height, metrics.height() + kFitPadding / 2));
    }
    // The bars are switched off because the size set next has room for the cells and the frame on
    // both sides, but none for a bar.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFixedSize(columnsWidth() + 2 * frameWidth(), rowsHeight() + 2 * frameWidth());
}

int FlexGrid::columnsWidth() const
{
    int width = 0;
    for (int w : m_colWidths)
        width += w;
    return width;
}

int FlexGrid::rowsHeight() const
{
    int height = 0;
    for (int r = 0; r < m_rows; ++r)
        height += rowHeight(r);
    return height;
}

void FlexGrid::setColAlignment(int col, Qt::Alignment alignment)
{
    if (col < 0 || col >= m_cols)
        return;
    m_colAlignments[static_cast<std::size_t>(col)] = alignment;
    requestRepaint();
}

Qt::Alignment FlexGrid::colAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_colAlignments[static_cast<std::size_t>(col)] : Qt::Alignment{};
}

void FlexGrid::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    requestRepaint();
}

// Only allows merging. Which cells join is found from their texts when needed, so a later setText
// can join or part them without another call.
void FlexGrid::setMergeRow(int row, bool merge)
{
    if (row < 0 || row >= m_rows)
        return;
    m_mergeRows[static_cast<std::size_t>(row)] = merge;
    requestRepaint();
}

bool FlexGrid::mergeRow(int row) const
{
    return row >= 0 && row < m_rows && m_mergeRows[static_cast<std::size_t>(row)];
}

void FlexGrid::setMergeCol(int col, bool merge)
{
    if (col < 0 || col >= m_cols)
        return;
    m_mergeCols[static_cast<std::size_t>(col)] = merge;
    requestRepaint();
}

bool FlexGrid::mergeCol(int col) const
{
    return col >= 0 && col < m_cols && m_mergeCols[static_cast<std::size_t>(col)];
}

// Gives 1 for a cell that joins no other and for one outside the grid; mergedRows relies on it to
// tell whether a cell is merged across.
int FlexGrid::columnSpan(int row, int col) const
{
    if (!valid(row, col))
        return 1;
    int first = col;
    int last = col;
    mergedSpan(row, col, first, last);
    return last - first + 1;
}

int FlexGrid::rowSpan(int row, int col) const
{
    if (!valid(row, col))
        return 1;
    int first = row;
    int last = row;
    mergedRows(row, col, first, last);
    return last - first + 1;
}

// The two kinds of frame can differ in width, which changes the room for cells, so the scroll bars
// are worked out again.
void FlexGrid::setGridLines(GridLines lines)
{
    m_gridLines = lines;
    if (lines == GridLines::Lines) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        setFrameShape(QFrame::Box);
        setFrameShadow(QFrame::Plain);
    }
    setLineWidth(1);
    updateScrollBars();
    requestRepaint();
}

void FlexGrid::setStyleDrawnText(bool styleDrawn)
{
    m_styleDrawnText = styleDrawn;
    viewport()->update();
}

// While this is off, requestRepaint does nothing. Switching it on asks for one repaint, which
// shows all that was changed in the meantime.
void FlexGrid::setRedraw(bool redraw)
{
    m_redraw = redraw;
    requestRepaint();
}

// ---- Current cell ----

void FlexGrid::setRow(int row)
{
    // A row outside the grid leaves the current one as it is. Nothing is repainted here;
    // setCurrentCell does that.
    if (row >= 0 && row < m_rows)
        m_row = row;
}

void FlexGrid::setCol(int col)
{
    if (col >= 0 && col < m_cols)
        m_col = col;
}

// Row and column are tested separately: in a grid of 10 rows and 5 columns, (99, 2) moves only the
// column.
void FlexGrid::setCurrentCell(int row, int col)
{
    setCol(col);
    setRow(row);
    requestRepaint();
}

// ---- Cells ----

FlexGrid::Cell* FlexGrid::cell(int row, int col)
{
    // The pointer holds only until resizeCells replaces m_cells, so it must not be kept across a
    // change of the row or column count.
    return valid(row, col) ? &m_cells[static_cast<std::size_t>(row * m_cols + col)] : nullptr;
}

const FlexGrid::Cell* FlexGrid::cell(int row, int col) const
{
    return valid(row, col) ? &m_cells[static_cast<std::size_t>(row * m_cols + col)] : nullptr;
}

QString FlexGrid::textMatrix(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c ? c->text : QString();
}

void FlexGrid::setCellText(int row, int col, const QString& text)
{
    // Setting the text a cell already has costs no repaint, nor does one outside the grid.
    if (Cell* c = cell(row, col); c && c->text != text) {
        c->text = text;
        requestRepaint();
    }
}

std::string FlexGrid::text(int row, int col) const
{
    return ToAnsi(textMatrix(row, col));
}

void FlexGrid::setText(int row, int col, const std::string& text)
{
    setCellText(row, col, FromAnsi(text));
}

QColor FlexGrid::windowTextColor() const
{
    return palette().color(QPalette::WindowText);
}

QColor FlexGrid::windowBackColor() const
{
    return palette().color(QPalette::Base);
}

// A cell without a valid colour of its own follows the palette, and so does its background in
// cellBackColor.
QColor FlexGrid::cellForeColor(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (c && c->fore.isValid())
        return c->fore;
    return windowTextColor();
}

void FlexGrid::setCellForeColor(int row, int col, const QColor& color)
{
    setField(row, col, &Cell::fore, color);
}

QColor FlexGrid::cellBackColor(int row, int col) const
{
    const Cell* c = cell(row, col);
    if (c && c->back.isValid())
        return c->back;
    // A cell is fixed if either its row or its column is, so the corner counts as well.
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    return fixed ? palette().color(QPalette::Button) : windowBackColor();
}

void FlexGrid::setCellBackColor(int row, int col, const QColor& color)
{
    setField(row, col, &Cell::back, color);
}

bool FlexGrid::cellFontBold(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c && c->bold;
}

void FlexGrid::setCellFontBold(int row, int col, bool bold)
{
    setField(row, col, &Cell::bold, bold);
}

QString FlexGrid::cellFontName(int row, int col) const
{
    return cellFont(row, col).family();
}

void FlexGrid::setCellFontName(int row, int col, const QString& family)
{
    setField(row, col, &Cell::fontName, family);
}

double FlexGrid::cellFontSize(int row, int col) const
{
    return cellFont(row, col).pointSizeF();
}

void FlexGrid::setCellFontSize(int row, int col, double points)
{
    setField(row, col, &Cell::fontSize, points);
}

Qt::Alignment FlexGrid::cellAlignment(int row, int col) const
{
    const Cell* c = cell(row, col);
    return c ? c->alignment : Qt::Alignment{};
}

void FlexGrid::setCellAlignment(int row, int col, Qt::Alignment alignment)
{
    setField(row, col, &Cell::alignment, alignment);
}

// Starts from the grid's font and replaces the family and size only where the cell has its own.
// Bold comes from the cell alone: a bold grid font does not make its cells bold.
QFont FlexGrid::cellFont(int row, int col) const
{
    QFont f = font();
    if (const Cell* c = cell(row, col)) {
        if (!c->fontName.isEmpty()) {
            f.setFamily(c->fontName);
            // The hint steers Qt to a typewriter font where the named family is not installed.
            f.setStyleHint(c->fontName.contains(QStringLiteral("Courier"), Qt::CaseInsensitive) ? QFont::TypeWriter
                                                                                               : QFont::AnyStyle);
        }
        if (c->fontSize > 0)
            f.setPointSizeF(c->fontSize);
        f.setBold(c->bold);
    }
    return f;
}

Qt::Alignment FlexGrid::effectiveAlignment(int row, int col) const
{
    // No flags at all means that the cell has no alignment of its own and takes its column's.
    const Qt::Alignment own = cellAlignment(row, col);
    return own ? own : colAlignment(col);
}

long long FlexGrid::rowData(int row) const
{
    return row >= 0 && row < m_rows ? m_rowData[static_cast<std::size_t>(row)] : 0;
}

void FlexGrid::setRowData(int row, long long data)
{
    if (row >= 0 && row < m_rows)
        m_rowData[static_cast<std::size_t>(row)] = data;
}

// A row outside the grid counts as enabled.
bool FlexGrid::rowEnabled(int row) const
{
    return row < 0 || row >= m_rows || m_rowEnabled[static_cast<std::size_t>(row)];
}

void FlexGrid::setRowEnabled(int row, bool enabled)
{
    if (row >= 0 && row < m_rows)
        m_rowEnabled[static_cast<std::size_t>(row)] = enabled;
}

// Tells whether a press at this point is the grid's own. The area beside the cells counts as
// acting too; only a disabled row, or a grid with m_actsOnClick off, turns the press away.
bool FlexGrid::actsAt(const QPoint& pos) const
{
    if (!m_actsOnClick)
        return false;
    int r = 0;
    int c = 0;
    return !cellAt(pos, r, c) || rowEnabled(r);
}

// The function changes only what is drawn, measured for cutting and shown as tool tip. Merging
// compares the stored texts, so two cells that merely look alike stay apart.
void FlexGrid::setTextShown(std::function<QString(const QString&)> shown)
{
    m_shown = std::move(shown);
    requestRepaint();
}

QString FlexGrid::shownText(int row, int col) const
{
    const QString text = textMatrix(row, col);
    return m_shown ? m_shown(text) : text;
}

// ---- Geometry ----

int FlexGrid::rowTop(int row) const
{
    // Returns -1 for a row scrolled off above, which callers must test for. With all rows 20 high,
    // one fixed row and m_topRow 4, row 0 is at 0, row 3 gives -1, row 4 is at 20 and row 6 at 60.
    int y = 0;
    if (row < m_fixedRows) {
        for (int r = 0; r < row; ++r)
            y += rowHeight(r);
        return y;
    }
    if (row < m_topRow)
        return -1;
    for (int r = 0; r < m_fixedRows; ++r)
        y += rowHeight(r);
    for (int r = m_topRow; r < row; ++r)
        y += rowHeight(r);
    return y;
}

// Unlike rowTop this can return a negative place that is valid: with columns of 65 pixels, one of
// them fixed, and the bar at 100, column 1 starts at -35 and column 2 at 30.
int FlexGrid::colLeft(int col) const
{
    int x = 0;
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += colWidth(c);
        return x;
    }
    for (int c = 0; c < col; ++c)
        x += colWidth(c);
    return x - horizontalScrollBar()->value();
}

// The place of the single cell, whatever it is merged with; drawnRect gives that of the merged
// one. It is empty for a row scrolled off above and for a hidden row or column.
QRect FlexGrid::cellRect(int row, int col) const
{
    if (!valid(row, col))
        return {};
    const int top = rowTop(row);
    const int height = rowHeight(row);
    const int width = colWidth(col);
    if (top < 0 || height == 0 || width == 0)
        return {};
    return {colLeft(col), top, width, height};
}

// Leaves row and col untouched when no cell is there. Inside a merged area it finds the single
// cell under the point.
bool FlexGrid::cellAt(const QPoint& pos, int& row, int& col) const
{
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            const QRect rect = cellRect(r, c);
            if (!rect.isEmpty() && rect.contains(pos)) {
                row = r;
                col = c;
                return true;
            }
        }
    }
    return false;
}

// Goes through the scroll bar, which holds the value within its range, and m_topRow follows from
// its signal. A row too near the end therefore does not come to the top.
void FlexGrid::setTopRow(int row)
{
    verticalScrollBar()->setValue(row - m_fixedRows);
}

// Widens from the cell to both sides while the text stays the same, so every cell of a span gets
// the same first and last. Empty cells never join.
void FlexGrid::mergedSpan(int row, int col, int& first, int& last) const
{
    first = last = col;
    const QString text = textMatrix(row, col);
    if (!mergeRow(row) || text.isEmpty())
        return;
    // A span does not cross the edge of the fixed columns, since the two sides scroll apart. With
    // one fixed column and the texts A, A, A, B, column 0 stays alone and columns 1 and 2 join.
    const bool fixedCol = col < m_fixedCols;
    while (first > 0 && (first - 1 < m_fixedCols) == fixedCol && textMatrix(row, first - 1) == text)
        --first;
    while (last + 1 < m_cols && (last + 1 < m_fixedCols) == fixedCol && textMatrix(row, last + 1) == text)
        ++last;
}

// Merging across goes before merging down: a cell already joined with a neighbour in its row is
// left out, here and in joins. A merged area is thus one row high or one column wide, and its
// cells agree about its extent.
void FlexGrid::mergedRows(int row, int col, int& first, int& last) const
{
    first = last = row;
    const QString text = textMatrix(row, col);
    if (!mergeCol(col) || text.isEmpty() || columnSpan(row, col) > 1)
        return;
    const bool fixedRow = row < m_fixedRows;
    auto joins = [&](int r) {
        return (r < m_fixedRows) == fixedRow && textMatrix(r, col) == text && columnSpan(r, col) == 1;
    };
    while (first > 0 && joins(first - 1))
        --first;
    while (last + 1 < m_rows && joins(last + 1))
        ++last;
}

QRect FlexGrid::textRoom(const QRect& rect) const
{
    if (m_gridLines == GridLines::Lines) {
        // As an item view: the grid line is the cell's last pixel; the text keeps the style's margin.
        const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
        return rect.adjusted(margin, 0, -1 - margin, -1);
    }
    return rect.adjusted(kTextInset, 0, -kTextInset, 0);
}

// The text is laid out with ample height to learn what it needs. The width is compared too,
// because a single word longer than the room cannot be wrapped and sticks out.
bool FlexGrid::wrappedTextFits(const QFontMetrics& metrics, const QString& text, const QRect& room)
{
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

bool FlexGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        // The whole text of a cell that cannot show it.
        const auto* help = static_cast<QHelpEvent*>(event);
        int r = 0;
        int c = 0;
        if (cellAt(help->pos(), r, c)) {
            // Worked out when a tip is asked for, so no list has to be kept in step with texts,
            // fonts and sizes.
            const auto cut = cutCells();
            if (std::find(cut.begin(), cut.end(), std::make_pair(r, c)) != cut.end()) {
                QToolTip::showText(help->globalPos(), shownText(r, c), viewport());
                return true;
            }
        }
        // Takes away the tip of a cell the mouse has left.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

std::vector<std::pair<int, int>> FlexGrid::cutCells() const
{
    std::vector<std::pair<int, int>> cut;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            // Asks for the whole merged area, as only its size counts here: scrolled-off cells are
            // tested too. The other cells of a merge give an empty rectangle, so a merged text is
            // listed once, under its first cell.
            const QRect rect = drawnRect(r, c, true);
            if (rect.isEmpty())
                continue;
            const QString shown = shownText(r, c);
            if (shown.isEmpty())
                continue;
            const QFontMetrics metrics(cellFont(r, c));
            const QRect room = textRoom(rect);
            bool fits = true;
            if (m_wordWrap) {
                fits = wrappedTextFits(metrics, shown, room);
            } else {
                fits = metrics.horizontalAdvance(shown) <= room.width();
            }
            if (!fits)
                cut.emplace_back(r, c);
        }
    }
    return cut;
}

// Picks one cell to stand for a merged area and returns an empty rectangle for the rest, so that
// the area is drawn once. That is the leftmost cell and the top one, or, unless wholeMerge is set,
// the first row still in view.
QRect FlexGrid::drawnRect(int row, int col, bool wholeMerge) const
{
    int first = col;
    int last = col;
    mergedSpan(row, col, first, last);
    if (first != col)
        return {};
    int top = row;
    int bottom = row;
    mergedRows(row, col, top, bottom);
    int shown = top;
    // With one fixed row, rows 2 to 5 merged and m_topRow 4, row 4 stands for the area, and the
    // height below adds up rows 4 and 5 only. The text is thus placed in the part that can be
    // seen.
    if (!wholeMerge && shown >= m_fixedRows && shown < m_topRow)
        shown = std::min(m_topRow, bottom);
    if (shown != row)
        return {};
    int height = 0;
    for (int r = row; r <= bottom; ++r)
        height += rowHeight(r);
    int width = 0;
    for (int c = first; c <= last; ++c)
        width += colWidth(c);
    if (width == 0 || height == 0)
        return {};
    // With wholeMerge only the size has a meaning; the place is 0, 0, so that a row scrolled off
    // above is not dropped.
    const int y = wholeMerge ? 0 : rowTop(row);
    if (y < 0)
        return {};
    return {wholeMerge ? 0 : colLeft(first), y, width, height};
}

// ---- Drawing and the mouse ----

void FlexGrid::requestRepaint()
{
    if (m_redraw)
        viewport()->update();
}

void FlexGrid::updateScrollBars()
{
    int fixedHeight = 0;
    for (int r = 0; r < m_fixedRows; ++r)
        fixedHeight += rowHeight(r);
    // The room without scroll bars decides which bars are needed; a bar takes room from the other.
    const QSize full = maximumViewportSize();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    // Each bar can make the other necessary. In a room of 200 by 100 with bars of 16, columns of
    // 210 need the horizontal bar; that leaves 84 for rows of 90, which would have fitted without
    // it, so the vertical bar is needed too.
    bool needV = rowsHeight() > full.height();
    const bool needH = columnsWidth() > full.width() - (needV ? barWidth : 0);
    if (needH && !needV)
        needV = rowsHeight() > full.height() - barHeight;
    const int viewWidth = full.width() - (needV ? barWidth : 0);
    const int room = full.height() - (needH ? barHeight : 0) - fixedHeight;
    // The highest first row that still shows the last rows.
    int first = m_rows;
    int used = 0;
    // Counts back from the last row while whole rows fit. With 10 rows of 20, one of them fixed,
    // and a room of 70, rows 9, 8 and 7 fit, so first is 7 and the bar runs from 0 to 6.
    while (first > m_fixedRows && used + rowHeight(first - 1) <= room) {
        used += rowHeight(first - 1);
        --first;
    }
    verticalScrollBar()->setRange(0, std::max(first - m_fixedRows, 0));
    verticalScrollBar()->setPageStep(1);
    horizontalScrollBar()->setRange(0, needH ? std::max(columnsWidth() - viewWidth, 0) : 0);
    horizontalScrollBar()->setPageStep(std::max(viewWidth, 1));
    // Read back here because the new range may have cut the value, and because the bar sends no
    // signal when its value stays the same while m_fixedRows has changed.
    m_topRow = m_fixedRows + verticalScrollBar()->value();
}

void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void FlexGrid::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The height of rows that were never sized depends on the font.
    if (event->type() == QEvent::FontChange)
        updateScrollBars();
}

void FlexGrid::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The dotted frame round the current cell is drawn only with the focus. It is updated
    // directly, so it follows the focus even while setRedraw is off.
    viewport()->update();
}

void FlexGrid::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void FlexGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const bool lines = m_gridLines == GridLines::Lines;
    QColor gridLine = palette().color(QPalette::Mid);
    if (lines) {
        QStyleOption option;
        option.initFrom(this);
        gridLine = QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    }
    for (int r = 0; r < m_rows; ++r) {
        if (r >= m_fixedRows && r < m_topRow)
            continue;
        const int top = rowTop(r);
        if (top >= viewport()->height())
            continue;
        for (int c = 0; c < m_cols; ++c) {
            // Empty for every cell that another one stands for, so a merged area is filled and
            // written once.
            const QRect rect = drawnRect(r, c, false);
            if (rect.isEmpty())
                continue;
            painter.setPen(gridLine);
            // With Lines a cell draws only its right and bottom edge, so neighbours do not double
            // the line between them. Otherwise each cell has a border of its own all round, kept
            // one pixel in because drawRect reaches one pixel past its rectangle.
            if (lines) {
                painter.fillRect(rect.adjusted(0, 0, -1, -1), cellBackColor(r, c));
                painter.drawLine(rect.topRight(), rect.bottomRight());
                painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            } else {
                painter.fillRect(rect, cellBackColor(r, c));
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            const QString shown = shownText(r, c);
            if (!shown.isEmpty() && m_styleDrawnText) {
                // As a table view's delegate draws a cell's text.
                QStyleOptionViewItem item;
                item.initFrom(this);
                // initFrom copies the grid's own state, and without this every cell would look
                // focused; the current cell gets its frame at the end.
                item.state &= ~QStyle::State_HasFocus;
                item.rect = rect.adjusted(0, 0, -1, -1);
                item.text = shown;
                item.features = QStyleOptionViewItem::HasDisplay;
                if (m_wordWrap)
                    item.features |= QStyleOptionViewItem::WrapText;
                item.displayAlignment = effectiveAlignment(r, c);
                item.font = cellFont(r, c);
                item.fontMetrics = QFontMetrics(item.font);
                item.palette.setColor(QPalette::Text, cellForeColor(r, c));
                item.textElideMode = Qt::ElideRight;
                item.showDecorationSelected = true;  // as a table view has it
                item.widget = this;
                style()->drawControl(QStyle::CE_ItemViewItem, &item, &painter, this);
            } else if (!shown.isEmpty()) {
                // The font has to be set before the test below, which measures with the painter's
                // metrics. It is the same test as in cutCells, so a wrapping text that is elided
                // here also has its tool tip.
                painter.setFont(cellFont(r, c));
                painter.setPen(cellForeColor(r, c));
                int flags = static_cast<int>(effectiveAlignment(r, c));
                const QRect room = textRoom(rect);
                // A text stays in its cell: one that wraps to more lines than the row holds shows
                // its first line elided (the whole text is the cell's tool tip).
                painter.save();
                painter.setClipRect(rect);
                if (m_wordWrap && !wrappedTextFits(painter.fontMetrics(), shown, room)) {
                    painter.drawText(room, flags | Qt::TextSingleLine,
                                     painter.fontMetrics().elidedText(shown, Qt::ElideRight, room.width()));
                } else {
                    if (m_wordWrap)
                        flags |= Qt::TextWordWrap;
                    painter.drawText(room, flags, shown);
                }
                painter.restore();
            }
        }
    }
    if (hasFocus()) {
        // The frame goes round the single current cell, even inside a merged area.
        const QRect current = cellRect(m_row, m_col);
        if (!current.isEmpty()) {
            QPen pen(palette().color(QPalette::WindowText));
            pen.setStyle(Qt::DotLine);
            painter.setPen(pen);
            painter.drawRect(current.adjusted(1, 1, -2, -2));
        }
    }
}

void FlexGrid::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Cleared before anything can return, so that a press turned away or beside the cells leads to
    // no signal on release.
    m_pressed = false;
    if (!actsAt(at)) {
        event->ignore();  // as on what holds the grid
        return;
    }
    int r = 0;
    int c = 0;
    m_pressed = cellAt(at, r, c);
    // Set on the press, so that whoever handles Click finds the pressed cell as the current one.
    if (m_pressed)
        setCurrentCell(r, c);
    QAbstractScrollArea::mousePressEvent(event);
}

// The press decides, not where the button is let go: a release elsewhere still emits. Click comes
// for every button, and MouseUp then tells which it was. The flag is cleared first, so each press
// is reported only once.
void FlexGrid::mouseReleaseEvent(QMouseEvent* event)
{
    QAbstractScrollArea::mouseReleaseEvent(event);
    if (!m_pressed)
        return;
    m_pressed = false;
    emit Click();
    emit MouseUp(event->button());
}

// A grid meant for display: it takes no focus by click or Tab, shows no scroll bars, wraps its
// texts and centres them. Only the columns present now are centred; those that setCols adds later
// start aligned to the left.
FlexGrid* NewTableGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
{
    auto* grid = new FlexGrid(rows, cols, parent);
    grid->setFixedRows(fixedRows);
    grid->setFixedCols(fixedCols);
    grid->setGridLines(FlexGrid::GridLines::Lines);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setWordWrap(true);
    for (int col = 0; col < cols; ++col)
        grid->setColAlignment(col, Qt::AlignCenter);
    return grid;
}

} // namespace km391
