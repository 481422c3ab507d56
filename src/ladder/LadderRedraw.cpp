/*
 * Paints ladder cells from the document onto the canvas of the draw context, either as a whole
 * page or as repairs of one cell or one rung. The page starts from a cleared canvas and passes
 * each visible cell to the two local helpers, element position first and junction second. The
 * repair functions paint over what is there, so they also erase places that have become blank. The
 * document is only read, and nothing is kept between calls: canvas, document, scroll position and
 * ink all come with the context.
 */
#include "ladder/LadderRedraw.h"

#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "widgets/LadderGeometry.h"

namespace km391 {

namespace {

// The element position of a cell as the full redraw draws it: by the kind key, in either spelling.
void drawElementPosition(const LadderDrawContext& ctx, LadderCanvas& pic, int col, int rung, int y)
{
    const c3318m200& doc = *ctx.document;
    // Kept in a named string because kind is a view that may point into it; a temporary would be
    // gone before kind is compared.
    const std::string stored = doc.Elements(col, rung, AttrSymbol);
    const std::string_view kind = CanonicalSymbol(stored);
    const bool contactNO = kind == SymContactNO;
    const bool contactNC = kind == SymContactNC;
    const bool coil = kind == SymCoilNO;
    if (contactNO || contactNC || coil) {
        // The part decides the x as well as the drawing, so it is settled before SnapXCalc is
        // called.
        const int part = coil ? PartCoil : PartContact;
        const int x = SnapXCalc(part, col);
        if (contactNO) {
            DrawContactNO(ctx, pic, x, y, part, ctx.inkColor);
        } else if (contactNC) {
            DrawContactNC(ctx, pic, x, y, part, ctx.inkColor);
        } else {
            DrawCoil(ctx, pic, x, y, part, ctx.inkColor);
        }
        const std::string label = doc.Elements(col, rung, AttrLetter) + doc.Elements(col, rung, AttrNumber);
        DrawElementLabel(ctx, pic, x, y, label, doc.Elements(col, rung, AttrWireCode), part, ctx.inkColor);
        DrawHighlightLines(ctx, x, y, false);
    } else if (kind == SymWireLR) {
        const int x = SnapXCalc(PartWireLR, col);
        DrawWireLR(ctx, pic, x, y, PartWireLR, ctx.inkColor);
        DrawHighlightLines(ctx, x, y, false);
    }
}

// The junction of a cell: a blank junction is erased only in columns 1-6 when allColumns is false; a
// coil's modifier code in column 7 is no wire code and draws nothing.
void drawJunction(const LadderDrawContext& ctx, LadderCanvas& pic, int col, int rung, int y, LadderColor color,
                  bool allColumns)
{
    const int x = SnapXCalc(PartJunction, col);
    const std::string code = ctx.document->Elements(col, rung, AttrWireCode);
    if (CodeIs(code, CodeBlank)) {
        if (allColumns || col <= ContactColumns) {
            DrawWireSpace(ctx, pic, x, y, PartJunction);
        }
        return;
    }
    DrawWireCode(ctx, pic, code, x, y, PartJunction, color);
}

// The shared guard of the repair functions, which keeps a cell outside the ladder from being
// looked up. It does not ask whether the rung is scrolled into view.
bool canDraw(const LadderDrawContext& ctx, int col, int rung)
{
    return ctx.screen != nullptr && ctx.document != nullptr && col >= 1 && col <= LadderColumns && ValidRung(rung);
}

} // namespace

void DrawLadderPage(const LadderDrawContext& ctx)
{
    if (ctx.screen == nullptr || ctx.document == nullptr) {
        return;
    }
    LadderCanvas& pic = *ctx.screen;
    const c3318m200& doc = *ctx.document;
    pic.clear();
    DrawLadderGrid(ctx);
    const int lastUsed = LastUsedRung(doc);
    for (int row = 1; row <= LadderVisibleRows; ++row) {
        // topRung is the number of rungs scrolled off above: with topRung 10 the first row shows
        // rung 11. Near the end the loop stops early, so topRung 96 draws rungs 97 to 100 and
        // leaves the other rows bare.
        const int rung = ctx.topRung + row;
        if (!ValidRung(rung)) {
            break;
        }
        const int y = SnapYCalc(rung, ctx.topRung);
        // With rung 6 the last used and rungs 4 and 5 never used, 4 and 5 get the marker; rung 7
        // and later do not.
        if (RungEmpty(doc, rung) && rung < lastUsed) {
            DrawEndRung(pic, 0, y, 0);
        }
        for (int col = 1; col <= LadderColumns; ++col) {
            // Before every cell: a cell's erase may cut into the stub beside it.
            DrawRailStubsAt(ctx, pic, rung, y);
            drawElementPosition(ctx, pic, col, rung, y);
            drawJunction(ctx, pic, col, rung, y, ctx.inkColor, false);
        }
    }
}

void DrawCellElement(const LadderDrawContext& ctx, int col, int rung, LadderColor color)
{
    if (!canDraw(ctx, col, rung)) {
        return;
    }
    LadderCanvas& pic = *ctx.screen;
    const c3318m200& doc = *ctx.document;
    const int x = static_cast<int>(ColumnAnchorX(col, PartContact));
    const int y = static_cast<int>(RoundEven(RungCenterY(rung, ctx.topRung)));
    // A horizontal wire is recognised here by its letter and number codes together, before the
    // symbol is looked at.
    if (CodeIs(doc.Elements(col, rung, AttrLetterCode), CodeWireLR) &&
        CodeIs(doc.Elements(col, rung, AttrNumberCode), CodeWireLR)) {
        DrawWireLR(ctx, pic, x, y, PartWireLR, color);
    } else {
        const std::string stored = doc.Elements(col, rung, AttrSymbol);
        const std::string_view kind = CanonicalSymbol(stored);
        const std::string label = doc.Elements(col, rung, AttrLetter) + doc.Elements(col, rung, AttrNumber);
        if (kind == SymContactNO) {
            DrawContactNO(ctx, pic, x, y, PartContact, color);
            DrawElementLabel(ctx, pic, x, y, label, "", PartContact, color);
        } else if (kind == SymContactNC) {
            DrawContactNC(ctx, pic, x, y, PartContact, color);
            DrawElementLabel(ctx, pic, x, y, label, "", PartContact, color);
        } else if (kind == SymCoilNO) {
            DrawCoil(ctx, pic, x, y, PartCoil, color);
            DrawElementLabel(ctx, pic, x, y, label, doc.Elements(col, rung, AttrWireCode), PartCoil, color);
        } else if (kind == SymWireSpace) {
            // A blank position is erased because the canvas still holds what stood there before. A
            // symbol of no known kind leaves the picture as it is.
            EraseCellPart(ctx, x, y, PartContact);
        }
    }
    // Done for every kind, so repairing the marked cell removes its mark. A caller that wants to
    // keep it must leave the cell out or mark it again.
    DrawHighlightLines(ctx, x, y, false);
}

void DrawCellJunction(const LadderDrawContext& ctx, int col, int rung, LadderColor color)
{
    if (!canDraw(ctx, col, rung)) {
        return;
    }
    const int y = static_cast<int>(RoundEven(RungCenterY(rung, ctx.topRung)));
    // true has a blank junction erased in the last column too, since this canvas has not been
    // cleared beforehand.
    drawJunction(ctx, *ctx.screen, col, rung, y, color, true);
}

// A skipCol of 0 matches no column, so every element is drawn. Each junction follows its own
// element, and a rung outside the ladder is turned away cell by cell in canDraw.
void DrawRungCells(const LadderDrawContext& ctx, int skipCol, int rung)
{
    for (int col = 1; col <= LadderColumns; ++col) {
        if (col != skipCol) {
            DrawCellElement(ctx, col, rung, ctx.inkColor);
        }
        DrawCellJunction(ctx, col, rung, ctx.inkColor);
    }
}

} // namespace km391
