#pragma once
// The ladder program as the document keeps it: 7 columns by 100 rungs of cells, nine text fields each
// (c3318m200::Elements(column, rung, field)).
//
// Columns 1-6 are contact positions; a cell there carries an element position (contact, horizontal
// wire or nothing) and the junction to its right (the wire node between column c and c + 1). Column 7
// is the coil; its junction field holds the coil's modifier code instead.
//
// Three fields hold two-hexadecimal-digit codes in the unit's own encoding (they travel to the unit
// and come back from it); the other six are the program's presentation of the same cell. Every code
// comparison here ignores letter case, so "4e" counts as "4E".
//
// This header holds the data tables that the editor, the file reader, the serial records, the monitor
// and the printout share (element letters, wire codes, coil modifiers, symbol keys, cell states), the
// predicates and finders over cells and rungs, and the whole-rung operations.
//
// Columns and rungs are not checked by the predicates: an index outside the grid is refused by
// Elements with RuntimeError 9, which passes to the caller. The rung operations check their rungs
// before they change anything, so a refused call leaves the ladder as it was.
#include "document/c3318m200.h"

#include <array>
#include <string>
#include <string_view>

namespace km391 {

// ---- Fields of a cell ----
enum CellAttr : int {
    AttrLetter = 1,     // element letter; "-" blank or horizontal wire; "" never used
    AttrNumber = 2,     // element number as decimal text; "-" and "" as AttrLetter
    AttrWireCode = 3,   // columns 1-6: the junction's wire code; column 7: the coil's modifier code
    AttrLetterCode = 4, // the element's letter code; "25" horizontal wire; "20" blank; "00" never used
    AttrNumberCode = 5, // the element's number code; "25", "20", "00" as AttrLetterCode
    AttrSymbol = 6,     // symbol key of the element position
    AttrTypeName = 7,   // type name of the element, "" otherwise
    AttrSpare = 8,      // always ""
    AttrWireName = 9,   // columns 1-6: picture key of the junction; column 7: the modifier label
};

inline constexpr int LadderColumns = c3318m200::LadderColumns; // 7, the coil column
inline constexpr int ContactColumns = 6;
inline constexpr int CoilColumn = 7;
inline constexpr int LadderRungs = c3318m200::LadderRungs; // 100
inline constexpr int CellAttrCount = c3318m200::CellAttributes; // 9

// ---- Codes with a meaning of their own ----
inline constexpr std::string_view CodeNeverUsed = "00";
inline constexpr std::string_view CodeBlank = "20";
inline constexpr std::string_view CodeWireLR = "25"; // a horizontal wire through the element position

// ---- Symbol keys (field 6) ----
inline constexpr std::string_view SymContactNO = "Contact NO";
inline constexpr std::string_view SymContactNC = "Contact NC";
inline constexpr std::string_view SymCoilNO = "Coil NO";
inline constexpr std::string_view SymWireLR = "WireLR";
inline constexpr std::string_view SymWireSpace = "WireSpace";

// The key the program writes for a symbol key as readers accept it: "ContactNO", "ContactNC" and
// "CoilNO" give the forms with a blank, "WireH" gives "WireLR"; every other text is returned as it is.
// The comparison is exact, as the drawing code's is.
std::string_view CanonicalSymbol(std::string_view symbol);

// ---- Element letters ----
// The table is ordered by low digit, so ElementLetters[d] is the letter whose low digit has value d.
struct ElementLetter {
    char letter;
    char lowDigit;        // second character of the letter code
    bool contact;         // offered as a contact
    bool coil;            // offered as a coil
    const char* typeName; // what the editor stores in field 7
    int nameCount;        // the letter's name property holds names for numbers 1..nameCount
};

inline constexpr std::array<ElementLetter, 16> ElementLetters = {{
    {'A', '0', true, false, "Comparator", 8},
    {'B', '1', true, false, "Button", 11},
    {'C', '2', true, true, "Counter", 8},
    {'D', '3', true, true, "Display", 16},
    {'H', '4', false, true, "HSC", 8},
    {'I', '5', true, false, "Input", 18},
    {'K', '6', true, true, "Output", 9},
    {'L', '7', false, true, "HSC Latch", 9},
    {'M', '8', true, true, "Memory", 16},
    {'P', '9', true, true, "Para. Set", 10},
    {'R', 'A', true, false, "RTC", 8},
    {'T', 'B', true, true, "Timer", 8},
    {'U', 'C', false, true, "HSC Unlatch", 9},
    {'X', 'D', true, false, "HSC", 4},
    {'S', 'E', true, true, "Screen", 8},
    {'N', 'F', true, true, "Memory", 16},
}};

// The entry of a one-character letter (either case), or nullptr.
const ElementLetter* FindElementLetter(std::string_view letter);
// The entry whose low digit is digit (either case), or nullptr.
const ElementLetter* FindElementLetterByDigit(char digit);

// High digits of a letter code: normally-open contacts and all coils, normally-closed contacts.
inline constexpr char LetterCodeHighNO = '4';
inline constexpr char LetterCodeHighNC = '5';
// Number codes are 0x60 plus the element number, numbers 0 to 19.
inline constexpr int NumberCodeBase = 0x60;
inline constexpr int MaxElementNumber = 19;

// ---- Wire codes of a junction ----
// "2" followed by one hexadecimal digit whose bits say where the junction connects.
enum WireDirection : unsigned { WireLeft = 1, WireUp = 2, WireRight = 4, WireDown = 8 };

struct WireCodeEntry {
    const char* code;       // as stored in field 3
    unsigned connects;      // WireDirection bits
    const char* pictureKey; // as stored in field 9
    bool offered;           // offered by the ladder editor's wire tools
};

// Indexed by the connection bits: WireCodes[WireLeft | WireRight] is "25".
inline constexpr std::array<WireCodeEntry, 16> WireCodes = {{
    {"20", 0, "WireSpace", true},
    {"21", 1, "WireL", false},
    {"22", 2, "WireU", false},
    {"23", 3, "WireLU", true},
    {"24", 4, "WireR", false},
    {"25", 5, "WireLR", true},
    {"26", 6, "WireUR", true},
    {"27", 7, "WireLUR", true},
    {"28", 8, "WireD", false},
    {"29", 9, "WireLD", true},
    {"2A", 10, "WireUD", true},
    {"2B", 11, "WireLUD", true},
    {"2C", 12, "WireRD", true},
    {"2D", 13, "WireLRD", true},
    {"2E", 14, "WireURD", true},
    {"2F", 15, "WireLURD", true},
}};

// The entry of a wire code "20"-"2F" (either case), or nullptr.
const WireCodeEntry* FindWireCode(std::string_view code);

// ---- Coil modifiers (field 3 of column 7) ----
enum class CoilGroup { Counter, Timer, Ordinary };

struct CoilModifier {
    CoilGroup group;
    const char* code;    // as stored in field 3 of column 7
    const char* caption; // the modifier's caption
    const char* label;   // as stored in field 9 of column 7
};

// In the order the editor offers them per group (option 0 first).
inline constexpr std::array<CoilModifier, 9> CoilModifiers = {{
    {CoilGroup::Counter, "42", "Count In", "Pin: Count In"},
    {CoilGroup::Counter, "4A", "Reset", "Pin: Reset"},
    {CoilGroup::Counter, "43", "Direction", "Pin: Direction"},
    {CoilGroup::Timer, "4B", "Trigger", "Pin: Trigger"},
    {CoilGroup::Timer, "4A", "Reset", "Pin: Reset"},
    {CoilGroup::Ordinary, "34", "Normal", "Mod: Normal"},
    {CoilGroup::Ordinary, "35", "Edge Toggle", "Mod: Edge Toggle"},
    {CoilGroup::Ordinary, "4E", "Set", "Mod: Set"},
    {CoilGroup::Ordinary, "4A", "Reset", "Mod: Reset"},
}};

inline constexpr std::string_view CoilPinPrefix = "Pin: ";
inline constexpr std::string_view CoilModPrefix = "Mod: ";

// The modifier group of a coil letter (either case): C counter, T timer, every other letter ordinary.
CoilGroup CoilGroupOf(std::string_view letter);
// "Pin: " for the counter and timer groups, "Mod: " for the ordinary one.
std::string_view CoilLabelPrefix(CoilGroup group);
// The modifier with this code (either case) in the group, or nullptr.
const CoilModifier* FindCoilModifier(CoilGroup group, std::string_view code);

// ---- Cell states ----
using CellFields = std::array<std::string_view, CellAttrCount>; // fields 1 to 9 at [0] to [8]
inline constexpr CellFields NeverUsedCell = {"", "", "00", "00", "00", "", "", "", ""};
inline constexpr CellFields BlankCell = {"-", "-", "20", "20", "20", "WireSpace", "", "", "WireSpace"};

// True when code equals one of the codes (either case).
bool CodeIs(std::string_view code, std::string_view a);
bool CodeIs(std::string_view code, std::string_view a, std::string_view b);

// ---- Cell predicates ----
bool CellUnused(const c3318m200& doc, int col, int rung);        // fields 3, 4 and 5 all "00"
bool CellElementUnused(const c3318m200& doc, int col, int rung); // fields 4 and 5 both "00"
bool CellOccupied(const c3318m200& doc, int col, int rung);      // field 4 neither "00" nor "20"
bool CellInUse(const c3318m200& doc, int col, int rung);         // the same test as CellOccupied
bool CellHasElement(const c3318m200& doc, int col, int rung);    // field 4 none of "00", "20", "25"
bool CellFree(const c3318m200& doc, int col, int rung);          // field 4 "20" or "00"
bool CellHasWireLR(const c3318m200& doc, int col, int rung);     // field 4 "25"
bool CellHasJunction(const c3318m200& doc, int col, int rung);   // field 3 neither "00" nor "20"
bool JunctionUnused(const c3318m200& doc, int col, int rung);    // field 3 "00"
bool JunctionFree(const c3318m200& doc, int col, int rung);      // field 3 "20" or "00"

// ---- Rung predicates ----
// Field 4 of column 7 neither "00" nor "20".
bool RungHasCoil(const c3318m200& doc, int rung);
// Some column 1-6 is CellInUse or CellHasJunction, or RungHasCoil. The coil's modifier is not looked at.
bool RungHasContent(const c3318m200& doc, int rung);
// Some column has field 3, 4 or 5 other than "00".
bool RungUsed(const c3318m200& doc, int rung);
// Every column has field 3 "00" and "00" in field 4 or field 5.
bool RungEmpty(const c3318m200& doc, int rung);
// Every column has field 3 "20" and "20" in field 4 or field 5.
bool RungBlank(const c3318m200& doc, int rung);

// ---- Finders over the whole ladder ----
// True when a cell of the rungs in use (rung 1 up to the first rung that is not RungUsed, at most
// rung 100) has field 1 = letter and field 2 = number, both compared without regard to case.
bool ElementUsed(const c3318m200& doc, std::string_view letter, std::string_view number);
// Number of rungs RungUsed counted from rung 1 up to the first that is not: 0-100.
int UsedRungCount(const c3318m200& doc);
// The highest rung that is RungUsed, 0 when there is none.
int LastUsedRung(const c3318m200& doc);

// ---- Rung operations ----
// Blank-fills the never-used fields of each of the rung's cells, three independent steps per cell:
//   field 3 "00": field 3 := "20", field 9 := "WireSpace", and field 6 := "WireSpace" unless the
//                 element position holds an element or a horizontal wire (its symbol stays);
//   field 4 "00": field 4 := "20", field 1 := "-";
//   field 5 "00": field 5 := "20", field 2 := "-".
// A never-used cell ends in exactly the blank state; everything else stays as it is.
void FillRungSpaces(c3318m200& doc, int rung);
// Every cell of the rung becomes blank (BlankCell).
void BlankRung(c3318m200& doc, int rung);
// Every cell of the rung becomes never used (NeverUsedCell).
void EraseRung(c3318m200& doc, int rung);
// All nine fields of the seven cells of fromRung are copied into toRung; fromRung is unchanged.
void CopyRung(c3318m200& doc, int fromRung, int toRung);
// Writes all nine fields of one cell.
void SetCell(c3318m200& doc, int col, int rung, const CellFields& fields);

// True for a rung 1-100. The rung operations refuse any other rung with RuntimeError 9.
constexpr bool ValidRung(int rung) { return rung >= 1 && rung <= LadderRungs; }

} // namespace km391
