// The message slot record "LMS"/"QMS".
#include "comm/CommFrame.h"
#include "comm/RecordsMessages.h"
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

namespace {

// Drives message records through encoder and decoder and compares whole documents afterwards. A
// test stores a record as hexadecimal text, encodes its slot, drops the three command letters,
// wraps the rest with AckReply and decodes that into a second document built from defaults. Slot 0
// is the password message, 1 to 16 the displays and 17 to 40 the run messages 1 to 24. The
// remaining tests feed damaged replies or unfit records and expect a failure or refusal with the
// document unchanged.
class MessageRecords : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

// Must split the slots exactly as the storing branches in SlotsCarryTheirIndexAndMember do. Slot
// 17 gives RunMessage(1) and slot 40 gives RunMessage(24).
std::string SlotRecord(const c3318m200& d, int slot)
{
    return slot == 0 ? d.PasswordMsg : slot <= 16 ? d.LD_Display(slot, 1) : d.RunMessage(slot - 16);
}

// A record whose bytes tell the slot apart: line, masks, then text bytes holding the slot number.
std::string DistinctRecord(int slot)
{
    const std::string text = "Slot " + std::to_string(slot) + " \x81.>";
    std::string bytes = "1" "0" "1" + text;
    // Pads with NUL to the fixed 24 bytes, which become 48 hexadecimal digits. The longest text,
    // for a two-digit slot, fills 14 bytes, so nothing is cut off.
    bytes.resize(24, '\0');
    return TextToHex(bytes);
}

} // namespace

