/*
 * Checks the translation between the texts of a ladder cell and its two-character codes. Encoding
 * and decoding are tested with explicit cases, then against each other over the full tables.
 * StoreCellCodes is the point where the decoders meet: it takes three codes and rebuilds the other
 * fields of a cell from them. The remaining tests cover the lookup of element names and the test
 * of one bit in a hexadecimal digit. Input outside the tables must give an empty or partial
 * result, not an error; only an index outside the grid raises one.
 */
#include "document/LadderCodec.h"

#include "base/RuntimeError.h"
#include "document/LadderCells.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <tuple>
#include <vector>

using namespace km391;

namespace {

using test::errorNumberOf;

// ---- EncodeElement ----

struct EncodeCase {
    const char* text;
    const char* symbol;
    // A plain number rather than one of the Kind constants, so that values outside the valid kinds
    // can be tried too.
    int kind;
    const char* code;
};

TEST(LadderEncode, CasesFromTheEditorAndBeyondTheTables)
{
    const std::vector<EncodeCase> cases = {
        {"S", "Contact NC", 1, "5E"},
        {"N", "Coil NO", 2, "4F"},
        {"15", "Contact NO", 1, "6F"},
        {"16", "Contact NO", 1, "70"},
        {"9", "Coil NO", 2, "69"},
        {"0", "Contact NO", 1, "60"},
        {"19", "Coil NO", 2, "73"},
        {"k", "ContactNC", 1, "56"},  // letter and symbol compare without case; keys without blank work
        {"I", "contact no", 1, "45"},
        {"P", "Contact NO", 1, "49"},
        {"R", "Contact NO", 1, "4A"},
        {"X", "Contact NC", 1, "5D"},
        {"I", "NO NC", 1, "55"},      // the NC test wins
        // Kind other than 1 or 2: nothing, whatever the text.
        {"S", "Contact NC", 5, ""},
        {"15", "Contact NO", 5, ""},
        {"K", "Coil NO", 0, ""},
        {"K", "Coil NO", 3, ""},
        // Texts outside the tables give what the rules give, never a failure.
        {"20", "Contact NO", 1, "7"},    // a number beyond 19 has no low digit
        {"07", "Contact NO", 1, "6"},    // the digit table matches the text exactly
        {"2.5", "Contact NO", 1, "6"},
        {"-3", "Contact NO", 1, "6"},
        {"1E999", "Contact NO", 1, "7"}, // beyond a double: by its sign
        {"-1E999", "Contact NO", 1, "6"},
        {"Q", "Contact NO", 1, "4"},     // no such letter
        {"KK", "Contact NC", 1, "5"},
        {"-", "Contact NO", 1, "4"},
        {"", "Coil NO", 2, "4"},
        {"I", "WireSpace", 1, "5"},      // no high digit from a wire key
        {"Q", "", 1, ""},
    };
    for (const EncodeCase& c : cases)
        EXPECT_EQ(EncodeElement(c.text, c.symbol, c.kind), c.code)
            << "(" << c.text << ", " << c.symbol << ", " << c.kind << ")";
}

TEST(LadderEncode, EveryLetterAndNumberDecodesBack)
{
    for (const ElementLetter& entry : ElementLetters) {
        const std::string letter(1, entry.letter);
        // Columns 1 and 6 are the outer contact columns and 7 is the coil column. The column is
        // needed to decode the symbol, because "4" as high digit means a normally open contact or
        // a coil depending on it.
        for (auto [symbol, high, col] : {std::tuple{SymContactNO, '4', 1}, {SymContactNC, '5', 6}, {SymCoilNO, '4', 7}}) {
            const std::string code = EncodeElement(letter, symbol, col == 7 ? KindCoil : KindContact);
            EXPECT_EQ(code, (std::string{high, entry.lowDigit}));
            EXPECT_EQ(DecodeLetter(code), letter) << code;
            EXPECT_EQ(DecodeSymbol(code, col), symbol) << code;
            // P decodes to "Print" whatever the table entry holds as its type name, so it needs
            // its own expectation.
            EXPECT_EQ(DecodeTypeName(code), entry.letter == 'P' ? "Print" : entry.typeName) << code;
        }
    }
    for (int n = 0; n <= MaxElementNumber; ++n) {
        const std::string code = EncodeElement(std::to_string(n), SymContactNO, KindContact);
        EXPECT_EQ(code, NumberCode(n));
        EXPECT_EQ(DecodeNumber(code), std::to_string(n)) << code;
    }
    // Outside 0 to 19 NumberCode gives nothing at all, whereas EncodeElement still returns the
    // high digit for "20".
    EXPECT_EQ(NumberCode(-1), "");
    EXPECT_EQ(NumberCode(20), "");
}

// ---- Decoders ----

struct DecodeCase {
    const char* code;
    const char* result;
};

TEST(LadderDecode, Letter)
{
    // Both wire codes "20" and "25" give "-", while "00" gives an empty text. The code must be
    // exactly two characters long, so "45 " and "4E5" are refused instead of being cut.
    for (const DecodeCase& c : std::vector<DecodeCase>{
             {"00", ""}, {"20", "-"}, {"25", "-"}, {"4e", "S"}, {"5E", "S"}, {"4F", "N"}, {"5f", "N"},
             {"49", "P"}, {"5D", "X"}, {"40", "A"}, {"24", ""}, {"60", ""}, {"3A", ""}, {"4G", ""},
             {"", ""}, {"4", ""}, {"45 ", ""}, {"4E5", ""}})
        EXPECT_EQ(DecodeLetter(c.code), c.result) << c.code;
}

TEST(LadderDecode, Number)
{
    // The value is the low digit, plus 16 when the high digit is 7: "6a" is 10 and "73" is 19.
    // "74" would be 20, beyond the last number, and gives an empty text.
    for (const DecodeCase& c : std::vector<DecodeCase>{
             {"00", ""}, {"20", "-"}, {"25", "-"}, {"60", "0"}, {"69", "9"}, {"6a", "10"}, {"6F", "15"},
             {"70", "16"}, {"73", "19"}, {"74", ""}, {"7F", ""}, {"5F", ""}, {"80", ""}, {"6G", ""},
             {"zz", ""}, {"", ""}, {"6", ""}, {"610", ""}, {"-1", ""}})
        EXPECT_EQ(DecodeNumber(c.code), c.result) << c.code;
}

TEST(LadderDecode, TypeName)
{
    // The high digits 4 and 5 give the same type. Several letters share one name, so the letter
    // cannot be recovered from it: "48" and "4F" are both "Memory". A wire has no type, hence the
    // empty text for "20" and "25".
    for (const DecodeCase& c : std::vector<DecodeCase>{
             {"00", ""}, {"20", ""}, {"25", ""}, {"40", "Comparator"}, {"51", "Button"}, {"42", "Counter"},
             {"53", "Display"}, {"44", "HSC"}, {"55", "Input"}, {"46", "Output"}, {"47", "HSC Latch"},
             {"48", "Memory"}, {"4F", "Memory"}, {"5f", "Memory"}, {"49", "Print"}, {"59", "Print"},
             {"4A", "RTC"}, {"5b", "Timer"}, {"4C", "HSC Unlatch"}, {"5D", "HSC"}, {"4E", "Screen"},
             {"5E", "Screen"}, {"4G", ""}, {"61", ""}, {"", ""}, {"4", ""}})
        EXPECT_EQ(DecodeTypeName(c.code), c.result) << c.code;
}

TEST(LadderDecode, Symbol)
{
    struct Case {
        const char* code;
        int col;
        const char* symbol;
    };
    // The coil column has no normally closed form, so "5B" gives nothing there while "4B" gives
    // "Coil NO". The two wire codes do not depend on the column as long as it lies within 1 to 7.
    for (const Case& c : std::vector<Case>{
             {"5E", 3, "Contact NC"}, {"5B", 7, ""}, {"4B", 7, "Coil NO"}, {"4b", 1, "Contact NO"},
             {"20", 1, "WireSpace"}, {"20", 7, "WireSpace"}, {"25", 6, "WireLR"}, {"25", 7, "WireLR"},
             {"21", 1, ""}, {"2", 1, ""}, {"00", 1, ""}, {"0F", 7, ""}, {"60", 1, ""}, {"x", 1, ""},
             {"", 1, ""}, {"45", 0, ""}, {"45", 8, ""}, {"45", -5, ""}})
        EXPECT_EQ(DecodeSymbol(c.code, c.col), c.symbol) << c.code << " column " << c.col;
}

TEST(LadderDecode, WireNameOfJunctionsAndCoilModifiers)
{
    struct Case {
        int col;
        const char* letterCode;
        const char* wireCode;
        const char* name;
    };
    // In columns 1 to 6 the wire code names a junction and the letter code is ignored. In column 7
    // the letter code selects the group first: "4A" is "Pin: Reset" for a counter or timer but
    // "Mod: Reset" for "4F". An empty letter code is treated as an ordinary coil.
    for (const Case& c : std::vector<Case>{
             {7, "42", "20", ""},
             {7, "46", "20", "WireSpace"},
             {3, "45", "21", "WireL"},
             {1, "", "2f", "WireLURD"},
             {6, "20", "20", "WireSpace"},
             {1, "45", "00", ""},
             {1, "45", "30", ""},
             {1, "45", "2G", ""},
             {1, "45", "", ""},
             {7, "52", "43", "Pin: Direction"},
             {7, "42", "4a", "Pin: Reset"},
             {7, "42", "34", ""},
             {7, "4B", "4A", "Pin: Reset"},
             {7, "4b", "4B", "Pin: Trigger"},
             {7, "4B", "42", ""},
             {7, "46", "4e", "Mod: Set"},
             {7, "46", "35", "Mod: Edge Toggle"},
             {7, "4F", "4A", "Mod: Reset"},
             {7, "46", "42", ""},
             {7, "46", "00", ""},
             {7, "00", "00", ""},
             {7, "", "34", "Mod: Normal"},
             {0, "46", "34", ""},
             {8, "46", "20", ""}})
        EXPECT_EQ(DecodeWireName(c.col, c.letterCode, c.wireCode), c.name)
            << "(" << c.col << ", " << c.letterCode << ", " << c.wireCode << ")";
}

TEST(LadderDecode, WireNameCoversBothTables)
{
    for (int col = 1; col <= ContactColumns; ++col)
        for (const WireCodeEntry& entry : WireCodes)
            EXPECT_EQ(DecodeWireName(col, "45", entry.code), entry.pictureKey);
    for (const CoilModifier& entry : CoilModifiers) {
        // One letter stands for each group; K represents the ordinary coils.
        const char* letter = entry.group == CoilGroup::Counter ? "C" : entry.group == CoilGroup::Timer ? "T" : "K";
        const std::string letterCode = EncodeElement(letter, SymCoilNO, KindCoil);
        EXPECT_EQ(DecodeWireName(CoilColumn, letterCode, entry.code), entry.label) << letter << entry.code;
    }
}

// ---- A cell rebuilt from the unit's codes ----

class ReceivedCell : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultLDData(); }

    std::vector<std::string> cell(int col, int rung) const
    {
        std::vector<std::string> fields;
        for (int attr = 1; attr <= CellAttrCount; ++attr)
            fields.push_back(doc.Elements(col, rung, attr));
        return fields;
    }

    c3318m200 doc;
};

