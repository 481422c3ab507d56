// Pointer feedback over the ladder picture: the pointer for the pressed tool and the element-name tip.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "widgets/Globals.h"

#include <algorithm>

namespace km391 {

namespace {

// The element number of a number field, -1 when it is no number of an element.
int elementNumber(const std::string& text)
{
    // At most four digits pass, so stoi can neither throw nor overflow: "012" gives 12, while an
    // empty text, "1A" or "12345" gives -1.
    if (text.empty() || text.size() > 4 ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return -1;
    }
    return std::stoi(text);
}

} // namespace

// Called on nearly every mouse move, so the host is told only when pointer or picture differs from
// the last one. A standard pointer drops the icon key, so a leftover key cannot make two equal
// pointers look different.
void LadderEditor::setMousePointer(int pointer, const std::string& icon)
{
    const std::string newIcon = pointer == PointerCustom ? icon : std::string();
    if (pointer == m_pointer && newIcon == m_pointerIcon) {
        return;
    }
    m_pointer = pointer;
    m_pointerIcon = newIcon;
    if (m_host != nullptr) {
        m_host->pointerChanged();
    }
}

// Chooses the pointer by the rules the release handlers follow, so that it shows in advance
// whether a release would act. The two have to be changed together. Some positions return without
// a choice and keep the pointer that was there.
void LadderEditor::SetLadderPointer(int elemTool, int wireTool, int editTool, int partCode, float x, float y)
{
    if (x < 424 || x > 4424) {
        setMousePointer(PointerArrow);
        return;
    }
    const int col = ColumnFromX(RoundEvenToInt(x), partCode);
    const int rung = RungFromY(RoundEvenToInt(y), m_top);
    // Also a rung beyond the ladder (the pointer below the picture while a button is held) names no cell.
    if (col <= 0 || rung <= 0 || rung > LadderRungs) {
        return;
    }
    // Stands before the tool tests, so the monitor gives the no-drop pointer even with no tool
    // pressed.
    if (LDMonitorRunning == -1) {
        setMousePointer(PointerNoDrop);
        return;
    }
    if (elemTool == 0 && wireTool == 0 && editTool == 0) {
        setMousePointer(PointerArrow);
        return;
    }
    const auto custom = [this](const char* icon) { setMousePointer(PointerCustom, icon); };
    const auto noDrop = [this] { setMousePointer(PointerNoDrop); };

    if (elemTool > 0) {
        // The same pairing of tool and position as in releaseElementTool.
        const bool contactTool = elemTool == ElemToolContactNO || elemTool == ElemToolContactNC;
        if ((contactTool && partCode == PartContact) || (elemTool == ElemToolCoilNO && partCode == PartCoil)) {
            custom(m_tools.button(BarElem, elemTool).imageKey);
        } else {
            noDrop();
        }
        return;
    }
    if (wireTool > 0) {
        // The pattern tools fit junctions only; the horizontal wire is the one tool that also fits
        // the contact position.
        if (partCode == PartJunction || (partCode == PartContact && wireTool == WireToolLR)) {
            custom(m_tools.button(BarWire, wireTool).imageKey);
        } else {
            noDrop();
        }
        return;
    }
    const bool elementPart = partCode == PartContact || partCode == PartCoil;
    if (partCode != PartJunction && !elementPart) {
        return;
    }
    switch (editTool) {
    case EditToolPointer:
        // Wires cannot be selected, in line with releaseEditTool, which gives them a part of their
        // own.
        if (partCode == PartJunction || CellFree(m_doc, col, rung) || CellHasWireLR(m_doc, col, rung)) {
            noDrop();
        } else {
            setMousePointer(PointerArrow);
        }
        return;
    case EditToolDelete: {
        // The junction and the element position of a cell are judged separately, so one can be
        // deletable while the other is empty.
        const bool empty = partCode == PartJunction ? JunctionFree(m_doc, col, rung) : CellFree(m_doc, col, rung);
        if (empty) {
            noDrop();
        } else {
            custom("DeleteAll");
        }
        return;
    }
    case EditToolClearRow:
    case EditToolDeleteRow:
    case EditToolInsertRow:
        // The limit releaseEditTool applies: rungs past the last used one take no rung command.
        if (rung > LastUsedRung(m_doc)) {
            noDrop();
        } else {
            custom(m_tools.button(BarEdit, editTool).imageKey);
        }
        return;
    default:
        return;
    }
}

void LadderEditor::ShowElementNameTip(float x, float y)
{
    // While the timer runs further moves return at once, so the name is not looked up for every
    // move. An empty name is passed on like any other change and clears the tip.
    if (m_nameTimerRunning) {
        return;
    }
    const std::string name = ElementNameAt(RoundEvenToInt(x), RoundEvenToInt(y), m_top);
    m_nameTimerRunning = true;
    if (m_host != nullptr) {
        m_host->startNameTimer();
    }
    if (name != m_toolTip) {
        m_toolTip = name;
        if (m_host != nullptr) {
            m_host->toolTipChanged();
        }
    }
}

std::string LadderEditor::ElementNameAt(int x, int y, int topRung) const
{
    // The column is worked out as for a contact, whatever part of the cell is under the pointer.
    const int col = ColumnFromX(x, PartContact);
    const int rung = RungFromY(y, topRung);
    if (col < 1 || col > LadderColumns || !ValidRung(rung)) {
        return {};
    }
    const std::string letter = m_doc.Elements(col, rung, AttrLetter);
    // A lone "-" in the letter field counts as no element, like an empty one.
    if (letter.empty() || letter == "-") {
        return {};
    }
    return ElemNameText(m_doc, letter, elementNumber(m_doc.Elements(col, rung, AttrNumber)));
}

} // namespace km391
