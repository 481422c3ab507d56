/*
 * Checks the cell and rung functions of the ladder grid: the lookup tables, the predicates on one
 * cell, the predicates and searches over rungs, and the operations that fill, blank, erase and
 * copy a rung. LadderFixture gives each test a fresh document whose rungs are unused, and its
 * helpers write cells whose nine fields agree with each other. The tests then compare whole cells,
 * or the whole document, so that an unwanted write to another field is noticed as well.
 */
#include "document/LadderCells.h"

#include "base/RuntimeError.h"
#include "document/LadderCodec.h"

#include "support/ErrorNumber.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

using namespace km391;

namespace {

using test::errorNumberOf;

// Collects all fields of a cell in attribute order, starting at 1, so that one comparison covers
// the cell and a failure prints every field.
std::vector<std::string> cellOf(const c3318m200& doc, int col, int rung)
{
    std::vector<std::string> fields;
    for (int attr = 1; attr <= CellAttrCount; ++attr)
        fields.push_back(doc.Elements(col, rung, attr));
    return fields;
}

// Brings a constant such as BlankCell into the form cellOf returns, so the two can be compared
// directly.
std::vector<std::string> fieldsOf(const CellFields& cell)
{
    return {cell.begin(), cell.end()};
}

// A document whose ladder is never used, with helpers that store cells as the editor does.
class LadderFixture : public ::testing::Test {
protected:
    // GoogleTest creates a new fixture object for each test, so no test sees cells written by
    // another.
    void SetUp() override { doc.DefaultLDData(); }

    // Derives the codes and names from letter, number and symbol, so the fields cannot disagree. I
    // 3 normally open gives the codes "45" and "63"; with nc set they are "55" and "63". The
    // letter must be one of ElementLetters, because the result of FindElementLetter is
    // dereferenced without a check.
    void putContact(int col, int rung, const std::string& letter, int number, bool nc = false,
                    std::string_view junction = "20")
    {
        const std::string_view symbol = nc ? SymContactNC : SymContactNO;
        const std::string num = std::to_string(number);
        SetCell(doc, col, rung,
                {letter, num, junction, EncodeElement(letter, symbol, KindContact),
                 EncodeElement(num, symbol, KindContact), symbol, FindElementLetter(letter)->typeName, "",
                 DecodeWireName(col, "", junction)});
    }

    // The letter code is computed first because the name of a coil modifier depends on it: "34" is
    // "Mod: Normal" for an ordinary coil such as K but has no name for a counter.
    void putCoil(int rung, const std::string& letter, int number, std::string_view modCode = "34")
    {
        const std::string num = std::to_string(number);
        const std::string letterCode = EncodeElement(letter, SymCoilNO, KindCoil);
        SetCell(doc, CoilColumn, rung,
                {letter, num, modCode, letterCode, EncodeElement(num, SymCoilNO, KindCoil), SymCoilNO,
                 FindElementLetter(letter)->typeName, "", DecodeWireName(CoilColumn, letterCode, modCode)});
    }

    // Writes six of the nine fields and leaves the junction code, the spare field and the wire
    // name as they were. On an unused rung the junction therefore stays "00", which the
    // FillRungSpaces test relies on.
    void putWireLR(int col, int rung)
    {
        for (auto [attr, text] : std::vector<std::pair<int, std::string>>{
                 {AttrLetter, "-"}, {AttrNumber, "-"}, {AttrLetterCode, "25"}, {AttrNumberCode, "25"},
                 {AttrSymbol, "WireLR"}, {AttrTypeName, ""}})
            doc.SetElements(col, rung, attr, text);
    }

    // Sets only the three code fields, so letter, number and symbol texts keep their defaults and
    // the predicates are tested on the codes alone.
    void setCodes(int col, int rung, std::string_view wire, std::string_view letter, std::string_view number)
    {
        doc.SetElements(col, rung, AttrWireCode, wire);
        doc.SetElements(col, rung, AttrLetterCode, letter);
        doc.SetElements(col, rung, AttrNumberCode, number);
    }

