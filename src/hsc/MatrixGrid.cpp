/*
 * Shows a table of texts that cannot be edited, selected, focused or scrolled, with header cells
 * that are ordinary cells in the button colour. The constructor gives every position an item, and
 * the cell methods reach it through cell(), which turns a position outside the table into null.
 * Texts come first, then merging, which compares them, and column widths; fitToContents goes last,
 * since it derives row heights and the widget's fixed size from all of these.
 */
#include "hsc/MatrixGrid.h"

#include "platform/Ansi.h"
#include "widgets/Twips.h"

#include <QFontMetrics>
#include <QHeaderView>

#include <algorithm>

namespace km391 {

QColor ColorFromRGB(std::int32_t rgb)
{
    // Red sits in the lowest byte and blue in the third, the reverse of the usual 0xRRGGBB: 33023
    // (255 + 256 * 128) gives red 255, green 128, blue 0. Higher bits are ignored.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

std::int32_t RGBFromColor(const QColor& color)
{
    // The inverse of ColorFromRGB; white gives 16777215. Transparency is lost.
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

namespace {
// Room around a cell's text: the grid lines and a little air on each side.
constexpr int kCellPadding = 8;
} // namespace

MatrixGrid::MatrixGrid(int rows, int cols, int fixedRows, int fixedCols, QWidget* parent)
    : QTableWidget(rows, cols, parent), m_fixedRows(fixedRows), m_fixedCols(fixedCols)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without scroll bars, whatever exceeds the widget is out of reach, so the size has to come
    // from fitToContents.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(true);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    const QColor fixedBack = palette().color(QPalette::Button);
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            // QTableWidget has no items until they are set. The setters skip a missing item, so a
            // cell left out here would never show text or colour.
            auto* item = new QTableWidgetItem;
            // Enabled alone, without the selectable and editable flags.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setForeground(windowTextColor());
            item->setBackground(isFixed(row, col) ? fixedBack : windowBackColor());
            setItem(row, col, item);
        }
    }
}

QTableWidgetItem* MatrixGrid::cell(int row, int col) const
{
    // Setters do nothing for a position outside the table; getters return an empty text, an
    // invalid colour or false.
    return row >= 0 && row < rowCount() && col >= 0 && col < columnCount() ? item(row, col) : nullptr;
}

void MatrixGrid::setColumnWidthTwips(int col, int twips)
{
    setColumnWidth(col, Twips(twips));
}

void MatrixGrid::setRowHeightTwips(int row, int twips)
{
    setRowHeight(row, Twips(twips));
}

void MatrixGrid::fitColumnTo(int col, const std::string& text)
{
    // Measured in bold because a cell may be made bold later, and the text must still fit.
    QFont bold = font();
    bold.setBold(true);
    const int needed = QFontMetrics(bold).horizontalAdvance(FromAnsi(text)) + kCellPadding;
    // Only ever widens, so calls for several texts leave room for the widest. A text of 40 pixels
    // needs a column of 48.
    if (columnWidth(col) < needed)
        setColumnWidth(col, needed);
}

std::string MatrixGrid::text(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item ? ToAnsi(item->text()) : std::string();
}

void MatrixGrid::setText(int row, int col, const std::string& text)
{
    if (QTableWidgetItem* item = cell(row, col))
        item->setText(FromAnsi(text));
}

void MatrixGrid::setCellForeColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = cell(row, col))
        item->setForeground(color);
}

void MatrixGrid::setCellBackColor(int row, int col, const QColor& color)
{
    if (QTableWidgetItem* item = cell(row, col))
        item->setBackground(color);
}

void MatrixGrid::setCellBold(int row, int col, bool bold)
{
    if (QTableWidgetItem* item = cell(row, col)) {
        // font() returns a copy, which has to be set back; starting from it keeps the cell's other
        // font properties.
        QFont font = item->font();
        font.setBold(bold);
        item->setFont(font);
    }
}

QColor MatrixGrid::cellForeColor(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item ? item->foreground().color() : QColor();
}

QColor MatrixGrid::cellBackColor(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item ? item->background().color() : QColor();
}

bool MatrixGrid::cellBold(int row, int col) const
{
    const QTableWidgetItem* item = cell(row, col);
    return item && item->font().bold();
}

QColor MatrixGrid::windowTextColor() const
{
    return palette().color(QPalette::WindowText);
}

QColor MatrixGrid::windowBackColor() const
{
    // Read from the palette at each call, but cells keep the colour they were painted with until
    // they are painted again.
    return palette().color(QPalette::Base);
}

void MatrixGrid::mergeHeaderRow(int row)
{
    mergeRuns(row, true);
}

void MatrixGrid::mergeHeaderColumn(int col)
{
    mergeRuns(col, false);
}

// Joins neighbouring cells with equal text into one span. "A", "A", "B" gives a span of two cells
// and leaves "B" alone. Empty cells are not joined, and the texts must be in place beforehand.
void MatrixGrid::mergeRuns(int line, bool alongRow)
{
    const int count = alongRow ? columnCount() : rowCount();
    auto textAt = [&](int i) { return alongRow ? text(line, i) : text(i, line); };
    int start = 0;
    // Runs one step past the last cell so that a run reaching the end is closed too; the i < count
    // test keeps that step from reading a cell.
    for (int i = 1; i <= count; ++i) {
        if (i < count && textAt(i) == textAt(start))
            continue;
        if (i - start > 1 && !textAt(start).empty()) {
            if (alongRow)
                setSpan(line, start, 1, i - start);
            else
                setSpan(start, line, i - start, 1);
        }
        start = i;
    }
}

void MatrixGrid::fitToContents()
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int row = 0; row < rowCount(); ++row) {
        // A header row keeps at least the height it already has, while a data row may shrink to
        // its text.
        int height = row < m_fixedRows ? rowHeight(row) : 0;
        for (int col = 0; col < columnCount(); ++col) {
            const int spanned = columnSpan(row, col);
            int width = 0;
            // A text in a merged cell wraps within the width of all the columns it spans.
            for (int c = col; c < col + spanned; ++c)
                width += columnWidth(c);
            // Measured a little wider than the text may be, so a text that fitColumnTo made fit
            // stays on one line.
            const QRect needed = metrics.boundingRect(QRect(0, 0, std::max(1, width - kCellPadding / 2), 10000),
                                                      Qt::AlignCenter | Qt::TextWordWrap,
                                                      FromAnsi(text(row, col)));
            height = std::max(height, needed.height() + kCellPadding / 2);
        }
        // Even a row of empty cells stays one line of bold text high.
        setRowHeight(row, std::max(height, metrics.height() + kCellPadding / 2));
    }
    // Added up only now, from the heights just set, with the frame counted on both sides.
    int width = 2 * frameWidth();
    for (int col = 0; col < columnCount(); ++col)
        width += columnWidth(col);
    int height = 2 * frameWidth();
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    setFixedSize(width, height);
}

} // namespace km391
