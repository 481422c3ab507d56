/*
 * Checks the nine-character record that carries the RS-232 and RS-485 settings, in both
 * directions. EncodeCommSettings turns a document into the command "LCM" plus the record, and
 * DecodeCommSettings writes a reply's record into a document. The tests start from the factory
 * document, change a few members and compare whole documents, so a stray write to another member
 * shows as well. Decoding is all or nothing, except that an unused value in character three is
 * skipped without failing the record. Encoding refuses a value outside its range and names the
 * setting as the user sees it.
 */
#include "comm/RecordsCommSettings.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace km391;
using km391::test::AckReply;
using km391::test::FactoryDocument;

namespace {

// The worked example: 9600 even, XON/XOFF with CR-LF; RTC only, 19200 none, address 017.
c3318m200 ExampleDocument()
{
    // Set in the order the record carries them: 1, 0, then handshake and terminator merged as 2 +
    // 4 * 1 = 6, then 1, 0, 2 and the three address digits, which gives "106102017". The address
    // is text, so its leading zero must be kept.
    c3318m200 doc = FactoryDocument();
    doc.RS232Baud = 1;
    doc.RS232Parity = 0;
    doc.RS232Handshake = 2;
    doc.RS232TermChar = 1;
    doc.RS485RTUWrite = 1;
    doc.RS485Baud = 0;
    doc.RS485Parity = 2;
    doc.RS485RTUAddr = "017";
    return doc;
}

} // namespace

TEST(CommSettingsRecord, FactoryDocumentEncodesAsNineZeros)
{
    const auto result = EncodeCommSettings(FactoryDocument());
    ASSERT_TRUE(result.ok()) << result.refusal;
    EXPECT_EQ(result.command, "LCM000000000");
}

TEST(CommSettingsRecord, WorkedExampleEncodesAndDecodes)
{
    const auto result = EncodeCommSettings(ExampleDocument());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.command, "LCM106102017");

    // Decoding into a factory document means that the nonzero settings can only come from the
    // reply.
    c3318m200 doc = FactoryDocument();
    const auto decoded = DecodeCommSettings(doc, AckReply("106102017"));
    EXPECT_TRUE(decoded.ok()) << decoded.detail;
    EXPECT_EQ(doc, ExampleDocument());
}

TEST(CommSettingsRecord, EveryHandshakeAndTerminatorTravelsInCharacterThree)
{
    // The six combinations give the digits 0, 1, 2, 4, 5 and 6. The digits 3 and 7 are left over,
    // since they would mean a handshake of 3.
    for (int handshake = 0; handshake <= 2; ++handshake) {
        for (int term = 0; term <= 1; ++term) {
            c3318m200 sent = FactoryDocument();
            sent.RS232Handshake = static_cast<std::uint8_t>(handshake);
            sent.RS232TermChar = static_cast<std::uint8_t>(term);
            const auto encoded = EncodeCommSettings(sent);
            ASSERT_TRUE(encoded.ok());
            // Index 5 is the three command letters plus the third record character. With handshake
            // 2 and terminator 1 it is '0' + 2 + 4 = '6'.
            EXPECT_EQ(encoded.command[5], static_cast<char>('0' + handshake + 4 * term));
            c3318m200 received = FactoryDocument();
            // Gives 1, 0, 1 for the handshakes 0, 1, 2, so the starting value differs from the one
            // sent in each round.
            received.RS232Handshake = 1 - handshake % 2;  // must be overwritten
            ASSERT_TRUE(DecodeCommSettings(received, AckReply(test::RecordOf(encoded.command))).ok());
            EXPECT_EQ(received, sent);
        }
    }
}

TEST(CommSettingsRecord, UnusedCharacterThreeKeepsHandshakeAndTerminator)
{
    c3318m200 doc = FactoryDocument();
    doc.RS232Handshake = 1;
    doc.RS232TermChar = 1;
    // The 7 in character three would be handshake 3 plus terminator 1. Neither part is taken over,
    // while the characters around it still are: baud 1, parity 2 and address "017".
    const auto result = DecodeCommSettings(doc, AckReply("127102017"));
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(doc.RS232Handshake, 1);
    EXPECT_EQ(doc.RS232TermChar, 1);
    EXPECT_EQ(doc.RS232Baud, 1);
    EXPECT_EQ(doc.RS232Parity, 2);
    EXPECT_EQ(doc.RS485RTUAddr, "017");
}

