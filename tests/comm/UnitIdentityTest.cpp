/*
 * Follows a unit's identification reply from raw text to what the user is shown. ParseUnitIdReply
 * cuts the reply into a UnitIdentity, UnitGate judges that identity and gives a refusal code or
 * nothing, and UnitGateBox turns code, identity and transfer direction into a title and text. The
 * firmware number and the texts for "N" replies are checked on their own. The tests share no
 * state, so their order does not matter.
 */
#include "comm/CommFrame.h"
#include "document/RefusalCodes.h"
#include "comm/UnitIdentity.h"
#include "support/UnitReply.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;

// Fields are cut by position, not by separator: in "ZTR-C01-019extra" the series is characters 0
// to 2, the type 4, the model 5 and 6, the firmware 8 to 10, and the tail is ignored. That is why
// a blank serves as well as a dash.
TEST(ParseUnitIdReply, Identities)
{
    struct Case {
        std::string reply;
        UnitIdentity unit;
        std::string gate;
    };
    // A reply starting with "ZNTA", in either case, gives one fixed identity whatever follows,
    // while the series "ZTR" must match in case. An emptied identity is what the gate reports as
    // no response; a bare "ZTR" still has a series, so it fails on type and model instead.
    const Case cases[] = {
        {AckReply("ZTR-C01-020"), {"ZTR", "C", "01", "020"}, ""},
        {AckReply("ZTR C01 000"), {"ZTR", "C", "01", "000"}, ""},
        {AckReply("ZTR-C01-019extra"), {"ZTR", "C", "01", "019"}, ""},
        {AckReply("ZTR-C01-030"), {"ZTR", "C", "01", "030"}, GateFirmwareNewer},
        {AckReply("ZTR-C02-020"), {"ZTR", "C", "02", "020"}, GateUnknownTypeModel},
        {AckReply("ZTR-C02-030"), {"ZTR", "C", "02", "030"}, GateFirmwareNewer},  // firmware before model
        {AckReply("ZTR-D01-020"), {"ZTR", "D", "01", "020"}, GateUnknownTypeModel},
        {AckReply("ZNTA"), {"ZTR", "C", "01", "010"}, ""},
        {AckReply("zntaQ-99-999"), {"ZTR", "C", "01", "010"}, ""},
        {AckReply("ztr-C01-020"), {"ztr", "C", "01", "020"}, GateUnknownSeries},
        {AckReply("XYZ-C01-020"), {"XYZ", "C", "01", "020"}, GateUnknownSeries},
        // Short replies give short fields and are refused, never read past the data.
        {AckReply("ZTR"), {"ZTR", "", "", ""}, GateUnknownTypeModel},
        {AckReply("ZTR-C01-0"), {"ZTR", "C", "01", "0"}, GateUnknownTypeModel},
        {AckReply("ZTR-C01-x20"), {"ZTR", "C", "01", "x20"}, GateUnknownTypeModel},
        // No acknowledgement: the identity is emptied.
        {"\r", {}, GateNoResponse},
        {"", {}, GateNoResponse},
        {"A00\r", {}, GateNoResponse},
        {"N10\r", {}, GateNoResponse},
        {"aZTR-C01-020" + FrameChecksum("ZTR-C01-020") + "\r", {}, GateNoResponse},
        {"AZTR-C01-020XX\r", {}, GateNoResponse},
    };
    // The gate is given the parsed identity, not the expected one, so each row checks both steps
    // as a chain.
    for (const auto& c : cases) {
        const UnitIdentity unit = ParseUnitIdReply(c.reply);
        EXPECT_EQ(unit, c.unit) << "reply: " << c.reply;
        EXPECT_EQ(UnitGate(unit), c.gate) << "reply: " << c.reply;
    }
}

// This is the same identity the "ZNTA" replies give, so firmware 010 has to stay acceptable to the
// gate.
TEST(UnitGate, DocumentIdentityPasses)
{
    EXPECT_EQ(DocumentUnitIdentity(), (UnitIdentity{"ZTR", "C", "01", "010"}));
    EXPECT_EQ(UnitGate(DocumentUnitIdentity()), "");
}

