/*
 * Checks the 60-character record behind the "LHP" command: ten groups of six hexadecimal digits
 * for the batch preset, six main presets, the totalizer preset and the RL and RH presets. A
 * group's first digit holds modes, enables or flags, and the other five switch outputs 1 to 9 on
 * or off. Both bits of an output set together mean "P" or "C", depending on the group. Characters
 * that a group cannot carry are sent as no action instead of being refused, while modes and
 * enables out of range are refused. When decoding, clear output bits leave the text alone, but the
 * batch and main preset flags are written each time.
 */
#include "comm/RecordsPresetActions.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace km391;
using km391::test::AckReply;
using km391::test::FactoryDocument;
using km391::test::RecordOf;

namespace {

const std::string PresetActionsZeros(60, '0');

// Reports a refusal without stopping, as a function that returns a string cannot use ASSERT. The
// command letters are taken off, so offsets in the tests start at the first group.
std::string Record(const c3318m200& doc)
{
    const auto result = EncodePresetActions(doc);
    EXPECT_TRUE(result.ok()) << result.refusal;
    return RecordOf(result.command);
}

// A record of zeros with group g (1-10) replaced.
std::string WithGroup(int g, const std::string& digits)
{
    std::string record = PresetActionsZeros;
    // Group g starts at 6 * (g - 1), so group 8 starts at 42. Fewer than six digits may be given;
    // the rest of the group then stays zero.
    record.replace(static_cast<std::size_t>(6 * (g - 1)), digits.size(), digits);
    return record;
}

// One group with the change that produces it. It serves for both directions, so the text set must
// be one that decoding restores exactly.
struct WorkedGroup {
    int group;
    std::function<void(c3318m200&)> set;
    const char* digits;
};

// In group 2, "101" gives 4 + 1 = 5. Output 8 on is 8 and output 9 "P" is 2 + 1, together B.
// Output 2 on gives "08" and output 1 off gives "04", hence "5B0804". Digits three and four switch
// on, and five and six switch off. In both pairs outputs 1 to 5 count hexadecimal 04, 08, 10, 20
// and 40, and outputs 6 and 7 count 01 and 02. Main preset 6 and the last three groups have no
// flag characters, so their texts are nine long.
const WorkedGroup WorkedGroups[] = {
    {1, [](c3318m200& d) { d.BatchMode = 1; d.BatchPresetEnab = 1; d.BatchPresetAction = "1-10-----P"; }, "B30810"},
    {2, [](c3318m200& d) { d.SetMainPresetAction(1, "10101-----1P"); }, "5B0804"},
    {7, [](c3318m200& d) { d.SetMainPresetAction(6, "1-0----P1"); }, "0E0410"},
    {8, [](c3318m200& d) { d.TotalMode = 2; d.TotalPresetEnab = 1; d.TotalPresetAction = "C1-0----C"; }, "D30C24"},
    {9, [](c3318m200& d) { d.RLPresetAction = "00000-0C1"; }, "0E007E"},
    {10, [](c3318m200& d) { d.RHPresetAction = "1111111-0"; }, "017F00"},
};

} // namespace

TEST(PresetActionsRecord, FactoryDocumentEncodesAsSixtyZeros)
{
    const auto result = EncodePresetActions(FactoryDocument());
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.command, "LHP" + PresetActionsZeros);
}

TEST(PresetActionsRecord, WorkedGroupsEncodeAndDecodeBack)
{
    for (const WorkedGroup& w : WorkedGroups) {
        SCOPED_TRACE(w.group);
        c3318m200 sent = FactoryDocument();
        w.set(sent);
        EXPECT_EQ(Record(sent), WithGroup(w.group, w.digits));

        c3318m200 received = FactoryDocument();
        const auto result = DecodePresetActions(received, AckReply(WithGroup(w.group, w.digits)));
        EXPECT_TRUE(result.ok()) << result.detail;
        EXPECT_EQ(received, sent);
    }
}