TEST_F(ReceivedCell, ContactCoilWireAndBlankCells)
{
    // The codes are passed in field order: wire, letter, number. From "55" come I, "Contact NC"
    // and "Input", from "63" the number 3 and from "2A" the name "WireUD".
    StoreCellCodes(doc, 2, 3, "2A", "55", "63");
    EXPECT_EQ(cell(2, 3), (std::vector<std::string>{"I", "3", "2A", "55", "63", "Contact NC", "Input", "", "WireUD"}));

    StoreCellCodes(doc, 7, 3, "43", "42", "61");
    EXPECT_EQ(cell(7, 3),
              (std::vector<std::string>{"C", "1", "43", "42", "61", "Coil NO", "Counter", "", "Pin: Direction"}));

    StoreCellCodes(doc, 4, 3, "25", "25", "25");
    EXPECT_EQ(cell(4, 3), (std::vector<std::string>{"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"}));

    // Storing the blank codes, and below the "00" codes, must reproduce the constants exactly, so
    // that a received cell equals one written by the rung operations.
    StoreCellCodes(doc, 5, 3, "20", "20", "20");
    EXPECT_EQ(cell(5, 3), (std::vector<std::string>{BlankCell.begin(), BlankCell.end()}));

    StoreCellCodes(doc, 6, 3, "00", "00", "00");
    EXPECT_EQ(cell(6, 3), (std::vector<std::string>{NeverUsedCell.begin(), NeverUsedCell.end()}));
}