TEST(CommSettingsRecord, NoAnswerFailsBeforeAnyMemberChanges)
{
    // A lone carriage return and an empty string both count as failure for this record. Other
    // records treat the lone carriage return differently, so the two cases are kept apart.
    for (const std::string reply : {"\r", ""}) {
        c3318m200 doc = FactoryDocument();
        const auto result = DecodeCommSettings(doc, reply);
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(doc, FactoryDocument());
    }
}

// A bad character fails the whole record: the detail names the first failing member, and no member
// is written, not even those read before it.
TEST(CommSettingsRecord, ABadCharacterFailsTheRecordAndWritesNothing)
{
    struct Case {
        std::string record;
        std::string failingMember;
    };
    // Each entry is the valid "106102017" with one fault, so just one member can be the first to
    // fail. The cuts work by position: five characters end before the sixth, which is RS485Parity,
    // and eight leave the address one digit short.
    const Case cases[] = {
        {"506102017", "RS232Baud"},       // baud 5 is no entry of the list
        {"1A6102017", "RS232Parity"},     // no decimal digit
        {"136102017", "RS232Parity"},     // parity 3
        {"106302017", "RS485RTUWrite"},   // register edit 3
        {"106152017", "RS485Baud"},
        {"106103017", "RS485Parity"},
        {"106102248", "RS485RTUAddr"},    // above 247
        {"10610201", "RS485RTUAddr"},     // two digits only
        {"106102 17", "RS485RTUAddr"},
        {"10610", "RS485Parity"},         // short record
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        c3318m200 doc = FactoryDocument();
        const auto result = DecodeCommSettings(doc, AckReply(c.record));
        ASSERT_TRUE(result.failed());
        // Searches the whole detail, so the member's name may stand anywhere in it.
        EXPECT_NE(result.detail.find(c.failingMember), std::string::npos) << result.detail;
        EXPECT_EQ(doc, FactoryDocument());
    }
}

TEST(CommSettingsRecord, OutOfRangeMembersAreRefusedNamingTheSetting)
{
    // Where the user mends each, as the refusal says it.
    const std::string rs232 = "in \"RS-232 Programming/Printing\" on the General tab";
    const std::string printing = "in \"RS-232 Printing Only\" on the General tab";
    const std::string rs485 = "in \"RS-485\" on the General tab";
    struct Case {
        std::function<void(c3318m200&)> change;
        std::string label;  // as the window shows it
        std::string place;
    };
    // "Baud" and "Parity" occur on both ports, so the label alone could not tell the user where to
    // look. The place has to be checked with it.
    const Case cases[] = {
        {[](c3318m200& d) { d.RS232Baud = 10; }, "Baud", rs232},          // would shift the record
        {[](c3318m200& d) { d.RS232Parity = 3; }, "Parity", rs232},
        {[](c3318m200& d) { d.RS232Handshake = 3; }, "Handshaking", printing},  // would leave it short
        {[](c3318m200& d) { d.RS232TermChar = 2; }, "Terminating Character", printing},
        {[](c3318m200& d) { d.RS485RTUWrite = 3; }, "Modbus Reg. Edit", rs485},
        {[](c3318m200& d) { d.RS485Baud = 5; }, "Baud", rs485},
        {[](c3318m200& d) { d.RS485Parity = 255; }, "Parity", rs485},
        {[](c3318m200& d) { d.RS485RTUAddr = "17"; }, "Modbus RTU Addr.", rs485},
        {[](c3318m200& d) { d.RS485RTUAddr = "248"; }, "Modbus RTU Addr.", rs485},
        {[](c3318m200& d) { d.RS485RTUAddr = "0a7"; }, "Modbus RTU Addr.", rs485},
    };
    for (const Case& c : cases)
        test::ExpectRefusalNaming(EncodeCommSettings, c.change, c.label, c.place);
    // The counterpart to the refused "248": the highest address must still be sent, so a limit set
    // one too low would show here.
    c3318m200 highest = FactoryDocument();
    highest.RS485RTUAddr = "247";
    EXPECT_EQ(EncodeCommSettings(highest).command, "LCM000000247");
}
