/*
 * Holds the fixed button tables of the three tool bars and keeps track of which button is pressed.
 * A click presses one button and releases those of all bars, so the editor can ask each bar for
 * its pressed number and find at most one tool. Numbers count from 1 in table order and 0 means
 * none, which ties the order of the rows to the tool constants used elsewhere.
 */
#include "ladder/LadderTools.h"

namespace km391 {

namespace {

constexpr LadderToolButton kElemButtons[] = {
    {"Contact NO", "ContactNO", "Add Contact NO", ""},
    {"Contact NC", "ContactNC", "Add Contact NC", ""},
    {"Coil NO", "CoilNO", "Add Coil NO", ""},
};

// The last field is the code the tool draws, empty for the four patterns, which have no single
// code. The twelve plain tools must stay ahead of the patterns, because releaseWireTool tells them
// apart by number.
constexpr LadderToolButton kWireButtons[] = {
    {"WireLU", "WireLU", "Add Wire: Left, Up", "23"},
    {"WireUR", "WireUR", "Add Wire: Up, Right", "26"},
    {"WireLUD", "WireLUD", "Add Wire: Left, Up, Down", "2B"},
    {"WireLUR", "WireLUR", "Add Wire: Left, Up, Right", "27"},
    {"WireLURD", "WireLURD", "Add Wire: Left, Up, Right, Down", "2F"},
    {"WireLR", "WireLR", "Add Wire: Left, Right", "25"},
    {"WireUD", "WireUD", "Add Wire: Up, Down", "2A"},
    {"WireSpace", "WireSpace", "Clear Wire", "20"},
    {"WireLD", "WireLD", "Add Wire: Left, Down", "29"},
    {"WireRD", "WireRD", "Add Wire: Right, Down", "2C"},
    {"WireURD", "WireURD", "Add Wire: Up, Right, Down", "2E"},
    {"WireLRD", "WireLRD", "Add Wire: Left, Right, Down", "2D"},
    {"WiresTL", "WiresTL", "Add Wire Pattern: Or to Left", ""},
    {"WiresTR", "WiresTR", "Add Wire Pattern: Or to Right", ""},
    {"WiresBL", "WiresBL", "Add Wire Pattern: Or to Left", ""},
    {"WiresBR", "WiresBR", "Add Wire Pattern: Or to Right", ""},
};

// The first two fields differ for the rung tools; SetLadderPointer uses the second, the image key,
// such as ClearRung.
constexpr LadderToolButton kEditButtons[] = {
    {"Pointer", "Pointer", "Edit Element", ""},
    {"Delete", "Delete", "Delete Elements/Wires", ""},
    {"ClearRow", "ClearRung", "Clear Rung", ""},
    {"DeleteRow", "DeleteRung", "Delete Rung", ""},
    {"InsertRow", "InsertRung", "Insert Rung", ""},
};

} // namespace

std::span<const LadderToolButton> LadderBarButtons(int bar)
{
    switch (bar) {
    case BarElem:
        return kElemButtons;
    case BarWire:
        return kWireButtons;
    case BarEdit:
        return kEditButtons;
    default:
        return {};
    }
}

void LadderTools::ReleaseToolButtons()
{
    for (const int bar : {BarWire, BarElem, BarEdit}) {
        m_pressed[bar].fill(false);
    }
}

void LadderTools::ButtonClick(int bar, int index)
{
    // An index of 0 or one past the table is ignored and leaves the pressed button as it was.
    if (bar < 0 || bar >= LadderBarCount || index < 1 || index > buttonCount(bar)) {
        return;
    }
    for (int other = 0; other < LadderBarCount; ++other) {
        for (int i = 1; i <= buttonCount(other); ++i) {
            if (other != bar || i != index) {
                setPressed(other, i, false);
            }
        }
    }
    setPressed(bar, index, true);
    // True for each element tool and, among the wire tools, for the horizontal wire alone.
    m_fillLeftVisible = bar == BarElem || (bar == BarWire && index == WireToolLR);
}

int LadderTools::firstPressed(int bar) const
{
    for (int i = 1; i <= buttonCount(bar); ++i) {
        if (pressed(bar, i)) {
            return i;
        }
    }
    return 0;
}

// Element and edit tools have an id each, so the second element button gives 1102. The wire bar
// has two, and 1201 also answers when none of its buttons is pressed.
int LadderTools::HelpIdOfBar(int bar) const
{
    switch (bar) {
    case BarElem: {
        const int pressedButton = PressedElemButton();
        return pressedButton == 0 ? 0 : 1100 + pressedButton;
    }
    case BarWire:
        return PressedWireButton() == WireToolLR ? 1202 : 1201;
    case BarEdit: {
        const int pressedButton = PressedEditButton();
        return pressedButton == 0 ? 0 : 1300 + pressedButton;
    }
    default:
        return 0;
    }
}

} // namespace km391