TEST_F(ReceivedCell, CodesOutsideTheTablesGiveEmptyFieldsAndLeaveTheSpareField)
{
    doc.SetElements(7, 9, AttrSpare, "mine");
    // The codes are stored as given, even when they cannot be decoded. "5E" still yields the
    // letter S and "Screen", but no symbol, since this is the coil column.
    StoreCellCodes(doc, 7, 9, "?\x7F", "5E", "zz");
    EXPECT_EQ(cell(7, 9), (std::vector<std::string>{"S", "", "?\x7F", "5E", "zz", "", "Screen", "mine", ""}));

    // The explicit length keeps both bytes; without it the string would end at the leading zero
    // character.
    StoreCellCodes(doc, 1, 9, "", "G1", std::string("\0\xFF", 2));
    EXPECT_EQ(cell(1, 9), (std::vector<std::string>{"", "", "", "G1", std::string("\0\xFF", 2), "", "", "", ""}));
}

TEST_F(ReceivedCell, AnIndexOutsideTheGridWritesNothing)
{
    // The comparison with this copy shows that the range error comes before the first field is
    // written.
    const c3318m200 before = doc;
    EXPECT_EQ(errorNumberOf([&] { StoreCellCodes(doc, 8, 1, "20", "45", "61"); }), 9);
    EXPECT_EQ(errorNumberOf([&] { StoreCellCodes(doc, 1, 101, "20", "45", "61"); }), 9);
    EXPECT_EQ(doc, before);
}

