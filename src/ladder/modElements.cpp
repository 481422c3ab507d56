/*
 * Answers what the element panels ask about a contact or coil type: its letter and captions, the
 * numbers it offers, where the buttons sit and which modifiers a coil has. A type button index and
 * a kind are first turned into a table entry, whose letter then picks the suffixes and the number
 * limit; the layout and modifier functions start from the letter itself. The tables are constant,
 * so no call depends on an earlier one. Only SetElemNameText changes anything, by writing a name
 * into the document passed to it.
 */
#include "ladder/modElements.h"

#include "base/Strings.h"
#include "document/LadderCells.h"
#include "document/c3318m200.h"

#include <algorithm>
#include <array>

namespace km391 {

namespace {

struct TypeEntry {
    char letter;
    const char* caption;
};

constexpr std::array<TypeEntry, 13> ContactTypes = {{
    {'A', "A Comparator"},
    {'B', "B Button"},
    {'C', "C Counter"},
    {'D', "D Display"},
    {'I', "I Input"},
    {'K', "K Output"},
    {'M', "M Memory"},
    {'N', "N Memory"},
    {'P', "P Para. Set"},
    {'R', "R RTC"},
    {'S', "S Screen"},
    {'T', "T Timer"},
    {'X', "X HSC"},
}};

constexpr std::array<TypeEntry, 11> CoilTypes = {{
    {'C', "C Counter"},
    {'D', "D Display"},
    {'H', "H HSC"},
    {'K', "K Output"},
    {'L', "L HSC Latch"},
    {'M', "M Memory"},
    {'N', "N Memory"},
    {'P', "P Para. Set"},
    {'S', "S Screen"},
    {'T', "T Timer"},
    {'U', "U HSC Unlatch"},
}};

// Bounds are tested per kind: index 11 finds T for a contact and nullptr for a coil. The pointer
// leads into the constant tables, so it stays valid, but an index from outside needs a null test
// before use.
const TypeEntry* typeEntry(int typeIndex, int kind)
{
    if (kind == KindContact && typeIndex >= 0 && typeIndex < static_cast<int>(ContactTypes.size())) {
        return &ContactTypes[static_cast<std::size_t>(typeIndex)];
    }
    if (kind == KindCoil && typeIndex >= 0 && typeIndex < static_cast<int>(CoilTypes.size())) {
        return &CoilTypes[static_cast<std::size_t>(typeIndex)];
    }
    return nullptr;
}

// Entry 0 belongs to number 1. The suffixes carry their own leading blank because
// ElemNumberCaption appends them directly to the digits.
constexpr std::array<const char*, 11> ButtonSuffixes = {
    " F1 Key", " F2 Key", " F3 Key", " F4 Key", " F5 Key", " F6 Key", " Soft Key 1 (Left)", " Soft Key 2",
    " Soft Key 3", " Soft Key 4 (Right)", " Reset Key",
};
constexpr std::array<const char*, 9> OutputSuffixes = {
    " Relay Out (Form C)", " Relay Out (Form C)", " Relay Out (Form C)", " Relay Out (Form A)", " Relay Out (Form A)",
    " Transistor Out", " Transistor Out", " Analog Out (4-20mA)", " Analog Out (0-10V)",
};
constexpr std::array<const char*, 4> HscContactSuffixes = {
    " Total >= Total Preset", " Batch >= Batch Preset", " Rate >= Rate High Preset", " Rate <= Rate Low Preset",
};
constexpr std::array<const char*, 8> HscCoilSuffixes = {
    " Inhibit Main Count", " Reset Main Count", " Inhibit Totalizer", " Reset Totalizer",
    " Inhibit Batch", " Reset Batch", " Increment Parameter Set", " Reset Parameter Set",
};

template <std::size_t N>
std::string suffixOf(const std::array<const char*, N>& table, int number)
{
    return number >= 1 && number <= static_cast<int>(N) ? table[static_cast<std::size_t>(number - 1)] : "";
}

std::string numberSuffix(char letter, int kind, int number)
{
    if (kind == KindContact) {
        switch (letter) {
        case 'B':
            return suffixOf(ButtonSuffixes, number);
        case 'I':
            if (number >= 1 && number <= 10) {
                return " DC Input";
            }
            switch (number) {
            case 15:
                return " Count Input A";
            case 16:
                return " Count Input B";
            case 17:
                return " Count Reset";
            case 18:
                return " Start";
            default:
                return "";
            }
        case 'K':
            return suffixOf(OutputSuffixes, number);
        case 'X':
            return suffixOf(HscContactSuffixes, number);
        default:
            return "";
        }
    }
    switch (letter) {
    case 'K':
    case 'L':
    case 'U':
        return suffixOf(OutputSuffixes, number);
    case 'H':
        return suffixOf(HscCoilSuffixes, number);
    default:
        return "";
    }
}

bool letterIn(std::string_view letter, std::string_view set)
{
    return letter.size() == 1 && set.find(letter[0]) != std::string_view::npos;
}

// The modifiers of a coil letter (exact case) as the buttons show them, in button order.
struct ModifierButtons {
    // Slots from count on stay nullptr, so an index must be checked against count before its entry
    // is read.
    std::array<const CoilModifier*, CoilModifierButtons> buttons{};
    int count = 0;
};

// The letter is tested first, so CoilGroupOf is asked only about coil letters and other text
// yields count 0. Buttons follow the order of the matching entries in CoilModifiers, so reordering
// that table renumbers them.
ModifierButtons modifiersOf(std::string_view letter)
{
    ModifierButtons result;
    if (!letterIn(letter, "CTDHKLMNPSU")) {
        return result;
    }
    const CoilGroup group = CoilGroupOf(letter);
    for (const CoilModifier& modifier : CoilModifiers) {
        // The count test keeps a group with more entries than buttons from writing past the array;
        // the surplus is dropped.
        if (modifier.group == group && result.count < CoilModifierButtons) {
            result.buttons[static_cast<std::size_t>(result.count++)] = &modifier;
        }
    }
    return result;
}

} // namespace

std::string ElemTypeCaption(int typeIndex, int kind)
{
    const TypeEntry* entry = typeEntry(typeIndex, kind);
    return entry != nullptr ? entry->caption : "";
}

int ElemTypeCount(int kind)
{
    if (kind == KindContact) {
        return static_cast<int>(ContactTypes.size());
    }
    return kind == KindCoil ? static_cast<int>(CoilTypes.size()) : 0;
}

std::string ElemTypeLetter(int typeIndex, int kind)
{
    const TypeEntry* entry = typeEntry(typeIndex, kind);
    return entry != nullptr ? std::string(1, entry->letter) : std::string();
}

int ElemTypeIndex(std::string_view letter, int kind)
{
    if (kind != KindContact && kind != KindCoil) {
        return 0;
    }
    // Must come before the length test, which would send this seven-letter word to 0.
    if (EqualsNoCase(letter, "Default")) {
        return kind == KindContact ? 4 : 3;
    }
    if (letter.size() != 1) {
        return 0;
    }
    const char upper = AsciiUpper(letter[0]);
    for (int i = 0; i < ElemTypeCount(kind); ++i) {
        if (typeEntry(i, kind)->letter == upper) {
            return i;
        }
    }
    // 0 is also the index of the first type, so the caller cannot tell an unknown letter from A or
    // C.
    return 0;
}

int ElemNumberMax(std::string_view letter)
{
    const ElementLetter* entry = FindElementLetter(letter);
    return entry != nullptr ? entry->nameCount : 0;
}

bool IsElemNumberText(std::string_view number)
{
    return !number.empty() && number.size() <= 4 &&
           std::all_of(number.begin(), number.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string ClampElemNumber(std::string_view letter, std::string_view number)
{
    // The digit check runs first, so std::stoi never gets text it would throw on or a value too
    // large for int. An accepted number comes back as written, leading zeros included: "007" stays
    // "007" where the maximum is at least 7.
    if (IsElemNumberText(number) && std::stoi(std::string(number)) <= ElemNumberMax(letter)) {
        return std::string(number);
    }
    return "1";
}

int ElemNumberCount(int typeIndex, int kind)
{
    const TypeEntry* entry = typeEntry(typeIndex, kind);
    // The letter is a lone char without a terminating null, hence the explicit length of 1.
    return entry != nullptr ? ElemNumberMax(std::string_view(&entry->letter, 1)) : 0;
}

// Button 7 of the K coil (type 3) stands for number 8 and reads "8 Analog Out (4-20mA)". A type
// outside the table still gets its bare number.
std::string ElemNumberCaption(int typeIndex, int kind, int buttonIndex)
{
    const TypeEntry* entry = typeEntry(typeIndex, kind);
    const int number = buttonIndex + 1;
    return std::to_string(number) + (entry != nullptr ? numberSuffix(entry->letter, kind, number) : "");
}

bool ElemNumberDisabled(int typeIndex, int kind, int buttonIndex)
{
    return kind == KindContact && typeIndex == 4 && buttonIndex >= 10 && buttonIndex <= 13;
}

// Buttons form one row, one column, or columns of three, two or ten filled downwards, where the
// quotient of j gives the column and the remainder the row. For D, button 4 lands in column 1, row
// 1: left 60 + 630 = 690, top 240 + 240 = 480.
TwipsBox ElemNumberPlace(std::string_view letter, int j)
{
    constexpr int Height = 195;
    if (letterIn(letter, "ACRST")) {
        return {60 + 475 * j, 240, 440, Height};
    }
    if (letterIn(letter, "BHKLUX")) {
        return {60, 240 + 240 * j, 2400, Height};
    }
    if (letterIn(letter, "DMN")) {
        return {60 + 630 * (j / 3), 240 + 240 * (j % 3), 495, Height};
    }
    if (letterIn(letter, "P")) {
        return {60 + 780 * (j / 2), 240 + 240 * (j % 2), 495, Height};
    }
    if (letterIn(letter, "I")) {
        return {60 + 1860 * (j / 10), 240 + 240 * (j % 10), 1700, Height};
    }
    return {};
}

// The heights leave 120 below the lowest row that ElemNumberPlace sets: an eleventh B button ends
// at 240 + 2400 + 195 = 2835, which gives 2955. New spacing or more rows there need new heights
// here.
int ElemNumberFrameHeight(std::string_view letter)
{
    if (letterIn(letter, "ACRST")) {
        return 555;
    }
    if (letterIn(letter, "B")) {
        return 2955;
    }
    if (letterIn(letter, "H")) {
        return 2235;
    }
    if (letterIn(letter, "KLU")) {
        return 2475;
    }
    if (letterIn(letter, "X")) {
        return 1275;
    }
    if (letterIn(letter, "DMN")) {
        return 1035;
    }
    if (letterIn(letter, "P")) {
        return 795;
    }
    if (letterIn(letter, "I")) {
        return 2715;
    }
    return 0;
}

std::string CoilModifierFrameCaption(std::string_view letter)
{
    if (letterIn(letter, "C")) {
        return "LD Counter Input";
    }
    if (letterIn(letter, "T")) {
        return "LD Timer Input";
    }
    return letterIn(letter, "DHKLMNPSU") ? "Coil Modifier" : "";
}

// A lower-case letter gives "" here, because modifiersOf matches exact case; CoilModifierCode
// accepts either.
std::string CoilModifierCaption(std::string_view letter, int buttonIndex)
{
    const ModifierButtons mods = modifiersOf(letter);
    return buttonIndex >= 0 && buttonIndex < mods.count ? mods.buttons[static_cast<std::size_t>(buttonIndex)]->caption
                                                        : "";
}

std::string CoilModifierTag(std::string_view letter, int buttonIndex)
{
    const ModifierButtons mods = modifiersOf(letter);
    return buttonIndex >= 0 && buttonIndex < mods.count ? mods.buttons[static_cast<std::size_t>(buttonIndex)]->code
                                                        : "";
}

TwipsBox CoilModifierPlace(std::string_view letter, int buttonIndex)
{
    // Widened from the measured design so that every caption shows whole in the program's font.
    if (buttonIndex == 0) {
        // Answered before the letter is looked at, so button 0 gets this box even for a letter
        // that is no coil type.
        return {60, 240, 1000, 195};
    }
    if (letterIn(letter, "C") && (buttonIndex == 1 || buttonIndex == 2)) {
        return {buttonIndex == 1 ? 1360 : 2660, 240, buttonIndex == 1 ? 1000 : 1080, 195};
    }
    if (letterIn(letter, "T") && buttonIndex == 1) {
        return {1360, 240, 1000, 195};
    }
    if (letterIn(letter, "DHKLMNPSU")) {
        // The boxes run left to right with little room between them: button 1 ends at 1080 + 1290
        // = 2370, button 2 spans 2390 to 3030 and button 3 starts at 3040. Widening one means
        // moving those to its right.
        switch (buttonIndex) {
        case 1:
            return {1080, 240, 1290, 195};
        case 2:
            return {2390, 240, 640, 195};
        case 3:
            return {3040, 240, 760, 195};
        default:
            break;
        }
    }
    return {};
}

// Each top is ElemNumberFrameHeight of the same letter plus 2865: 555 + 2865 = 3420 for T, 2475 +
// 2865 = 5340 for K. The two functions must change together, or the frames overlap or drift apart.
int CoilModifierFrameTop(std::string_view letter)
{
    if (letterIn(letter, "CST")) {
        return 3420;
    }
    if (letterIn(letter, "P")) {
        return 3660;
    }
    if (letterIn(letter, "DMN")) {
        return 3900;
    }
    if (letterIn(letter, "H")) {
        return 5100;
    }
    return letterIn(letter, "KLU") ? 5340 : 0;
}

int CoilModifierIndexFor(std::string_view letter, int buttonIndex)
{
    const std::string upper = letter.size() == 1 ? std::string(1, AsciiUpper(letter[0])) : std::string();
    const ModifierButtons mods = modifiersOf(upper);
    if (mods.count == 0) {
        return -1;
    }
    // An index the type lacks, negative ones included, falls back to its first modifier.
    return buttonIndex >= 0 && buttonIndex < mods.count ? buttonIndex : 0;
}

std::string CoilModifierCode(int buttonIndex, std::string_view letter)
{
    // The arguments stand in the opposite order to this function's own. A result of 0 or more
    // proves that letter is exactly one character, so letter[0] can be read below; it is raised
    // there because CoilModifierTag matches exact case.
    const int index = CoilModifierIndexFor(letter, buttonIndex);
    return index < 0 ? std::string() : CoilModifierTag(std::string(1, AsciiUpper(letter[0])), index);
}

std::string CoilModifierLabel(std::string_view letter, int buttonIndex)
{
    const std::string caption = CoilModifierCaption(letter, buttonIndex);
    // A hidden button stays empty instead of showing a bare prefix.
    return caption.empty() ? caption : std::string(CoilLabelPrefix(CoilGroupOf(letter))) + caption;
}

// The letter is copied as given, neither checked nor raised: "t" and 3 give "t3".
std::string ElementKey(std::string_view letter, int number)
{
    return number < 1 ? std::string() : std::string(letter) + std::to_string(number);
}

} // namespace km391

namespace km391 {

bool SetElemNameText(c3318m200& doc, std::string_view letter, int number, std::string_view name)
{
    const ElementLetter* entry = FindElementLetter(letter);
    if (entry == nullptr || number < 1 || number > entry->nameCount) {
        return false;
    }
    std::string held(name);
    std::replace(held.begin(), held.end(), '"', '\x11');
    // Switching on the table's letter instead of the argument lets a lower-case letter reach the
    // same setter.
    switch (entry->letter) {
    case 'A': doc.SetLDName_A(number, held); break;
    case 'B': doc.SetLDName_B(number, held); break;
    case 'C': doc.SetLDName_C(number, held); break;
    case 'D': doc.SetLDName_D(number, held); break;
    case 'H': doc.SetLDName_H(number, held); break;
    case 'I': doc.SetLDName_I(number, held); break;
    case 'K': doc.SetLDName_K(number, held); break;
    case 'L': doc.SetLDName_L(number, held); break;
    case 'M': doc.SetLDName_M(number, held); break;
    case 'N': doc.SetLDName_N(number, held); break;
    case 'P': doc.SetLDName_P(number, held); break;
    case 'R': doc.SetLDName_R(number, held); break;
    case 'S': doc.SetLDName_S(number, held); break;
    case 'T': doc.SetLDName_T(number, held); break;
    case 'U': doc.SetLDName_U(number, held); break;
    case 'X': doc.SetLDName_X(number, held); break;
    // Reached only when the letter table holds a letter that has no setter above; nothing is
    // stored then.
    default: return false;
    }
    return true;
}

} // namespace km391
