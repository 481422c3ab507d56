// The rung record "LRG"/"QRG".
#include "comm/CommFrame.h"
#include "comm/RecordsRung.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "document/c3318m200.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

namespace {

// Checks how the seven cells of a ladder rung travel as 21 bytes, three to a cell, behind a
// two-digit index of the rung number less one. Tests set the codes through StoreCellCodes, compare
// the command bytes and decode them into a fresh document. The decoder must then rebuild the
// letters, symbols and names belonging to the codes, so comparing whole documents checks those
// too. Further tests cover codes outside the tables, damaged replies and codes that the encoder
// refuses.
class RungRecord : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }

    // Sets the three codes of a cell the way the editor leaves them (derived fields included).
    void SetCodes(int column, int rung, const char* wire, const char* letter, const char* number)
    {
        StoreCellCodes(doc, column, rung, wire, letter, number);
    }
    std::string Cell(const c3318m200& d, int column, int rung, int attr) const
    {
        return d.Elements(column, rung, attr);
    }

    c3318m200 doc;
};

} // namespace

TEST_F(RungRecord, IndexIsTheRungNumberLessOne)
{
    struct Case {
        int rung;
        const char* index;
    };
    for (const Case c : {Case{1, "00"}, Case{10, "09"}, Case{11, "10"}, Case{100, "99"}}) {
        EXPECT_EQ(LDRungQuery(c.rung).command, "QRG"s + c.index);
        EXPECT_EQ(EncodeLDRung(doc, c.rung).command.substr(0, 5), "LRG"s + c.index);
    }
    // The valid rungs are 1 to 100, so 0 and 101 are the nearest numbers outside.
    for (int rung : {0, 101, -5}) {
        EXPECT_FALSE(LDRungQuery(rung).ok());
        EXPECT_FALSE(EncodeLDRung(doc, rung).ok());
    }
}

TEST_F(RungRecord, NeverUsedRungTravelsAsNulBytesAndComesBackNeverUsed)
{
    const auto command = EncodeLDRung(doc, 42);
    ASSERT_TRUE(command.ok()) << command.refusal;
    // Code "00" becomes a NUL byte, and seven cells of three codes give 21 of them. A blank cell
    // is different: its codes "20" travel as spaces.
    EXPECT_EQ(command.command, "LRG41" + std::string(21, '\0'));
    c3318m200 back;
    back.DefaultAll();
    StoreCellCodes(back, 1, 42, "25", "45", "63");  // something for the decoder to put right
    ASSERT_TRUE(DecodeLDRung(back, AckReply(command.command.substr(3))).ok());
    // Attributes 3 to 5 are the codes and return to "00". The derived ones must become empty and
    // not show a dash as a blank cell does.
    for (int column = 1; column <= 7; ++column) {
        for (int attr : {3, 4, 5})
            EXPECT_EQ(Cell(back, column, 42, attr), "00");
        for (int attr : {1, 2, 6, 7, 9})
            EXPECT_EQ(Cell(back, column, 42, attr), "");
    }
    EXPECT_EQ(back, doc);
}