    c3318m200 doc;
};

// ---- Tables that the editor, the records and the drawing index into ----

TEST(LadderTables, LettersAreOrderedByLowDigitAndNameCountsMatchTheDocument)
{
    const std::string digits = "0123456789ABCDEF";
    // The position in the table has to equal the value of the low digit. The lookups are given
    // lower case and must return the address of that very entry, not just an equal one.
    for (std::size_t i = 0; i < ElementLetters.size(); ++i) {
        const ElementLetter& entry = ElementLetters[i];
        EXPECT_EQ(entry.lowDigit, digits[i]) << entry.letter;
        EXPECT_EQ(FindElementLetterByDigit(static_cast<char>(std::tolower(entry.lowDigit))), &entry);
        EXPECT_EQ(FindElementLetter(std::string(1, static_cast<char>(std::tolower(entry.letter)))), &entry);
    }
    // An unknown letter, an empty text and a text of two letters all give a null pointer, so
    // callers have to check the result.
    EXPECT_EQ(FindElementLetter("Q"), nullptr);
    EXPECT_EQ(FindElementLetter(""), nullptr);
    EXPECT_EQ(FindElementLetter("KK"), nullptr);
    EXPECT_EQ(FindElementLetterByDigit('G'), nullptr);
}

TEST(LadderTables, WireCodesAreIndexedByTheirConnections)
{
    const std::string digits = "0123456789ABCDEF";
    // The index is also the bit mask of the connected sides and the second digit of the code.
    // Index 0 is "20" with "WireSpace", 5 is "25" with "WireLR", and 10 is "2A" with "WireUD"; the
    // letters of a key keep the order L, U, R, D.
    for (std::size_t i = 0; i < WireCodes.size(); ++i) {
        const WireCodeEntry& entry = WireCodes[i];
        EXPECT_EQ(entry.connects, i);
        EXPECT_EQ(std::string(entry.code), std::string("2") + digits[i]);
        std::string key = "Wire";
        if (i == 0)
            key += "Space";
        for (auto [bit, ch] : {std::pair{WireLeft, 'L'}, {WireUp, 'U'}, {WireRight, 'R'}, {WireDown, 'D'}})
            if (i & bit)
                key += ch;
        EXPECT_EQ(entry.pictureKey, key);
        // The four indexes with a single bit are the junctions that connect on one side only; they
        // exist in the table but are not offered.
        EXPECT_EQ(entry.offered, i != 1 && i != 2 && i != 4 && i != 8) << entry.code;
    }
    EXPECT_EQ(FindWireCode("2f"), &WireCodes[15]);
    EXPECT_EQ(FindWireCode("30"), nullptr);
    EXPECT_EQ(FindWireCode("2"), nullptr);
}

TEST(LadderTables, CoilModifiersByLetter)
{
    EXPECT_EQ(CoilGroupOf("c"), CoilGroup::Counter);
    EXPECT_EQ(CoilGroupOf("T"), CoilGroup::Timer);
    for (const char* letter : {"D", "H", "K", "L", "M", "N", "P", "S", "U"})
        EXPECT_EQ(CoilGroupOf(letter), CoilGroup::Ordinary) << letter;
    // The full label has to stay the group's prefix plus the caption, as in "Pin: Reset" for a
    // timer.
    for (const CoilModifier& entry : CoilModifiers)
        EXPECT_EQ(std::string(entry.label), std::string(CoilLabelPrefix(entry.group)) + entry.caption);
    // The ASSERT ends the test on a null pointer, since the next line dereferences the result. A
    // code counts only within its own group: "42" is refused for a timer and "4E" for a counter.
    ASSERT_NE(FindCoilModifier(CoilGroup::Timer, "4a"), nullptr);
    EXPECT_STREQ(FindCoilModifier(CoilGroup::Timer, "4a")->label, "Pin: Reset");
    EXPECT_EQ(FindCoilModifier(CoilGroup::Timer, "42"), nullptr);
    EXPECT_EQ(FindCoilModifier(CoilGroup::Counter, "4E"), nullptr);
}

TEST(LadderTables, CanonicalSymbolAcceptsTheFormsWithoutBlank)
{
    // Only these exact spellings are translated. Other texts, including an empty one or a
    // different case, come back unchanged.
    EXPECT_EQ(CanonicalSymbol("ContactNO"), "Contact NO");
    EXPECT_EQ(CanonicalSymbol("ContactNC"), "Contact NC");
    EXPECT_EQ(CanonicalSymbol("CoilNO"), "Coil NO");
    EXPECT_EQ(CanonicalSymbol("WireH"), "WireLR");
    EXPECT_EQ(CanonicalSymbol("Contact NO"), "Contact NO");
    EXPECT_EQ(CanonicalSymbol("contactno"), "contactno");
    EXPECT_EQ(CanonicalSymbol(""), "");
}

// ---- Cell predicates ----

struct CellCase {
    const char* what;
    const char* wire; // field 3
    const char* letter; // field 4
    const char* number; // field 5
    // The order matches the columns of the table below, which fills the struct by position; a new
    // flag must be added at the same place in every row.
    bool unused, elementUnused, occupied, hasElement, free, hasWireLR, hasJunction, junctionUnused, junctionFree;
};

// LadderFixture already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class CellPredicates : public LadderFixture, public ::testing::WithParamInterface<CellCase> {};

TEST_P(CellPredicates, MatchTheCodes)
{
    const CellCase& c = GetParam();
    // One contact cell takes the codes of each row. The last two rows show that the letter code
    // decides: "45" with number "00" is occupied, whereas "00" with number "61" still counts as
    // free.
    setCodes(3, 10, c.wire, c.letter, c.number);
    EXPECT_EQ(CellUnused(doc, 3, 10), c.unused);
    EXPECT_EQ(CellElementUnused(doc, 3, 10), c.elementUnused);
    EXPECT_EQ(CellOccupied(doc, 3, 10), c.occupied);
    // CellInUse shares the expected value of CellOccupied, because both must give the same answer
    // for every row.
    EXPECT_EQ(CellInUse(doc, 3, 10), c.occupied);
    EXPECT_EQ(CellHasElement(doc, 3, 10), c.hasElement);
    EXPECT_EQ(CellFree(doc, 3, 10), c.free);
    EXPECT_EQ(CellHasWireLR(doc, 3, 10), c.hasWireLR);
    EXPECT_EQ(CellHasJunction(doc, 3, 10), c.hasJunction);
    EXPECT_EQ(JunctionUnused(doc, 3, 10), c.junctionUnused);
    EXPECT_EQ(JunctionFree(doc, 3, 10), c.junctionFree);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ladder, CellPredicates, ::testing::Values(
    //        what                      3     4     5     unused elemUn occup  elem   free   wireLR junct  jUnus  jFree
    CellCase{"never used",             "00", "00", "00", true,  true,  false, false, true,  false, false, true,  true},
    CellCase{"blank",                  "20", "20", "20", false, false, false, false, true,  false, false, false, true},
    CellCase{"horizontal wire",        "20", "25", "25", false, false, true,  false, false, true,  false, false, true},
    CellCase{"contact, junction wired","2A", "45", "61", false, false, true,  true,  false, false, true,  false, false},
    CellCase{"contact lower case",     "2a", "4e", "6f", false, false, true,  true,  false, false, true,  false, false},
    CellCase{"NC contact, no junction","00", "55", "63", false, false, true,  true,  false, false, false, true,  true},
    CellCase{"junction only",          "2F", "20", "20", false, false, false, false, true,  false, true,  false, false},
    CellCase{"letter code only",       "00", "45", "00", false, false, true,  true,  false, false, false, true,  true},
    CellCase{"number code only",       "00", "00", "61", false, false, false, false, true,  false, false, true,  true}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. "contact, junction wired" becomes "contact__junction_wired". The cast matters
        // because std::isalnum is undefined for negative values.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });
// clang-format on

TEST_F(LadderFixture, PredicatesPassAnIndexOutsideTheGridToTheCaller)
{
    // Columns run from 1 to 7 and rungs from 1 to 100; one step outside raises error 9 instead of
    // giving false.
    EXPECT_EQ(errorNumberOf([&] { CellOccupied(doc, 0, 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { CellHasJunction(doc, 8, 1); }), 9);
    EXPECT_EQ(errorNumberOf([&] { RungUsed(doc, 101); }), 9);
    EXPECT_EQ(errorNumberOf([&] { RungHasCoil(doc, 0); }), 9);
}

// ---- Rung predicates ----

struct RungState {
    // The tests fill this by position, so the order of the five flags must not change.
    bool used, empty, blank, content, coil;
};

RungState stateOf(const c3318m200& doc, int rung)
{
    return {RungUsed(doc, rung), RungEmpty(doc, rung), RungBlank(doc, rung), RungHasContent(doc, rung),
            RungHasCoil(doc, rung)};
}

// Compares the flags one by one, so a failure names the predicate that differs rather than just
// the rung.
void expectState(const c3318m200& doc, int rung, RungState want)
{
    const RungState got = stateOf(doc, rung);
    EXPECT_EQ(got.used, want.used) << "RungUsed";
    EXPECT_EQ(got.empty, want.empty) << "RungEmpty";
    EXPECT_EQ(got.blank, want.blank) << "RungBlank";
    EXPECT_EQ(got.content, want.content) << "RungHasContent";
    EXPECT_EQ(got.coil, want.coil) << "RungHasCoil";
}

TEST_F(LadderFixture, NeverUsedRungIsEmptyOnly)
{
    expectState(doc, 7, {false, true, false, false, false});
}

TEST_F(LadderFixture, BlankRungIsUsedAndBlankButNeitherEmptyNorWithContent)
{
    BlankRung(doc, 7);
    expectState(doc, 7, {true, false, true, false, false});
}

TEST_F(LadderFixture, CoilModifierAloneIsNoContentButMakesTheRungNotEmpty)
{
    BlankRung(doc, 7);
    // "34" is a coil modifier and not a junction, so it adds no content, yet the rung no longer
    // equals a blank one.
    doc.SetElements(CoilColumn, 7, AttrWireCode, "34");
    expectState(doc, 7, {true, false, false, false, false});
}

TEST_F(LadderFixture, HalfWrittenCellMakesTheRungUsedAndStillEmpty)
{
    // A single letter code gives both used and empty, which shows that RungEmpty is not simply the
    // opposite of RungUsed.
    doc.SetElements(4, 7, AttrLetterCode, "45");
    expectState(doc, 7, {true, true, false, true, false});
}

TEST_F(LadderFixture, ContentOfAContactAJunctionOrACoil)
{
    BlankRung(doc, 1);
    putContact(2, 1, "I", 3);
    expectState(doc, 1, {true, false, false, true, false});

    BlankRung(doc, 2);
    // A junction without any element is content too, and the lower-case code must be recognised.
    doc.SetElements(6, 2, AttrWireCode, "2a");
    expectState(doc, 2, {true, false, false, true, false});

    BlankRung(doc, 3);
    putCoil(3, "K", 1);
    expectState(doc, 3, {true, false, false, true, true});

    BlankRung(doc, 4);
    putWireLR(1, 4);
    expectState(doc, 4, {true, false, false, true, false});
}

TEST_F(LadderFixture, CoilCodeInAContactColumnIsNoCoil)
{
    BlankRung(doc, 1);
    // K in column 6 carries the same letter code "46" as a K coil; only the column tells them
    // apart.
    putContact(6, 1, "K", 2);
    EXPECT_FALSE(RungHasCoil(doc, 1));
    putWireLR(CoilColumn, 1);
    EXPECT_TRUE(RungHasCoil(doc, 1)); // a wire through the coil position counts, as field 4 says
}

// ---- Finders ----

TEST_F(LadderFixture, EmptyLadderHasNoRungsAndNoElements)
{
    EXPECT_EQ(UsedRungCount(doc), 0);
    EXPECT_EQ(LastUsedRung(doc), 0);
    for (const ElementLetter& entry : ElementLetters)
        for (int n = 0; n <= MaxElementNumber; ++n)
            EXPECT_FALSE(ElementUsed(doc, std::string(1, entry.letter), std::to_string(n)));
    // An unused cell holds empty letter and number texts, so a plain comparison would find a match
    // here. The search must still report nothing.
    EXPECT_FALSE(ElementUsed(doc, "", ""));
}

TEST_F(LadderFixture, GapEndsTheRungsInUseButNotTheLastUsedRung)
{
    for (int rung = 1; rung <= 3; ++rung)
        BlankRung(doc, rung);
    putContact(1, 2, "I", 4);
    // Rung 4 stays unused. UsedRungCount stops there and gives 3, while LastUsedRung looks past it
    // and gives 5. ElementUsed stops at the gap as well: it finds I 4 in rung 2 but not K 7 in
    // rung 5.
    BlankRung(doc, 5);
    putCoil(5, "K", 7);

    EXPECT_EQ(UsedRungCount(doc), 3);
    EXPECT_EQ(LastUsedRung(doc), 5);
    EXPECT_TRUE(ElementUsed(doc, "I", "4"));
    EXPECT_FALSE(ElementUsed(doc, "K", "7"));
}

TEST_F(LadderFixture, ElementUsedIgnoresCaseAndNeedsTheWholeNumber)
{
    BlankRung(doc, 1);
    putCoil(1, "K", 3);
    EXPECT_TRUE(ElementUsed(doc, "k", "3"));
    // Numbers are compared as whole texts, so neither "13" nor "03" matches the stored "3".
    EXPECT_FALSE(ElementUsed(doc, "K", "13"));
    EXPECT_FALSE(ElementUsed(doc, "K", "03"));
    EXPECT_FALSE(ElementUsed(doc, "M", "3"));
}

TEST_F(LadderFixture, FullLadderIsCountedToRung100WithoutReadingPastIt)
{
    for (int rung = 1; rung <= LadderRungs; ++rung)
        BlankRung(doc, rung);
    // The only contact sits in the last rung, so the search must include rung 100 and yet not go
    // on to 101, which would raise error 9.
    putContact(3, 100, "X", 4, true);

    EXPECT_EQ(UsedRungCount(doc), 100);
    EXPECT_EQ(LastUsedRung(doc), 100);
    EXPECT_TRUE(ElementUsed(doc, "x", "4"));
    EXPECT_FALSE(ElementUsed(doc, "X", "3"));
}

// ---- FillRungSpaces ----

TEST_F(LadderFixture, FillRungSpacesTurnsANeverUsedRungBlank)
{
    FillRungSpaces(doc, 12);
    for (int col = 1; col <= LadderColumns; ++col)
        EXPECT_EQ(cellOf(doc, col, 12), fieldsOf(BlankCell)) << col;
    EXPECT_TRUE(RungBlank(doc, 12));
}

TEST_F(LadderFixture, FillRungSpacesLeavesAContactWithAJunctionAlone)
{
    for (const char* junction : {"20", "2C"}) {
        // Makes the rung unused again, so the second junction starts from the same state and the
        // six other cells must turn blank anew.
        EraseRung(doc, 12);
        putContact(2, 12, "I", 3, false, junction);
        const auto before = cellOf(doc, 2, 12);
        FillRungSpaces(doc, 12);
        EXPECT_EQ(cellOf(doc, 2, 12), before) << junction;
        for (int col : {1, 3, 4, 5, 6, 7})
            EXPECT_EQ(cellOf(doc, col, 12), fieldsOf(BlankCell)) << junction << " column " << col;
    }
}

TEST_F(LadderFixture, FillRungSpacesKeepsTheSymbolOfAnElementWhoseJunctionWasNeverSet)
{
    // An element whose junction code is "00" gets "20" and "WireSpace" for the junction only; its
    // letter, codes and symbol have to survive.
    putContact(2, 12, "I", 3, true, "00");
    putWireLR(4, 12); // junction still "00"
    doc.SetElements(5, 12, AttrLetterCode, "45"); // half-written cell
    doc.SetElements(5, 12, AttrSymbol, "Contact NO");

    FillRungSpaces(doc, 12);

    EXPECT_EQ(cellOf(doc, 2, 12),
              (std::vector<std::string>{"I", "3", "20", "55", "63", "Contact NC", "Input", "", "WireSpace"}));
    EXPECT_EQ(cellOf(doc, 4, 12),
              (std::vector<std::string>{"-", "-", "20", "25", "25", "WireLR", "", "", "WireSpace"}));
    // In the half-written cell only the missing number is filled in, with "20" and "-"; the symbol
    // set beforehand stays.
    EXPECT_EQ(doc.Elements(5, 12, AttrSymbol), "Contact NO");
    EXPECT_EQ(doc.Elements(5, 12, AttrNumberCode), "20");
    EXPECT_EQ(doc.Elements(5, 12, AttrNumber), "-");
}

TEST_F(LadderFixture, FillRungSpacesStepsAreIndependent)
{
    // A number code without a letter code: the letter, symbol and junction receive their blank
    // values while "1" and "61" stay. Each code field is thus filled by its own test.
    doc.SetElements(1, 12, AttrNumberCode, "61"); // number only
    doc.SetElements(1, 12, AttrNumber, "1");
    FillRungSpaces(doc, 12);
    EXPECT_EQ(cellOf(doc, 1, 12),
              (std::vector<std::string>{"-", "1", "20", "20", "61", "WireSpace", "", "", "WireSpace"}));
}

// ---- Whole-rung operations ----

TEST_F(LadderFixture, BlankAndEraseOverwriteEverything)
{
    BlankRung(doc, 9);
    putContact(1, 9, "I", 1, false, "2F");
    putCoil(9, "T", 2, "4B");
    // The helpers write an empty spare field, so this text shows that BlankRung overwrites that
    // one too.
    doc.SetElements(3, 9, AttrSpare, "odd");

    BlankRung(doc, 9);
    for (int col = 1; col <= LadderColumns; ++col)
        EXPECT_EQ(cellOf(doc, col, 9), fieldsOf(BlankCell)) << col;

    putCoil(9, "C", 1, "42");
    EraseRung(doc, 9);
    for (int col = 1; col <= LadderColumns; ++col)
        EXPECT_EQ(cellOf(doc, col, 9), fieldsOf(NeverUsedCell)) << col;
    EXPECT_FALSE(RungUsed(doc, 9));
}

TEST_F(LadderFixture, CopyRungCopiesAllNineFieldsAndLeavesTheSource)
{
    BlankRung(doc, 4);
    putContact(1, 4, "B", 11, true, "29");
    putCoil(4, "C", 8, "43");
    doc.SetElements(5, 4, AttrSpare, "kept"); // even the spare field travels with the rung
    BlankRung(doc, 60);
    // Gives the target a coil of its own, which the copy must replace.
    putCoil(60, "K", 9);

    // Both rungs are compared with this earlier copy, so a change to the source during copying
    // would not go unnoticed.
    c3318m200 before = doc;
    CopyRung(doc, 4, 60);
    for (int col = 1; col <= LadderColumns; ++col) {
        EXPECT_EQ(cellOf(doc, col, 60), cellOf(before, col, 4)) << col;
        EXPECT_EQ(cellOf(doc, col, 4), cellOf(before, col, 4)) << col;
    }
}

TEST_F(LadderFixture, CopyRungOntoItselfChangesNothing)
{
    BlankRung(doc, 5);
    putContact(3, 5, "M", 16);
    const c3318m200 before = doc;
    CopyRung(doc, 5, 5);
    EXPECT_EQ(doc, before);
}

TEST_F(LadderFixture, DeleteAndInsertBuiltFromTheRungOperationsKeepTheRungs)
{
    for (int rung = 1; rung <= 4; ++rung) {
        BlankRung(doc, rung);
        putContact(1, rung, "I", rung);
    }
    // Delete rung 2: copy the following rungs up, erase the last one.
    for (int rung = 2; rung < 4; ++rung)
        CopyRung(doc, rung + 1, rung);
    // After the upward copies the rungs hold I 1, 3, 4, 4, so the duplicate at the end has to be
    // erased.
    EraseRung(doc, 4);
    EXPECT_EQ(UsedRungCount(doc), 3);
    EXPECT_EQ(doc.Elements(1, 2, AttrNumber), "3");
    EXPECT_EQ(doc.Elements(1, 3, AttrNumber), "4");

    // Insert before rung 2: copy down from the last rung in use, last first, then blank rung 2.
    for (int rung = LastUsedRung(doc); rung >= 2; --rung)
        CopyRung(doc, rung, rung + 1);
    // The copies ran from the last rung upwards, so each rung was moved before it was overwritten;
    // the other direction would spread rung 2 over all later ones. They left 1, 3, 3, 4, and
    // blanking rung 2 completes the insertion.
    BlankRung(doc, 2);
    EXPECT_EQ(UsedRungCount(doc), 4);
    EXPECT_EQ(doc.Elements(1, 1, AttrNumber), "1");
    EXPECT_TRUE(RungBlank(doc, 2));
    EXPECT_EQ(doc.Elements(1, 3, AttrNumber), "3");
    EXPECT_EQ(doc.Elements(1, 4, AttrNumber), "4");
}

TEST_F(LadderFixture, RungOperationsRefuseARungOutsideTheLadderAndChangeNothing)
{
    BlankRung(doc, 1);
    putCoil(1, "K", 1);
    BlankRung(doc, 100);
    const c3318m200 before = doc;
    // Each call has at least one index outside the grid. The copy from 101 to 101 makes sure that
    // equal rungs do not bypass the range check, and the copy from 0 to 100 that a valid target
    // stays untouched.
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"BlankRung 0", [&] { BlankRung(doc, 0); }},
        {"BlankRung 101", [&] { BlankRung(doc, 101); }},
        {"EraseRung 101", [&] { EraseRung(doc, 101); }},
        {"FillRungSpaces -1", [&] { FillRungSpaces(doc, -1); }},
        {"CopyRung 1 to 101", [&] { CopyRung(doc, 1, 101); }},
        {"CopyRung 0 to 100", [&] { CopyRung(doc, 0, 100); }},
        {"CopyRung 101 to 101", [&] { CopyRung(doc, 101, 101); }},
        {"SetCell column 8", [&] { SetCell(doc, 8, 1, BlankCell); }},
    };
    for (const auto& [what, call] : calls) {
        EXPECT_EQ(errorNumberOf(call), 9) << what;
        EXPECT_EQ(doc, before) << what;
    }
}

} // namespace
