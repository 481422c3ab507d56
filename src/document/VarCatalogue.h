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

// ---- The variable panel's view of the catalogue ----
// The panel chooses a variable in steps: a group (0-14), a subgroup of it, for the numbered
// families a number (0-based: the number shown minus one) and for value variables a view mode
// (0 "View Only", 1 "View/Edit"). What each step offers comes from the catalogue above.

inline constexpr int VarGroupCount = 15;
inline constexpr int VarGroupMiscellaneous = 7; // the password; only in the password message
inline constexpr int VarGroupBits = 14;         // "LL Bits": one ladder contact or coil each
inline constexpr int VarPanelButtons = 17;      // subgroup and number buttons of the panel

// Caption of a group's button ("Parameter Set" ... "LL Bits"); "" outside 0-14.
std::string VarGroupCaption(int group);
// Caption of the subgroup frame while the group is chosen; "" outside 0-14.
std::string VarSubgroupFrameCaption(int group);
// Subgroups the group offers (1-17); 0 outside 0-14.
int VarSubgroupCount(int group);
// Caption of a subgroup button; "" for a subgroup the group lacks.
std::string VarSubgroupCaption(int group, int subgroup);
// Number buttons shown for the choice; 0 when the group takes no number.
int VarNumberCount(int group, int subgroup);
// Caption of a number button: the number, followed for some families by what it stands for
// (" Relay Out (Form C)", " F1 Key", ...).
std::string VarNumberCaption(int group, int subgroup, int number);
// True when the number is shown and names a variable (Outputs 1-7 of the analog values and the
// inputs I11-I14 are shown but cannot be chosen).
bool VarNumberEnabled(int group, int subgroup, int number);
// True where the variable is only ever shown: "View Only" is forced and "View/Edit" greyed.
bool VarViewOnlyForced(int group, int subgroup);

// The panel's choice; -1 for a part left as it was.
struct VarChoice {
    int viewMode = -1;
    int group = -1;
    int subgroup = -1;
    int number = -1;
    bool operator==(const VarChoice&) const = default;
};
// The choice a descriptor names, for showing an existing variable. A bit descriptor gives group
// 14 with its subgroup and number (both -1 for a type the panel lacks) and no view mode; a value
// descriptor gives its view mode and, when the catalogue holds it, its group, subgroup and
// number (-1 where the entry takes no number); an unknown marker gives nothing at all.
VarChoice VarChoiceOf(std::string_view descriptor);

} // namespace km391
