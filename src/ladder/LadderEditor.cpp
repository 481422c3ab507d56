/*
 * Turns the pressed tool into cell attributes in the document and draws the result on the picture.
 * StoreCell branches on the cell part, writes letter, number, symbol and wire attributes through
 * the Store methods, lets AutoFillLeft wire the free positions to the left when that option is on,
 * and then tells the host. CurrentCol, CurrentRung and CellPart are shared state: the SnapXCalc
 * and SnapYCalc members place drawings from them, so they must name the stored cell before
 * StoreCell runs. Redraw resets all three, so a caller that needs the selection afterwards has to
 * save and restore it.
 */
#include "ladder/LadderEditor.h"

#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"
#include "ladder/modElements.h"

#include <algorithm>

namespace km391 {

namespace {

// Draws nothing: the editor without a picture (no window yet).
class NullCanvas : public LadderCanvas {
public:
    bool isPrinter() const override { return false; }
    void clear() override {}
    void line(double, double, double, double, LadderColor) override {}
    void fillBox(double, double, double, double, LadderColor) override {}
    void circle(double, double, double, LadderColor) override {}
    void disc(double, double, double, LadderColor) override {}
    void setFont(std::string_view, int) override {}
    void setTextColor(LadderColor) override {}
    double textWidth(std::string_view) override { return 0; }
    double textHeight(std::string_view) override { return 0; }
    void text(double, double, std::string_view) override {}
};

// One shared instance is enough because NullCanvas holds no state. drawContext falls back to it
// while no canvas is set, so the drawing code needs no null check.
NullCanvas& nullCanvas()
{
    static NullCanvas canvas;
    return canvas;
}

} // namespace

// Returns the first button whose tag equals modCode, or -1. Buttons with an empty tag are skipped,
// so an empty modCode matches nothing instead of an unused button.
int CoilModifierButton(const std::string& letter, const std::string& modCode)
{
    for (int button = 0; button < CoilModifierButtons; ++button) {
        const std::string tag = CoilModifierTag(letter, button);
        if (!tag.empty() && tag == modCode) {
            return button;
        }
    }
    return -1;
}

LadderEditor::LadderEditor(c3318m200& document) : m_doc(document)
{
}

void LadderEditor::setTopRung(int top)
{
    m_top = std::clamp(top, 0, LadderMaxTopRung);
}

LadderDrawContext LadderEditor::drawContext() const
{
    return ProgramDrawContext(m_canvas != nullptr ? m_canvas : &nullCanvas(), &m_doc, m_top);
}

int LadderEditor::SnapXCalc() const
{
    // The namespace qualifier is needed: inside the class the plain name finds this member, which
    // takes no arguments, and hides the free function.
    return km391::SnapXCalc(CellPart, CurrentCol);
}

int LadderEditor::SnapYCalc() const
{
    return km391::SnapYCalc(CurrentRung, m_top);
}

void LadderEditor::pictureChanged()
{
    if (m_host != nullptr) {
        m_host->pictureChanged();
    }
}

// ---- Start, tab, redraw ----

void LadderEditor::InitLadderEditor()
{
    CellPart = PartNone;
    // Releasing comes first; in the other order the Pointer tool would be released again as well.
    m_tools.ReleaseToolButtons();
    m_tools.setPressed(BarEdit, EditToolPointer, true);
    m_panels->hideElementPanels(PartNone);
}

void LadderEditor::TabSelected()
{
    m_tools.ReleaseToolButtons();
    m_tools.setPressed(BarEdit, EditToolPointer, true);
    m_tools.setFillLeftVisible(false);
}

int LadderEditor::ToolButtonClick(int bar, int index)
{
    m_tools.ButtonClick(bar, index);
    return m_tools.HelpIdOfBar(bar);
}

void LadderEditor::Redraw()
{
    ++m_redraws;
    CellPart = PartNone;
    m_panels->hideElementPanels(PartNone);
    DrawLadderPage(drawContext());
    // Parks the selection below the visible page: with m_top 0 and eight visible rows CurrentRung
    // becomes 9. Column 0 also makes AutoFillLeft return at once and StoreCoilModifier draw its
    // label in the ink colour.
    CurrentRung = m_top + LadderVisibleRows + 1;
    CurrentCol = 0;
    CellPart = PartJunction;
    pictureChanged();
}

// ---- Cell store ----

std::string LadderEditor::CellKindKey(int col, int rung) const
{
    return m_doc.Elements(col, rung, AttrSymbol);
}

// CodeOnly is tested first because 99 is no button number. A button outside 1 to the size of the
// wire bar writes nothing, so the cell keeps its old wire. With a valid button the key and the
// code are stored together, which keeps the two attributes in step.
void LadderEditor::StoreJunctionCode(int col, int rung, int buttonIndex, const std::string& code)
{
    if (buttonIndex == CodeOnly) {
        m_doc.SetElements(col, rung, AttrWireCode, code);
        return;
    }
    const int button = buttonIndex == 0 ? m_tools.PressedWireButton() : buttonIndex;
    if (button < 1 || button > m_tools.buttonCount(BarWire)) {
        return;
    }
    StoreWireName(col, rung, button, "");
    m_doc.SetElements(col, rung, AttrWireCode, m_tools.button(BarWire, button).description);
}

// Here 0 stores name as given, unlike StoreJunctionCode, where 0 means the pressed tool. A button
// out of range leaves the cell unchanged.
void LadderEditor::StoreWireName(int col, int rung, int buttonIndex, const std::string& name)
{
    if (buttonIndex == 0) {
        m_doc.SetElements(col, rung, AttrWireName, name);
    } else if (buttonIndex >= 1 && buttonIndex <= m_tools.buttonCount(BarWire)) {
        m_doc.SetElements(col, rung, AttrWireName, m_tools.button(BarWire, buttonIndex).key);
    }
}

LadderPanelSelection LadderEditor::selectionOf(int col, int rung, int part) const
{
    LadderPanelSelection s;
    s.col = col;
    s.rung = rung;
    s.part = part;
    s.letter = m_doc.Elements(col, rung, AttrLetter);
    s.number = m_doc.Elements(col, rung, AttrNumber);
    s.symbol = m_doc.Elements(col, rung, AttrSymbol);
    // The digit test keeps std::stoi from throwing and the limit of four characters keeps it from
    // overflowing. "12" gives index 11; an empty number, "1A" or "12345" gives -1.
    const bool digits = !s.number.empty() && s.number.size() <= 4 &&
                        std::all_of(s.number.begin(), s.number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    s.numberIndex = digits ? std::stoi(s.number) - 1 : -1;
    // A coil keeps its modifier code in AttrWireCode. For a contact the same attribute holds the
    // wire code of the junction, so it must not be looked up as a modifier.
    if (part == PartCoil) {
        s.modCode = m_doc.Elements(col, rung, AttrWireCode);
        s.modifierButton = CoilModifierButton(s.letter, s.modCode);
    }
    return s;
}

std::string LadderEditor::StoreElemLetter(int col, int rung, const std::string& letter, int kind)
{
    std::string stored = letter;
    // Only contacts and coils have a default letter. For another kind the word itself would be
    // stored; storeElementWire passes a dash instead.
    if (letter == "Default") {
        stored = kind == KindContact ? "I" : kind == KindCoil ? "K" : letter;
    }
    m_doc.SetElements(col, rung, AttrLetter, stored);
    StoreLetterCode(col, rung, stored, kind);
    return stored;
}

// The code depends on the letter and on the symbol now in the cell, so AttrSymbol has to be
// current. After a change of the symbol the stored code is stale until this runs again.
void LadderEditor::StoreLetterCode(int col, int rung, const std::string& letter, int kind)
{
    m_doc.SetElements(col, rung, AttrLetterCode, EncodeElement(letter, CellKindKey(col, rung), kind));
}

std::string LadderEditor::StoreElemNumber(int col, int rung, const std::string& number, int kind)
{
    if (kind == KindContact || kind == KindCoil) {
        const std::string stored = number == "Default" ? "1" : number;
        m_doc.SetElements(col, rung, AttrNumber, stored);
        StoreNumberCode(col, rung, stored, kind);
        return stored;
    }
    // A wire keeps number as its text, but its code is made from CodeWireLR and not from that
    // text.
    if (kind == KindWire) {
        m_doc.SetElements(col, rung, AttrNumber, number);
        StoreNumberCode(col, rung, std::string(CodeWireLR), KindWire);
        return number;
    }
    return {};
}

void LadderEditor::StoreNumberCode(int col, int rung, const std::string& number, int kind)
{
    m_doc.SetElements(col, rung, AttrNumberCode, EncodeElement(number, CellKindKey(col, rung), kind));
}

void LadderEditor::StoreTypeName(int col, int rung, const std::string& text)
{
    m_doc.SetElements(col, rung, AttrTypeName, text);
}

// Only contacts and coils accept button 0 as the pressed tool; a wire needs an explicit button.
// When the kind or the button does not fit, the result is empty and AttrSymbol stays untouched.
std::string LadderEditor::StoreKindKey(int col, int rung, int kind, int buttonIndex)
{
    std::string key;
    if (kind == KindContact || kind == KindCoil) {
        const int button = buttonIndex == 0 ? m_tools.PressedElemButton() : buttonIndex;
        if (button < 1 || button > m_tools.buttonCount(BarElem)) {
            return {};
        }
        key = m_tools.button(BarElem, button).key;
    } else if (kind == KindWire) {
        if (buttonIndex < 1 || buttonIndex > m_tools.buttonCount(BarWire)) {
            return {};
        }
        key = m_tools.button(BarWire, buttonIndex).key;
    } else {
        return {};
    }
    m_doc.SetElements(col, rung, AttrSymbol, key);
    return key;
}

std::string LadderEditor::StoreCoilModifier(int col, int rung, const std::string& letter, const std::string& modCode,
                                            int part)
{
    if (part == PartContact) {
        if (JunctionUnused(m_doc, col, rung)) {
            StoreJunctionCode(col, rung, WireToolSpace, "");
            StoreWireName(col, rung, WireToolSpace, "");
        }
        return {};
    }
    if (part != PartCoil) {
        return {};
    }
    const std::string coilLetter = letter.find("Default") != std::string::npos ? "K" : letter;
    const CoilGroup group = CoilGroupOf(coilLetter);
    const CoilModifier* modifier = nullptr;
    if (modCode == "Default") {
        // The first table entry of the group is its default, so the order of CoilModifiers
        // matters.
        for (const CoilModifier& m : CoilModifiers) {
            if (m.group == group) {
                modifier = &m;
                break;
            }
        }
    } else {
        modifier = FindCoilModifier(group, modCode);
    }
    const std::string code = modCode == "Default" ? modifier->code : modCode;
    StoreJunctionCode(col, rung, CodeOnly, code);
    // A code the coil's group does not offer keeps its code and gets the bare prefix as label.
    m_doc.SetElements(col, rung, AttrWireName,
                      std::string(CoilLabelPrefix(group)) + (modifier != nullptr ? modifier->caption : ""));

    const LadderDrawContext ctx = drawContext();
    // The label is read back from the document, so letter and number must be stored before this
    // call. Its position comes from CurrentCol, CurrentRung and CellPart, not from col and rung.
    const std::string label = m_doc.Elements(col, rung, AttrLetter) + m_doc.Elements(col, rung, AttrNumber);
    DrawElementLabel(ctx, *ctx.screen, SnapXCalc(), SnapYCalc(), label, code, part,
                     CurrentCol == 0 ? ctx.inkColor : ctx.highlightColor);
    pictureChanged();
    return modifier != nullptr ? std::string(modifier->code) : code;
}

// Stores a contact as I 1 or a coil as K 1 and draws it; part doubles as the kind, since contact
// is 1 and coil 2 in both. Letter and number go first because StoreCoilModifier reads them back
// for its label. The panels are filled after the last store, so that selectionOf sees the finished
// cell.
void LadderEditor::storeElement(int col, int rung, int part)
{
    const std::string letter = StoreElemLetter(col, rung, "Default", part);
    const std::string number = StoreElemNumber(col, rung, "Default", part);
    StoreCoilModifier(col, rung, "Default", "Default", part);
    const std::string symbol = StoreKindKey(col, rung, part, 0);
    // The codes follow the new kind key (the symbol list's change stores them again).
    StoreLetterCode(col, rung, letter, part);
    StoreNumberCode(col, rung, number, part);
    StoreTypeName(col, rung, FindElementLetter(letter)->typeName);
    m_panels->showElement(selectionOf(col, rung, part));

    LadderDrawContext ctx = drawContext();
    DrawSelectedElement(ctx, *ctx.screen, SnapXCalc(), SnapYCalc(), symbol, letter, number,
                        m_doc.Elements(col, rung, AttrWireCode), part);
    if (fillLeftChecked) {
        AutoFillLeft(part);
    }
    DrawRailStubs(ctx, *ctx.screen, rung);
}

void LadderEditor::storeElementWire(int col, int rung)
{
    const LadderToolButton& wireLR = m_tools.button(BarWire, WireToolLR);
    StoreElemLetter(col, rung, "-", KindWire);
    StoreElemNumber(col, rung, "-", KindWire);
    // Replaces the codes that the two calls above derived: both take the description of the wire
    // button. StoreKindKey sets only the symbol, so they survive it.
    m_doc.SetElements(col, rung, AttrLetterCode, wireLR.description);
    m_doc.SetElements(col, rung, AttrNumberCode, wireLR.description);
    StoreKindKey(col, rung, KindWire, WireToolLR);
}

void LadderEditor::StoreCell(int col, int rung, int part)
{
    const LadderDrawContext ctx = drawContext();
    switch (part) {
    case PartContact:
    case PartCoil:
        storeElement(col, rung, part);
        break;
    case PartWireLR:
        m_panels->hideElementPanels(PartWireLR);
        storeElementWire(col, rung);
        m_doc.SetElements(col, rung, AttrTypeName, "");
        DrawWireLR(ctx, *ctx.screen, SnapXCalc(), SnapYCalc(), PartWireLR, ctx.inkColor);
        if (fillLeftChecked) {
            AutoFillLeft(PartWireLR);
        }
        DrawHighlightLines(ctx, SnapXCalc(), SnapYCalc(), false);
        DrawRailStubs(ctx, *ctx.screen, rung);
        break;
    case PartJunction:
        m_panels->hideElementPanels(PartJunction);
        StoreJunctionCode(col, rung, 0, "");
        // Only the horizontal wire is extended to the left; the other wire tools change just this
        // junction.
        if (m_tools.PressedWireButton() == WireToolLR && fillLeftChecked) {
            AutoFillLeft(PartJunction);
        }
        break;
    // An unknown part leaves before the blanking and the host call, since nothing was stored.
    default:
        return;
    }
    blankEmptyRungsUpTo(rung);
    pictureChanged();
}

// Walks from rung back to rung 1 and gives the empty ones blank values. After a store in rung 5,
// rungs 1 to 4 without content are thus blank instead of never used, and rungs with content are
// left alone.
void LadderEditor::blankEmptyRungsUpTo(int rung)
{
    for (int r = rung; r >= 1; --r) {
        if (RungEmpty(m_doc, r)) {
            FillRungSpaces(m_doc, r);
        }
    }
}

void LadderEditor::fillElementWire(int col, int rung)
{
    storeElementWire(col, rung);
    const LadderDrawContext ctx = drawContext();
    // Computed from col and PartWireLR because CellPart still names the part just stored while
    // AutoFillLeft walks left.
    const int x = km391::SnapXCalc(PartWireLR, col);
    const int y = km391::SnapYCalc(rung, m_top);
    DrawWireLR(ctx, *ctx.screen, x, y, PartWireLR, ctx.inkColor);
    DrawHighlightLines(ctx, x, y, false);
}

void LadderEditor::fillJunctionWire(int col, int rung)
{
    const LadderDrawContext ctx = drawContext();
    const int x = km391::SnapXCalc(PartWireLR, col);
    const int y = km391::SnapYCalc(rung, m_top);
    // The junction lies to the right of its element position, hence the shift by ElementWidth. The
    // highlight lines belong to the element position and use the unshifted x.
    DrawWireLR(ctx, *ctx.screen, x + ElementWidth, y, PartJunction, ctx.inkColor);
    DrawHighlightLines(ctx, x, y, false);
    StoreJunctionCode(col, rung, WireToolLR, "");
    StoreWireName(col, rung, WireToolLR, "");
}

// Wires each free element position and junction on the way to column 1. Occupied ones are skipped
// but do not end the walk. For a contact in column 4 the loop visits columns 3, 2 and 1.
void LadderEditor::AutoFillLeft(int part)
{
    const int savedCol = CurrentCol;
    const int savedRung = CurrentRung;
    const int savedPart = CellPart;
    const int col = CurrentCol;
    const int rung = CurrentRung;
    if (!ValidRung(rung) || col < 1 || col > LadderColumns) {
        return;
    }
    if (part == PartContact || part == PartCoil || part == PartWireLR) {
        for (int c = col - 1; c >= 1; --c) {
            CurrentCol = c;
            if (CellFree(m_doc, c, rung)) {
                fillElementWire(c, rung);
            }
            if (JunctionFree(m_doc, c, rung)) {
                fillJunctionWire(c, rung);
            }
        }
        // Restored before drawing, because SnapXCalc reads these fields; otherwise the highlight
        // would land on the last column visited.
        CurrentCol = savedCol;
        CurrentRung = savedRung;
        CellPart = savedPart;
        const LadderDrawContext ctx = drawContext();
        DrawHighlightLines(ctx, SnapXCalc(), SnapYCalc(), true);
    } else if (part == PartJunction) {
        // Starts at col itself: the element position of column 4 lies left of junction 4 and may
        // be free too. The test c < col leaves out junction 4, which was just stored.
        for (int c = col; c >= 1; --c) {
            CurrentCol = c;
            if (CellFree(m_doc, c, rung)) {
                fillElementWire(c, rung);
            }
            if (c < col && JunctionFree(m_doc, c, rung)) {
                fillJunctionWire(c, rung);
            }
        }
        // Redraw overwrites column, rung and part, so the saved values can only be put back after
        // it.
        Redraw();
        CurrentCol = savedCol;
        CurrentRung = savedRung;
        CellPart = savedPart;
    }
}

} // namespace km391