TEST(PresetActionsRecord, AllGroupsTogetherTravelBothWays)
{
    c3318m200 sent = FactoryDocument();
    // The changes touch different groups and can be applied to one document, which shows that no
    // group disturbs its neighbour.
    for (const WorkedGroup& w : WorkedGroups)
        w.set(sent);
    sent.SetMainPresetAction(3, "011PC01-01P0");  // "P" on output 1 and "C" travel as no action
    sent.SetMainPresetAction(5, "110--------1");
    const std::string record = Record(sent);
    // P3: flags 2 + 1; outputs 8 both (P) and 9 off; 4 and 7 on; 3 and 6 off.
    EXPECT_EQ(record.substr(18, 6), "3D2211");
    c3318m200 received = FactoryDocument();
    ASSERT_TRUE(DecodePresetActions(received, AckReply(record)).ok());
    // The expected document is the one sent, except for the two characters of preset 3 that were
    // lost on the way.
    c3318m200 expectedDoc = sent;
    expectedDoc.SetMainPresetAction(3, "011--01-01P0");
    EXPECT_EQ(received, expectedDoc);
}

TEST(PresetActionsRecord, TotalizerModeCodes)
{
    const struct {
        int mode, enable;
        char digit;
    } cases[] = {{0, 0, '0'}, {1, 0, '8'}, {2, 0, 'C'}, {2, 1, 'D'}, {3, 0, '4'}, {3, 1, '5'}, {0, 1, '1'}};
    // The mode codes do not follow the mode numbers: 0, 1, 2 and 3 travel as 0, 8, C and 4, and
    // the enable adds 1. Mode 2 with the preset enabled is C + 1 = D.
    for (const auto& c : cases) {
        c3318m200 sent = FactoryDocument();
        sent.TotalMode = static_cast<std::uint8_t>(c.mode);
        sent.TotalPresetEnab = static_cast<std::uint8_t>(c.enable);
        EXPECT_EQ(Record(sent)[42], c.digit);
        // A fresh document is needed in each round, because clear bits would leave the mode and
        // enable of the round before.
        c3318m200 received = FactoryDocument();
        ASSERT_TRUE(DecodePresetActions(received, AckReply(WithGroup(8, std::string(1, c.digit)))).ok());
        EXPECT_EQ(received.TotalMode, c.mode);
        EXPECT_EQ(received.TotalPresetEnab, c.enable);
    }
    // Clear bits leave mode and enable as they are.
    c3318m200 doc = FactoryDocument();
    doc.TotalMode = 3;
    doc.TotalPresetEnab = 1;
    ASSERT_TRUE(DecodePresetActions(doc, AckReply(PresetActionsZeros)).ok());
    EXPECT_EQ(doc.TotalMode, 3);
    EXPECT_EQ(doc.TotalPresetEnab, 1);
}

TEST(PresetActionsRecord, CharactersAGroupCannotCarryTravelAsNoAction)
{
    c3318m200 doc = FactoryDocument();
    doc.BatchPresetAction = "0PC-----C-";            // P on output 1, C anywhere in group 1
    doc.SetMainPresetAction(2, "000PPPPPPPC-");
    doc.TotalPresetAction = "PPPPPPPPP";             // no prewarn in group 8
    doc.RLPresetAction = "l-c------";                // lower case
    EXPECT_EQ(Record(doc), PresetActionsZeros);
}

TEST(PresetActionsRecord, BothBitsDecodeAsPrewarnOrCompareOrOff)
{
    c3318m200 doc = FactoryDocument();
    // F sets the on and the off bit of outputs 8 and 9. The batch group reads that as "P" and the
    // totalizer group further down as "C".
    ASSERT_TRUE(DecodePresetActions(doc, AckReply(WithGroup(1, "0F"))).ok());
    EXPECT_EQ(doc.BatchPresetAction, "0-------PP");

    doc = FactoryDocument();
    ASSERT_TRUE(DecodePresetActions(doc, AckReply(WithGroup(8, "0F"))).ok());
    EXPECT_EQ(doc.TotalPresetAction, "-------CC");

    doc = FactoryDocument();
    // Both bits of output 1 are set. A main preset has no "P" for that output, so the off bit
    // wins, while group 9 below reads the same digits as "C".
    ASSERT_TRUE(DecodePresetActions(doc, AckReply(WithGroup(2, "000404"))).ok());
    EXPECT_EQ(doc.MainPresetAction(1), "0000--------");

    doc = FactoryDocument();
    ASSERT_TRUE(DecodePresetActions(doc, AckReply(WithGroup(9, "000404"))).ok());
    EXPECT_EQ(doc.RLPresetAction, "C--------");
}