// ---- Element names ----

void setName(c3318m200& doc, char letter, int number, const std::string& name)
{
    // Each letter has its own setter, so the choice has to be spelled out. FAIL returns from the
    // function and compiles only where the return type is void.
    switch (letter) {
    case 'A': doc.SetLDName_A(number, name); break;
    case 'B': doc.SetLDName_B(number, name); break;
    case 'C': doc.SetLDName_C(number, name); break;
    case 'D': doc.SetLDName_D(number, name); break;
    case 'H': doc.SetLDName_H(number, name); break;
    case 'I': doc.SetLDName_I(number, name); break;
    case 'K': doc.SetLDName_K(number, name); break;
    case 'L': doc.SetLDName_L(number, name); break;
    case 'M': doc.SetLDName_M(number, name); break;
    case 'N': doc.SetLDName_N(number, name); break;
    case 'P': doc.SetLDName_P(number, name); break;
    case 'R': doc.SetLDName_R(number, name); break;
    case 'S': doc.SetLDName_S(number, name); break;
    case 'T': doc.SetLDName_T(number, name); break;
    case 'U': doc.SetLDName_U(number, name); break;
    case 'X': doc.SetLDName_X(number, name); break;
    default: FAIL() << letter;
    }
}

TEST(LadderNames, EachLetterReadsItsOwnNamesUpToItsLastSlot)
{
    c3318m200 doc;
    for (const ElementLetter& entry : ElementLetters) {
        // All names are written before any is read. If two letters shared a list, the later one
        // would have overwritten the earlier and the second loop would notice.
        setName(doc, entry.letter, 1, std::string("first ") + entry.letter);
        setName(doc, entry.letter, entry.nameCount, std::string("last ") + entry.letter);
    }
    for (const ElementLetter& entry : ElementLetters) {
        const std::string upper(1, entry.letter);
        const std::string lower(1, static_cast<char>(entry.letter - 'A' + 'a'));
        EXPECT_EQ(ElemNameText(doc, upper, 1), "first " + upper);
        EXPECT_EQ(ElemNameText(doc, lower, entry.nameCount), "last " + upper);
        EXPECT_EQ(ElemNameText(doc, upper, 0), "");
    }
}

