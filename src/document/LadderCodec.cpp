/*
 * Translates between the unit's two-digit cell codes and the texts the program shows for them.
 * EncodeElement and NumberCode build codes; the Decode functions turn codes back into texts and
 * answer a code they do not know with an empty text instead of an error. StoreCellCodes ties the
 * decoders together: it takes a cell's three codes, stores them and derives the presentation
 * fields from them, and it is the one function here that changes the document. No state is kept
 * between calls.
 */
#include "document/LadderCodec.h"

#include "base/Hex.h"
#include "base/Numbers.h"
#include "base/RuntimeError.h"
#include "base/Strings.h"
#include "base/Zintar.h"
#include "document/LadderCells.h"

#include <array>

namespace km391 {

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The element letter entry of a two-character letter code "4x" or "5x", or nullptr.
const ElementLetter* letterOfCode(std::string_view code)
{
    // The length test comes first so that both characters can be read.
    if (code.size() != 2 || (code[0] != LetterCodeHighNO && code[0] != LetterCodeHighNC))
        return nullptr;
    return FindElementLetterByDigit(code[1]);
}

// Element numbers as the editor writes them, "0" to "19"; the index is the number.
constexpr std::array<std::string_view, MaxElementNumber + 1> NumberTexts = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17", "18", "19"};

// The number a text stands for when it is exactly one of "0" to "19", else -1.
int exactElementNumber(std::string_view text)
{
    // The match is character for character, so "05" gives -1 although its value is 5.
    for (std::size_t n = 0; n < NumberTexts.size(); ++n)
        if (text == NumberTexts[n])
            return static_cast<int>(n);
    return -1;
}

// True when a number text (IsNumberText) stands for a value above 15. A value beyond the range of a
// double counts by its sign.
bool numberAbove15(std::string_view text)
{
    try {
        return NumberFromText(text) > 15.0;
    } catch (const RuntimeError&) {
        return Left(Trim(text), 1) != "-";
    }
}

// The unit's codes name P "Print" where the editor stores "Para. Set".
constexpr const char* ReceivedTypeNameP = "Print";

} // namespace

std::string EncodeElement(std::string_view text, std::string_view symbol, int kind)
{
    // The kind only decides whether anything is encoded; contacts and coils then take the same
    // path, and the symbol picks the high digit.
    if (kind != KindContact && kind != KindCoil)
        return "";
    std::string result;
    if (IsNumberText(text)) {
        // Numbers 16 to 19 run over into the next high digit: "17" gives '7' and then 17 % 16 = 1,
        // so "71", while "5" gives "65".
        result += numberAbove15(text) ? '7' : '6';
        const int number = exactElementNumber(text);
        // A number that is not exactly "0" to "19" leaves the code one digit long: "25" gives just
        // "7".
        if (number >= 0)
            result += HexDigits[number % 16];
        return result;
    }
    // The letter "C" with "Contact NC" gives "52", with "Contact NO" or "Coil NO" "42". A symbol
    // with neither mark adds no high digit, and an unknown letter no low one, so the result can be
    // shorter than two characters.
    if (InStrNoCase(symbol, "NC") > 0)
        result += LetterCodeHighNC;
    else if (InStrNoCase(symbol, "NO") > 0)
        result += LetterCodeHighNO;
    if (const ElementLetter* entry = FindElementLetter(text))
        result += entry->lowDigit;
    return result;
}

std::string NumberCode(int number)
{
    if (number < 0 || number > MaxElementNumber)
        return "";
    // For 12 this is 0x6C, giving "6C"; the highest number, 19, gives "73".
    const int code = NumberCodeBase + number;
    return {HexDigits[code / 16], HexDigits[code % 16]};
}

std::string DecodeLetter(std::string_view code)
{
    if (CodeIs(code, CodeBlank, CodeWireLR))
        return "-";
    // "42" and "52" both give "C"; whether the contact is open or closed survives only in the
    // symbol (DecodeSymbol).
    if (const ElementLetter* entry = letterOfCode(code))
        return std::string(1, entry->letter);
    return "";
}

std::string DecodeNumber(std::string_view code)
{
    if (CodeIs(code, CodeBlank, CodeWireLR))
        return "-";
    if (code.size() != 2)
        return "";
    const int high = HexDigitValue(code[0]);
    const int low = HexDigitValue(code[1]);
    // With a high digit of 6 or 7 the difference below cannot be negative, which the index into
    // NumberTexts relies on.
    if ((high != 6 && high != 7) || low < 0)
        return "";
    // "73" gives 7 * 16 + 3 - 96 = 19, the last number accepted; "74" gives 20 and is refused.
    const int number = high * 16 + low - NumberCodeBase;
    if (number > MaxElementNumber)
        return "";
    return std::string(NumberTexts[static_cast<std::size_t>(number)]);
}

std::string DecodeTypeName(std::string_view code)
{
    const ElementLetter* entry = letterOfCode(code);
    if (!entry)
        return "";
    if (entry->letter == 'P')
        return ReceivedTypeNameP;
    return entry->typeName;
}

