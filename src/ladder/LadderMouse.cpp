// The mouse handlers of the ladder picture: press, move and release with the pressed tool.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"
#include "widgets/Globals.h"

namespace km391 {

namespace {

// The strip of element and junction positions, where presses act.
constexpr float kStripLeft = 424;
// Both ends belong to the strip: x 424 and 4424 still act, 423.9 does not. SetLadderPointer tests
// the same two numbers as literals, so a change here has to be made there as well.
constexpr float kStripRight = 4424;
// A drag ends when the pointer comes this close to the picture's top or bottom.
constexpr float kDragMargin = 50;

// Relies on the four Or tools being numbered in a row with TL first and BR last, the order in
// which they stand in the wire button table.
bool isOrTool(int wireTool)
{
    return wireTool >= WireToolOrTL && wireTool <= WireToolOrBR;
}

// These two tools grow a pattern from the anchor towards higher rung numbers; the other two Or
// tools grow it towards lower ones.
bool isDownwardOrTool(int wireTool)
{
    return wireTool == WireToolOrTL || wireTool == WireToolOrTR;
}

// The far edges are outside: x equal to LadderScaleWidth or y equal to LadderScaleHeight fails.
bool insidePicture(float x, float y)
{
    return x >= 0 && x < LadderScaleWidth && y >= 0 && y < LadderScaleHeight;
}

} // namespace

// HitTestCell works on a copy of the four cell fields, which is written back whether or not the
// point hit. A caller that must keep its current cell on a miss has to save it first, as MouseUp
// does.
bool LadderEditor::hitTest(int x, int y, int anchorMode)
{
    HitCells cells{CurrentCol, CurrentRung, AnchorCol, AnchorRung};
    const bool hit = HitTestCell(x, y, anchorMode, m_top, m_tools.PressedElemButton(), cells);
    CurrentCol = cells.currentCol;
    CurrentRung = cells.currentRung;
    AnchorCol = cells.anchorCol;
    AnchorRung = cells.anchorRung;
    return hit;
}

// MarkedX 0 stands for no mark. The element is drawn again besides removing the lines, because
// selectWithPointer paints the symbol and its label in the highlight colour and taking the lines
// away would not undo that. The Marked fields keep their values.
void LadderEditor::unmark()
{
    if (MarkedX == 0) {
        return;
    }
    const LadderDrawContext ctx = drawContext();
    DrawHighlightLines(ctx, RoundEvenToInt(MarkedX), MarkedY, false);
    DrawElementAt(ctx, RoundEvenToInt(MarkedX), MarkedY, MarkedPart);
}

// The fields hold a single place, in picture coordinates and not as a cell, so an older mark has
// to be taken off with unmark before this call overwrites where it was.
void LadderEditor::mark(float x, int y, int part)
{
    MarkedX = x;
    MarkedY = y;
    MarkedPart = part;
    DrawHighlightLines(drawContext(), RoundEvenToInt(x), y, true);
}

// ---- Press ----

void LadderEditor::MouseDown(int, float x, float y)
{
    if (x < kStripLeft || x > kStripRight) {
        return;
    }
    DragActive = false;
    // PressRefused is -1 after a press that could start no drag, or after a drag that was broken
    // off, and 0 otherwise. MouseMove reads it to keep the no-drop pointer while the button is
    // held.
    PressRefused = 0;
    const int wireTool = m_tools.PressedWireButton();
    const int editTool = m_tools.PressedEditButton();
    // An element tool skips this: its press changes neither the current cell nor the picture, and
    // its work is done in the release.
    if (wireTool > 0 || editTool > 0) {
        CurrentCol = 0;
        CurrentRung = 0;
        Redraw();
    }
    if (isOrTool(wireTool)) {
        // The part comes from the pressed x, while AnchorX is snapped as if a junction had been
        // pressed. The part is tested first below, so a press beside a junction is refused before
        // hitTest can change the anchor cell.
        AnchorPart = CellPartAtX(RoundEvenToInt(x));
        AnchorX = SnapCellX(x, PartJunction);
        AnchorY = SnapCellY(y);
        // Only a junction of a rung 1-100 can start a pattern.
        if (AnchorPart != PartJunction || !hitTest(RoundEvenToInt(AnchorX), RoundEvenToInt(AnchorY), HitAnchor)) {
            DragActive = false;
            PressRefused = -1;
            return;
        }
        DragActive = true;
        if (isDownwardOrTool(wireTool)) {
            // The limit is the first rung below the anchor with a junction in the same column, and
            // the pattern must stop short of it. With the anchor on rung 5 and the next junction
            // on rung 9 the limit is 9 and the pattern reaches rung 8 at most. 101 means nothing
            // is in the way, so rung 100 can be reached.
            OrLimitRung = 101;
            for (int r = AnchorRung + 1; r <= LadderRungs; ++r) {
                if (CellHasJunction(m_doc, AnchorCol, r)) {
                    OrLimitRung = r;
                    break;
                }
            }
        } else {
            // The mirror case: with the anchor on rung 9 and a junction on rung 5 the limit is 5
            // and the pattern ends at rung 6 at the highest. 0 leaves the way free up to rung 1.
            OrLimitRung = 0;
            for (int r = AnchorRung - 1; r >= 1; --r) {
                if (CellHasJunction(m_doc, AnchorCol, r)) {
                    OrLimitRung = r;
                    break;
                }
            }
        }
        AnchorWireCode = m_doc.Elements(AnchorCol, AnchorRung, AttrWireCode);
    } else if (editTool == EditToolDelete) {
        startDeleteRectangle(x, y);
    }
}

// ---- Move ----

void LadderEditor::MouseMove(int button, float x, float y)
{
    const int part = CellPartAtX(RoundEvenToInt(x));
    const int elemTool = m_tools.PressedElemButton();
    const int wireTool = m_tools.PressedWireButton();
    const int editTool = m_tools.PressedEditButton();
    if (!DragActive) {
        // Moves without a drag set the sweep extremes to values outside the ladder, a maximum of 0
        // and a minimum of 101, so the first rung of the next drag replaces them. They must not be
        // reset during a drag, since they remember how far it has gone.
        SweepMaxCol = 0;
        SweepMaxRung = 0;
        SweepMinCol = 8;
        SweepMinRung = 101;
        ShowElementNameTip(x, y);
        // Returns before SetLadderPointer, which would otherwise replace the no-drop pointer with
        // that of the tool.
        if (button == MouseLeft && PressRefused == -1) {
            setMousePointer(PointerNoDrop);
            return;
        }
        SetLadderPointer(elemTool, wireTool, editTool, part, x, y);
        return;
    }
    // Leaving the strip breaks the drag off without storing a pattern. PressRefused -1 then holds
    // until the release, so moving back in does not take the drag up again.
    if (x < kStripLeft || x > kStripRight || y <= kDragMargin || y >= LadderScaleHeight - kDragMargin) {
        Redraw();
        DragActive = false;
        PressRefused = -1;
        setMousePointer(PointerNoDrop);
        return;
    }
    int rung = RungFromY(RoundEvenToInt(y), m_top);
    if (wireTool == WireToolOrTL || wireTool == WireToolOrTR) {
        // Clamped before the maximum is updated, so the sweep never passes the limit either: with
        // limit 9 a pointer on rung 12 counts as rung 8. A drag down to rung 8 and back to rung 6
        // hands the preview both 6 and 8, the present end and the farthest one.
        if (rung >= OrLimitRung) {
            rung = OrLimitRung - 1;
        }
        if (rung >= SweepMaxRung) {
            SweepMaxRung = rung;
        }
        PreviewOrPatternDown(rung, SweepMaxRung, wireTool, x, y);
    } else if (wireTool == WireToolOrBL || wireTool == WireToolOrBR) {
        if (rung <= OrLimitRung) {
            rung = OrLimitRung + 1;
        }
        if (rung <= SweepMinRung) {
            SweepMinRung = rung;
        }
        PreviewOrPatternUp(rung, SweepMinRung, wireTool, x, y);
    } else if (editTool == EditToolDelete) {
        trackDeleteRectangle(part, rung, x, y);
    }
    pictureChanged();
}

// ---- Release ----

void LadderEditor::MouseUp(int, float x, float y)
{
    // Read before the release handlers run, because releaseWireTool clears DragActive itself and
    // endDrag still has to know that a drag was on.
    const bool dragging = DragActive;
    // Compared in endDrag, so a handler that has already redrawn the picture is not followed by a
    // second full redraw.
    const int redrawsBefore = m_redraws;
    // Every release ends the drag; a drag that was on shows the picture afresh.
    const auto endDrag = [&] {
        DragActive = false;
        PressRefused = 0;
        if (dragging && m_redraws == redrawsBefore) {
            Redraw();
        }
    };
    // While the monitor runs, marked by -1, a release edits nothing; SetLadderPointer shows the
    // no-drop pointer in the same state.
    if (LDMonitorRunning == -1) {
        endDrag();
        return;
    }
    // hitTest and the line for CellPart overwrite these three, so they are kept to put the current
    // cell back when the release names no cell.
    const int savedCol = CurrentCol;
    const int savedRung = CurrentRung;
    const int savedPart = CellPart;
    CellPart = CellPartAtX(RoundEvenToInt(x));
    const float snappedX = SnapCellX(x, CellPart);
    const float snappedY = SnapCellY(y);
    // A point outside the picture names no cell of it, whatever rung the hit test would give.
    if (!insidePicture(x, y) || !hitTest(RoundEvenToInt(snappedX), RoundEvenToInt(snappedY), HitCurrent)) {
        CurrentCol = savedCol;
        CurrentRung = savedRung;
        CellPart = savedPart;
        endDrag();
        return;
    }
    if (m_tools.PressedEditButton() > 0) {
        releaseEditTool(snappedX, snappedY);
    } else if (m_tools.PressedWireButton() > 0) {
        releaseWireTool(snappedX, snappedY);
    } else if (m_tools.PressedElemButton() > 0) {
        releaseElementTool(snappedX, snappedY);
    }
    endDrag();
    pictureChanged();
}

void LadderEditor::releaseEditTool(float x, float y)
{
    const std::string kind = CellKindKey(CurrentCol, CurrentRung);
    // A horizontal wire lies at the contact position, under either of two kind names. Turning the
    // part into PartWireLR keeps the Pointer tool below from selecting the wire as if it were a
    // contact.
    if ((kind == SymWireLR || kind == "WireH") && CellPart == PartContact) {
        CellPart = PartWireLR;
    }
    switch (m_tools.PressedEditButton()) {
    case EditToolPointer:
        if (CellOccupied(m_doc, CurrentCol, CurrentRung) && (CellPart == PartContact || CellPart == PartCoil)) {
            selectWithPointer(x, y);
        }
        return;
    case EditToolDelete:
        releaseDeleteRectangle();
        return;
    case EditToolClearRow:
    case EditToolDeleteRow:
    case EditToolInsertRow: {
        // Rungs after the last used one are left alone: with rung 12 the last, a release on rung
        // 13 does nothing.
        if (CurrentRung > LastUsedRung(m_doc)) {
            return;
        }
        // Taken off before the command moves or empties cells, while the marked place still shows
        // the element it was set for.
        unmark();
        const int tool = m_tools.PressedEditButton();
        if (tool == EditToolClearRow) {
            ClearRungAt(CurrentRung);
        } else if (tool == EditToolDeleteRow) {
            DeleteRungAt(CurrentRung);
        } else {
            InsertRungAt(CurrentRung);
        }
        // The element the panels showed may now be gone or stand on another rung.
        m_panels->hideElementPanels(PartNone);
        return;
    }
    default:
        return;
    }
}

// Expects the snapped position from MouseUp and the current cell already set. It moves the mark
// there, paints the symbol and label over in the highlight colour and opens the panels for the
// cell.
void LadderEditor::selectWithPointer(float x, float y)
{
    const int ix = RoundEvenToInt(x);
    const int iy = RoundEvenToInt(y);
    const LadderDrawContext ctx = drawContext();
    if (MarkedX != 0) {
        DrawHighlightLines(ctx, RoundEvenToInt(MarkedX), MarkedY, false);
    }
    DrawHighlightLines(ctx, ix, iy, true);
    MarkedX = x;
    MarkedY = iy;
    MarkedPart = CellPart;

    const std::string symbol = m_doc.Elements(CurrentCol, CurrentRung, AttrSymbol);
    const std::string label =
        m_doc.Elements(CurrentCol, CurrentRung, AttrLetter) + m_doc.Elements(CurrentCol, CurrentRung, AttrNumber);
    LadderCanvas& pic = *ctx.screen;
    if (CellPart == PartContact) {
        // A contact position with another symbol gets the lines and the panels but no coloured
        // picture.
        if (symbol == SymContactNO || symbol == SymContactNC) {
            if (symbol == SymContactNO) {
                DrawContactNO(ctx, pic, ix, iy, PartContact, ctx.highlightColor);
            } else {
                DrawContactNC(ctx, pic, ix, iy, PartContact, ctx.highlightColor);
            }
            DrawElementLabel(ctx, pic, ix, iy, label, "", PartContact, ctx.highlightColor);
        }
    } else {
        DrawCoil(ctx, pic, ix, iy, PartCoil, ctx.highlightColor);
        // In a coil's cell the wire code field holds the modifier, so it belongs to the label; a
        // contact passes an empty text instead.
        DrawElementLabel(ctx, pic, ix, iy, label, m_doc.Elements(CurrentCol, CurrentRung, AttrWireCode), PartCoil,
                         ctx.highlightColor);
    }
    m_panels->showElement(selectionOf(CurrentCol, CurrentRung, CellPart));
}

void LadderEditor::releaseWireTool(float x, float y)
{
    const int wireTool = m_tools.PressedWireButton();
    const bool plain = wireTool >= 1 && wireTool <= PlainWireTools;
    // A rung not yet in use gets spaces in its cells before one of them is stored.
    if (plain && !RungUsed(m_doc, CurrentRung)) {
        FillRungSpaces(m_doc, CurrentRung);
    }
    // This tool fits two places: on a junction it stores a wire code, at the contact position a
    // horizontal wire across the cell.
    if (wireTool == WireToolLR && CellPart == PartContact) {
        CellPart = PartWireLR;
    }
    // A pattern drag may end over an element position. Its column comes from the anchor, so only
    // the rung of the release counts.
    if (DragActive && isOrTool(wireTool) && CellPart != PartJunction) {
        CellPart = PartJunction;
    }
    unmark();
    if (CellPart == PartJunction && plain) {
        const LadderDrawContext ctx = drawContext();
        // For a plain wire button the description is its two-character code, such as 23 for
        // WireLU, and not a text for the user.
        DrawWireCode(ctx, *ctx.screen, m_tools.button(BarWire, wireTool).description, RoundEvenToInt(x),
                     RoundEvenToInt(y), PartJunction, ctx.inkColor);
        StoreCell(CurrentCol, CurrentRung, PartJunction);
        Redraw();
    } else if (CellPart == PartJunction && isOrTool(wireTool)) {
        if (DragActive) {
            // The clamp of MouseMove again, because the release works from its own hit test: limit
            // 9 and a release on rung 12 store the pattern down to rung 8.
            if (isDownwardOrTool(wireTool)) {
                if (CurrentRung >= OrLimitRung) {
                    CurrentRung = OrLimitRung - 1;
                }
            } else if (CurrentRung <= OrLimitRung) {
                CurrentRung = OrLimitRung + 1;
            }
            StoreOrPattern(AnchorCol, AnchorRung, AnchorCol, CurrentRung, wireTool);
            CurrentCol = 0;
            CurrentRung = 0;
        }
        DragActive = false;
        PressRefused = 0;
        Redraw();
    } else if (CellPart == PartWireLR) {
        unmark();
        StoreCell(CurrentCol, CurrentRung, PartWireLR);
        // Recorded without drawing the lines, unlike mark().
        MarkedX = x;
        MarkedY = RoundEvenToInt(y);
        MarkedPart = PartWireLR;
        Redraw();
    }
}

void LadderEditor::releaseElementTool(float x, float y)
{
    const int elemTool = m_tools.PressedElemButton();
    if (!RungUsed(m_doc, CurrentRung)) {
        FillRungSpaces(m_doc, CurrentRung);
    }
    // A tool released at a position that does not suit it stores nothing and leaves the mark where
    // it was.
    const bool contactTool = elemTool == ElemToolContactNO || elemTool == ElemToolContactNC;
    if ((contactTool && CellPart == PartContact) || (elemTool == ElemToolCoilNO && CellPart == PartCoil)) {
        StoreCell(CurrentCol, CurrentRung, CellPart);
        unmark();
        mark(x, RoundEvenToInt(y), CellPart);
    }
    // The current column's element is left out because DrawCellElement ends by removing the
    // highlight lines, which would wipe the mark just set. Its junction is still drawn.
    DrawRungCells(drawContext(), CurrentCol, CurrentRung);
}

// ---- Delete rectangle: press ----

void LadderEditor::startDeleteRectangle(float x, float y)
{
    AnchorPart = CellPartAtX(RoundEvenToInt(x));
    AnchorX = SnapCellX(x, AnchorPart);
    AnchorY = SnapCellY(y);
    const bool hit = hitTest(RoundEvenToInt(AnchorX), RoundEvenToInt(AnchorY), HitAnchor);
    DragActive = true;
    bool holdsSomething = false;
    // A delete drag needs something under the press: a junction for a junction part, an element or
    // horizontal wire for a contact or coil part. A press on an empty place is refused like that
    // of a pattern tool.
    if (hit && AnchorRung <= LastUsedRung(m_doc)) {
        if (AnchorPart == PartJunction) {
            holdsSomething = CellHasJunction(m_doc, AnchorCol, AnchorRung);
        } else if (AnchorPart == PartContact || AnchorPart == PartCoil) {
            holdsSomething = CellHasElement(m_doc, AnchorCol, AnchorRung) || CellHasWireLR(m_doc, AnchorCol, AnchorRung);
        }
    }
    if (!holdsSomething) {
        DragActive = false;
        PressRefused = -1;
        return;
    }
    setMousePointer(PointerCustom, "DeleteAll");
    // Only the picture loses the pressed part here; the cell in the document is unchanged.
    EraseCellPart(drawContext(), RoundEvenToInt(AnchorX), RoundEvenToInt(AnchorY), AnchorPart);
    RectLeft = false;
    RectRight = false;
    RectUp = false;
    RectDown = 0;
    pictureChanged();
}

} // namespace km391
