#pragma once
// The ladder's drawing routines, shared by the editor's picture, the live monitor and the printout.
//
// Every routine draws at an anchor in ladder units (LadderGeometry.h): x the left edge of the part
// (element position 600c - 176, junction 600c + 224, stubs 224 and 4424), y the centre line of the
// rung's row. A routine that takes a target draws on it; on the screen (a target that is not a printer)
// it first erases the part it draws and may draw highlight lines, on the printer it erases nothing.
// Routines without a target draw on the context's screen canvas only, and do nothing without one.
#include "widgets/Globals.h"
#include "widgets/LadderCanvas.h"

#include <functional>
#include <string>
#include <string_view>

namespace km391 {

class c3318m200;

// What the drawing reads besides its arguments.
struct LadderDrawContext {
    LadderCanvas* screen = nullptr;      // the editor's picture; nullptr when there is none
    const c3318m200* document = nullptr; // cells for DrawElementAt and the rail stubs; names
    int topRung = 0;                     // rungs scrolled off the top of the picture (0-92)
    LadderColor inkColor = LadderBlack;
    LadderColor highlightColor = DefaultHighlightColor;
    int highlightStyle = 0; // 0 colour only; any other value also draws highlight lines
    // The user's name of element letter/number; when empty, the document's names.
    std::function<std::string(std::string_view letter, int number)> elementName;
};

// A context with the program's colours and highlight style.
LadderDrawContext ProgramDrawContext(LadderCanvas* screen, const c3318m200* document, int topRung);

// ---- Picture background, erasing, rail stubs, END ----
void EraseCellPart(const LadderDrawContext& ctx, int x, int y, int part);
void DrawLadderGrid(const LadderDrawContext& ctx);
// The rail stubs of rung, on the row where the context shows it.
void DrawRailStubs(const LadderDrawContext& ctx, LadderCanvas& target, int rung);
// The same on the centre line y (the printout places its rungs itself).
void DrawRailStubsAt(const LadderDrawContext& ctx, LadderCanvas& target, int rung, int y);
void DrawEndRung(LadderCanvas& target, int x, int y, int erase);

// ---- Junction wires ----
void DrawWireSpace(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part);
void DrawWireLR(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color);
void DrawWireUD(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color);
// The routine of a wire code "20"-"2F" (either case); false, drawing nothing, for a code without one
// ("00", the single halves "21", "22", "24", "28", anything else).
bool DrawWireCode(const LadderDrawContext& ctx, LadderCanvas& target, std::string_view code, int x, int y,
                  int part, LadderColor color);

// ---- Elements ----
void DrawContactNO(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color);
void DrawContactNC(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color);
void DrawCoil(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, int part, LadderColor color);
// Label above the symbol, the coil modifier's glyph and the element's name (parts 1 and 2).
void DrawElementLabel(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view label,
                      std::string_view modCode, int part, LadderColor color);
void DrawCoilModifier(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view letter,
                      std::string_view modCode, int part, LadderColor color);
void DrawElementName(const LadderDrawContext& ctx, LadderCanvas& target, std::string_view label, int x, int y);
// The two highlight lines on the screen (mode false erases them); none with highlight style 0.
void DrawHighlightLines(const LadderDrawContext& ctx, int x, int y, bool mode);
// The element just stored, in the highlight colour.
void DrawSelectedElement(const LadderDrawContext& ctx, LadderCanvas& target, int x, int y, std::string_view kindKey,
                         std::string_view letter, std::string_view number, std::string_view modCode, int part);
// Redraws the stored element under the anchor on the screen in ink. A point outside the picture's
// columns or rows draws nothing.
void DrawElementAt(const LadderDrawContext& ctx, int x, int y, int part);
// The monitor's state lamp of one element on the screen; a normally-closed contact's state is inverted.
void DrawMonitorLamp(const LadderDrawContext& ctx, int x, int y, bool state, bool isNC);

// The text the label routine shows for a coil label: the pin prefix of modCode before a counter or
// timer coil's label ("4A" "R ", "42" "C ", "43" "D ", "4B" "T "), else the label itself.
std::string CoilLabelText(std::string_view label, std::string_view modCode);
// The name as it fits under a symbol: a name at least 600 wide in the target's current font becomes the
// longest prefix that, followed by "..", is narrower than 600; when none is, it stays whole.
std::string FitElementName(LadderCanvas& target, const std::string& name);

} // namespace km391
