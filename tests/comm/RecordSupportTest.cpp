#include "comm/RecordSupport.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using namespace km391::record;

TEST(RecordSupport, HexDigitsEitherCaseAndBitsOfOtherCharactersClear)
{
    EXPECT_EQ(HexValue('0'), 0);
    EXPECT_EQ(HexValue('9'), 9);
    EXPECT_EQ(HexValue('A'), 10);
    EXPECT_EQ(HexValue('f'), 15);
    EXPECT_EQ(HexValue('G'), -1);
    EXPECT_EQ(HexValue('\0'), -1);
    EXPECT_EQ(HexChar(11), 'B');
    EXPECT_TRUE(HexBit('d', 8));
    EXPECT_FALSE(HexBit('d', 2));
    for (int mask : {8, 4, 2, 1})
        EXPECT_FALSE(HexBit('x', mask));
}

TEST(RecordSupport, RecordDataIsTheAcknowledgedDataOrTheReplyWithoutItsFirstCharacter)
{
    // An acknowledgement: never the checksum or the CR.
    EXPECT_EQ(RecordData(test::AckReply("123")).value(), "123");
    EXPECT_EQ(RecordData("A\r").value(), "");
    // No acknowledgement (bad checksum, refusal, lone CR): read as it came.
    EXPECT_EQ(RecordData("A12399\r").value(), "12399\r");
    EXPECT_EQ(RecordData("N16\r").value(), "16\r");
    EXPECT_EQ(RecordData("\r").value(), "");
    EXPECT_FALSE(RecordData("").has_value());
}

TEST(RecordSupport, ReaderRecordsOnlyTheFirstFailure)
{
    RecordReader r("3x");
    EXPECT_EQ(r.decimal(1, "One", 0, 9), 3);
    EXPECT_FALSE(r.decimal(1, "Low", 0, 2).has_value());
    EXPECT_FALSE(r.decimal(2, "Letter", 0, 9).has_value());
    EXPECT_FALSE(r.field(2, 3, "Long", FieldKind::Any).has_value());
    ASSERT_FALSE(r.result().ok());
    EXPECT_EQ(r.result().detail, "Low at position 1: 3 is outside 0 to 2");
}

TEST(RecordSupport, RangeCheckNamesTheSettingWhatItHoldsAndWhatTheUnitAccepts)
{
    RangeCheck byteCheck;
    byteCheck.byte("RS-232 Baud Rate", "RS232Baud", 7, 0, 4).byte("Other", "Other", 9, 0, 1);
    EXPECT_EQ(byteCheck.problem(), "Cannot send RS-232 Baud Rate (RS232Baud): it holds 7; the unit accepts 0 to 4.");

    RangeCheck digitCheck;
    digitCheck.digits("Modbus RTU Address", "RS485RTUAddr", "248", 3, 0, 247);
    EXPECT_EQ(digitCheck.problem(), "Cannot send Modbus RTU Address (RS485RTUAddr): it holds \"248\"; the unit "
                                    "accepts 3 decimal digits from 000 to 247.");

    RangeCheck textCheck;
    textCheck.text("Bit On Text", "BitOnMsg", "O\rN", 3);
    EXPECT_NE(textCheck.problem().find("\"O<13>N\""), std::string::npos);

    RangeCheck good;
    good.byte("A", "A", 4, 0, 4).digits("B", "B", "0123", 4).text("C", "C", "ON ", 3);
    EXPECT_TRUE(good.ok());
}