std::string DecodeSymbol(std::string_view code, int col)
{
    if (col < 1 || col > LadderColumns || code.empty())
        return "";
    // For '4' and '5' only the first character counts, so a code can have a symbol even when its
    // second digit names no letter.
    switch (code[0]) {
    case '2':
        if (CodeIs(code, CodeBlank))
            return std::string(SymWireSpace);
        if (CodeIs(code, CodeWireLR))
            return std::string(SymWireLR);
        return "";
    case '4':
        return std::string(col == CoilColumn ? SymCoilNO : SymContactNO);
    case '5':
        // Coils have no normally-closed form, so a '5' code in column 7 gets no symbol.
        return col == CoilColumn ? "" : std::string(SymContactNC);
    default:
        return "";
    }
}

std::string DecodeWireName(int col, std::string_view letterCode, std::string_view wireCode)
{
    if (col >= 1 && col <= ContactColumns) {
        const WireCodeEntry* entry = FindWireCode(wireCode);
        return entry ? entry->pictureKey : "";
    }
    if (col != CoilColumn)
        return "";
    // In column 7 the wire code is a modifier whose meaning depends on the coil: "4A" is "Pin:
    // Reset" with letter code "42" but "Mod: Reset" with "46". A blank modifier gives "WireSpace"
    // only for ordinary coils; for counters and timers "20" finds no entry and the name is empty.
    CoilGroup group = CoilGroup::Ordinary;
    if (CodeIs(letterCode, "42", "52"))
        group = CoilGroup::Counter;
    else if (CodeIs(letterCode, "4B", "5B"))
        group = CoilGroup::Timer;
    else if (CodeIs(wireCode, CodeBlank))
        return std::string(SymWireSpace);
    const CoilModifier* modifier = FindCoilModifier(group, wireCode);
    return modifier ? modifier->label : "";
}

void StoreCellCodes(c3318m200& doc, int col, int rung, std::string_view wireCode, std::string_view letterCode,
                    std::string_view numberCode)
{
    if (col < 1 || col > LadderColumns || !ValidRung(rung))
        throw RuntimeError(ErrSubscriptOutOfRange);
    // The codes go in as given and the other fields are decoded from the arguments afterwards, so
    // the views must stay valid through all the writes. In column 2, codes "25", "52" and "65"
    // give letter "C", number "5", "Contact NC", "Counter" and "WireLR". Field 8 is not written.
    doc.SetElements(col, rung, AttrWireCode, wireCode);
    doc.SetElements(col, rung, AttrLetterCode, letterCode);
    doc.SetElements(col, rung, AttrNumberCode, numberCode);
    doc.SetElements(col, rung, AttrSymbol, DecodeSymbol(letterCode, col));
    doc.SetElements(col, rung, AttrTypeName, DecodeTypeName(letterCode));
    doc.SetElements(col, rung, AttrLetter, DecodeLetter(letterCode));
    doc.SetElements(col, rung, AttrNumber, DecodeNumber(numberCode));
    doc.SetElements(col, rung, AttrWireName, DecodeWireName(col, letterCode, wireCode));
}

std::string ElemNameText(const c3318m200& doc, std::string_view letter, int number)
{
    const ElementLetter* entry = FindElementLetter(letter);
    // Names exist for 1..nameCount (slot 0 is never written); a number decoded from the unit or read
    // from a file can lie beyond them, and such an element simply has no name.
    if (!entry || number < 0 || number > entry->nameCount)
        return "";
    std::string name;
    // Switches on the table's upper-case letter, so a lower-case argument reaches the same names.
    switch (entry->letter) {
    case 'A': name = doc.LDName_A(number); break;
    case 'B': name = doc.LDName_B(number); break;
    case 'C': name = doc.LDName_C(number); break;
    case 'D': name = doc.LDName_D(number); break;
    case 'H': name = doc.LDName_H(number); break;
    case 'I': name = doc.LDName_I(number); break;
    case 'K': name = doc.LDName_K(number); break;
    case 'L': name = doc.LDName_L(number); break;
    case 'M': name = doc.LDName_M(number); break;
    case 'N': name = doc.LDName_N(number); break;
    case 'P': name = doc.LDName_P(number); break;
    case 'R': name = doc.LDName_R(number); break;
    case 'S': name = doc.LDName_S(number); break;
    case 'T': name = doc.LDName_T(number); break;
    case 'U': name = doc.LDName_U(number); break;
    case 'X': name = doc.LDName_X(number); break;
    default: return "";
    }
    // Character 0x11 in a name stands for a double quote; it is replaced in the returned text
    // only, and the document keeps its own form.
    return ReplaceChar(name, '\x11', "\"");
}

bool HexBitSet(std::string_view digit, int mask)
{
    if (digit.size() != 1 || (mask != 1 && mask != 2 && mask != 4 && mask != 8))
        return false;
    const int value = HexDigitValue(digit[0]);
    // The sign test matters because a negative value has high bits set and could pass the mask.
    // "D" is 13, so masks 8, 4 and 1 are set and 2 is not.
    return value >= 0 && (value & mask) != 0;
}

} // namespace km391
