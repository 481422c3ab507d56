#pragma once
// Geometry of the ladder picture in its own units.
//
// The picture is 224/3 + 4624 units wide and 4800 high, origin at the top-left corner, y downwards. It
// shows eight rows of 600 units; row r (1-8) shows rung top + r, where top is the number of rungs
// scrolled off (vsbLD's value, 0-92), and its wires and symbols sit on its centre line 600r - 300.
//
// Across a rung: rung numbers left of x 224, the left rail at 224, the left rail stub zone 224-424, then
// for column c = 1..6 the element position 600c - 176 .. 600c + 224 and the junction 600c + 224 ..
// 600c + 424, the coil position 4024-4424, the right stub zone 4424-4624 and the right rail at 4624.
// Every range includes its lower bound and excludes its upper bound.
//
// Whole numbers come from reals by rounding to the nearest, ties to even; "a Mod b" rounds a that way
// first and keeps a's sign.
#include <cstdint>

namespace km391 {

// Width and height of the picture in ladder units (the width is the single-precision sum).
inline constexpr float LadderScaleWidth = 224.0f / 3.0f + 4624.0f;
inline constexpr float LadderScaleHeight = 4800.0f;
inline constexpr int LadderRowHeight = 600;
inline constexpr int LadderVisibleRows = 8;
inline constexpr int LadderMaxTopRung = 92; // vsbLD's maximum
inline constexpr int LeftRailX = 224;
inline constexpr int RightRailX = 4624;
inline constexpr int LeftStubX = 224;
inline constexpr int RightStubX = 4424;
inline constexpr int ElementWidth = 400;

// Cell parts (CellPart): what lies under a point of a rung, and the Part argument of the drawing.
enum CellPartCode : int {
    PartJunction = 0,  // junction of columns 1-6
    PartContact = 1,   // element position of columns 1-6
    PartCoil = 2,      // coil position (column 7)
    PartNone = 3,      // at or beyond the right rail
    PartRailStub = 4,  // a rail stub zone
    PartWireLR = 5,    // a horizontal wire in an element position
    PartLeftMargin = 6, // left of the left rail
    PartLeftStub = 7,  // the left rail stub, for erasing only
    PartRightStub = 8, // the right rail stub, for erasing only
};

// Rounds to the nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
double RoundEven(double value);
// The same as a whole number.
int RoundEvenToInt(double value);
// a Mod b: a rounded first; the result keeps the sign of a (-100 Mod 600 = -100).
double LadderMod(double a, int b);

// The cell part under x.
int CellPartAtX(int x);
// Left edge of the junction (kind 0), rail stub zone (4) or element position (1, 2, 5) of the column
// band that holds x; 0 for any other kind. A fraction of x carries into the result.
float SnapCellX(float x, int kind);
// Centre line of the row that holds y.
float SnapCellY(float y);
// Column 1-7 of a point, 0 outside the columns.
int ColumnFromX(int x, int kind);
// Rung at y when top rungs are scrolled off.
int RungFromY(int y, int top);
// Column 1-7 of an element-position anchor, 0 for x >= 4324.
int ColumnAtX(int x);
// Row 1-8 that holds y, 0 for y >= 4800.
int RowAtY(int y);
// Anchor x of part kind of column col: kind 0 the junction, 1, 2, 5 the element position, else 0.
float ColumnAnchorX(int col, int kind);
// Centre line of the row in which rung is shown (outside 0-4800 when it is scrolled out of view).
float RungCenterY(int rung, int top);
// SnapXCalc of the window: anchor x of part cellPart of column col.
std::int16_t SnapXCalc(int cellPart, int col);
// SnapYCalc of the window: centre line of the row of rung.
std::int16_t SnapYCalc(int rung, int top);

// The cells HitTestCell reads and writes.
struct HitCells {
    int currentCol = 0;
    int currentRung = 0;
    int anchorCol = 0;
    int anchorRung = 0;
};

// The element tool pressed, as PressedElemButton gives it.
enum ElemTool : int { ElemToolNone = 0, ElemToolContactNO = 1, ElemToolContactNC = 2, ElemToolCoilNO = 3 };

inline constexpr int HitCurrent = 0;  // a release: writes the current cell
inline constexpr int HitAnchor = -1;  // a drag tool's press: writes the anchor

// Maps a snapped point (x, y) to a cell for the pressed element tool, or refuses it. anchorMode
// HitCurrent writes currentCol/currentRung, HitAnchor anchorCol/anchorRung; a point outside columns
// 1-7 or rungs 1-100 clears the current cell. An element tool on the wrong column (a contact tool on
// the coil, the coil tool elsewhere) puts the previous current cell back and refuses.
bool HitTestCell(int x, int y, int anchorMode, int top, int elemTool, HitCells& cells);

} // namespace km391
