// The drag tools: the Delete rectangle and the Or wire patterns.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"

#include <algorithm>
#include <utility>

namespace km391 {

namespace {

// A straight-through wire counts as an element here because it fills the cell's element position,
// just as a contact or coil does; a junction is a separate part of the same cell.
bool isElementPart(int part)
{
    return part == PartContact || part == PartCoil || part == PartWireLR;
}

// The junction codes of an Or pattern by wire button: first (anchor rung), middle, last (end rung).
struct OrPattern {
    int first;
    int middle;
    int last;
};

const OrPattern* orPattern(int tool)
{
    // The row is picked by tool - WireToolOrTL, so the rows must stay in the order of the tool
    // numbers from WireToolOrTL to WireToolOrBR.
    static constexpr OrPattern patterns[] = {
        {WireToolLRD, WireToolLUD, WireToolLU},  // WiresTL, downwards
        {WireToolLRD, WireToolURD, WireToolUR},  // WiresTR, downwards
        {WireToolLUR, WireToolLUD, WireToolLD},  // WiresBL, upwards
        {WireToolLUR, WireToolURD, WireToolRD},  // WiresBR, upwards
    };
    if (tool < WireToolOrTL || tool > WireToolOrBR) {
        return nullptr;
    }
    return &patterns[tool - WireToolOrTL];
}

} // namespace

// ---- Delete rectangle ----

void LadderEditor::EraseCellData(int col, int rung, int part)
{
    switch (part) {
    case PartJunction:
        m_doc.SetElements(col, rung, AttrWireCode, CodeBlank);
        m_doc.SetElements(col, rung, AttrWireName, SymWireSpace);
        return;
    case PartContact:
    case PartWireLR:
    case PartCoil:
        m_doc.SetElements(col, rung, AttrLetter, "-");
        m_doc.SetElements(col, rung, AttrNumber, "-");
        // DeleteRectangle makes a single PartCoil call for a coil cell and no junction call, so
        // the wire code and name are reset here too. For a contact they belong to the junction and
        // stay until PartJunction is erased.
        if (part == PartCoil) {
            m_doc.SetElements(col, rung, AttrWireCode, CodeBlank);
            m_doc.SetElements(col, rung, AttrWireName, SymWireSpace);
        }
        m_doc.SetElements(col, rung, AttrLetterCode, CodeBlank);
        m_doc.SetElements(col, rung, AttrNumberCode, CodeBlank);
        m_doc.SetElements(col, rung, AttrSymbol, SymWireSpace);
        m_doc.SetElements(col, rung, AttrTypeName, "");
        return;
    default:
        return;
    }
}

void LadderEditor::trackDeleteRectangle(int part, int rung, float x, float)
{
    const LadderDrawContext ctx = drawContext();
    EraseCellPart(ctx, RoundEvenToInt(AnchorX), RoundEvenToInt(AnchorY), AnchorPart);
    const int col = ColumnFromX(RoundEvenToInt(x), part);

    // Sets on which side of the anchor the rectangle extends. Within one column the parts decide,
    // since the element lies left of its junction: from a junction to its contact is leftwards. A
    // pairing that no branch names keeps the flags of the previous move.
    if (col < AnchorCol) {
        RectLeft = true;
        RectRight = false;
    } else if (col > AnchorCol) {
        RectLeft = false;
        RectRight = true;
    } else if (AnchorPart == PartJunction && part == PartJunction) {
        RectLeft = RectRight = false;
    } else if (AnchorPart == PartJunction && part == PartContact) {
        RectLeft = true; // the element position lies left of its junction
        RectRight = false;
    } else if (AnchorPart == PartContact && part == PartJunction) {
        RectLeft = false;
        RectRight = true;
    } else if ((AnchorPart == PartContact && part == PartContact) || AnchorPart == PartCoil) {
        RectLeft = RectRight = false;
    }
    // RectUp is a bool, but RectDown holds -1 for true and 0 for false, and other methods compare
    // it with exactly those values.
    RectUp = rung < AnchorRung;
    RectDown = rung > AnchorRung ? -1 : 0;

    // These bounds only widen here, so they remember the farthest cells the pointer reached. The
    // restore methods use them to repaint in ink what an earlier, larger rectangle had
    // highlighted.
    SweepMinCol = std::min(SweepMinCol, col);
    SweepMaxCol = std::max(SweepMaxCol, col);
    SweepMinRung = std::min(SweepMinRung, rung);
    // The direction flags are already set from the real pointer rung; only the extent is cut to
    // the used rungs. With the anchor on 4, the last used rung 6 and the pointer on 9, RectDown is
    // -1 and rungs 4 to 6 are shown.
    rung = std::min(rung, LastUsedRung(m_doc));
    SweepMaxRung = std::max(SweepMaxRung, rung);
    ShowDeleteRectangle(col, rung, part);
}

// Gives the rungs swept so far on the rectangle's present side of the anchor, not those it covers
// now. With the anchor on 5 and the pointer back on 4 after reaching 2, this is 2 to 5, while the
// highlight covers 4 to 5.
LadderEditor::RungSpan LadderEditor::sweptRows() const
{
    if (RectUp) {
        return {SweepMinRung, AnchorRung};
    }
    if (RectDown == -1) {
        return {AnchorRung, SweepMaxRung};
    }
    return {AnchorRung, AnchorRung};
}

// Highlights the present rectangle first, then repaints in ink the swept cells it no longer
// covers. Columns beside it, rungs in the anchor column and whole rungs beyond it are handled by
// separate restore calls.
void LadderEditor::ShowDeleteRectangle(int col, int rung, int part)
{
    // A move inside the same cell skips the full redraw and relies on the restore calls below, for
    // instance when the pointer passes from a contact to its junction.
    if (rung != m_lastRectRung || col != m_lastRectCol) {
        Redraw();
    }
    // The rows of the rectangle for the pointer rung.
    const RungSpan rows = RectUp ? RungSpan{rung, AnchorRung}
                                 : RectDown == -1 ? RungSpan{AnchorRung, rung} : RungSpan{AnchorRung, AnchorRung};
    const bool oneRung = !RectUp && RectDown == 0;
    const bool partIsElement = part == PartContact || part == PartCoil;
    const bool anchorIsElement = AnchorPart == PartContact || AnchorPart == PartCoil;
    if (RectLeft) {
        // The outer halves of the edge cells are left out. With the pointer on the junction of
        // column 3 and the anchor on the contact of column 6, the element of column 3 and the
        // junction of column 6 are not highlighted.
        highlightBlock(col, AnchorCol, rows, part == PartJunction ? col : 0, anchorIsElement ? AnchorCol : 0);
        restoreLeftOf(col, part);
        // On a single rung sweptRows yields only the anchor rung, so cells highlighted earlier
        // above or below in the anchor column need their own repaint.
        if (oneRung) {
            restoreColumn(rung + 1, SweepMaxRung);
        }
        restoreRightOf(AnchorCol + 1, part);
        if (oneRung) {
            restoreColumn(SweepMinRung, rung - 1);
        }
    } else if (RectRight) {
        highlightBlock(AnchorCol, col, rows, AnchorPart == PartJunction ? AnchorCol : 0, partIsElement ? col : 0);
        restoreRightOf(col, part);
        if (oneRung) {
            // When the pointer is on the anchor rung, restoreRowsOutside repaints both
            // neighbouring rungs in full, so this column repaint starts two rungs away.
            restoreColumn(AnchorRung + 1 + 1, SweepMaxRung);
        }
        restoreLeftOf(AnchorCol - 1, part);
        if (oneRung) {
            restoreColumn(SweepMinRung, AnchorRung - 1 - 1);
        }
    } else if (RectUp || RectDown == -1) {
        highlightColumn(rows, part);
        if (RectUp) {
            restoreColumn(SweepMinRung, rung - 1);
        } else {
            restoreColumn(rung + 1, SweepMaxRung);
        }
        restoreLeftOf(col, part);
        restoreRightOf(col, part);
        if (RectUp) {
            restoreColumn(AnchorRung + 1 + 1, SweepMaxRung);
        } else {
            restoreColumn(SweepMinRung, AnchorRung - 1 - 1);
        }
    } else {
        // With no direction set the rectangle is a single cell part, which is erased from the
        // screen instead of being highlighted.
        Redraw();
        EraseCellPart(drawContext(), static_cast<int>(ColumnAnchorX(col, part)),
                      static_cast<int>(RungCenterY(rung, m_top)), part);
    }
    restoreRowsOutside(rung);
    m_lastRectCol = col;
    m_lastRectRung = rung;
}

// Both edge columns are included. Ladder columns count from 1, so passing 0 as noElementCol or
// noJunctionCol leaves nothing out.
void LadderEditor::highlightBlock(int firstCol, int lastCol, RungSpan rows, int noElementCol, int noJunctionCol)
{
    const LadderDrawContext ctx = drawContext();
    for (int c = firstCol; c <= lastCol; ++c) {
        for (int r = rows.first; r <= rows.last; ++r) {
            if (c != noElementCol) {
                DrawCellElement(ctx, c, r, ctx.highlightColor);
            }
            if (c != noJunctionCol) {
                DrawCellJunction(ctx, c, r, ctx.highlightColor);
            }
        }
    }
}

// Serves a purely vertical rectangle: only the kind of part under the pointer is marked, so a drag
// along junctions leaves the elements beside them unmarked.
void LadderEditor::highlightColumn(RungSpan rungs, int part)
{
    const LadderDrawContext ctx = drawContext();
    for (int r = rungs.first; r <= rungs.last; ++r) {
        if (part == PartJunction) {
            DrawCellJunction(ctx, AnchorCol, r, ctx.highlightColor);
        } else if (isElementPart(part)) {
            DrawCellElement(ctx, AnchorCol, r, ctx.highlightColor);
        }
    }
}

// A first rung beyond the last draws nothing, so callers pass ranges such as rung + 1 to
// SweepMaxRung without checking them.
void LadderEditor::restoreColumn(int firstRung, int lastRung)
{
    const LadderDrawContext ctx = drawContext();
    for (int r = firstRung; r <= lastRung; ++r) {
        DrawCellElement(ctx, AnchorCol, r, ctx.inkColor);
        DrawCellJunction(ctx, AnchorCol, r, ctx.inkColor);
    }
}

// The edge column col is only partly outside the rectangle: its element is repainted when the
// pointer is on a junction, its own junction never. After a sweep to column 2 and back to the
// junction of column 4, columns 2 and 3 are repainted whole and column 4 gets its element.
void LadderEditor::restoreLeftOf(int col, int part)
{
    const LadderDrawContext ctx = drawContext();
    const RungSpan rows = sweptRows();
    for (int c = SweepMinCol; c <= col; ++c) {
        for (int r = rows.first; r <= rows.last; ++r) {
            if (part == PartJunction || c < col) {
                DrawCellElement(ctx, c, r, ctx.inkColor);
            }
            if (c < col) {
                DrawCellJunction(ctx, c, r, ctx.inkColor);
            }
        }
    }
}

// Mirrors restoreLeftOf: in column col the element is never repainted, and the junction only when
// part is a contact or coil, because it then lies right of the edge.
void LadderEditor::restoreRightOf(int col, int part)
{
    const LadderDrawContext ctx = drawContext();
    const RungSpan rows = sweptRows();
    for (int c = col; c <= SweepMaxCol; ++c) {
        for (int r = rows.first; r <= rows.last; ++r) {
            if (c > col) {
                DrawCellElement(ctx, c, r, ctx.inkColor);
            }
            if (part == PartContact || part == PartCoil || c > col) {
                DrawCellJunction(ctx, c, r, ctx.inkColor);
            }
        }
    }
}

// Repaints across all columns, with junctions only up to ContactColumns. A vertical rectangle gets
// every swept rung beyond the pointer; otherwise just the two neighbours are done, kept within 1
// and LadderRungs.
void LadderEditor::restoreRowsOutside(int rung)
{
    const LadderDrawContext ctx = drawContext();
    const auto repaintRung = [&](int r) {
        for (int c = 1; c <= LadderColumns; ++c) {
            DrawCellElement(ctx, c, r, ctx.inkColor);
            if (c <= ContactColumns) {
                DrawCellJunction(ctx, c, r, ctx.inkColor);
            }
        }
    };
    if (RectUp) {
        for (int r = SweepMinRung; r <= rung - 1; ++r) {
            repaintRung(r);
        }
    } else if (RectDown == -1) {
        for (int r = rung + 1; r <= SweepMaxRung; ++r) {
            repaintRung(r);
        }
    } else {
        if (rung > 1) {
            repaintRung(rung - 1);
        }
        if (rung < LadderRungs) {
            repaintRung(rung + 1);
        }
    }
}

void LadderEditor::releaseDeleteRectangle()
{
    const int lastUsed = LastUsedRung(m_doc);
    // Brings a downward release to the same limit the tracking showed: with last used rung 12, a
    // release on 15 deletes down to 12.
    if (RectDown == -1 && CurrentRung > lastUsed) {
        CurrentRung = lastUsed;
    }
    // RectDown is 0 for an upward drag as well, so this cancels both a one-rung drag beneath the
    // last used rung and an upward drag that began there. Nothing is then deleted.
    if (RectDown == 0 && (CurrentRung > lastUsed || AnchorRung > lastUsed)) {
        DragActive = false;
        PressRefused = 0;
    }
    if (!DragActive) {
        return;
    }
    setMousePointer(PointerHourglass);
    DeleteRectangle(CurrentCol, CurrentRung, CellPart, AnchorCol, AnchorRung, AnchorPart);
    DragActive = false;
    PressRefused = 0;
    // The erase succeeded: the plain arrow, not the no-drop pointer.
    setMousePointer(PointerArrow);
    Redraw();
}

// Takes the corners in any order. The parts travel with their columns when swapped, while the
// rungs are ordered separately, because a part only decides what happens at the left or right
// edge.
void LadderEditor::DeleteRectangle(int col1, int rung1, int part1, int col2, int rung2, int part2)
{
    if (col2 < col1) {
        std::swap(col1, col2);
        std::swap(part1, part2);
    }
    const int top = std::min(rung1, rung2);
    const int bottom = std::max(rung1, rung2);
    if (!ValidRung(top) || !ValidRung(bottom)) {
        return;
    }
    const bool oneColumn = col1 == col2;
    // Puts the contact first, since it lies left of the junction in its cell; both halves of the
    // column are then erased.
    if (oneColumn && part1 == PartJunction && part2 == PartContact) {
        std::swap(part1, part2);
    }
    bool leftElementStays = false;
    bool rightJunctionStays = false;
    if (!(oneColumn && part1 == PartContact && part2 == PartJunction)) {
        // A junction as left corner spares the element before it, and an element as right corner
        // spares the junction after it. From the junction of column 3 to the contact of column 5,
        // this erases junction 3, all of column 4 and element 5.
        leftElementStays = part1 == PartJunction;
        rightJunctionStays = isElementPart(part2);
    }
    for (int c = std::max(col1, 1); c <= std::min(col2, LadderColumns); ++c) {
        for (int r = top; r <= bottom; ++r) {
            // The coil cell has no separate junction step, so it is erased whole and the edge
            // flags do not apply.
            if (c == CoilColumn) {
                if (!CellUnused(m_doc, c, r)) {
                    EraseCellData(c, r, PartCoil);
                }
                continue;
            }
            if (!(c == col1 && leftElementStays) && !CellElementUnused(m_doc, c, r)) {
                EraseCellData(c, r, PartContact);
            }
            if (!(c == col2 && rightJunctionStays) && !JunctionUnused(m_doc, c, r)) {
                EraseCellData(c, r, PartJunction);
            }
        }
    }
    // Checked after the erasing, so LastUsedRung sees the new contents. The walk upwards erases
    // blank rungs and stops at the first with content; a rung that meets neither test is stepped
    // over.
    if (bottom >= LastUsedRung(m_doc)) {
        for (int r = bottom; r >= 1; --r) {
            if (RungBlank(m_doc, r)) {
                EraseRung(m_doc, r);
            } else if (RungHasContent(m_doc, r)) {
                break;
            }
        }
    }
}

// ---- Or patterns ----

void LadderEditor::StoreOrPattern(int col, int startRung, int endCol, int endRung, int pattern)
{
    const OrPattern* codes = orPattern(pattern);
    if (codes == nullptr || !ValidRung(startRung) || !ValidRung(endRung)) {
        return;
    }
    const bool downwards = pattern == WireToolOrTL || pattern == WireToolOrTR;
    const int d = endRung - startRung;
    // An end rung on the wrong side of the start for this pattern stores nothing at all.
    if ((downwards && d < 0) || (!downwards && d > 0)) {
        return;
    }
    blankEmptyRungsUpTo(downwards ? endRung : startRung);
    // WireToolOrTL from rung 3 to 6 stores LRD on 3, LUD on 4 and 5, and LU on 6. If start and end
    // are the same rung, only the first code is stored. The last code goes to endCol, the others
    // to col.
    StoreJunctionCode(col, startRung, codes->first, "");
    if (d == 0) {
        return;
    }
    const int step = downwards ? 1 : -1;
    for (int r = startRung + step; r != endRung; r += step) {
        StoreJunctionCode(col, r, codes->middle, "");
    }
    StoreJunctionCode(endCol, endRung, codes->last, "");
}

void LadderEditor::RestoreAnchorJunction()
{
    const LadderDrawContext ctx = drawContext();
    DrawWireCode(ctx, *ctx.screen, AnchorWireCode, RoundEvenToInt(AnchorX), RoundEvenToInt(AnchorY), PartJunction,
                 ctx.inkColor);
}

// The wire code to draw is read from the description of the tool's button on the wire bar, so
// those descriptions must remain valid wire codes.
void LadderEditor::drawAnchorColumnWire(int wireTool, int y)
{
    const LadderDrawContext ctx = drawContext();
    DrawWireCode(ctx, *ctx.screen, m_tools.button(BarWire, wireTool).description, RoundEvenToInt(AnchorX), y,
                 PartJunction, ctx.inkColor);
}

void LadderEditor::eraseAnchorColumnJunctions(int firstRung, int lastRung)
{
    const LadderDrawContext ctx = drawContext();
    for (int i = firstRung; i <= lastRung; ++i) {
        EraseCellPart(ctx, static_cast<int>(ColumnAnchorX(AnchorCol, PartJunction)),
                      static_cast<int>(RungCenterY(i, m_top)), PartJunction);
    }
}

void LadderEditor::PreviewOrPatternDown(int endRung, int sweepRung, int pattern, float, float y)
{
    const OrPattern* codes = orPattern(pattern);
    if (codes == nullptr) {
        return;
    }
    // OrLimitRung itself is out of reach: with a limit of 8 and endRung 10 the preview ends on
    // rung 7. g is the farthest rung to clean up and is never less than m.
    const int m = std::min(endRung, OrLimitRung - 1);
    const int g = std::max(sweepRung, m);
    const int d = m - AnchorRung;
    const int anchorY = RoundEvenToInt(AnchorY);
    const auto draw = [&](int tool, int atY) { drawAnchorColumnWire(tool, atY); };
    // Moving above the anchor ends the drag at once, not just the preview.
    if (d < 0) {
        setMousePointer(PointerNoDrop);
        DragActive = false;
        PressRefused = -1;
    } else {
        const int k = RungFromY(RoundEvenToInt(y), m_top);
        if (k > m) {
            setMousePointer(PointerNoDrop);
        } else {
            setMousePointer(PointerCustom, m_tools.button(BarWire, pattern).imageKey);
        }
        // Rungs are 600 units apart. For d = 3 the first code is drawn at the anchor, the middle
        // one at +600 and +1200 and the last at +1800; for d = 0 only the first is drawn.
        draw(codes->first, anchorY);
        for (int i = 1; i <= d - 1; ++i) {
            draw(codes->middle, anchorY + 600 * i);
        }
        if (d >= 1) {
            draw(codes->last, anchorY + 600 * d);
        }
    }
    // Clears what a longer preview left behind: with m = 5 and g = 8, rungs 6 to 8. When d is
    // negative this range can include the anchor rung, so the anchor's junction must be redrawn
    // afterwards, not before.
    eraseAnchorColumnJunctions(m + 1, g);
    if (d < 0) {
        RestoreAnchorJunction();
    }
}

void LadderEditor::PreviewOrPatternUp(int endRung, int sweepRung, int pattern, float, float y)
{
    const OrPattern* codes = orPattern(pattern);
    if (codes == nullptr) {
        return;
    }
    // Here the limit lies above the anchor and m stays at least one rung below it, so rungs
    // decrease along the pattern and d is zero or negative while the drag is valid.
    const int m = std::max(endRung, OrLimitRung + 1);
    const int g = std::min(sweepRung, m);
    const int d = m - AnchorRung;
    const int anchorY = RoundEvenToInt(AnchorY);
    const auto draw = [&](int tool, int atY) { drawAnchorColumnWire(tool, atY); };
    if (d >= 1) {
        setMousePointer(PointerNoDrop);
        DragActive = false;
        PressRefused = -1;
    } else {
        const int k = RungFromY(RoundEvenToInt(y), m_top);
        if (k <= OrLimitRung) {
            setMousePointer(PointerNoDrop);
        } else {
            setMousePointer(PointerCustom, m_tools.button(BarWire, pattern).imageKey);
        }
        if (d == 0) {
            draw(codes->first, anchorY);
        } else {
            // The middle code is also drawn on the end rung, and the last code follows at the same
            // place, so the order matters. For d = -2 the middle goes to -600 and -1200, then the
            // last to -1200.
            for (int i = 1; i <= -d; ++i) {
                draw(codes->middle, anchorY - 600 * i);
            }
            draw(codes->last, anchorY + 600 * d);
        }
    }
    // With d = 1, m - 1 is the anchor rung itself, so this can erase the anchor's junction; the
    // restore must come after it.
    if (g < m && d <= 1) {
        eraseAnchorColumnJunctions(g, m - 1);
    }
    if (d > 0) {
        RestoreAnchorJunction();
    }
}

} // namespace km391
