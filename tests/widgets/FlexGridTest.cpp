#include "widgets/FlexGrid.h"
#include "support/TestSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace km391 {
namespace {

// The grid as it is drawn, in viewport coordinates.
QImage Picture(FlexGrid& grid)
{
    return grid.viewport()->grab().toImage();
}

QColor StyleGridLine(const FlexGrid& grid)
{
    QStyleOption option;
    option.initFrom(&grid);
    return QColor::fromRgba(static_cast<QRgb>(grid.style()->styleHint(QStyle::SH_Table_GridLineColor, &option, &grid)));
}

// The layout of the I/O overview in small: two heading rows and two heading columns, headings
// merged along both heading rows and down the first column.
std::unique_ptr<FlexGrid> Overview(FlexGrid::GridLines lines)
{
    auto grid = std::make_unique<FlexGrid>(7, 5);
    grid->setFixedRows(2);
    grid->setFixedCols(2);
    grid->setGridLines(lines);
    const char* texts[7][5] = {{"HSC I/O", "HSC I/O", "Inputs", "Inputs", "LL"},
                               {"Overview", "Overview", "1", "2", "Coils"},
                               {"Out", "1 (K1)", "-", "-", "-"},
                               {"Out", "2 (K2)", "-", "-", "-"},
                               {"Out", "3 (K3)", "", "", "-"},
                               {"HSC", "Main", "", "", ""},
                               {"HSC", "Batch", "", "", ""}};
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 5; ++c)
            grid->setText(r, c, texts[r][c]);
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, 50);
    grid->setMergeRow(0, true);
    grid->setMergeRow(1, true);
    grid->setMergeCol(0, true);
    grid->setMergeCol(4, true);
    return grid;
}

