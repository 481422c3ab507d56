/*
 * Builds one table of the display variables and answers from it what a descriptor means, how wide
 * it is and what the selection panel offers. Descriptors are split into marker, type and index and
 * then looked up; the opposite direction searches by panel group, subgroup and number. Bit
 * variables come from a compact family table, which also covers coil H8, the one choice with a
 * descriptor but no catalogue entry. The catalogue is built on first use and not changed
 * afterwards, so pointers into it stay valid. Group and subgroup numbers tie the catalogue, the
 * families and the caption lists together and must change together.
 */
#include "document/VarCatalogue.h"

#include "base/Hex.h"
#include "base/MlString.h"

#include <algorithm>
#include <array>

namespace km391 {

namespace {

char hexDigitChar(int value)
{
    return HexDigitChar(value);
}

// Value of a hexadecimal digit of either case, -1 for any other character.
std::string byteHex(char c)
{
    // Goes through unsigned char because a plain char from 80 hexadecimal upwards may be negative,
    // and the shift would then give a negative high digit.
    const auto v = static_cast<unsigned char>(c);
    // The marker 1B gives "1B" and the character 'A' gives "41". The second call passes the whole
    // byte, so it relies on HexDigitChar using the low four bits alone.
    return {hexDigitChar(v >> 4), hexDigitChar(v)};
}

// A descriptor taken apart; valid only for six hexadecimal digits with an exact marker.
struct ParsedDescriptor {
    bool valid = false;
    char marker = 0;
    char varType = 0;
    char varIndex = 0;
};

// Reads the six digits as three bytes: "023641" is marker 02, type '6' (36) and index 'A' (41),
// the "DPS Rate High Preset". Each refusal returns with valid still false, so callers must test it
// before they use the other fields.
ParsedDescriptor parseDescriptor(std::string_view d)
{
    ParsedDescriptor p;
    if (d.size() != 6)
        return p;
    // Checked before any arithmetic, because the -1 of a non-digit would otherwise slip into the
    // sums below and produce a wrong type or index.
    for (char c : d)
        if (HexDigitValue(c) < 0)
            return p;
    // The marker is compared as text, so a lower-case "1b" is refused whatever case HexDigitValue
    // accepts.
    const std::string_view marker = d.substr(0, 2);
    if (marker == "01")
        p.marker = VarMarkerBit;
    else if (marker == "02")
        p.marker = VarMarkerViewOnly;
    else if (marker == "1B")
        p.marker = VarMarkerViewEdit;
    else
        return p;
    // Type and index characters are "0"-"9" (30-39) or "A"-"F" (41-46): their digits hold no
    // letters, so any other pair simply matches nothing.
    p.varType = static_cast<char>(HexDigitValue(d[2]) * 16 + HexDigitValue(d[3]));
    p.varIndex = static_cast<char>(HexDigitValue(d[4]) * 16 + HexDigitValue(d[5]));
    p.valid = true;
    return p;
}

// One family of bit variables: consecutive elements of one letter under one type.
struct BitFamily {
    char varType;
    char letter;
    const char* suffix;
    // firstElement counts as in the variable's name and firstNumber as on the panel, while the
    // index restarts at 1 in each family: I15 is element 15, index "1" and panel number 14.
    int firstElement; // element number of index "1"
    int count;        // elements in the catalogue
    int offered;      // elements the variable panel offers (one more for the H coils)
    int subgroup;     // panel subgroup of group 14
    int firstNumber;  // panel number (0-based) of the first element
};

// Kept in type order, because buildCatalogue appends the bits in this order and the catalogue
// promises them by type, then index. Indexes start at 1, and one hexadecimal digit ends at F (15),
// so the 16 M coils and the 16 N coils take two types each.
constexpr std::array<BitFamily, 16> kBitFamilies{{
    {'0', 'K', " Coil", 1, 9, 9, 8, 0},
    {'1', 'U', " Coil", 1, 9, 9, 12, 0},
    {'2', 'L', " Coil", 1, 9, 9, 9, 0},
    {'3', 'A', " Contact", 1, 8, 8, 0, 0},
    {'4', 'R', " Contact", 1, 8, 8, 4, 0},
    {'5', 'C', " Contact", 1, 8, 8, 2, 0},
    {'6', 'T', " Contact", 1, 8, 8, 5, 0},
    {'7', 'N', " Coil", 1, 8, 8, 11, 0},
    {'8', 'N', " Coil", 9, 8, 8, 11, 8},
    {'9', 'M', " Coil", 1, 8, 8, 10, 0},
    {'A', 'M', " Coil", 9, 8, 8, 10, 8},
    {'B', 'X', " Contact", 1, 4, 4, 6, 0},
    // The panel offers coil H8 ("Reset Parameter Set") although the catalogue lists H1-H7.
    {'C', 'H', " Coil", 1, 7, 8, 7, 0},
    {'D', 'I', " Contact", 1, 10, 10, 3, 0},
    {'E', 'I', " Contact", 15, 3, 3, 3, 14},
    {'F', 'B', " Contact", 1, 11, 11, 1, 0},
}};

// A parsed type can be any byte, so callers must expect nullptr for one outside "0"-"9" and
// "A"-"F".
const BitFamily* bitFamilyOfType(char varType)
{
    for (const auto& f : kBitFamilies)
        if (f.varType == varType)
            return &f;
    return nullptr;
}

// Takes the number that appears in the name, not the index: the I15-17 family with element 16
// gives "I16 Contact".
std::string bitName(const BitFamily& f, int element)
{
    std::string name(1, f.letter);
    name.append(std::to_string(element)).append(f.suffix);
    return name;
}

// Both lookups return the first match. A new value entry therefore needs its own type and index,
// and its own combination of group, subgroup and number, or the earlier entry hides it.
std::vector<VarCatalogueEntry> buildCatalogue()
{
    std::vector<VarCatalogueEntry> v;
    // 126 value variables and 126 bit variables; a different total would only cost a reallocation.
    v.reserve(252);
    // The two defaults stand for an entry that takes no panel number and may be made editable.
    auto add = [&v](char type, char index, int width, std::string name, int group, int subgroup,
                    int number = -1, bool fixed = false) {
        VarCatalogueEntry e;
        e.varType = type;
        e.varIndex = index;
        e.width = width;
        e.name = std::move(name);
        e.group = group;
        e.subgroup = subgroup;
        e.number = number;
        e.fixedViewOnly = fixed;
        v.push_back(std::move(e));
    };
    const auto num = [](int n) { return std::to_string(n); };

    // Type 0: parameter set numbers, comparator constants, decimal points.
    add('0', '0', 3, "Current Parameter Set #", 0, 0);
    add('0', '1', 3, "Display Parameter Set #", 0, 1);
    // Indexes 0 and 1 are taken by the parameter set numbers, so comparator n gets index n + 1:
    // comparator 1 is "2" and comparator 8 is "9".
    for (int n = 1; n <= 8; ++n)
        add('0', hexDigitChar(n + 1), 3, "LL Comparator " + num(n) + " Constant", 8, n - 1);
    add('0', 'A', 3, "Count Decimal Point", 1, 16);
    add('0', 'B', 3, "Rate Decimal Point", 4, 6);
    // Type 1: analog inputs and analog outputs.
    for (int n = 0; n < 4; ++n)
        add('1', hexDigitChar(n), 3, "Analog Input " + num(11 + n) + " Value", 6, n, -1, true);
    // Only outputs 8 and 9 are analog. Output 8 takes indexes 4 to 6 and output 9 takes 7 to 9,
    // for the on, off and prewarn values. The panel number is out - 1, so numbers 0 to 6 find no
    // entry in these subgroups.
    for (int out = 8; out <= 9; ++out) {
        const int base = out == 8 ? 4 : 7;
        add('1', hexDigitChar(base), 3, "Analog Output " + num(out) + " On Value", 5, 2, out - 1);
        add('1', hexDigitChar(base + 1), 3, "Analog Output " + num(out) + " Off Value", 5, 3, out - 1);
        add('1', hexDigitChar(base + 2), 3, "Analog Out " + num(out) + " Prewarn Value", 5, 4, out - 1);
    }
    // Types 2 and 3: ladder counters and timers.
    for (int n = 1; n <= 8; ++n)
        add('2', hexDigitChar(n - 1), 4, "LL Counter " + num(n) + " Value", 9, 0, n - 1, true);
    // Presets fill the upper half of the index digit: counter 1 is 1 + 7 = "8" and counter 8 is 15
    // = "F". The timers below are split the same way.
    for (int n = 1; n <= 8; ++n)
        add('2', hexDigitChar(n + 7), 4, "LL Counter " + num(n) + " Preset", 9, 1, n - 1);
    for (int n = 1; n <= 8; ++n)
        add('3', hexDigitChar(n - 1), 5, "LL Timer " + num(n) + " Value", 10, 0, n - 1, true);
    for (int n = 1; n <= 8; ++n)
        add('3', hexDigitChar(n + 7), 5, "LL Timer " + num(n) + " Preset", 10, 1, n - 1);
    // Types 4 and 5: output timers.
    for (int n = 1; n <= 9; ++n)
        add('4', hexDigitChar(n - 1), 5, "Output " + num(n) + " Timer Value", 5, 0, n - 1, true);
    for (int n = 1; n <= 9; ++n)
        add('5', hexDigitChar(n - 1), 5, "Output " + num(n) + " Timer Preset", 5, 1, n - 1);
    // Type 6: six-digit values.
    add('6', '0', 6, "Rate Value", 4, 0, -1, true);
    add('6', '1', 6, "Batch Value", 3, 0, -1, true);
    // Subgroup -1 makes MakeVarDescriptor accept whatever subgroup is chosen in group 7.
    add('6', '2', 6, "Password", 7, -1);
    add('6', '3', 6, "CPS Batch Preset", 3, 1);
    add('6', '4', 6, "CPS Prewarn Preset", 1, 6);
    add('6', '5', 6, "CPS Rate Low Preset", 4, 2);
    add('6', '6', 6, "CPS Rate High Preset", 4, 1);
    add('6', '7', 6, "DPS Batch Preset", 3, 2);
    add('6', '8', 6, "DPS Prewarn Preset", 1, 12);
    add('6', '9', 6, "DPS Rate Low Preset", 4, 4);
    add('6', 'A', 6, "DPS Rate High Preset", 4, 3);
    // Type 7: main counter.
    add('7', '0', 7, "Main Count Value", 1, 0, -1, true);
    for (int n = 1; n <= 5; ++n)
        add('7', hexDigitChar(n), 7, "CPS Preset " + num(n), 1, n);
    // DPS presets follow the CPS ones in the index (6 to A) but start at subgroup 7, because
    // subgroup 6 belongs to the CPS prewarn preset above.
    for (int n = 1; n <= 5; ++n)
        add('7', hexDigitChar(n + 5), 7, "DPS Preset " + num(n), 1, n + 6);
    add('7', 'B', 7, "CPS Main Counter Offset", 1, 13);
    add('7', 'C', 7, "DPS Main Counter Offset", 1, 14);
    add('7', 'D', 7, "Count Scale Factor", 1, 15);
    // Type 8: totalizer.
    add('8', '0', 9, "Totalizer Value", 2, 0, -1, true);
    add('8', '1', 9, "CPS Totalizer Preset", 2, 1);
    add('8', '2', 9, "DPS Totalizer Preset", 2, 2);
    add('8', '3', 9, "CPS Totalizer Offset", 2, 3);
    add('8', '4', 9, "DPS Totalizer Offset", 2, 4);
    // Type 9: clock values and the rate scale, each with its own width.
    add('9', '0', 8, "Date Value (MM-DD-YY)", 11, 0);
    add('9', '1', 3, "Day-of-Week Value", 11, 3);
    add('9', '2', 9, "Long Time Value (12:59:59A)", 11, 1);
    add('9', '3', 6, "Short Time Value (12:59A)", 11, 2);
    add('9', '4', 8, "Date Value (DD/MM/YY)", 11, 4);
    add('9', '5', 8, "Long Time Value (23:59:59)", 11, 5);
    add('9', '6', 5, "Short Time Value (23:59)", 11, 6);
    // Belongs to the Rate group on the panel although its type is shared with the clock values.
    add('9', '7', 5, "Rate Scale Factor", 4, 5);
    // Types A, B and C: ranges of ladder elements, one display cell per element.
    add('A', '0', 9, "K1-9 Coils", 13, 1, -1, true);
    // The subgroup is the position of the button in panelGroups, not the index: "U1-9 Coils" has
    // index 1 but is the eighth button, subgroup 7.
    add('A', '1', 9, "U1-9 Coils", 13, 7, -1, true);
    add('A', '2', 9, "L1-9 Coils", 13, 2, -1, true);
    add('B', '0', 8, "A1-8 Contacts", 12, 0, -1, true);
    add('B', '1', 8, "R1-8 Contacts", 12, 5, -1, true);
    add('B', '2', 8, "C1-8 Contacts", 12, 2, -1, true);
    add('B', '3', 8, "T1-8 Contacts", 12, 6, -1, true);
    add('B', '4', 8, "N1-8 Coils", 13, 5, -1, true);
    add('B', '5', 8, "N9-16 Coils", 13, 6, -1, true);
    add('B', '6', 8, "M1-8 Coils", 13, 3, -1, true);
    add('B', '7', 8, "M9-16 Coils", 13, 4, -1, true);
    add('C', '0', 4, "X1-4 Contacts", 12, 7, -1, true);
    add('C', '1', 7, "H1-7 Coils", 13, 0, -1, true);
    add('C', '2', 10, "I1-10 Contacts", 12, 3, -1, true);
    add('C', '3', 3, "I15-17 Contacts", 12, 4, -1, true);
    add('C', '4', 11, "B1-11 Contacts", 12, 1, -1, true);

    // Bit variables: one ladder contact or coil each, all from group 14.
    for (const auto& f : kBitFamilies) {
        // Runs to count, not offered, which keeps coil H8 out of the catalogue; VarName and
        // VarChoiceOf treat it separately.
        for (int i = 1; i <= f.count; ++i) {
            VarCatalogueEntry e;
            e.bit = true;
            e.varType = f.varType;
            e.varIndex = hexDigitChar(i);
            e.width = BitVarWidth;
            // For the third element of the I15-17 family this gives 15 + 3 - 1 = 17, "I17
            // Contact", and below it the panel number 14 + 3 - 1 = 16.
            e.name = bitName(f, f.firstElement + i - 1);
            e.group = 14;
            e.subgroup = f.subgroup;
            e.number = f.firstNumber + i - 1;
            v.push_back(std::move(e));
        }
    }
    return v;
}

// The bit flag must match too, because the two kinds reuse the same types and indexes: type 0 with
// index 1 is "K1 Coil" as a bit and "Display Parameter Set #" as a value.
const VarCatalogueEntry* findEntry(bool bit, char varType, char varIndex)
{
    for (const auto& e : VarCatalogue())
        if (e.bit == bit && e.varType == varType && e.varIndex == varIndex)
            return &e;
    return nullptr;
}

} // namespace

std::string VarCatalogueEntry::descriptor(char valueMarker) const
{
    char marker = VarMarkerBit;
    // Any marker other than 1B falls back to 02, so a value variable can never be given the bit
    // marker.
    if (!bit)
        marker = (fixedViewOnly || valueMarker != VarMarkerViewEdit) ? VarMarkerViewOnly : VarMarkerViewEdit;
    return byteHex(marker) + byteHex(varType) + byteHex(varIndex);
}

const std::vector<VarCatalogueEntry>& VarCatalogue()
{
    // Built on the first call and kept until the program ends, which lets findEntry and findVar
    // hand out plain pointers.
    static const std::vector<VarCatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

const VarCatalogueEntry* findVar(std::string_view descriptor)
{
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return nullptr;
    // Markers 02 and 1B lead to the same entry, so the view mode is lost here; VarChoiceOf reports
    // it. Coil H8 ("014338") gives nullptr because it has no entry.
    return findEntry(p.marker == VarMarkerBit, p.varType, p.varIndex);
}

// Works in two ways: a bit is computed from its family, a value is searched for in the catalogue.
// viewMode plays no part for bits.
std::string MakeVarDescriptor(int viewMode, int group, int subgroup, int number)
{
    if (group == 14) {
        // The family of the subgroup whose numbers start at or below Number, the later one first
        // (N9-16 and M9-16 follow N1-8 and M1-8; I15-17 follows I1-10).
        const BitFamily* family = nullptr;
        // N10 is subgroup 11, number 9: both N families start at or below 9, and the one starting
        // at 8 wins. The index is then 9 - 8 + 1 = 2, which gives "013832".
        for (const auto& f : kBitFamilies)
            if (f.subgroup == subgroup && f.firstNumber <= number
                && (family == nullptr || f.firstNumber > family->firstNumber))
                family = &f;
        // Catches the gap between families as well as numbers past the end. Input number 12
        // selects the I1-10 family, and 12 - 0 is not below its 10 offered elements, so the result
        // is empty. A negative number finds no family at all.
        if (family == nullptr || number - family->firstNumber >= family->offered)
            return {};
        return byteHex(VarMarkerBit) + byteHex(family->varType)
            + byteHex(hexDigitChar(number - family->firstNumber + 1));
    }
    const char marker = viewMode == 1 ? VarMarkerViewEdit : VarMarkerViewOnly;
    for (const auto& e : VarCatalogue()) {
        if (e.bit || e.group != group)
            continue;
        // An entry's -1 matches everything, here for the subgroup and below for the number. A
        // number left over from another group therefore does no harm where the entry takes none.
        if (e.subgroup != -1 && e.subgroup != subgroup)
            continue;
        if (e.number != -1 && e.number != number)
            continue;
        // descriptor() still turns View/Edit into marker 02 for a fixed entry, so the result can
        // differ from the requested view mode.
        return e.descriptor(marker);
    }
    return {};
}

int VarWidth(std::string_view descriptor)
{
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return 0;
    // Decided by the marker alone, which also gives coil H8 its width although it is not in the
    // catalogue.
    if (p.marker == VarMarkerBit)
        return BitVarWidth;
    // These types have one width for all their indexes, so the answer comes from the type without
    // looking the index up. The widths repeat those in buildCatalogue and must be changed in both
    // places.
    switch (p.varType) {
    case '0':
    case '1':
        return 3;
    case '2':
        return 4;
    case '3':
    case '4':
    case '5':
        return 5;
    case '6':
        return 6;
    case '7':
        return 7;
    case '8':
    case 'A':
        return 9;
    case 'B':
        return 8;
    case '9':
    case 'C': {
        // Types 9 and C mix widths, for example 8 for the date and 3 for the day of the week, so
        // only the entry can tell; an index without an entry gives 0.
        const VarCatalogueEntry* e = findEntry(false, p.varType, p.varIndex);
        return e ? e->width : 0;
    }
    default:
        return 0;
    }
}

// The catalogue is asked first; what follows builds names for descriptors that have no entry but
// are still named.
std::string VarName(std::string_view descriptor)
{
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return {};
    const bool bit = p.marker == VarMarkerBit;
    if (const VarCatalogueEntry* e = findEntry(bit, p.varType, p.varIndex))
        return e->name;
    const int index = HexDigitValue(p.varIndex);
    // Only "0"-"9" and "A"-"F" are index characters (not "a"-"f").
    const bool indexIsDigit = index >= 0 && !(p.varIndex >= 'a' && p.varIndex <= 'f');
    if (!bit) {
        // Output timers are named by their number even beyond the nine outputs.
        if (indexIsDigit && (p.varType == '4' || p.varType == '5'))
            return "Output " + std::to_string(index + 1) + (p.varType == '4' ? " Timer Value" : " Timer Preset");
        return {};
    }
    // The one bit the panel offers beyond the catalogue: coil H8.
    const BitFamily* f = bitFamilyOfType(p.varType);
    // The lower bound leaves the catalogue's own elements to the lookup above. For H, index 8 is
    // above count 7 and within offered 8, which gives "H8 Coil"; in the other families count
    // equals offered, so nothing passes.
    if (f != nullptr && indexIsDigit && index > f->count && index <= f->offered)
        return bitName(*f, f->firstElement + index - 1);
    return {};
}

// ---- The variable panel's view ----

namespace {

struct Caption {
    // Passed to GetText together with the text when the caption is shown.
    long id;
    const char* text;
};

struct PanelGroup {
    const char* caption;
    Caption frame;
    std::vector<Caption> subgroups;
};

// The position in this array is the group number and the position in each inner list the subgroup
// number, both as used by the catalogue and kBitFamilies. Inserting or reordering a caption
// without renumbering those would put it on another variable's button.
const std::array<PanelGroup, VarGroupCount>& panelGroups()
{
    static const std::array<PanelGroup, VarGroupCount> groups{{
        {"Parameter Set", {93, "Parameter Set"},
         {{1470, "Current Parameter Set # (CPS)"}, {1471, "Display Parameter Set # (DPS)"}}},
        {"Main Counter", {1472, "Variables: Main Counter (CPS=Current Para. Set, DPS=Display Para. Set)"},
         {{1473, "Main Count Value"}, {1474, "CPS Preset 1"}, {1475, "CPS Preset 2"}, {1476, "CPS Preset 3"},
          {1477, "CPS Preset 4"}, {1478, "CPS Preset 5"}, {1479, "CPS Prewarn"}, {1480, "DPS Preset 1"},
          {1481, "DPS Preset 2"}, {1482, "DPS Preset 3"}, {1483, "DPS Preset 4"}, {1484, "DPS Preset 5"},
          {1485, "DPS Prewarn"}, {1486, "CPS Main Cnt Offset"}, {1487, "DPS Main Cnt Offset"},
          {1488, "Count Scale"}, {1290, "Count DP"}}},
        {"Totalizer", {1489, "Variables: Totalizer (CPS=Current Para. Set, DPS=Display Para. Set)"},
         {{1490, "Totalizer Value"}, {1491, "CPS Totalizer Preset"}, {1492, "DPS Totalizer Preset"},
          {1493, "CPS Totalizer Offset"}, {1494, "DPS Totalizer Offset"}}},
        {"Batch Counter", {1495, "Variables: Batch Counter (CPS=Current Para. Set, DPS=Display Para. Set)"},
         {{1496, "Batch Count Value"}, {1497, "CPS Batch Preset"}, {1498, "DPS Batch Preset"}}},
        {"Rate", {1499, "Variables: Rate (CPS=Current Para. Set, DPS=Display Para. Set)"},
         {{1500, "Rate Value"}, {1501, "CPS Rate High Preset"}, {1502, "CPS Rate Low Preset"},
          {1503, "DPS Rate High Preset"}, {1504, "DPS Rate Low Preset"}, {1505, "Rate Scale"}, {1506, "Rate DP"}}},
        {"Outputs", {1507, "Variables: Outputs"},
         {{1508, "Output Timer Value"}, {1509, "Output Timer Preset"}, {1355, "Analog Output On Value"},
          {1356, "Analog Output Off Value"}, {1357, "Analog Output Prewarn Value"}}},
        {"Analog Inputs", {1510, "Variables: Analog Inputs"},
         {{1511, "Analog Input 11 Value"}, {1512, "Analog Input 12 Value"}, {1513, "Analog Input 13 Value"},
          {1514, "Analog Input 14 Value"}}},
        {"Miscellaneous", {1467, "Variables: Miscellaneous"}, {{101, "Password"}}},
        {"LL Comparators", {1515, "Variables: LL Comparators"},
         {{1516, "A1 Constant"}, {1517, "A2 Constant"}, {1518, "A3 Constant"}, {1519, "A4 Constant"},
          {1520, "A5 Constant"}, {1521, "A6 Constant"}, {1522, "A7 Constant"}, {1523, "A8 Constant"}}},
        {"LL Counters", {1524, "Variables: LL Counters"}, {{1267, "Value"}, {1268, "Preset"}}},
        {"LL Timers", {1525, "Variables: LL Timers"}, {{1267, "Value"}, {1268, "Preset"}}},
        {"LL RTC's", {1526, "Variables: LL RTC's"},
         {{1527, "Date Value (MM-DD-YY)"}, {1528, "Long Time Value (12:59:59A)"},
          {1529, "Short Time Value (12:59A)"}, {1530, "Day-of-Week Value"}, {1531, "Date Value (DD/MM/YY)"},
          {1532, "Long Time Value (23:59:59)"}, {1533, "Short Time Value (23:59)"}}},
        {"LL Contacts", {1535, "Variables: LL Contacts"},
         {{1536, "A1-8 Comparators"}, {1537, "B1-11 Buttons"}, {1538, "C1-8 Counters"}, {1539, "I1-10 Inputs"},
          {1540, "I15-17 Inputs"}, {1541, "R1-8 RTC's"}, {1542, "T1-8 Timers"}, {1543, "X1-4 HSC"}}},
        {"LL Coils", {1544, "Variables: LL Coils"},
         {{1545, "H1-7 HSC"}, {1547, "K1-9 Outputs"}, {1546, "L1-9 Latch"}, {1548, "M1-8 Memory"},
          {1549, "M9-16 Memory"}, {1550, "N1-8 Memory"}, {1551, "N9-16 Memory"}, {1552, "U1-9 Unlatch"}}},
        {"LL Bits", {1553, "Variables: LL Bits"},
         {{1554, "Contact Type A"}, {1555, "Contact Type B"}, {1556, "Contact Type C"}, {1558, "Contact Type I"},
          {1557, "Contact Type R"}, {1559, "Contact Type T"}, {1560, "Contact Type X"}, {1561, "Coil Type H"},
          {1562, "Coil Type K"}, {1563, "Coil Type L"}, {1564, "Coil Type M"}, {1566, "Coil Type N"},
          {1565, "Coil Type U"}}},
    }};
    return groups;
}

bool isGroup(int group)
{
    // Tested before each use as an array index, because a negative group cast to size_t would
    // become a huge position.
    return group >= 0 && group < VarGroupCount;
}

std::string shown(const Caption& c)
{
    return GetText(c.id, c.text);
}

// What a number button of a family reads after its number, by number (1-based); nullptr: bare.
const Caption* numberSuffix(int group, int subgroup, int n)
{
    static const Caption outputs[9] = {
        {1213, " Relay Out (Form C)"}, {1213, " Relay Out (Form C)"}, {1213, " Relay Out (Form C)"},
        {1214, " Relay Out (Form A)"}, {1214, " Relay Out (Form A)"}, {1215, " Transistor Out"},
        {1215, " Transistor Out"},     {1216, " Analog Out (4-20mA)"}, {1217, " Analog Out (0-10V)"}};
    static const Caption buttons[11] = {
        {1219, " F1 Key"},   {1220, " F2 Key"},   {1221, " F3 Key"},           {1222, " F4 Key"},
        {1223, " F5 Key"},   {1224, " F6 Key"},   {1567, " Soft Key (Left)"}, {1568, " Soft Key"},
        {1568, " Soft Key"}, {1569, " Soft Key (Right)"}, {1229, " Reset Key"}};
    static const Caption dcInput{1230, " DC Input"};
    static const Caption countInputs[3] = {{1570, " Count In A"}, {1571, " Count In B"}, {1233, " Count Reset"}};
    static const Caption hscContacts[4] = {{1235, " Total >= Total Preset"}, {1236, " Batch >= Batch Preset"},
                                           {1237, " Rate >= Rate High Preset"}, {1238, " Rate <= Rate Low Preset"}};
    static const Caption hscCoils[8] = {
        {1205, " Inhibit Main Count"}, {1206, " Reset Main Count"}, {1207, " Inhibit Totalizer"},
        {1208, " Reset Totalizer"},    {1209, " Inhibit Batch"},    {1210, " Reset Batch"},
        {1211, " Increment Parameter Set"}, {1212, " Reset Parameter Set"}};
    // Returns the address of an element in one of the static tables, so the pointer outlives the
    // call; a number outside the table gives nullptr instead of reading past its end.
    const auto pick = [n](const Caption* table, int size) -> const Caption* {
        return n >= 1 && n <= size ? &table[n - 1] : nullptr;
    };
    // Holds for every subgroup of the outputs, timers and analog values alike, since the number
    // means the same output in each.
    if (group == 5)
        return pick(outputs, 9);
    if (group != VarGroupBits)
        return nullptr;
    // The cases are the subgroup numbers from kBitFamilies. A, C, R, T, M and N reach the default
    // and show the bare number.
    switch (subgroup) {
    case 1:
        return pick(buttons, 11);
    case 3:
        if (n >= 1 && n <= 10)
            return &dcInput;
        // Numbers 11 to 14 belong to no digital input and get no suffix; 15 maps to the first
        // count input.
        return n >= 15 && n <= 17 ? &countInputs[n - 15] : nullptr;
    case 6:
        return pick(hscContacts, 4);
    case 7:
        return pick(hscCoils, 8);
    case 8:
    case 9:
    case 12:
        // The K, L and U coils act on outputs 1 to 9, so they share the output captions.
        return pick(outputs, 9);
    default:
        return nullptr;
    }
}

} // namespace

std::string VarGroupCaption(int group)
{
    // The group caption is returned as written, while the frame and subgroup captions go through
    // GetText.
    return isGroup(group) ? panelGroups()[static_cast<std::size_t>(group)].caption : "";
}

std::string VarSubgroupFrameCaption(int group)
{
    return isGroup(group) ? shown(panelGroups()[static_cast<std::size_t>(group)].frame) : "";
}

int VarSubgroupCount(int group)
{
    return isGroup(group) ? static_cast<int>(panelGroups()[static_cast<std::size_t>(group)].subgroups.size()) : 0;
}

std::string VarSubgroupCaption(int group, int subgroup)
{
    // The count is 0 for an unknown group, so this one test guards both array positions below.
    if (subgroup < 0 || subgroup >= VarSubgroupCount(group))
        return {};
    return shown(panelGroups()[static_cast<std::size_t>(group)].subgroups[static_cast<std::size_t>(subgroup)]);
}

int VarNumberCount(int group, int subgroup)
{
    if (group == VarGroupBits) {
        int count = 0;
        for (const auto& f : kBitFamilies)
            if (f.subgroup == subgroup)
                count = std::max(count, f.firstNumber + f.offered);
        return count;
    }
    // Value groups show the same numbers in every subgroup.
    int count = 0;
    // The subgroup is ignored on purpose of the rule above: outputs give 9 in each subgroup,
    // though the analog ones use only numbers 7 and 8. Entries with number -1 do not count, so a
    // group made up of them gives 0.
    for (const auto& e : VarCatalogue())
        if (!e.bit && e.group == group && e.number >= 0)
            count = std::max(count, e.number + 1);
    return count;
}

std::string VarNumberCaption(int group, int subgroup, int number)
{
    std::string caption = std::to_string(number + 1);
    if (const Caption* suffix = numberSuffix(group, subgroup, number + 1))
        caption += shown(*suffix);
    return caption;
}

bool VarNumberEnabled(int group, int subgroup, int number)
{
    // The range test is needed as well, because MakeVarDescriptor ignores the number for entries
    // that take none. View mode 0 is arbitrary: it changes the marker, not whether a descriptor
    // exists.
    return number >= 0 && number < VarNumberCount(group, subgroup)
        && !MakeVarDescriptor(0, group, subgroup, number).empty();
}

// One fixed entry is enough, since the numbered entries of a subgroup are either all fixed or all
// editable. Bits are skipped, so group 14 gives false.
bool VarViewOnlyForced(int group, int subgroup)
{
    for (const auto& e : VarCatalogue())
        if (!e.bit && e.group == group && e.subgroup == subgroup && e.fixedViewOnly)
            return true;
    return false;
}

// The way back from MakeVarDescriptor: "013832" gives group 14, subgroup 11 and number 8 + 2 - 1 =
// 9. Parts that cannot be determined keep their -1.
VarChoice VarChoiceOf(std::string_view descriptor)
{
    VarChoice choice;
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return choice;
    if (p.marker == VarMarkerBit) {
        choice.group = VarGroupBits;
        if (const BitFamily* f = bitFamilyOfType(p.varType)) {
            choice.subgroup = f->subgroup;
            // Families that share a subgroup (M1-8 and M9-16) continue each other's numbers.
            const int index = HexDigitValue(p.varIndex);
            // Tests against offered, so coil H8 gets its number 7. Index 0 or one past the family
            // leaves number at -1 while the subgroup stays set.
            if (index >= 1 && index <= f->offered && !(p.varIndex >= 'a' && p.varIndex <= 'f'))
                choice.number = f->firstNumber + index - 1;
        }
        return choice;
    }
    // Set before the lookup, so a value descriptor without an entry still reports its view mode.
    choice.viewMode = p.marker == VarMarkerViewEdit ? 1 : 0;
    if (const VarCatalogueEntry* e = findEntry(false, p.varType, p.varIndex)) {
        choice.group = e->group;
        // The password's "any subgroup" becomes 0, its only button, because -1 in a choice means
        // that the part is left as it was.
        choice.subgroup = e->subgroup < 0 ? 0 : e->subgroup;
        choice.number = e->number;
    }
    return choice;
}

} // namespace km391
