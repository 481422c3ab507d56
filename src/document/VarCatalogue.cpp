#include "document/VarCatalogue.h"

#include "base/Hex.h"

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
    const auto v = static_cast<unsigned char>(c);
    return {hexDigitChar(v >> 4), hexDigitChar(v)};
}

// A descriptor taken apart; valid only for six hexadecimal digits with an exact marker.
struct ParsedDescriptor {
    bool valid = false;
    char marker = 0;
    char varType = 0;
    char varIndex = 0;
};

ParsedDescriptor parseDescriptor(std::string_view d)
{
    ParsedDescriptor p;
    if (d.size() != 6)
        return p;
    for (char c : d)
        if (HexDigitValue(c) < 0)
            return p;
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
    int firstElement; // element number of index "1"
    int count;        // elements in the catalogue
    int offered;      // elements the variable panel offers (one more for the H coils)
    int subgroup;     // panel subgroup of group 14
    int firstNumber;  // panel number (0-based) of the first element
};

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

const BitFamily* bitFamilyOfType(char varType)
{
    for (const auto& f : kBitFamilies)
        if (f.varType == varType)
            return &f;
    return nullptr;
}

std::string bitName(const BitFamily& f, int element)
{
    std::string name(1, f.letter);
    name.append(std::to_string(element)).append(f.suffix);
    return name;
}

std::vector<VarCatalogueEntry> buildCatalogue()
{
    std::vector<VarCatalogueEntry> v;
    v.reserve(252);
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
    for (int n = 1; n <= 8; ++n)
        add('0', hexDigitChar(n + 1), 3, "LL Comparator " + num(n) + " Constant", 8, n - 1);
    add('0', 'A', 3, "Count Decimal Point", 1, 16);
    add('0', 'B', 3, "Rate Decimal Point", 4, 6);
    // Type 1: analog inputs and analog outputs.
    for (int n = 0; n < 4; ++n)
        add('1', hexDigitChar(n), 3, "Analog Input " + num(11 + n) + " Value", 6, n, -1, true);
    for (int out = 8; out <= 9; ++out) {
        const int base = out == 8 ? 4 : 7;
        add('1', hexDigitChar(base), 3, "Analog Output " + num(out) + " On Value", 5, 2, out - 1);
        add('1', hexDigitChar(base + 1), 3, "Analog Output " + num(out) + " Off Value", 5, 3, out - 1);
        add('1', hexDigitChar(base + 2), 3, "Analog Out " + num(out) + " Prewarn Value", 5, 4, out - 1);
    }
    // Types 2 and 3: ladder counters and timers.
    for (int n = 1; n <= 8; ++n)
        add('2', hexDigitChar(n - 1), 4, "LL Counter " + num(n) + " Value", 9, 0, n - 1, true);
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
    add('9', '7', 5, "Rate Scale Factor", 4, 5);
    // Types A, B and C: ranges of ladder elements, one display cell per element.
    add('A', '0', 9, "K1-9 Coils", 13, 1, -1, true);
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
        for (int i = 1; i <= f.count; ++i) {
            VarCatalogueEntry e;
            e.bit = true;
            e.varType = f.varType;
            e.varIndex = hexDigitChar(i);
            e.width = BitVarWidth;
            e.name = bitName(f, f.firstElement + i - 1);
            e.group = 14;
            e.subgroup = f.subgroup;
            e.number = f.firstNumber + i - 1;
            v.push_back(std::move(e));
        }
    }
    return v;
}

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
    if (!bit)
        marker = (fixedViewOnly || valueMarker != VarMarkerViewEdit) ? VarMarkerViewOnly : VarMarkerViewEdit;
    return byteHex(marker) + byteHex(varType) + byteHex(varIndex);
}

const std::vector<VarCatalogueEntry>& VarCatalogue()
{
    static const std::vector<VarCatalogueEntry> catalogue = buildCatalogue();
    return catalogue;
}

const VarCatalogueEntry* findVar(std::string_view descriptor)
{
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return nullptr;
    return findEntry(p.marker == VarMarkerBit, p.varType, p.varIndex);
}

std::string MakeVarDescriptor(int viewMode, int group, int subgroup, int number)
{
    if (group == 14) {
        // The family of the subgroup whose numbers start at or below Number, the later one first
        // (N9-16 and M9-16 follow N1-8 and M1-8; I15-17 follows I1-10).
        const BitFamily* family = nullptr;
        for (const auto& f : kBitFamilies)
            if (f.subgroup == subgroup && f.firstNumber <= number
                && (family == nullptr || f.firstNumber > family->firstNumber))
                family = &f;
        if (family == nullptr || number - family->firstNumber >= family->offered)
            return {};
        return byteHex(VarMarkerBit) + byteHex(family->varType)
            + byteHex(hexDigitChar(number - family->firstNumber + 1));
    }
    const char marker = viewMode == 1 ? VarMarkerViewEdit : VarMarkerViewOnly;
    for (const auto& e : VarCatalogue()) {
        if (e.bit || e.group != group)
            continue;
        if (e.subgroup != -1 && e.subgroup != subgroup)
            continue;
        if (e.number != -1 && e.number != number)
            continue;
        return e.descriptor(marker);
    }
    return {};
}

int VarWidth(std::string_view descriptor)
{
    const ParsedDescriptor p = parseDescriptor(descriptor);
    if (!p.valid)
        return 0;
    if (p.marker == VarMarkerBit)
        return BitVarWidth;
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
        const VarCatalogueEntry* e = findEntry(false, p.varType, p.varIndex);
        return e ? e->width : 0;
    }
    default:
        return 0;
    }
}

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
    if (f != nullptr && indexIsDigit && index > f->count && index <= f->offered)
        return bitName(*f, f->firstElement + index - 1);
    return {};
}

} // namespace km391