TEST(FlexGridMerge, HeadingsMergeAlongTheirRowsAndDownTheirColumns)
{
    auto grid = Overview(FlexGrid::GridLines::Lines);
    struct Case {
        int row, col, columns, rows;
    };
    const Case cases[] = {
        {0, 0, 2, 1},  // merged along row 0; not down column 0 ("Overview" below differs anyway)
        {0, 1, 2, 1},  // every cell of a merge knows its span
        {0, 2, 2, 1},  // heading cells of the scrolling columns merge among themselves
        {1, 2, 1, 1},  // different texts stay apart
        {1, 0, 2, 1},
        {2, 0, 1, 3},  // "Out" down column 0
        {4, 0, 1, 3},
        {5, 0, 1, 2},  // "HSC" is a merge of its own
        {2, 1, 1, 1},  // column 1 is not merged
        {4, 2, 1, 1},  // empty cells never merge
        {0, 4, 1, 1},  // "LL" heading and the data cells below stay apart from each other
        {1, 4, 1, 1},
        {2, 4, 1, 3},  // equal data texts of a merged column merge, the fixed row above does not join
        {5, 4, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(grid->columnSpan(c.row, c.col), c.columns) << c.row << "," << c.col;
        EXPECT_EQ(grid->rowSpan(c.row, c.col), c.rows) << c.row << "," << c.col;
    }
    // A cell merged along its row is not merged down its column.
    grid->setText(1, 0, "HSC I/O");
    grid->setText(1, 1, "HSC I/O");
    EXPECT_EQ(grid->rowSpan(0, 0), 1);
    EXPECT_EQ(grid->columnSpan(1, 0), 2);
    // Merging follows the texts as they change.
    grid->setText(3, 0, "In");
    EXPECT_EQ(grid->rowSpan(2, 0), 1);
    EXPECT_EQ(grid->rowSpan(4, 0), 1);
    grid->setMergeCol(0, false);
    EXPECT_EQ(grid->rowSpan(5, 0), 1);
    EXPECT_EQ(grid->columnSpan(-1, 9), 1);
    EXPECT_EQ(grid->rowSpan(99, 0), 1);
}

TEST(FlexGridMerge, AMergedCellIsDrawnAsOneInBothLooks)
{
    for (const auto lines : {FlexGrid::GridLines::Boxed, FlexGrid::GridLines::Lines}) {
        auto grid = Overview(lines);
        grid->setCellBackColor(2, 1, Qt::yellow);
        grid->setCellBackColor(3, 1, Qt::yellow);
        grid->resize(grid->columnsWidth() + 2 * grid->frameWidth(), grid->rowsHeight() + 2 * grid->frameWidth());
        const QImage picture = Picture(*grid);
        const QRect out = grid->cellRect(2, 0);
        const QRect unmerged = grid->cellRect(2, 1);
        ASSERT_FALSE(out.isEmpty());
        // Between rows 2 and 3: no line inside the merged "Out", a line in column 1.
        const QColor mergedBack = grid->cellBackColor(2, 0);
        for (int y : {out.bottom() - 1, out.bottom(), out.bottom() + 1, out.bottom() + 2})
            EXPECT_EQ(picture.pixelColor(out.center().x(), y), mergedBack) << y;
        bool lineInColumn1 = false;
        for (int y : {unmerged.bottom(), unmerged.bottom() + 1})
            lineInColumn1 = lineInColumn1 || picture.pixelColor(unmerged.center().x(), y) != QColor(Qt::yellow);
        EXPECT_TRUE(lineInColumn1);
        // Across row 0: no line between the two "HSC I/O" cells.
        const QRect hsc = grid->cellRect(0, 0);
        EXPECT_EQ(picture.pixelColor(hsc.right(), hsc.top() + 3), grid->cellBackColor(0, 0));
        EXPECT_EQ(picture.pixelColor(hsc.right() + 1, hsc.top() + 3), grid->cellBackColor(0, 0));
    }
}

TEST(FlexGridMerge, AWrappedTextMayUseTheHeightOfItsWholeMerge)
{
    FlexGrid grid(4, 2);
    grid.setWordWrap(true);
    grid.setColWidth(0, 40);
    for (int r = 0; r < 4; ++r)
        grid.setRowHeight(r, grid.fontMetrics().height() + 2);
    const QString text = QStringLiteral("Word word");
    ASSERT_GT(grid.fontMetrics().horizontalAdvance(text), 36);  // takes two lines
    grid.setCellText(1, 0, text);
    grid.setCellText(2, 0, text);
    grid.setCellText(3, 0, text);
    EXPECT_EQ(grid.cutCells().size(), 3u);
    grid.setMergeCol(0, true);
    EXPECT_TRUE(grid.cutCells().empty());
}

TEST(FlexGridLines, LinesLookDrawsOneLineRightOfAndBelowEachCell)
{
    FlexGrid grid(3, 3);
    grid.setGridLines(FlexGrid::GridLines::Lines);
    EXPECT_EQ(grid.frameShape(), QFrame::StyledPanel);
    for (int c = 0; c < 3; ++c)
        grid.setColWidth(c, 40);
    grid.resize(grid.columnsWidth() + 2 * grid.frameWidth(), grid.rowsHeight() + 2 * grid.frameWidth());
    const QImage picture = Picture(grid);
    const QRect cell = grid.cellRect(1, 1);
    const QColor line = StyleGridLine(grid);
    EXPECT_EQ(picture.pixelColor(cell.right(), cell.center().y()), line);
    EXPECT_EQ(picture.pixelColor(cell.center().x(), cell.bottom()), line);
    EXPECT_EQ(picture.pixelColor(cell.left(), cell.center().y()), grid.windowBackColor());
    EXPECT_EQ(picture.pixelColor(cell.center().x(), cell.top()), grid.windowBackColor());

    grid.setGridLines(FlexGrid::GridLines::Boxed);
    EXPECT_EQ(grid.frameShape(), QFrame::Box);
    const QImage boxed = Picture(grid);
    EXPECT_NE(boxed.pixelColor(cell.left(), cell.center().y()), grid.windowBackColor());
}

// A grid that takes the place of a table view draws its texts to the pixel as the table did: wrapped
// headings, narrow columns, bold and coloured cells, and a text too long for its cell.
TEST(FlexGridLines, StyleDrawnTextsLookAsATableViewsCells)
{
    struct Cell {
        const char* text;
        int width;
        bool bold;
        QColor fore;
    };
    const Cell cells[] = {
        {"1", 30, true, QColor(255, 0, 0)},          {"Para Set", 30, false, QColor()},
        {"Batch Preset", 47, false, QColor()},       {"Main Cnt Offset", 55, false, QColor()},
        {"00000000", 68, false, QColor(128, 128, 128)}, {"Totalizer Preset Totalizer Preset", 40, false, QColor()},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.text);
        QTableWidget table(1, 1);
        table.horizontalHeader()->hide();
        table.verticalHeader()->hide();
        table.setFrameShape(QFrame::NoFrame);
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.setWordWrap(true);
        QFont font = table.font();
        font.setPointSizeF(7.5);
        table.setFont(font);
        auto* item = new QTableWidgetItem(QString::fromLatin1(c.text));
        item->setTextAlignment(Qt::AlignCenter);
        QFont itemFont = font;
        itemFont.setBold(c.bold);
        item->setFont(itemFont);
        if (c.fore.isValid())
            item->setForeground(c.fore);
        table.setItem(0, 0, item);
        table.setColumnWidth(0, c.width);
        table.setRowHeight(0, 30);
        table.resize(c.width, 30);

        FlexGrid* grid = NewTableGrid(1, 1, 0, 0, nullptr);
        std::unique_ptr<FlexGrid> owner(grid);
        grid->setFrameShape(QFrame::NoFrame);
        grid->setStyleDrawnText(true);
        grid->setFont(font);
        grid->setColWidth(0, c.width);
        grid->setRowHeight(0, 30);
        grid->resize(c.width, 30);
        grid->setCellText(0, 0, QString::fromLatin1(c.text));
        grid->setCellFontBold(0, 0, c.bold);
        if (c.fore.isValid())
            grid->setCellForeColor(0, 0, c.fore);

        const QImage expected = table.viewport()->grab().toImage();
        const QImage drawn = Picture(*grid);
        ASSERT_EQ(drawn.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                differing += drawn.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST(FlexGridTexts, DocumentTextsKeepTheirWindows1252Bytes)
{
    FlexGrid grid(2, 2);
    const std::string text = "5\xB0 \x80 \xE9t\xE9";
    grid.setText(1, 1, text);
    EXPECT_EQ(grid.text(1, 1), text);
    EXPECT_EQ(grid.textMatrix(1, 1), QStringLiteral("5\u00B0 \u20AC \u00E9t\u00E9"));
    grid.setText(5, 1, "x");
    EXPECT_EQ(grid.text(5, 1), "");
    EXPECT_EQ(grid.text(-1, 0), "");
}

TEST(FlexGridColours, ProgramColoursAndTheGridsOwn)
{
    struct Case {
        std::int32_t rgb;
        QColor color;
    };
    const Case cases[] = {{0, QColor(0, 0, 0)},
                          {0xFF, QColor(255, 0, 0)},
                          {0xFF00, QColor(0, 255, 0)},
                          {0xFF0000, QColor(0, 0, 255)},
                          {0xD20000, QColor(0, 0, 210)},
                          {0x123456, QColor(0x56, 0x34, 0x12)},
                          {0xFFFFFF, QColor(255, 255, 255)}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColorFromRGB(c.rgb), c.color) << c.rgb;
        EXPECT_EQ(RGBFromColor(c.color), c.rgb) << c.rgb;
    }
    FlexGrid grid(2, 2);
    EXPECT_EQ(grid.cellForeColor(1, 1), grid.windowTextColor());
    EXPECT_EQ(grid.cellBackColor(1, 1), grid.windowBackColor());
    EXPECT_EQ(grid.cellBackColor(0, 1), grid.palette().color(QPalette::Button));
    grid.setCellBackColor(1, 1, ColorFromRGB(0xC0C0C0));
    EXPECT_EQ(RGBFromColor(grid.cellBackColor(1, 1)), 0xC0C0C0);
}

TEST(FlexGridFit, SizesInTwipsAndAGridExactlyAsLargeAsItsCells)
{
    std::unique_ptr<FlexGrid> owner(NewTableGrid(3, 3, 1, 1, nullptr));
    FlexGrid& grid = *owner;
    EXPECT_EQ(grid.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(grid.colAlignment(2), Qt::AlignCenter);
    grid.setColWidthTwips(0, 975);
    grid.setColWidthTwips(1, 500);
    grid.setColWidthTwips(2, 500);
    grid.setRowHeightTwips(0, 300);
    EXPECT_EQ(grid.colWidth(0), 65);
    EXPECT_EQ(grid.colWidth(1), 33);
    EXPECT_EQ(grid.rowHeight(0), 20);

    // fitColumnTo only widens.
    grid.fitColumnTo(0, "x");
    EXPECT_EQ(grid.colWidth(0), 65);
    QFont bold = grid.font();
    bold.setBold(true);
    grid.fitColumnTo(1, "Unlatched");
    EXPECT_GE(grid.colWidth(1), QFontMetrics(bold).horizontalAdvance(QStringLiteral("Unlatched")) + 4);

    grid.setText(0, 1, "Unlatched");
    grid.setText(0, 2, "Main Counter Main Counter");
    grid.fitColumnTo(2, "Counter");  // as the dialogs do: every word of a heading fits its column
    grid.setText(1, 1, "U");
    grid.fitToContents();
    const int line = QFontMetrics(bold).height();
    EXPECT_GE(grid.rowHeight(0), 3 * line);  // the long heading wraps into its narrow column
    EXPECT_LT(grid.rowHeight(1), 2 * line);  // a data row is one line high
    EXPECT_EQ(grid.size(), QSize(grid.columnsWidth() + 2 * grid.frameWidth(), grid.rowsHeight() + 2 * grid.frameWidth()));
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid, test::HangLimitMs));
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.viewport()->size(), QSize(grid.columnsWidth(), grid.rowsHeight()));
    EXPECT_TRUE(grid.cutCells().empty());
}