TEST(PresetActionsRecord, LowerCaseDigitsCountAndOtherCharactersAreClear)
{
    c3318m200 upper = FactoryDocument();
    c3318m200 lower = FactoryDocument();
    ASSERT_TRUE(DecodePresetActions(upper, AckReply(WithGroup(8, "D30C24"))).ok());
    ASSERT_TRUE(DecodePresetActions(lower, AckReply(WithGroup(8, "d30c24"))).ok());
    EXPECT_EQ(lower, upper);

    c3318m200 other = FactoryDocument();
    // A record of characters that are no digits is not an error here. It reads like a record of
    // zeros.
    ASSERT_TRUE(DecodePresetActions(other, AckReply(std::string(60, 'x'))).ok());
    EXPECT_EQ(other, FactoryDocument());
}

TEST(PresetActionsRecord, AnAnswerWithoutDigitsClearsOnlyTheFlags)
{
    c3318m200 doc = FactoryDocument();
    doc.BatchMode = 1;
    doc.BatchPresetEnab = 1;
    doc.BatchPresetAction = "1--------P";
    doc.SetMainPresetAction(1, "111------1-P");
    doc.TotalMode = 2;
    doc.RHPresetAction = "C--------";
    // Both replies are accepted though they carry no record, and the missing digits count as
    // zeros. The batch mode, its enable and the flag characters are cleared; the output actions
    // and the totalizer mode stay.
    for (const std::string reply : {"A", "\r"}) {
        c3318m200 received = doc;
        ASSERT_TRUE(DecodePresetActions(received, reply).ok());
        EXPECT_EQ(received.BatchMode, 0);
        EXPECT_EQ(received.BatchPresetEnab, 0);
        EXPECT_EQ(received.BatchPresetAction, "0--------P");
        EXPECT_EQ(received.MainPresetAction(1), "000------1-P");
        EXPECT_EQ(received.TotalMode, 2);
        EXPECT_EQ(received.RHPresetAction, "C--------");
    }
}

TEST(PresetActionsRecord, EmptyReplyAndShortMembersFail)
{
    c3318m200 doc = FactoryDocument();
    EXPECT_FALSE(DecodePresetActions(doc, "").ok());
    EXPECT_EQ(doc, FactoryDocument());

    // P2's text is too short for output 9; neither P1 before it nor P3 after it is written.
    doc.SetMainPresetAction(2, "000------");
    // Nine characters are three flags and outputs 1 to 6. The digits "010000" switch output 9 off,
    // which would be character 12.
    const c3318m200 before = doc;
    std::string record = PresetActionsZeros;
    record.replace(6, 6, "700000");
    record.replace(12, 6, "010000");
    record.replace(18, 6, "700000");
    const auto result = DecodePresetActions(doc, AckReply(record));
    ASSERT_TRUE(result.failed());
    // The 12 is the offset at which the third group starts, 6 * 2, and not the place of the
    // missing character in the text.
    EXPECT_EQ(result.detail.rfind("MainPresetAction(2) at position 12", 0), 0u) << result.detail;
    EXPECT_EQ(doc, before);
    EXPECT_EQ(doc.MainPresetAction(1), "000---------");
    EXPECT_EQ(doc.MainPresetAction(2), "000------");
    EXPECT_EQ(doc.MainPresetAction(3), "000---------");
}

TEST(PresetActionsRecord, OutOfRangeModesAndEnablesAreRefusedNamingTheSetting)
{
    // Where the user mends each, as the refusal says it.
    const std::string totBatch = "in \"Totalizer and Batch\" on the HSC Configuration tab";
    // Only modes and enables are listed, since odd characters in an action text are sent as no
    // action and cause no refusal.
    const struct {
        std::function<void(c3318m200&)> change;
        std::string label;  // as the window shows it
        std::string place;
    } cases[] = {
        {[](c3318m200& d) { d.BatchMode = 2; }, "Batch Mode", totBatch},
        {[](c3318m200& d) { d.BatchPresetEnab = 2; }, "Batch Preset", totBatch},
        {[](c3318m200& d) { d.TotalMode = 4; }, "Totalizer Mode", totBatch},
        {[](c3318m200& d) { d.TotalPresetEnab = 9; }, "Totalizer Preset", totBatch},
    };
    for (const auto& c : cases)
        test::ExpectRefusalNaming(EncodePresetActions, c.change, c.label, c.place);
}
