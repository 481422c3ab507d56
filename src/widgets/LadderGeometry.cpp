/*
 * Converts between ladder coordinates and columns, rungs and cell parts, by arithmetic on a
 * 600-unit pitch. One way, a point is snapped to its cell and the snapped value becomes a column
 * or rung number; the other way, a number gives the cell's coordinate. Rungs are numbered past
 * top, so the first visible one is top + 1. HitTestCell joins both axes and writes the result into
 * its caller's cells.
 */
#include "widgets/LadderGeometry.h"

#include <cmath>

namespace km391 {

int RoundEvenToInt(double value)
{
    return static_cast<int>(RoundEven(value));
}

// An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double RoundEven(double value)
{
    const double lower = std::floor(value);
    const double diff = value - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

double LadderMod(double a, int b)
{
    return std::fmod(RoundEven(a), static_cast<double>(b));
}

namespace {

constexpr int kColumnBandStart(int c) { return 600 * c - 176; }
constexpr int kColumnBandEnd(int c) { return 600 * c + 424; }

// The hit-test column of x: the band 600c - 176 .. 600c + 424 of c = 1-6, or the coil position.
int columnOfBand(double x)
{
    for (int c = 1; c <= 6; ++c) {
        if (x >= kColumnBandStart(c) && x < kColumnBandEnd(c)) {
            return c;
        }
    }
    // The coil's band is 400 wide, not 600, because the right rail stub begins at 4424.
    if (x >= 4024 && x < 4424) {
        return 7;
    }
    return 0;
}

} // namespace

int CellPartAtX(int x)
{
    if (x < LeftRailX) {
        return PartLeftMargin;
    }
    if ((x >= 224 && x < 424) || (x >= 4424 && x < 4624)) {
        return PartRailStub;
    }
    for (int c = 1; c <= 6; ++c) {
        if (x >= 600 * c + 224 && x < 600 * c + 424) {
            return PartJunction;
        }
    }
    for (int c = 1; c <= 7; ++c) {
        if (x >= 600 * c - 176 && x < 600 * c + 224) {
            return c <= 6 ? PartContact : PartCoil;
        }
    }
    return PartNone;
}

float SnapCellX(float x, int kind)
{
    const float d = x - 224.0f;
    // k counts cells from 1 at x = 224: x = 1100 gives d = 876, remainder 276 and k = 2, so a
    // contact snaps to 1024 and a junction to 824.
    const float k = (d - static_cast<float>(LadderMod(d, 600))) / 600.0f + 1.0f;
    switch (kind) {
    case PartJunction:
    case PartRailStub:
        return (k - 1.0f) * 400.0f + k * 200.0f + 24.0f;
    case PartContact:
    case PartCoil:
    case PartWireLR:
        return (k - 1.0f) * 400.0f + k * 200.0f + 224.0f;
    default:
        return 0.0f;
    }
}

float SnapCellY(float y)
{
    return static_cast<float>(RoundEven(static_cast<double>(y) - LadderMod(y, 600) + 300.0));
}

int ColumnFromX(int x, int kind)
{
    // A kind without a snap position gives 0, which lies in no band, so the column is 0.
    return columnOfBand(RoundEven(SnapCellX(static_cast<float>(x), kind)));
}

int RungFromY(int y, int top)
{
    // For y = 700 and top = 5 the snap gives 900, the row's centre, and 1200 / 600 + 5 is rung 7.
    const double snapped = RoundEven(SnapCellY(static_cast<float>(y)));
    return RoundEvenToInt((snapped + 300.0) / 600.0 + top);
}

int ColumnAtX(int x)
{
    // These limits lie 100 left of the junctions, and x left of column 1 still gives 1.
    for (int c = 1; c <= 7; ++c) {
        if (x < 600 * c + 124) {
            return c;
        }
    }
    return 0;
}

int RowAtY(int y)
{
    for (int r = 1; r <= LadderVisibleRows; ++r) {
        if (y < LadderRowHeight * r) {
            return r;
        }
    }
    return 0;
}

float ColumnAnchorX(int col, int kind)
{
    switch (kind) {
    case PartJunction:
        return static_cast<float>(600 * col + 224);
    case PartContact:
    case PartCoil:
    case PartWireLR:
        return static_cast<float>(600 * col - 176);
    default:
        return 0.0f;
    }
}

float RungCenterY(int rung, int top)
{
    return static_cast<float>(300 + 600 * (rung - top - 1));
}

std::int16_t SnapXCalc(int cellPart, int col)
{
    return static_cast<std::int16_t>(ColumnAnchorX(col, cellPart));
}

std::int16_t SnapYCalc(int rung, int top)
{
    // Fits 16 bits while rung is at most 55 past top: 54 * 600 + 300 = 32700.
    return static_cast<std::int16_t>((rung - top - 1) * 600 + 300);
}

bool HitTestCell(int x, int y, int anchorMode, int top, int elemTool, HitCells& cells)
{
    const int keptCol = cells.currentCol;
    const int keptRung = cells.currentRung;
    const int c = columnOfBand(x);
    const int n = RoundEvenToInt((static_cast<double>(y) + 300.0) / 600.0 + top);

    // An unknown mode leaves cells untouched.
    if (anchorMode != HitCurrent && anchorMode != HitAnchor) {
        return false;
    }
    int& col = anchorMode == HitCurrent ? cells.currentCol : cells.anchorCol;
    int& rung = anchorMode == HitCurrent ? cells.currentRung : cells.anchorRung;
    col = c;
    rung = n;
    const bool hit = c >= 1 && c <= 7 && n >= 1 && n <= 100;
    if (!hit) {
        // Also in the anchor mode it is the current cell that is cleared.
        cells.currentCol = 0;
        cells.currentRung = 0;
    }

    const bool contactOnCoil = (elemTool == ElemToolContactNO || elemTool == ElemToolContactNC) && cells.currentCol == 7;
    const bool coilOffCoil = elemTool == ElemToolCoilNO && cells.currentCol != 7;
    if (contactOnCoil || coilOffCoil) {
        // The tool does not fit the column, so the current cell goes back to what it was. A miss
        // with the coil tool ends here too, as the cleared column 0 is not 7.
        cells.currentCol = keptCol;
        cells.currentRung = keptRung;
        return false;
    }
    return hit;
}

} // namespace km391
