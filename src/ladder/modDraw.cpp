#include "ladder/modDraw.h"

#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "widgets/LadderGeometry.h"
#include "widgets/Globals.h"

#include <string>

namespace km391 {

LadderDrawContext ProgramDrawContext(LadderCanvas* screen, const c3318m200* document, int topRung)
{
    LadderDrawContext ctx;
    ctx.screen = screen;
    ctx.document = document;
    ctx.topRung = topRung;
    ctx.inkColor = LadderInkColor;
    ctx.highlightColor = HighlightColor;
    ctx.highlightStyle = HighlightStyle;
    return ctx;
}

// ---- Picture background, erasing, rail stubs, END ----

void EraseCellPart(const LadderDrawContext& ctx, int x, int y, int part)
{
    if (ctx.screen == nullptr) {
        return;
    }
    LadderCanvas& pic = *ctx.screen;
    switch (part) {
    case PartJunction:
        pic.line(x, y, x + 200, y, LadderWhite);
        pic.line(x + 100, y - 300, x + 100, y + 300, LadderWhite);
        return;
    case PartContact:
    case PartCoil:
        // The name strip under the symbol, reaching into the junctions on either side.
        pic.fillBox(x - 76, y + 252, x + 476, y + 124, LadderWhite);
        [[fallthrough]];
    case PartWireLR:
        pic.fillBox(x, y - 300, x + 400, y + 300, LadderWhite);
        pic.line(x, y - 300, x, y + 300, LadderGridGrey);
        pic.line(x + 400, y - 300, x + 400, y + 300, LadderGridGrey);
        pic.line(x, y + 300, x + 400, y + 300, LadderGridGrey);
        pic.line(x, y - 300, x + 400, y - 300, LadderGridGrey);
        return;
    case PartLeftStub:
        pic.line(224, y, 424, y, LadderWhite);
        pic.line(224, y - 300, 224, y + 300, LadderBlack);
        return;
    case PartRightStub:
        pic.line(4424, y, 4624, y, LadderWhite);
        return;
    default:
        return;
    }
}

void DrawLadderGrid(const LadderDrawContext& ctx)
{
    if (ctx.screen == nullptr) {
        return;
    }
    LadderCanvas& pic = *ctx.screen;
    for (int i = 0; i <= 6; ++i) {
        pic.line(600 * i + 424, 0, 600 * i + 424, 4800, LadderGridGrey);
        pic.line(600 * i + 824, 0, 600 * i + 824, 4800, LadderGridGrey);
    }
    const double rowEnd = static_cast<double>(LadderScaleWidth) - 224.0 / 3.0;
    for (int i = 1; i <= LadderVisibleRows; ++i) {
        pic.line(224, 600 * i, rowEnd, 600 * i, LadderGridGrey);
    }
    pic.line(LeftRailX, 0, LeftRailX, 4800, LadderBlack);
    pic.line(RightRailX, 0, RightRailX, 4800, LadderBlack);
    pic.setTextColor(LadderBlack);
    pic.setFont(LabelFontName, LadderFontSize);
    for (int r = 1; r <= LadderVisibleRows; ++r) {
        const std::string number = std::to_string(r + ctx.topRung);
        pic.text(112 - pic.textWidth(number) / 2, 600 * (r - 1) + 200, number);
    }
}

void DrawRailStubs(const LadderDrawContext& ctx, LadderCanvas& target, int rung)
{
    DrawRailStubsAt(ctx, target, rung, SnapYCalc(rung, ctx.topRung));
}

void DrawRailStubsAt(const LadderDrawContext& ctx, LadderCanvas& target, int rung, int y)
{
    if (ctx.document == nullptr || !ValidRung(rung)) {
        return;
    }
    const c3318m200& doc = *ctx.document;
    if (CellInUse(doc, 1, rung) || CellHasWireLR(doc, 1, rung)) {
        DrawWireLR(ctx, target, LeftStubX, y, PartRailStub, ctx.inkColor);
    }
    if (CellOccupied(doc, CoilColumn, rung)) {
        DrawWireLR(ctx, target, RightStubX, y, PartRailStub, ctx.inkColor);
    }
}

void DrawEndRung(LadderCanvas& target, int x, int y, int erase)
{
    LadderColor color = target.isPrinter() ? LadderBlack : LadderEndGrey;
    if (erase != 0) {
        color = LadderWhite;
    }
    target.line(x + 448, y, x + 2248, y, color);
    target.line(x + 2600, y, x + 4400, y, color);
    target.setFont(LabelFontName, LadderFontSize);
    target.setTextColor(color);
    target.text(x + 2424 - target.textWidth("END") / 2, y - target.textHeight("END") / 2, "END");
}

// ---- Junction wires ----

namespace {

// The wire of a junction with the connection bits (WireDirection), drawn after the erase. A horizontal
// wire through the element position (part 5) is 400 long.
void drawJunctionWire(const LadderDrawContext& ctx, LadderCanvas& target, unsigned connects, int x, int y, int part,
                      LadderColor color)
{
    if (!target.isPrinter()) {
        EraseCellPart(ctx, x, y, part);
    }
    const bool left = (connects & WireLeft) != 0;
    const bool right = (connects & WireRight) != 0;
    const bool up = (connects & WireUp) != 0;
    const bool down = (connects & WireDown) != 0;

    if (connects == (WireLeft | WireRight)) {
        if (part == PartWireLR && !target.isPrinter()) {
            DrawHighlightLines(ctx, x, y, true);
        }
        if (part == PartJunction || part == PartRailStub) {
            target.line(x, y, x + 200, y, color);
        } else if (part == PartWireLR) {
            target.line(x, y, x + 400, y, color);
        }
        return;
    }
    if (left && right) {
        target.line(x, y, x + 200, y, color);
    } else if (left) {
        target.line(x, y, x + 100, y, color);
    } else if (right) {
        target.line(x + 100, y, x + 200, y, color);
    }
    if (up && down) {
        target.line(x + 100, y + 300, x + 100, y - 300, color);
    } else if (up) {
        target.line(x + 100, y, x + 100, y - 300, color);
    } else if (down) {
        target.line(x + 100, y, x + 100, y + 300, color);
    }
}

} // namespace

void DrawWireSpace(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part)
{
    drawJunctionWire(ctx, target, 0, x, y, part, ctx.inkColor);
}

void DrawWireLR(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    drawJunctionWire(ctx, target, WireLeft | WireRight, x, y, part, color);
}

void DrawWireUD(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    drawJunctionWire(ctx, target, WireUp | WireDown, x, y, part, color);
}

bool DrawWireCode(const LadderDrawContext& ctx, LadderCanvas& target, std::string_view code, int x, int y, int part,
                  LadderColor color)
{
    const WireCodeEntry* entry = FindWireCode(code);
    if (entry == nullptr || !entry->offered) {
        return false;
    }
    drawJunctionWire(ctx, target, entry->connects, x, y, part, color);
    return true;
}

// ---- Elements ----

namespace {

// What every symbol does first on the screen: erase its part and, in the highlight colour, draw the
// highlight lines.
void prepareSymbol(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    if (target.isPrinter()) {
        return;
    }
    EraseCellPart(ctx, x, y, part);
    if (color == ctx.highlightColor) {
        DrawHighlightLines(ctx, x, y, true);
    }
}

constexpr double kThird = 400.0 / 3.0;

// A label of a capital letter followed by a number names an element; number is -1 for a number beyond
// every element's range.
bool labelNamesElement(std::string_view label, int& number)
{
    if (label.size() < 2 || label[0] < 'A' || label[0] > 'Z') {
        return false;
    }
    int value = 0;
    for (const char ch : label.substr(1)) {
        if (ch < '0' || ch > '9') {
            return false;
        }
        if (value <= 9999) {
            value = value * 10 + (ch - '0');
        }
    }
    number = value > 9999 ? -1 : value;
    return true;
}

bool startsWithCounterOrTimer(std::string_view label)
{
    return !label.empty() && (label[0] == 'C' || label[0] == 'T');
}

} // namespace

void DrawContactNO(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    prepareSymbol(ctx, target, x, y, part, color);
    target.line(x, y, x + kThird, y, color);
    target.line(x + 2 * kThird, y, x + 400, y, color);
    target.line(x + kThird, y - 100, x + kThird, y + 100, color);
    target.line(x + 2 * kThird, y - 100, x + 2 * kThird, y + 100, color);
}

void DrawContactNC(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    DrawContactNO(ctx, target, x, y, part, color);
    target.line(x + 2 * kThird + 48, y - 200.0 / 3.0, x + kThird - 48, y + 200.0 / 3.0, color);
}

void DrawCoil(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color)
{
    prepareSymbol(ctx, target, x, y, part, color);
    target.line(x, y, x + 120, y, color);
    target.line(x + 400, y, x + 280, y, color);
    target.circle(x + 200, y, 80, color);
}

std::string CoilLabelText(std::string_view label, std::string_view modCode)
{
    if (!startsWithCounterOrTimer(label)) {
        return std::string(label);
    }
    std::string prefix;
    if (CodeIs(modCode, "4A")) {
        prefix = "R ";
    } else if (CodeIs(modCode, "42")) {
        prefix = "C ";
    } else if (CodeIs(modCode, "43")) {
        prefix = "D ";
    } else if (CodeIs(modCode, "4B")) {
        prefix = "T ";
    }
    return prefix + std::string(label);
}

void DrawElementLabel(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view label,
                      std::string_view modCode, int part, LadderColor color)
{
    target.setFont(LabelFontName, LadderFontSize);
    const double h = RoundEven(target.textHeight(label));
    if (!target.isPrinter()) {
        target.setTextColor(color);
        if (part == PartContact) {
            target.fillBox(x + 48, y - 252, x + 352, y - 100, LadderWhite);
        } else if (part == PartCoil) {
            target.fillBox(x + 48, y - 252, x + 352, y - 104, LadderWhite);
        }
    }
    if (part == PartContact || part == PartCoil) {
        DrawCoilModifier(ctx, target, x, y, label.substr(0, 1), modCode, part, color);
        const std::string shown = part == PartCoil ? CoilLabelText(label, modCode) : std::string(label);
        target.text(x + 200 - target.textWidth(shown) / 2, y - 188 - h / 2, shown);
    }
    int number = 0;
    if (labelNamesElement(label, number)) {
        DrawElementName(ctx, target, label, x, y);
    }
    target.setTextColor(ctx.inkColor);
}

void DrawCoilModifier(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view letter,
                      std::string_view modCode, int part, LadderColor color)
{
    (void)ctx;
    target.setFont(LabelFontName, LadderFontSize);
    const double h = target.textHeight(letter);
    double dx = 0;
    double dy = 0;
    if (!target.isPrinter()) {
        target.fillBox(x + 36, y + 116, x + 364, y + 228, LadderWhite);
        if (part == PartCoil) {
            target.disc(x + 200, y, 68, LadderWhite);
        }
        dx = 12;
        dy = 6;
    }
    std::string glyph;
    if (CodeIs(modCode, "35")) {
        target.line(x + 168, y + 40, x + 200, y + 40, color);
        target.line(x + 200, y + 40, x + 200, y - 40, color);
        target.line(x + 200, y - 40, x + 232, y - 40, color);
    } else if (CodeIs(modCode, "37", "4E")) {
        glyph = "S";
    } else if (CodeIs(modCode, "4A") && letter != "C" && letter != "T") {
        glyph = "R";
    }
    if (!glyph.empty()) {
        target.text(x + 200 - target.textWidth(glyph) / 2 + dx, y - h / 2 + dy, glyph);
    }
}

std::string FitElementName(LadderCanvas& target, const std::string& name)
{
    constexpr double kMaxWidth = 600;
    if (target.textWidth(name) < kMaxWidth) {
        return name;
    }
    for (std::size_t n = name.size(); n >= 1; --n) {
        std::string candidate = name.substr(0, n) + "..";
        if (target.textWidth(candidate) < kMaxWidth) {
            return candidate;
        }
    }
    return name;
}

void DrawElementName(const LadderDrawContext& ctx, LadderCanvas& target, std::string_view label, int x, int y)
{
    int number = -1;
    std::string name;
    if (labelNamesElement(label, number) && number >= 0) {
        const std::string_view letter = label.substr(0, 1);
        if (ctx.elementName) {
            name = ctx.elementName(letter, number);
        } else if (ctx.document != nullptr) {
            name = ElemNameText(*ctx.document, letter, number);
        }
    }
    name = FitElementName(target, name);
    target.setFont(NameFontName, LadderFontSize);
    const double width = target.textWidth(name);
    if (!target.isPrinter()) {
        target.fillBox(x - 76, y + 124, x + 476, y + 252, LadderWhite);
        if (width < 400) {
            target.line(x, y, x, y + 300, LadderGridGrey);
            target.line(x + 400, y, x + 400, y + 300, LadderGridGrey);
        }
    }
    target.text(x + 200 - width / 2, y + 104.8, name);
}

void DrawHighlightLines(const LadderDrawContext& ctx, int x, int y, bool mode)
{
    if (ctx.highlightStyle == 0 || ctx.screen == nullptr) {
        return;
    }
    const LadderColor color = mode ? ctx.highlightColor : LadderWhite;
    ctx.screen->line(x + 24, y - 276, x + 376, y - 276, color);
    ctx.screen->line(x + 24, y + 276, x + 376, y + 276, color);
}

void DrawSelectedElement(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view kindKey,
                         std::string_view letter, std::string_view number, std::string_view modCode, int part)
{
    const std::string_view kind = CanonicalSymbol(kindKey);
    if (kind == SymContactNO) {
        DrawContactNO(ctx, target, x, y, PartContact, ctx.highlightColor);
    } else if (kind == SymContactNC) {
        DrawContactNC(ctx, target, x, y, PartContact, ctx.highlightColor);
    } else if (kind == SymCoilNO) {
        DrawCoil(ctx, target, x, y, PartContact, ctx.highlightColor);
    }
    DrawElementLabel(ctx, target, x, y, std::string(letter) + std::string(number), modCode, part, ctx.highlightColor);
}

void DrawElementAt(const LadderDrawContext& ctx, int x, int y, int part)
{
    const int col = ColumnAtX(x);
    const int row = RowAtY(y);
    const int rung = ctx.topRung + row;
    // A point below or right of the picture names no cell of it.
    if (ctx.screen == nullptr || ctx.document == nullptr || col == 0 || row == 0 || !ValidRung(rung)) {
        return;
    }
    const c3318m200& doc = *ctx.document;
    const std::string kind = doc.Elements(col, rung, AttrSymbol);
    const std::string label = doc.Elements(col, rung, AttrLetter) + doc.Elements(col, rung, AttrNumber);
    LadderCanvas& pic = *ctx.screen;
    if (kind == SymContactNO) {
        DrawContactNO(ctx, pic, x, y, part, ctx.inkColor);
        DrawElementLabel(ctx, pic, x, y, label, "", part, ctx.inkColor);
    } else if (kind == SymContactNC) {
        DrawContactNC(ctx, pic, x, y, part, ctx.inkColor);
        DrawElementLabel(ctx, pic, x, y, label, "", part, ctx.inkColor);
    } else if (kind == SymCoilNO) {
        DrawCoil(ctx, pic, x, y, part, ctx.inkColor);
        DrawElementLabel(ctx, pic, x, y, label, doc.Elements(col, rung, AttrWireCode), part, ctx.inkColor);
    }
}

void DrawMonitorLamp(const LadderDrawContext& ctx, int x, int y, bool state, bool isNC)
{
    if (ctx.screen == nullptr) {
        return;
    }
    const bool lit = isNC ? !state : state;
    ctx.screen->fillBox(x + 24, y - 80, x + 80, y - 32, lit ? ctx.highlightColor : LadderWhite);
}

} // namespace km391
