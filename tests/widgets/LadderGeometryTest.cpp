#include "widgets/LadderGeometry.h"

#include <gtest/gtest.h>

namespace km391 {
namespace {

TEST(LadderGeometry, RoundingIsToEvenAndModKeepsTheSign)
{
    EXPECT_EQ(RoundEven(2.5), 2);
    EXPECT_EQ(RoundEven(3.5), 4);
    EXPECT_EQ(RoundEven(-0.5), 0);
    EXPECT_EQ(RoundEven(-1.5), -2);
    EXPECT_EQ(RoundEven(599.6), 600);
    EXPECT_EQ(LadderMod(-100, 600), -100);
    EXPECT_EQ(LadderMod(1300, 600), 100);
}

TEST(LadderGeometry, CellPartAtXBoundaries)
{
    const std::pair<int, int> cases[] = {{223, 6}, {224, 4},  {423, 4},  {424, 1},  {823, 1},
                                         {824, 0}, {1023, 0}, {1024, 1}, {4023, 0}, {4024, 2},
                                         {4423, 2}, {4424, 4}, {4623, 4}, {4624, 3}, {-5, 6}};
    for (const auto& [x, part] : cases) {
        EXPECT_EQ(CellPartAtX(x), part) << "x " << x;
    }
}

TEST(LadderGeometry, SnapCellXAndY)
{
    struct Case {
        float x;
        int kind;
        float expected;
    };
    const Case xs[] = {{900, 0, 824},   {500, 1, 424},   {4100, 2, 4024}, {300, 4, 224},
                       {4500, 4, 4424}, {900, 3, 0},     {1500, 5, 1624}, {1023, 0, 824}};
    for (const auto& c : xs) {
        EXPECT_FLOAT_EQ(SnapCellX(c.x, c.kind), c.expected) << c.x << " kind " << c.kind;
    }
    // The fraction of a point carries into the snapped value.
    EXPECT_NEAR(SnapCellX(1000.4f, 0), 824.4f, 0.01f);

    const std::pair<float, float> ys[] = {{0, 300}, {599, 300}, {600, 900}, {4799, 4500}, {-100, 300},
                                          {599.6f, 900}, {1000, 900}};
    for (const auto& [y, expected] : ys) {
        EXPECT_EQ(SnapCellY(y), expected) << "y " << y;
    }
}

TEST(LadderGeometry, ColumnsRowsAndRungs)
{
    EXPECT_EQ(RungFromY(1000, 10), 12);
    EXPECT_EQ(RungFromY(0, 0), 1);
    EXPECT_EQ(RungFromY(4799, 92), 100);

    const std::pair<int, int> columnsAt[] = {{723, 1}, {724, 2}, {4323, 7}, {4324, 0}};
    for (const auto& [x, col] : columnsAt) {
        EXPECT_EQ(ColumnAtX(x), col) << x;
    }
    const std::pair<int, int> rows[] = {{0, 1}, {599, 1}, {600, 2}, {4799, 8}, {4800, 0}};
    for (const auto& [y, row] : rows) {
        EXPECT_EQ(RowAtY(y), row) << y;
    }

    EXPECT_EQ(ColumnFromX(900, 0), 1);
    EXPECT_EQ(ColumnFromX(1100, 1), 2);
    EXPECT_EQ(ColumnFromX(4100, 2), 7);
    EXPECT_EQ(ColumnFromX(300, 4), 0);  // a stub belongs to no column
    EXPECT_EQ(ColumnFromX(4500, 4), 0);

    EXPECT_EQ(ColumnAnchorX(3, 0), 2024);
    EXPECT_EQ(ColumnAnchorX(3, 5), 1624);
    EXPECT_EQ(ColumnAnchorX(7, 2), 4024);
    EXPECT_EQ(ColumnAnchorX(3, 4), 0);
    EXPECT_EQ(RungCenterY(12, 10), 900);
    EXPECT_EQ(RungCenterY(5, 10), -3300);
}

TEST(LadderGeometry, SnapCalcOfTheCurrentCell)
{
    EXPECT_EQ(SnapXCalc(0, 3), 2024);
    EXPECT_EQ(SnapXCalc(1, 3), 1624);
    EXPECT_EQ(SnapXCalc(3, 3), 0);
    EXPECT_EQ(SnapXCalc(2, 7), 4024);
    EXPECT_EQ(SnapYCalc(12, 10), 900);
    EXPECT_EQ(SnapYCalc(0, 10), -6300);
}

TEST(LadderGeometry, HitTestCellWritesAndRefuses)
{
    HitCells cells{3, 4, 0, 0};
    // A contact tool on the coil position keeps the previous current cell.
    EXPECT_FALSE(HitTestCell(4024, 300, HitCurrent, 0, ElemToolContactNO, cells));
    EXPECT_EQ(cells.currentCol, 3);
    EXPECT_EQ(cells.currentRung, 4);
    // The coil tool on a contact position, likewise.
    EXPECT_FALSE(HitTestCell(424, 300, HitCurrent, 0, ElemToolCoilNO, cells));
    EXPECT_EQ(cells.currentCol, 3);
    EXPECT_EQ(cells.currentRung, 4);
    // No element tool beyond the coil position: refused, current cell cleared.
    EXPECT_FALSE(HitTestCell(4424, 300, HitCurrent, 0, ElemToolNone, cells));
    EXPECT_EQ(cells.currentCol, 0);
    EXPECT_EQ(cells.currentRung, 0);
    // A point below the visible rows still names a rung within 1-100.
    EXPECT_TRUE(HitTestCell(1024, 5100, HitCurrent, 0, ElemToolNone, cells));
    EXPECT_EQ(cells.currentCol, 2);
    EXPECT_EQ(cells.currentRung, 9);
    // Row 8 with 92 rungs scrolled off is rung 100; one row further is refused.
    EXPECT_TRUE(HitTestCell(4024, 4500, HitCurrent, 92, ElemToolCoilNO, cells));
    EXPECT_EQ(cells.currentRung, 100);
    EXPECT_FALSE(HitTestCell(1024, 5100, HitCurrent, 92, ElemToolNone, cells));
    EXPECT_EQ(cells.currentRung, 0);
}

// A point on the line between two rows (y a whole number of rows) is half way between two rungs: it goes to the even
// one, whatever rungs are scrolled off.
TEST(LadderGeometry, HitTestCellOnTheLineBetweenTwoRowsTakesTheEvenRung)
{
    struct Case {
        int y;
        int top;
        int rung;
    };
    const Case cases[] = {{600, 0, 2}, {1200, 0, 2}, {1800, 0, 4}, {2400, 0, 4}, {600, 1, 2}, {1200, 1, 4}};
    for (const Case& c : cases) {
        HitCells cells;
        EXPECT_TRUE(HitTestCell(1024, c.y, HitCurrent, c.top, ElemToolNone, cells)) << c.y;
        EXPECT_EQ(cells.currentRung, c.rung) << "y " << c.y << ", " << c.top << " rungs scrolled off";
    }
}

TEST(LadderGeometry, HitTestCellAnchorMode)
{
    HitCells cells{2, 5, 0, 0};
    EXPECT_TRUE(HitTestCell(1624, 900, HitAnchor, 10, ElemToolNone, cells));
    EXPECT_EQ(cells.anchorCol, 3);
    EXPECT_EQ(cells.anchorRung, 12);
    EXPECT_EQ(cells.currentCol, 2); // the current cell is left alone on a hit
    // A press in the right stub zone: anchor column 0, the current cell (not the anchor) cleared.
    EXPECT_FALSE(HitTestCell(4424, 900, HitAnchor, 10, ElemToolNone, cells));
    EXPECT_EQ(cells.anchorCol, 0);
    EXPECT_EQ(cells.currentCol, 0);
    EXPECT_EQ(cells.currentRung, 0);
    // Any other mode writes nothing.
    HitCells untouched{1, 1, 1, 1};
    EXPECT_FALSE(HitTestCell(1624, 900, 5, 0, ElemToolNone, untouched));
    EXPECT_EQ(untouched.currentCol, 1);
    EXPECT_EQ(untouched.anchorCol, 1);
}

} // namespace
} // namespace km391
