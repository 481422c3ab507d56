#pragma once
// Ladder cells for the data display tests, as the ladder editor writes them.
#include "document/LadderCells.h"
#include "document/c3318m200.h"

#include <cstdio>
#include <string>

namespace km391::test {

inline std::string Hex2(int value)
{
    char text[3];
    std::snprintf(text, sizeof text, "%02X", value & 0xFF);
    return text;
}

// A contact (normally closed when nc) in column col 1-6 of rung.
inline void PutContact(c3318m200& doc, int col, int rung, char letter, int number, bool nc = false)
{
    const ElementLetter* entry = FindElementLetter(std::string(1, letter));
    const std::string letterCode = std::string(1, nc ? LetterCodeHighNC : LetterCodeHighNO) + entry->lowDigit;
    doc.SetElements(col, rung, AttrLetter, std::string(1, letter));
    doc.SetElements(col, rung, AttrNumber, std::to_string(number));
    doc.SetElements(col, rung, AttrWireCode, "20");
    doc.SetElements(col, rung, AttrLetterCode, letterCode);
    doc.SetElements(col, rung, AttrNumberCode, Hex2(NumberCodeBase + number));
    doc.SetElements(col, rung, AttrSymbol, nc ? "Contact NC" : "Contact NO");
    doc.SetElements(col, rung, AttrTypeName, entry->typeName);
    doc.SetElements(col, rung, AttrWireName, "WireSpace");
}

// A coil in column 7 of rung with its modifier or pin code.
inline void PutCoil(c3318m200& doc, int rung, char letter, int number, const std::string& modCode)
{
    const ElementLetter* entry = FindElementLetter(std::string(1, letter));
    doc.SetElements(CoilColumn, rung, AttrLetter, std::string(1, letter));
    doc.SetElements(CoilColumn, rung, AttrNumber, std::to_string(number));
    doc.SetElements(CoilColumn, rung, AttrWireCode, modCode);
    doc.SetElements(CoilColumn, rung, AttrLetterCode, std::string(1, LetterCodeHighNO) + entry->lowDigit);
    doc.SetElements(CoilColumn, rung, AttrNumberCode, Hex2(NumberCodeBase + number));
    doc.SetElements(CoilColumn, rung, AttrSymbol, "Coil NO");
    doc.SetElements(CoilColumn, rung, AttrTypeName, entry->typeName);
}

// A horizontal wire through column col of rung.
inline void PutWire(c3318m200& doc, int col, int rung)
{
    SetCell(doc, col, rung, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
}

} // namespace km391::test
