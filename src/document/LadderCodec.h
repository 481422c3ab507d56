#pragma once
// Translations between a ladder cell's three unit codes and its presentation fields (see
// LadderCells.h), the user's element names, and the bit test of one hexadecimal digit.
//
// None of these fails on input from the unit or from a file: a code or text outside the tables gives
// "" (the encoder may give a single character, see EncodeElement). Letters, codes and digits compare
// without regard to case.
#include "document/c3318m200.h"

#include <string>
#include <string_view>

namespace km391 {

// Tool groups of the ladder editor, the Kind of EncodeElement.
inline constexpr int KindContact = 1;
inline constexpr int KindCoil = 2;
inline constexpr int KindWire = 5;

// The code of an element letter or number as the editor stores it in field 4 or 5.
// - Kind other than 1 or 2: "".
// - Text that reads as a number: high digit "6" for a number up to 15, "7" above; low digit from the
//   exact texts "0"-"9" (same digit), "10"-"15" ("A"-"F"), "16"-"19" ("0"-"3"). "0"-"19" give the
//   number codes "60"-"73".
// - Any other text: high digit "4" when symbol contains "NO", "5" when it contains "NC" (this test
//   wins); low digit the letter's low digit. An element letter gives its letter code.
// A digit that no rule gives is left out, so the result may be one character or "".
std::string EncodeElement(std::string_view text, std::string_view symbol, int kind);

// The number code of an element number 0-19 ("60"-"73"), "" for any other number.
std::string NumberCode(int number);

// Letter of a letter code: "00" -> "", "20" and "25" -> "-", "4x"/"5x" -> the letter of low digit x,
// anything else "".
std::string DecodeLetter(std::string_view code);
// Number of a number code: "00" -> "", "20" and "25" -> "-", "60"-"73" -> "0"-"19", anything else "".
std::string DecodeNumber(std::string_view code);
// Type name of a letter code as the unit's codes give it ("49"/"59" give "Print"), "" otherwise.
std::string DecodeTypeName(std::string_view code);
// Symbol key of a letter code in a column, decided by the code's first character: "2" -> "WireSpace"
// for "20" and "WireLR" for "25"; "4" -> "Contact NO" (columns 1-6) or "Coil NO" (column 7); "5" ->
// "Contact NC" (columns 1-6) or "" (column 7). Anything else, and a column outside 1-7, gives "".
std::string DecodeSymbol(std::string_view code, int col);
// Field 9 of a cell: columns 1-6 the picture key of the wire code ("00" and unknown codes give "");
// column 7 the label of the coil modifier for the coil's letter code ("20" gives "WireSpace" for an
// ordinary coil, unknown codes ""). A column outside 1-7 gives "".
std::string DecodeWireName(int col, std::string_view letterCode, std::string_view wireCode);

// Rebuilds a cell from the three codes the unit sends for it: stores them in fields 3, 4 and 5, then
// derives fields 6, 7, 1, 2 and 9 from them in that order; field 8 is not written.
// An index outside the grid raises RuntimeError 9 before anything is written.
void StoreCellCodes(c3318m200& doc, int col, int rung, std::string_view wireCode, std::string_view letterCode,
                    std::string_view numberCode);

// The user's name of element letter/number (LDName_A .. LDName_X) with every character 17 turned back
// into a double quote. A letter that names no element, and a number outside 0..the letter's name
// count, give "" without touching the document.
std::string ElemNameText(const c3318m200& doc, std::string_view letter, int number);

// True when digit is one hexadecimal character (either case) whose value has the bit mask set, for
// mask 1, 2, 4 or 8. Any other mask, and any other digit text, give false.
bool HexBitSet(std::string_view digit, int mask);

} // namespace km391
