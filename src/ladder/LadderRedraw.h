#pragma once
// Drawing the visible rungs of the ladder from the document's cells, and repairing single cells.
// These draw only; the editor keeps its own selection state around them.
#include "ladder/modDraw.h"

namespace km391 {

// The whole picture afresh on ctx.screen: cleared, grid and rung numbers, then for each of the eight
// visible rungs the END marker (a never-used rung above the last used one), and per column the rail
// stubs, the element position and the junction, everything in ink.
void DrawLadderPage(const LadderDrawContext& ctx);
// The element position of one cell on ctx.screen in color (also for a rung scrolled out of view).
void DrawCellElement(const LadderDrawContext& ctx, int col, int rung, LadderColor color);
// The junction of one cell on ctx.screen in color.
void DrawCellJunction(const LadderDrawContext& ctx, int col, int rung, LadderColor color);
// Rung in ink: every element position except that of skipCol, and every junction.
void DrawRungCells(const LadderDrawContext& ctx, int skipCol, int rung);

} // namespace km391