// Whether a click acts is what the window that made the grid said, and nothing else: a grid that only shows
// makes no cell current and emits nothing, though it takes the focus by a click and code listens to it; a
// grid that acts does, with no focus of its own and nobody listening, but not on a greyed row.
TEST(FlexGridClicks, AClickActsOnlyOnAGridMadeToAct)
{
    struct Case {
        const char* name;
        bool acts;
        Qt::FocusPolicy policy;
        bool listened;
        int row;  // the row clicked, in column 1
        bool madeCurrent;
    };
    const std::vector<Case> cases = {
        {"a grid that only shows, listened to, taking the focus by a click", false, Qt::ClickFocus, true, 2, false},
        {"a grid that only shows, with no focus", false, Qt::NoFocus, false, 2, false},
        {"a grid that acts, with no focus and nobody listening", true, Qt::NoFocus, false, 2, true},
        {"a grid that acts, taking the focus by a click", true, Qt::StrongFocus, true, 2, true},
        {"a greyed row of a grid that acts", true, Qt::StrongFocus, true, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* grid = new FlexGrid(4, 3, &window);
        (new QVBoxLayout(&window))->addWidget(grid);
        grid->setActsOnClick(c.acts);
        grid->setFocusPolicy(c.policy);
        grid->setRowEnabled(3, false);
        int clicks = 0;
        int mouseUps = 0;
        if (c.listened) {
            QObject::connect(grid, &FlexGrid::Click, [&clicks] { ++clicks; });
            QObject::connect(grid, &FlexGrid::MouseUp, [&mouseUps](Qt::MouseButton) { ++mouseUps; });
        }
        ASSERT_TRUE(test::ShowActive(&window));
        EXPECT_EQ(grid->actsOnClick(), c.acts);
        test::ClickThroughWindow(grid->viewport(), grid->cellRect(c.row, 1).center());
        EXPECT_EQ(grid->row() == c.row, c.madeCurrent);
        if (c.listened) {
            EXPECT_EQ(clicks, c.madeCurrent ? 1 : 0);
            EXPECT_EQ(mouseUps, c.madeCurrent ? 1 : 0);
        }
    }
}

} // namespace
} // namespace km391
