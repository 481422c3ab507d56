#pragma once
// How the ladder editor reaches the element panels (type, number, symbol, coil modifier, special
// function). The editor tells them to hide, and which element was just stored or selected; the panels
// read and change that element through the editor (LadderEditor's current cell and attribute stores).
#include <string>

namespace km391 {

// The element whose panels are shown.
struct LadderPanelSelection {
    int col = 0;
    int rung = 0;
    int part = 0;            // 1 contact, 2 coil
    std::string letter;      // AttrLetter
    std::string number;      // AttrNumber
    std::string symbol;      // AttrSymbol
    int numberIndex = -1;    // the number option: the element number less 1
    std::string modCode;     // a coil's modifier code (AttrWireCode), "" for a contact
    int modifierButton = -1; // the coil-modifier option by letter and code, -1 none
};

class LadderPanels {
public:
    virtual ~LadderPanels() = default;
    // Every element panel hidden. part is the cell part the editor works on (3 none, 0 junction,
    // 5 horizontal wire), as the panels' layout routines take it.
    virtual void hideElementPanels(int part) = 0;
    // Panels for an element just stored or selected with the Pointer, laid out for its kind and showing
    // its type, number, symbol and modifier.
    virtual void showElement(const LadderPanelSelection& selection) = 0;
};

// The panels of an editor that has none: told everything, showing nothing.
class NoLadderPanels : public LadderPanels {
public:
    void hideElementPanels(int) override {}
    void showElement(const LadderPanelSelection&) override {}
};

// The coil-modifier option of a coil letter and code: C "42" 0, "4A" 1, "43" 2; T "4B" 0, "4A" 1;
// D H K L M N P U S "34" 0, "35" 1, "4E" 2, "4A" 3; anything else -1.
int CoilModifierButton(const std::string& letter, const std::string& modCode);

} // namespace km391