// The number is the first two digits of the three: "020" gives 2 and "109" gives 10. A blank is
// not skipped as a lenient number parser would, and a missing number stays distinct from zero.
TEST(FirmwareMajor, ReadsTwoDigitsOrNothing)
{
    EXPECT_EQ(FirmwareMajor("020"), 2);
    EXPECT_EQ(FirmwareMajor("109"), 10);
    EXPECT_EQ(FirmwareMajor("2"), std::nullopt);
    EXPECT_EQ(FirmwareMajor(" 2"), std::nullopt);
    EXPECT_EQ(FirmwareMajorFromReply(AckReply("ZTR-C01-020")), 2);
    EXPECT_EQ(FirmwareMajorFromReply("\r"), std::nullopt);
    EXPECT_EQ(FirmwareMajorFromReply(""), std::nullopt);
    EXPECT_EQ(FirmwareMajorFromReply(AckReply("ZTR-C01-")), std::nullopt);
}

TEST(UnitGateBox, TextsAndTitles)
{
    const UnitIdentity newer{"ZTR", "C", "01", "030"};
    auto box = UnitGateBox(GateFirmwareNewer, newer, TransferDirection::Send);
    EXPECT_EQ(box.title, "Update Required");
    EXPECT_EQ(box.text, "The unit that is connected to the PC has newer firmware\r\n"
                        "that is not supported by the current program version (v2.30).\r\n\r\n"
                        "Contact your local representative for assistance.");

    // Type and model in the text are taken from the identity passed in, here C and 02.
    box = UnitGateBox(GateUnknownTypeModel, UnitIdentity{"ZTR", "C", "02", "020"}, TransferDirection::Receive);
    EXPECT_EQ(box.title, "Unknown Type/Model");
    EXPECT_EQ(box.text, "The unit that is connected to the PC is a Type/Model\r\n"
                        "that is not supported by the current program version (v2.30).\r\n"
                        "Type = C, Model = 02.\r\n\r\n"
                        "Contact your local representative for assistance.");

    box = UnitGateBox(GateUnknownSeries, UnitIdentity{"XYZ", "C", "01", "020"}, TransferDirection::Send);
    EXPECT_EQ(box.title, "Unknown Control Series");
    EXPECT_EQ(box.text, "The unit that is connected to the PC is not supported\r\n"
                        "by this configuration program.\r\n\r\nControl Series = XYZ");

    // No identity is needed here; the direction alone changes the title and the closing line.
    box = UnitGateBox(GateNoResponse, {}, TransferDirection::Send);
    EXPECT_EQ(box.title, "Communication Send Failure");
    EXPECT_EQ(box.text, "Data transfer to the control was not successful.\r\n\r\nVerify connections.\r\n"
                        "Verify comm settings on the computer and the control.\r\n\r\nRetry the send.");
    box = UnitGateBox(GateNoResponse, {}, TransferDirection::Receive);
    EXPECT_EQ(box.title, "Communication Receive Failure");
    EXPECT_EQ(box.text, "Data transfer from the control was not successful.\r\n\r\nVerify connections.\r\n"
                        "Verify comm settings on the computer and the control.\r\n\r\nRetry the receive.");

    // An identity that passed the gate has no code, and so nothing to show.
    box = UnitGateBox("", DocumentUnitIdentity(), TransferDirection::Send);
    EXPECT_TRUE(box.text.empty());
    EXPECT_TRUE(box.title.empty());
}

TEST(CheckNAK, EveryTextOfTheTable)
{
    struct Case {
        const char* nak;
        std::string text;
    };
    // The code is echoed before its meaning, without a trailing carriage return, even when
    // unknown. It must match whole: "N1" is not taken for "N10" or "N16".
    const Case cases[] = {
        {"N01", "N01: Invalid Command."},
        {"N02", "N02: Communication Checksum Error."},
        {"N03", "N03: Buffer Overrun Error."},
        {"N05", "N05: Data Format Error."},
        {"N08", "N08: Parity or Framing Error."},
        {"N10\r", "N10: Not Program Mode, Command Not Allowed."},
        {"N16", "N16: Data Out of Range.\r\n\r\n"
                "This error may be caused by attempting to send\r\n"
                "program data not supported by the current firmware\r\n"
                "version in the unit.\r\n\r\n"
                "Contact Application Engineering for assistance."},
        {"N00", "N00: Unknown Error."},
        {"N04", "N04: Unknown Error."},
        {"n10", "n10: Unknown Error."},  // exact, case-sensitive codes
        {"N1", "N1: Unknown Error."},
        {"", ": Unknown Error."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckNAK(c.nak), c.text) << c.nak;
}
