#pragma once
// The live variables a display message can embed: counts, presets, ladder values, clock values
// and ladder element states. Inside a message a variable is a three-byte descriptor (marker,
// type, index), written as six upper-case hexadecimal digits in message records and variable
// lists.
#include <string>
#include <string_view>
#include <vector>

namespace km391 {

// Descriptor markers (first byte).
inline constexpr char VarMarkerBit = '\x01';      // one ladder bit, shown as the bit on/off text
inline constexpr char VarMarkerViewOnly = '\x02'; // value shown
inline constexpr char VarMarkerViewEdit = '\x1B'; // value shown and changeable on the unit

// Width of every bit variable.
inline constexpr int BitVarWidth = 3;

// One variable of the catalogue and the variable panel's choice that produces it.
struct VarCatalogueEntry {
    bool bit = false;       // bit variable (marker 01) or value variable (marker 02 / 1B)
    char varType = '0';     // "0"-"9", "A"-"F"
    char varIndex = '0';    // "0"-"9", "A"-"F"
    int width = 0;          // display cells
    std::string name;
    int group = 0;          // panel group 0-14
    int subgroup = 0;       // panel subgroup; -1 for "any subgroup" (the password)
    int number = -1;        // panel number (0-based), -1 where the entry takes no number
    bool fixedViewOnly = false; // value the unit only shows: always marker 02

    // The descriptor as six hexadecimal digits; value variables take the given marker
    // (forced to 02 for fixed entries), bit variables always 01.
    std::string descriptor(char valueMarker = VarMarkerViewOnly) const;
};

// The whole catalogue: the 126 value variables (by type, then index) followed by the
// 126 bit variables (by type, then index).
const std::vector<VarCatalogueEntry>& VarCatalogue();

// The catalogue entry a descriptor names (either value marker), or nullptr.
const VarCatalogueEntry* findVar(std::string_view descriptor);

// Descriptor of the variable panel's choice: ViewMode 0 View Only, 1 View/Edit; Group 0-14;
// Subgroup and Number as the panel's 0-based option indexes. A choice the panel does not
// offer gives the empty text (a descriptor that names no variable).
std::string MakeVarDescriptor(int viewMode, int group, int subgroup, int number);

// Display width of a descriptor, 0 when it names no variable. Digits compare exactly
// (upper case only); anything other than six hexadecimal digits names no variable.
int VarWidth(std::string_view descriptor);

// Name of the variable a descriptor names; empty for most descriptors that name none.
std::string VarName(std::string_view descriptor);

} // namespace km391
