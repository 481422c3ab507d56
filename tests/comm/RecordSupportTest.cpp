/*
 * Checks the helpers that the record codecs share, from single characters up to whole replies. On
 * the receiving side, a reply is stripped to its data, checked for length and read by position,
 * and a failure is kept as text in a result. On the sending side, a chain of range checks turns
 * the first bad setting into a refusal for the user. Positions count from 1 throughout. Most
 * refusals are compared word for word, so a change of wording in the helpers has to be made here
 * too.
 */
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
    // 'd' is 13, binary 1101, so bit 8 is set and bit 2 is clear.
    EXPECT_TRUE(HexBit('d', 8));
    EXPECT_FALSE(HexBit('d', 2));
    // HexValue gives -1 for 'x', and -1 has every bit set in two's complement. Masking it without
    // a check would report all four bits as set.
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
    // An empty reply has no first character to drop, so it gives no value at all, while a lone CR
    // gives empty data.
    EXPECT_FALSE(RecordData("").has_value());
}

TEST(RecordSupport, ReaderRecordsOnlyTheFirstFailure)
{
    RecordReader r("3x");
    EXPECT_EQ(r.decimal(1, "One", 0, 9), 3);
    // This is the failure that must stay: 3 is a digit but lies above 2. The two calls after it
    // fail for other reasons, a letter at position 2 and a field of three characters that runs
    // past the end, and must not replace the detail.
    EXPECT_FALSE(r.decimal(1, "Low", 0, 2).has_value());
    EXPECT_FALSE(r.decimal(2, "Letter", 0, 9).has_value());
    EXPECT_FALSE(r.field(2, 3, "Long", FieldKind::Any).has_value());
    ASSERT_TRUE(r.result().failed());
    EXPECT_EQ(r.result().detail, "Low at position 1: 3 is outside 0 to 2");
}

TEST(RecordSupport, RangeCheckNamesTheSettingWhatItHoldsAndWhatTheUnitAccepts)
{
    RangeCheck byteCheck;
    // Both values are out of range, but the refusal speaks of the first one in the chain.
    byteCheck.byte(Label("Baud"), 7, 0, 4).byte(Label("Other"), 9, 0, 1);
    EXPECT_EQ(byteCheck.refusal(), "Cannot send \"Baud\": it holds 7; the unit accepts 0 to 4.");

    RangeCheck digitCheck;
    // "248" has the right three digits and fails on its value alone. The place given by in() adds
    // the closing "Mend it" sentence.
    digitCheck.in(place::InFrame("RS-485", place::General)).digits(Label("Modbus RTU Addr."), "248", 3, 0, 247);
    EXPECT_EQ(digitCheck.refusal(), "Cannot send \"Modbus RTU Addr.\": it holds \"248\"; the unit accepts 3 decimal "
                                    "digits from 000 to 247. Mend it in \"RS-485\" on the General tab, then send again.");

    RangeCheck textCheck;
    // The text has the full three characters, so the CR is what gets it refused.
    textCheck.text(Label("Bit On"), "O\rN", 3);
    EXPECT_NE(textCheck.refusal().find("\"O<13>N\""), std::string::npos);

    RangeCheck good;
    // Values on the limits pass: 4 of 0 to 4, and code "7" of '0' to '7'. The trailing space
    // counts towards the length of "ON ".
    good.byte(Label("A"), 4, 0, 4).digits(Label("B"), "0123", 4).text(Label("C"), "ON ", 3).code("D", "7", '0', '7');
    EXPECT_TRUE(good.ok());
}

TEST(RecordSupport, ACaptionAloneNamesTheSettingAndWhatItMustBe)
{
    RangeCheck check;
    // A plain caption gives the shorter "holds ...; it must be" wording, where a Label gives
    // "Cannot send".
    check.digits("Parameter Set 2 Prewarn", "123456", 5).code("Timer T1 Mode", "9", '0', '3');
    EXPECT_EQ(check.refusal(), "Parameter Set 2 Prewarn holds \"123456\"; it must be 5 digits.");

    RangeCheck code;
    code.code("Timer T1 Mode", "", '0', '3');
    EXPECT_EQ(code.refusal(), "Timer T1 Mode holds \"\"; it must be 0 to 3.");

    RangeCheck one;
    one.digits("Index", "x", 1);
    EXPECT_EQ(one.refusal(), "Index holds \"x\"; it must be 1 digit.");

    // A place sends the user where the setting is edited; it holds for the checks after it.
    RangeCheck placed;
    // The first check passes, so the refusal must carry the place set last before the failing
    // check, not the first one.
    placed.in("on the General tab").digits("Index", "1", 1).in("in \"Rate\"").code(Label("Rate Mode"), "x", '0', '1');
    EXPECT_EQ(placed.refusal(), "Cannot send \"Rate Mode\": it holds \"x\"; the unit accepts 0 to 1. Mend it in "
                                "\"Rate\", then send again.");

    // Bytes outside printable ASCII show as their codes, so a box never carries control bytes.
    EXPECT_EQ(Quoted(std::string("A\0\x7F\x81", 4)), "\"A<0><127><129>\"");
}

TEST(RecordSupport, DigitFieldsAndPaddedNumbers)
{
    EXPECT_EQ(DigitsValue("0247"), 247);
    // Nine digits are the most accepted. 1234567890 would still fit in 32 bits, so the ten-digit
    // string is refused for its length and not its value.
    EXPECT_EQ(DigitsValue("999999999"), 999999999L);
    for (const char* bad : {"", "-1", " 1", "1a", "1234567890"})
        EXPECT_FALSE(DigitsValue(bad).has_value()) << bad;
    // An empty string counts as all digits although DigitsValue refuses it, so a caller that needs
    // digits must check the length as well.
    EXPECT_TRUE(AllDigits(""));
    EXPECT_FALSE(AllDigits("12.3"));
    EXPECT_EQ(ZeroPadded(7, 2), "07");
    // The width is a minimum: a longer number is kept whole, not cut.
    EXPECT_EQ(ZeroPadded(247, 2), "247");
    EXPECT_EQ(CharAt("abc", 3), 'c');
    EXPECT_EQ(CharAt("abc", 4), '\0');
    EXPECT_EQ(CharAt("abc", 0), '\0');
}

TEST(RecordSupport, TakeRecordWantsAnAcknowledgementOfTheRecordsLength)
{
    RecordDecodeResult failure;
    // With the flag set, the control byte 0x11 comes back as "."; without it, the byte is kept.
    EXPECT_EQ(TakeRecord(test::AckReply("12\x11"), 3, true, "test", failure).value(), "12.");
    EXPECT_EQ(TakeRecord(test::AckReply("12\x11"), 3, false, "test", failure).value(), "12\x11");
    EXPECT_FALSE(failure.failed());

    EXPECT_FALSE(TakeRecord(test::AckReply("12"), 3, false, "test", failure).has_value());
    EXPECT_TRUE(failure.failed());
    EXPECT_EQ(failure.detail, "the test record holds 2 characters instead of 3");

    // RecordData reads several of these replies as they came, but TakeRecord turns them all down
    // before it looks at the length.
    for (const std::string reply : {"", "\r", "A12399\r", "N16\r", "123"}) {
        RecordDecodeResult refused;
        EXPECT_FALSE(TakeRecord(reply, 3, false, "test", refused).has_value()) << reply;
        EXPECT_EQ(refused.detail, "the reply to the test query is no acknowledgement");
    }
}