TEST_F(RungRecord, ContactAndCoilTravelAsOneBytePerCode)
{
    SetCodes(1, 3, "25", "45", "63");  // I3, normally open, horizontal wire to the right
    SetCodes(7, 3, "34", "46", "61");  // K1 coil, modifier "Normal"
    const auto command = EncodeLDRung(doc, 3).command;
    ASSERT_EQ(command.size(), 26u);
    // In columns 1 to 6 the order is letter, number, wire: 45, 63, 25 read "Ec%".
    EXPECT_EQ(command.substr(5, 3), "Ec%");
    // Column 7 starts at 5 + 6 * 3 = 23. Its order is modifier, letter, number, so 34, 46, 61 read
    // "4Fa".
    EXPECT_EQ(command.substr(23, 3), "4Fa");  // coil: modifier first

    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDRung(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(Cell(back, 1, 3, AttrLetter), "I");
    EXPECT_EQ(Cell(back, 1, 3, AttrNumber), "3");
    EXPECT_EQ(Cell(back, 1, 3, AttrSymbol), "Contact NO");
    EXPECT_EQ(Cell(back, 1, 3, AttrTypeName), "Input");
    EXPECT_EQ(Cell(back, 1, 3, AttrWireName), "WireLR");
    EXPECT_EQ(Cell(back, 7, 3, AttrLetter), "K");
    EXPECT_EQ(Cell(back, 7, 3, AttrNumber), "1");
    EXPECT_EQ(Cell(back, 7, 3, AttrSymbol), "Coil NO");
    EXPECT_EQ(Cell(back, 7, 3, AttrTypeName), "Output");
    EXPECT_EQ(Cell(back, 7, 3, AttrWireName), "Mod: Normal");
    EXPECT_EQ(back, doc);
}

TEST_F(RungRecord, PointAndGreaterThanTravelEscaped)
{
    SetCodes(2, 9, "2E", "45", "63");  // junction "2E" is the byte "."
    SetCodes(3, 9, "3E", "20", "20");  // a code outside the tables that is the byte ">"
    // The wire code is the third byte of a cell, so column 2 has it at 5 + 3 + 2 = 10 and column 3
    // at 13.
    const auto command = EncodeLDRung(doc, 9).command;
    EXPECT_EQ(command[10], '\x11');
    EXPECT_EQ(command[13], '\x12');
    // Neither character may stay in the command as itself, wherever it stands.
    EXPECT_EQ(command.find('.'), std::string::npos);
    EXPECT_EQ(command.find('>'), std::string::npos);
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDRung(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(Cell(back, 2, 9, AttrWireCode), "2E");
    EXPECT_EQ(Cell(back, 2, 9, AttrWireName), "WireURD");
    EXPECT_EQ(Cell(back, 3, 9, AttrWireCode), "3E");  // kept as it came, with no picture
    EXPECT_EQ(Cell(back, 3, 9, AttrWireName), "");
}

TEST_F(RungRecord, BlankCellsTravelAsSpaces)
{
    for (int column = 1; column <= 7; ++column)
        SetCodes(column, 1, "20", "20", "20");
    const auto command = EncodeLDRung(doc, 1).command;
    EXPECT_EQ(command, "LRG00" + std::string(21, ' '));
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDRung(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(Cell(back, 4, 1, AttrLetter), "-");
    EXPECT_EQ(Cell(back, 4, 1, AttrNumber), "-");
    EXPECT_EQ(Cell(back, 4, 1, AttrSymbol), "WireSpace");
    EXPECT_EQ(back, doc);
}

TEST_F(RungRecord, CodesOutsideTheTablesAreKeptWithWhatTheCellCodecsDerive)
{
    // "5E" is a normally-closed screen contact; in the coil column there is no normally-closed coil.
    const std::string data = "00" "^c%" + std::string(15, ' ') + "4^c";
    ASSERT_TRUE(DecodeLDRung(doc, AckReply(data)).ok());
    EXPECT_EQ(Cell(doc, 1, 1, AttrLetterCode), "5E");
    EXPECT_EQ(Cell(doc, 1, 1, AttrSymbol), "Contact NC");
    EXPECT_EQ(Cell(doc, 1, 1, AttrLetter), DecodeLetter("5E"));
    // The same code is stored in both columns, but only the contact column has a symbol for it.
    EXPECT_EQ(Cell(doc, 7, 1, AttrLetterCode), "5E");
    EXPECT_EQ(Cell(doc, 7, 1, AttrSymbol), "");
    // A number code above "73" is stored and shows no number.
    ASSERT_TRUE(DecodeLDRung(doc, AckReply("00" "Ez%" + std::string(18, ' '))).ok());
    EXPECT_EQ(Cell(doc, 1, 1, AttrNumberCode), "7A");
    EXPECT_EQ(Cell(doc, 1, 1, AttrNumber), "");
}

TEST_F(RungRecord, DecoderFollowsTheIndexTheRecordCarriesAndLeavesAttributeEight)
{
    // Asked for rung 5, the unit answers with index "07": rung 8 is written, rung 5 is not.
    doc.SetElements(1, 8, AttrSpare, "kept");
    const c3318m200 before = doc;
    ASSERT_TRUE(DecodeLDRung(doc, AckReply("07" "Ec%" + std::string(18, ' '))).ok());
    EXPECT_EQ(Cell(doc, 1, 8, AttrLetter), "I");
    EXPECT_EQ(Cell(doc, 1, 8, AttrSpare), "kept");
    // Goes through all nine attributes of rung 5, since one changed code could also alter the
    // derived ones.
    for (int column = 1; column <= 7; ++column)
        for (int attr = 1; attr <= 9; ++attr)
            EXPECT_EQ(Cell(doc, column, 5, attr), Cell(before, column, 5, attr));
    // Index "99" is rung 100, the last.
    ASSERT_TRUE(DecodeLDRung(doc, AckReply("99" "Ec%" + std::string(18, ' '))).ok());
    EXPECT_EQ(Cell(doc, 1, 100, AttrLetter), "I");
}

TEST_F(RungRecord, DamagedRepliesStoreNothing)
{
    const std::string good = "04" + std::string(21, ' ');
    // The complete data has 23 characters, so 22 is one short. The altered indexes keep the full
    // length and must fail on their characters: " 4" and "4 " may not be read as 4.
    const std::string replies[] = {
        "", "\r", "A\r", "A00\r", AckReply(good.substr(0, 22)), AckReply(good + " "), AckReply("-1" + good.substr(2)),
        AckReply(" 4" + good.substr(2)), AckReply("4 " + good.substr(2)), AckReply("x0" + good.substr(2)), "N16\r", good,
    };
    for (const auto& reply : replies) {
        c3318m200 d;
        d.DefaultAll();
        const c3318m200 before = d;
        const auto result = DecodeLDRung(d, reply);
        EXPECT_TRUE(result.failed()) << reply;
        EXPECT_EQ(d, before);
    }
}

TEST_F(RungRecord, EncoderRefusesCodesOutsideTheCellModel)
{
    struct Case {
        int column;
        int attr;
        const char* code;
        const char* setting;
    };
    // Each code must be exactly two hexadecimal digits, which rules out "", "6", "6G" and "610".
    // "A5" and "0D" are well formed but still refused, 0D being the CR that ends a reply. In
    // column 7 the wire code is reported as the Modifier Code.
    const Case cases[] = {
        {3, AttrLetterCode, "A5", "Rung 6 column 3 Letter Code holds \"A5\""},
        {1, AttrWireCode, "", "Rung 6 column 1 Wire Code"},
        {7, AttrWireCode, "0D", "Rung 6 column 7 Modifier Code"},
        {6, AttrNumberCode, "6", "Rung 6 column 6 Number Code"},
        {2, AttrNumberCode, "6G", "Rung 6 column 2 Number Code"},
        {7, AttrNumberCode, "610", "Rung 6 column 7 Number Code"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        c3318m200 d;
        d.DefaultAll();
        d.SetElements(c.column, 6, c.attr, c.code);
        const auto result = EncodeLDRung(d, 6);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.refusal.find(c.setting), std::string::npos) << result.refusal;
        // The bad code in rung 6 does not stop rung 5, because only the requested rung is
        // examined.
        EXPECT_TRUE(EncodeLDRung(d, 5).ok());
    }
    doc.SetElements(1, 6, AttrLetterCode, "4e");  // either case of the hexadecimal letters
    // Position 5 is the letter code of column 1, and 4E is the byte "N".
    EXPECT_EQ(EncodeLDRung(doc, 6).command[5], 'N');
}