TEST(LadderNames, CharacterSeventeenComesBackAsADoubleQuote)
{
    c3318m200 doc;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows:
    // "\x11A" would be read as one character with the value 11A.
    doc.SetLDName_K(3, "Pump \x11" "A\x11");
    EXPECT_EQ(ElemNameText(doc, "k", 3), "Pump \"A\"");
    EXPECT_EQ(doc.LDName_K(3), "Pump \x11" "A\x11"); // the document keeps its form
}

TEST(LadderNames, UnknownLettersAndNumbersWithoutANameGiveNothing)
{
    c3318m200 doc;
    doc.DefaultAll();
    const c3318m200 before = doc;
    // Letters and numbers decoded from the unit or read from a file may name no slot at all.
    for (auto [letter, number] : std::vector<std::pair<const char*, int>>{
             {"Q", 1}, {"", 1}, {"-", 1}, {"KK", 1}, {"X", 5}, {"X", 19}, {"I", 19}, {"A", -1}, {"B", 12}})
        EXPECT_EQ(ElemNameText(doc, letter, number), "") << letter << number;
    // Pairs just past the end, such as X 5 and I 19, give an empty text instead of error 9, and
    // the lookup leaves the document unchanged.
    EXPECT_EQ(doc, before);
}

// ---- HexBitSet ----

TEST(LadderHexBits, EveryDigitAndMask)
{
    const std::string digits = "0123456789ABCDEF";
    for (int value = 0; value < 16; ++value)
        for (int mask : {1, 2, 4, 8}) {
            const std::string upper(1, digits[static_cast<std::size_t>(value)]);
            const std::string lower(1, static_cast<char>(std::tolower(digits[static_cast<std::size_t>(value)])));
            // The expected value is the plain bit test: for B, which is 11, mask 2 gives true and
            // mask 4 false. Both cases of the digit must agree.
            EXPECT_EQ(HexBitSet(upper, mask), (value & mask) != 0) << upper << " " << mask;
            EXPECT_EQ(HexBitSet(lower, mask), (value & mask) != 0) << lower << " " << mask;
        }
}

TEST(LadderHexBits, OtherMasksAndTextsAreFalse)
{
    EXPECT_TRUE(HexBitSet("b", 2));
    EXPECT_FALSE(HexBitSet("B", 4));
    // 7 & 3 is not zero, yet the result is false: only the single-bit masks 1, 2, 4 and 8 are
    // accepted.
    EXPECT_FALSE(HexBitSet("7", 3));
    EXPECT_FALSE(HexBitSet("F", 0));
    EXPECT_FALSE(HexBitSet("F", 16));
    EXPECT_FALSE(HexBitSet("F", -1));
    EXPECT_FALSE(HexBitSet("", 1));
    EXPECT_FALSE(HexBitSet("G", 1));
    // The text has to be exactly one hexadecimal digit, so a longer text is refused even if it
    // contains a valid one.
    EXPECT_FALSE(HexBitSet("11", 1));
    EXPECT_FALSE(HexBitSet(" 1", 1));
    EXPECT_FALSE(HexBitSet(std::string(1, '\0'), 1));
    // Where char is signed this byte is negative, so it must be handled without being taken for a
    // digit.
    EXPECT_FALSE(HexBitSet("\xB9", 1));
}

} // namespace