TEST_F(MessageRecords, SlotsCarryTheirIndexAndMember)
{
    struct Case {
        int slot;
        const char* index;
    };
    // Covers both ends of each slot range and the step from 9 to 10, where the index loses its
    // leading zero.
    const Case cases[] = {{0, "00"}, {1, "01"}, {9, "09"}, {10, "10"}, {16, "16"}, {17, "17"}, {40, "40"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        c3318m200 d;
        d.DefaultAll();
        const std::string record = DistinctRecord(c.slot);
        if (c.slot == 0)
            d.PasswordMsg = record;
        else if (c.slot <= 16)
            d.SetLD_Display(c.slot, 1, record);
        else
            d.SetRunMessage(c.slot - 16, record);
        const auto command = EncodeMessage(d, c.slot);
        ASSERT_TRUE(command.ok()) << command.refusal;
        EXPECT_EQ(command.command.substr(0, 5), "LMS"s + c.index);
        EXPECT_EQ(MessageQuery(c.slot).command, "QMS"s + c.index);
        // Bytes: the block character as 127, "." and ">" escaped.
        EXPECT_EQ(command.command.substr(5, 3 + 5 + std::to_string(c.slot).size() + 4),
                  "101Slot " + std::to_string(c.slot) + " \x7F\x11\x12");

        c3318m200 back;
        back.DefaultAll();
        ASSERT_TRUE(DecodeMessage(back, AckReply(command.command.substr(3))).ok());
        EXPECT_EQ(SlotRecord(back, c.slot), record);
        // Comparing whole documents also catches a decoder that writes a neighbouring slot as well
        // as the right one.
        EXPECT_EQ(back, d);
    }
    // Compares the text unescaped, so it holds as long as these two default messages contain no
    // byte that the line replaces.
    EXPECT_EQ(EncodeMessage(doc, 17).command.substr(5), HexToText(doc.RunMessage(1)));
    EXPECT_EQ(EncodeMessage(doc, 40).command.substr(5), HexToText(doc.RunMessage(24)));
}

TEST_F(MessageRecords, BlankMessageTravelsWithItsNulBytes)
{
    doc.SetLD_Display(5, 1, BlankMsgRecord());
    const auto command = EncodeMessage(doc, 5);
    ASSERT_TRUE(command.ok());
    // The NUL bytes need an explicit count, because a plain literal would end at the first one.
    // Five characters of command and index, three digits and 21 NULs make 29.
    EXPECT_EQ(command.command, "LMS05" "000" + std::string(21, '\0'));
    EXPECT_EQ(command.command.size(), 29u);

    c3318m200 back;
    back.DefaultAll();
    // Fills the slot beforehand, so the blank result must come from the decoder and not from the
    // defaults.
    back.SetLD_Display(5, 1, DistinctRecord(5));
    ASSERT_TRUE(DecodeMessage(back, AckReply(command.command.substr(3))).ok());
    EXPECT_EQ(back.LD_Display(5, 1), "303030" + std::string(42, '0'));
}

TEST_F(MessageRecords, BlockCharacterAndEscapedBytesComeBackAsSent)
{
    // The literals are split because a hexadecimal escape takes in each hexadecimal digit that
    // follows, so "B" directly after \x81 would become part of the escape.
    std::string bytes = "000" "A\x81" "B." "C>";
    bytes.resize(24, ' ');
    doc.SetRunMessage(3, TextToHex(bytes));
    const auto command = EncodeMessage(doc, 19).command;
    EXPECT_EQ(command.substr(0, 13), "LMS19000A\x7F" "B\x11" "C");
    // Five characters of command and index, three digits and A, 7F, B, 11, C fill positions 0 to
    // 12, which puts the escaped ">" at 13.
    EXPECT_EQ(command[13], '\x12');
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeMessage(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back.RunMessage(3), doc.RunMessage(3));
    EXPECT_NE(back.RunMessage(3).find("81"), std::string::npos);
}

TEST_F(MessageRecords, DecoderFollowsTheSlotTheRecordCarries)
{
    const std::string data = "07" + HexToText(DistinctRecord(7));
    ASSERT_TRUE(DecodeMessage(doc, AckReply(EscapeCommData(data))).ok());  // whatever slot was asked for
    EXPECT_EQ(doc.LD_Display(7, 1), DistinctRecord(7));
}

TEST_F(MessageRecords, SlotOutsideTheDocumentStoresNothingAndIsNoFailure)
{
    const c3318m200 before = doc;
    for (const char* slot : {"41", "99"}) {
        // These replies are well formed, so a slot above 40 counts as ignored, unlike an index
        // that is no number, which is a failure.
        const auto result = DecodeMessage(doc, AckReply(EscapeCommData(slot + HexToText(DistinctRecord(1)))));
        EXPECT_TRUE(result.ignored()) << slot;
        EXPECT_FALSE(result.failed());
        EXPECT_EQ(doc, before);
    }
}

TEST_F(MessageRecords, ShortRecordIsAFailureAndNeverStoresTheChecksum)
{
    // A record of 20 bytes: the old way stored its checksum digits and the CR as message text.
    const std::string shortData = "05" + HexToText(DistinctRecord(5)).substr(0, 20);
    c3318m200 d;
    d.DefaultAll();
    const c3318m200 before = d;
    const auto result = DecodeMessage(d, AckReply(shortData));
    EXPECT_TRUE(result.failed());
    // The count includes the two index digits: 2 + 20 arrive where 2 + 24 are due.
    EXPECT_NE(result.detail.find("22 characters instead of 26"), std::string::npos) << result.detail;
    EXPECT_EQ(d, before);
}

TEST_F(MessageRecords, DamagedRepliesStoreNothing)
{
    const std::string good = "05" + HexToText(DistinctRecord(5));
    // The altered indexes keep the record at full length, so "5 ", "-1" and "x5" must fail on
    // their characters and not on the length.
    const std::string replies[] = {
        "", "\r", "A\r", "A00\r", AckReply(good + "x"), AckReply("5 " + good.substr(2)), AckReply("-1" + good.substr(2)),
        AckReply("x5" + good.substr(2)), "N16\r", good,
    };
    for (const auto& reply : replies) {
        c3318m200 d;
        d.DefaultAll();
        const c3318m200 before = d;
        EXPECT_TRUE(DecodeMessage(d, reply).failed()) << reply;
        EXPECT_EQ(d, before);
    }
}

TEST_F(MessageRecords, EncoderRefusesSlotsAndRecordsTheUnitCannotTakeBack)
{
    for (int slot : {-1, 41}) {
        EXPECT_FALSE(EncodeMessage(doc, slot).ok());
        EXPECT_FALSE(MessageQuery(slot).ok());
    }
    struct Case {
        std::string record;
        const char* why;
    };
    const std::string blank = BlankMsgRecord();
    // The first four cases break the length or the digits. The others replace digits 10 and 11,
    // which are byte 6 counted from 1. Bytes 7F, 11 and 12 already stand for the block character,
    // "." and ">" on the line, so they would come back as something else, and 0D is the CR that
    // ends a reply.
    const Case cases[] = {
        {blank.substr(0, 46), "48 hexadecimal digits"},
        {blank + "00", "48 hexadecimal digits"},
        {blank.substr(0, 46) + "G0", "48 hexadecimal digits"},
        {"", "48 hexadecimal digits"},
        {blank.substr(0, 10) + "7F" + blank.substr(12), "the byte 7F at byte 6"},
        {blank.substr(0, 10) + "0D" + blank.substr(12), "the byte 0D"},
        {blank.substr(0, 10) + "11" + blank.substr(12), "the byte 11"},
        {blank.substr(0, 10) + "12" + blank.substr(12), "the byte 12"},
        {blank.substr(0, 10) + "A0" + blank.substr(12), "the byte A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        doc.SetRunMessage(2, c.record);
        const auto result = EncodeMessage(doc, 18);
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.refusal.find("Run Message 2"), std::string::npos) << result.refusal;
        EXPECT_NE(result.refusal.find(c.why), std::string::npos) << result.refusal;
    }
    // 9F passes where A0 was refused, which fixes the upper limit, and 81 passes because it
    // travels as 7F.
    doc.SetRunMessage(2, blank.substr(0, 10) + "9F" + blank.substr(12));
    EXPECT_TRUE(EncodeMessage(doc, 18).ok());
    doc.SetRunMessage(2, blank.substr(0, 10) + "81" + blank.substr(12));
    EXPECT_TRUE(EncodeMessage(doc, 18).ok());
}
