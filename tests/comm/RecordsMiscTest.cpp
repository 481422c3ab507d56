/*
 * Checks the 57-character record behind the "LMP" command, which gathers counter, preset, rate,
 * display, retention, password and message settings. EncodeMisc checks each setting and either
 * returns the command or a refusal that names the setting and its place in the window. DecodeMisc
 * reads a reply position by position and writes the document only when the whole record converts.
 * Some positions carry several flags in one digit, and some settings travel in another form than
 * the document holds, so the tests check exact characters as well as round trips. Limits are
 * tested from both sides, at the last accepted value and one past it.
 */
#include "comm/RecordsMisc.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace km391;
using km391::test::AckReply;
using km391::test::FactoryDocument;
using km391::test::MiscExampleDocument;
using km391::test::MiscExampleRecord;
using km391::test::RecordOf;

namespace {

// Uses EXPECT because the ASSERT macros of GoogleTest return without a value and cannot stand in a
// function that returns a string. A refusal is therefore reported here, and the caller goes on
// with whatever command the result holds.
std::string Encoded(const c3318m200& doc)
{
    const auto result = EncodeMisc(doc);
    EXPECT_TRUE(result.ok()) << result.refusal;
    return result.command;
}

// Where the user mends each setting of the record, as its refusal says it.
const std::string mainCounter = "in \"Main Counter\" on the HSC Configuration tab";
const std::string mainPresets = "in \"Main Presets\" on the HSC Configuration tab";
const std::string rate = "in \"Rate\" on the HSC Configuration tab";
const std::string messages = "on the Messages/Screens tab";
const std::string programKey = "in \"Program Key\" on the General tab";
const std::string powerUp = "in \"Power Up/Down\" on the General tab";
const std::string screens = "in \"Screen Configuration\" on the Messages/Screens tab";
const std::string retention = "in \"Power-Down Ladder Logic Retention\" on the General tab";
const std::string modifySets = "in \"Modify Parameter Set Values\" on the HSC Parameter Sets tab";
const std::string valueSelection = "in \"Parameter Value Selection\" on the HSC Parameter Sets tab";
const std::string bitMessages = "in \"Bit On/Off Messages\" on the Messages/Screens tab";

} // namespace

TEST(MiscRecord, FactoryDocumentEncodesAsTheFactoryRecord)
{
    // The password fills positions 34 to 39 and is taken from the document class rather than
    // spelled out. The 33 characters before it and the 18 after it make up the 57.
    EXPECT_EQ(Encoded(FactoryDocument()),
              "LMP013218010000099999940260000100050" + c3318m200::FactoryPassword() + "044100811000ON OFF");
    EXPECT_EQ(RecordOf(Encoded(FactoryDocument())).size(), 57u);
}

TEST(MiscRecord, WorkedExampleEncodesAtItsPositionsAndDecodesBack)
{
    // Offsets here count from 0, while positions in the details and names of these tests count
    // from 1, so offset 19 is position 20.
    const std::string record = RecordOf(Encoded(MiscExampleDocument()));
    EXPECT_EQ(record.substr(0, 7), "2651A32");
    // The 7 is the rate digit, 1 is RateDP, and "31234" is the rate scale "1.234": three decimals,
    // then the digits without the point.
    EXPECT_EQ(record.substr(19, 7), "7131234");
    // Display retention "00" is 0 and memory retention "10" is 16, since the first digit counts
    // sixteens. After the position 47 flag, "A" stands for ten parameter sets in use.
    EXPECT_EQ(record.substr(42, 6), "00100A");
    EXPECT_EQ(record.substr(48, 3), "A2B");
    EXPECT_EQ(record, MiscExampleRecord);

    // The example proves that values are taken over from the reply. The factory document proves
    // that its own record is accepted and changes nothing.
    for (const c3318m200& sent : {MiscExampleDocument(), FactoryDocument()}) {
        c3318m200 received = FactoryDocument();
        const auto result = DecodeMisc(received, AckReply(RecordOf(Encoded(sent))));
        EXPECT_TRUE(result.ok()) << result.detail;
        EXPECT_EQ(received, sent);
    }
}

TEST(MiscRecord, RatePresetsBothEnabledByTheRepeatedEntryTravelAsBoth)
{
    c3318m200 doc = FactoryDocument();
    doc.RatePresetEnab = 4;  // the list's second "RL/RH Enabled"
    const std::string record = RecordOf(Encoded(doc));
    EXPECT_EQ(record[19], '7');  // rate mode 4 + both presets 3
    c3318m200 received = FactoryDocument();
    ASSERT_TRUE(DecodeMisc(received, AckReply(record)).ok());
    // The record has a single code for both presets, so entry 4 comes back as 3. The round-trip
    // test below stops at 3 for this reason.
    EXPECT_EQ(received.RatePresetEnab, 3);
}

TEST(MiscRecord, EveryRateScaleShapeTravelsWithItsDecimals)
{
    // The point is not sent. Its place becomes a leading count of decimals: "60.00" travels as 2
    // and 6000, "1234." as 0 and 1234, and "0.001" as 3 and 0001, where the zeros must stay to
    // keep the width at five.
    const struct {
        const char* scale;
        const char* travels;
    } cases[] = {{"60.00", "26000"}, {"1234.", "01234"}, {"1.234", "31234"}, {"123.4", "11234"}, {"0.001", "30001"}};
    for (const auto& c : cases) {
        c3318m200 doc = FactoryDocument();
        doc.RateScale = c.scale;
        const std::string record = RecordOf(Encoded(doc));
        EXPECT_EQ(record.substr(21, 5), c.travels);
        c3318m200 received = FactoryDocument();
        // The factory scale is itself "60.00", so without another starting value the first case
        // would pass even if decoding wrote nothing.
        received.RateScale = "9.999";
        ASSERT_TRUE(DecodeMisc(received, AckReply(record)).ok());
        EXPECT_EQ(received.RateScale, c.scale);
    }
}

TEST(MiscRecord, EveryValidValueTravelsBothWays)
{
    // Each entry changes a factory document in one way, and the loop at the end sends it and reads
    // it back. Settings are varied together where a mix-up between them should show, for instance
    // when two flags share a digit.
    std::vector<std::function<void(c3318m200&)>> changes;
    for (int v = 0; v <= 2; ++v)
        changes.push_back([v](c3318m200& d) { d.CntResolution = static_cast<std::uint8_t>(v); });
    for (int v = 0; v <= 4; ++v)
        changes.push_back([v](c3318m200& d) { d.DispFormat = static_cast<std::uint8_t>(v); });
    // v runs through the four on/off pairs of the two settings: its low bit is PgmKeyEnab and its
    // next bit PowerUp, so v = 2 means program key 0 and power-up 1.
    for (int v = 0; v <= 3; ++v)
        for (int k = 0; k <= 1; ++k)
            changes.push_back([v, k](c3318m200& d) { d.PgmKeyEnab = static_cast<std::uint8_t>(v & 1); d.PowerUp = static_cast<std::uint8_t>(v >> 1); d.RateMode = static_cast<std::uint8_t>(k); });
    for (int v = 0; v <= 7; ++v)
        for (int k = 0; k <= 1; ++k)
            changes.push_back([v, k](c3318m200& d) { d.CntResetInput = static_cast<std::uint8_t>(v); d.AutoRecycle = static_cast<std::uint8_t>(k); });
    for (int v = 0; v <= 5; ++v)
        for (int k = 0; k <= 1; ++k)
            changes.push_back([v, k](c3318m200& d) { d.FinalPreset = static_cast<std::uint8_t>(v); d.PresetAfterReset = static_cast<std::uint8_t>(k); d.PresetOnPSChange = static_cast<std::uint8_t>(k); });
    for (int v = 0; v <= 3; ++v)
        changes.push_back([v](c3318m200& d) { d.RatePresetEnab = static_cast<std::uint8_t>(v); });
    // The two retention values run in opposite directions, 0 with 16 up to 16 with 0. If encoding
    // or decoding swapped them, each step but the middle one, 8 with 8, would fail.
    for (int v = 0; v <= 16; ++v)
        changes.push_back([v](c3318m200& d) { d.RetainLLDisplay = static_cast<std::uint8_t>(v); d.RetainLLMemory = static_cast<std::uint8_t>(16 - v); });
    // Starts at 1, because a record with no parameter set in use is refused.
    for (int v = 1; v <= 10; ++v)
        changes.push_back([v](c3318m200& d) { d.ParaSetsMaxUsed = static_cast<std::uint8_t>(v); });
    for (int entry = 1; entry <= 12; ++entry)
        changes.push_back([entry](c3318m200& d) { d.SetParaSetSel(entry, 1); });

    for (std::size_t i = 0; i < changes.size(); ++i) {
        c3318m200 sent = FactoryDocument();
        changes[i](sent);
        c3318m200 received = FactoryDocument();
        const auto result = DecodeMisc(received, AckReply(RecordOf(Encoded(sent))));
        EXPECT_TRUE(result.ok()) << i << ": " << result.detail;
        // The index in the message counts through the loops above in order: 0 to 2 are the count
        // resolutions, 3 to 7 the display formats, and so on.
        EXPECT_EQ(received, sent) << "change " << i;
    }
}

TEST(MiscRecord, PointAndGreaterThanInTheBitTextsTravelEscaped)
{
    c3318m200 doc = FactoryDocument();
    doc.BitOnMsg = "O.>";
    doc.BitOffMsg = ">.<";
    const std::string command = Encoded(doc);
    ASSERT_EQ(command.size(), 60u);
    // "." travels as hexadecimal 11 and ">" as 12, one character for one, so the record keeps its
    // width. The two texts start at offset 54, which is three command letters plus 51 characters.
    EXPECT_EQ(command.substr(54), "O\x11\x12\x12\x11<");
    EXPECT_EQ(command.find('.'), std::string::npos);

    c3318m200 received = FactoryDocument();
    ASSERT_TRUE(DecodeMisc(received, AckReply(RecordOf(command))).ok());
    EXPECT_EQ(received.BitOnMsg, "O.>");
    EXPECT_EQ(received.BitOffMsg, ">.<");
}

TEST(MiscRecord, BitPositionsAlwaysWriteTheirMembersAndPosition47OnlyOnZeroOrOne)
{
    // The damaged characters sit in positions that tolerate them, so the record must still be
    // accepted. What differs is the effect: a bad flag digit clears its flags, while a bad
    // position 47 leaves its member alone.
    std::string record = MiscExampleRecord;
    record[3] = 'x';       // no hexadecimal digit: every bit clear
    record[46] = '7';      // neither "0" nor "1"
    record.replace(48, 3, "a-F");
    c3318m200 doc = FactoryDocument();
    // Set to 1 beforehand, as a cleared flag could not be told from an untouched one if it started
    // at 0.
    doc.PgmKeyEnab = 1;
    doc.PowerUp = 1;
    doc.PresetOnPSChange = 1;
    for (int entry = 1; entry <= 12; ++entry)
        doc.SetParaSetSel(entry, 1);
    ASSERT_TRUE(DecodeMisc(doc, AckReply(record)).ok());
    EXPECT_EQ(doc.PgmKeyEnab, 0);
    EXPECT_EQ(doc.PowerUp, 0);
    EXPECT_EQ(doc.PresetOnPSChange, 1);
    // "a" counts as 10 (entries 8 and 11), "-" clears 6, 9, 5, 4, "F" sets 3, 2, 1, 7.
    const int expected[13] = {0, 1, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0};
    // Entries count from 1, so the first element of the table only fills index 0.
    for (int entry = 1; entry <= 12; ++entry)
        EXPECT_EQ(doc.ParaSetSel(entry), expected[entry]) << entry;
}

TEST(MiscRecord, SecondRetentionDigitAddsOnlyDigitsAndUpperCaseLetters)
{
    std::string record = MiscExampleRecord;
    // Display "1a" is 16 with nothing added for the lower-case letter, and memory "0F" is 0 + 15.
    // The selection digits at positions 49 to 51 do count a lower-case "a" as 10, so the two
    // conversions must not be merged.
    record.replace(42, 4, "1a0F");
    c3318m200 doc = FactoryDocument();
    ASSERT_TRUE(DecodeMisc(doc, AckReply(record)).ok());
    EXPECT_EQ(doc.RetainLLDisplay, 16);
    EXPECT_EQ(doc.RetainLLMemory, 15);
}

TEST(MiscRecord, AReplyThatIsNoAcknowledgementIsReadAsItCame)
{
    c3318m200 doc = FactoryDocument();
    // The reply opens with "a" instead of "A" and has two characters too many. Neither stops the
    // decoding: the 57 positions are still read from behind the first character, and the surplus
    // is ignored.
    EXPECT_TRUE(DecodeMisc(doc, "a" + MiscExampleRecord + "ZZ\r").ok());
    EXPECT_EQ(doc, MiscExampleDocument());
}

TEST(MiscRecord, NoAnswerFailsBeforeAnyMemberChanges)
{
    // Unlike the inputs and keys record, this one also fails on a lone carriage return.
    for (const std::string reply : {"\r", ""}) {
        c3318m200 doc = FactoryDocument();
        EXPECT_FALSE(DecodeMisc(doc, reply).ok());
        EXPECT_EQ(doc, FactoryDocument());
    }
}

// Each bad record fails at its member, and the document keeps every value it had: members read
// before the failure are not written either.
TEST(MiscRecord, AFailedConversionFailsTheRecordAndWritesNothing)
{
    // pos counts from 1 and put overwrites as many characters as it has. keep is the length the
    // record is cut to afterwards; an entry with an empty put is damaged by the cut alone, as 47
    // characters leave out position 48, ParaSetsMaxUsed.
    struct Case {
        int pos;
        std::string put;
        std::string member;
        std::size_t keep = 57;
    };
    const Case cases[] = {
        {1, "9", "CntResolution"},          // stored unchecked before: a resolution of 9
        {1, "x", "CntResolution"},
        {2, "7", "CountInputMode"},
        {3, "0", "DispFormat"},
        {3, "6", "DispFormat"},
        {6, "6", "FinalPreset"},            // final preset 6 does not exist
        {7, "6", "CountDP"},
        {10, "x", "CountScale"},
        {16, " ", "PresetMax"},
        {21, "5", "RateDP"},
        {22, "4", "RateScale"},             // decimals 4 once gave a scale beginning with "."
        {22, "5", "RateScale"},
        {24, "x", "RateScale"},
        {28, "-", "RateUpdate"},
        {33, "?", "RateZero"},
        {36, "a", "Password"},
        {40, "8", "ViewKeyScroll"},
        {41, "9", "RetainLLCnt"},
        {42, "9", "RetainLLTimer"},
        {43, "A", "RetainLLDisplay"},       // a letter in the first digit
        {43, "11", "RetainLLDisplay"},      // 17
        {45, "20", "RetainLLMemory"},       // 32
        {48, "0", "ParaSetsMaxUsed"},       // no parameter set in use
        {48, "a", "ParaSetsMaxUsed"},
        {48, "B", "ParaSetsMaxUsed"},
        {53, "\t", "BitOnMsg"},             // a control character the unit could not be sent back
        {1, "", "BitOnMsg", 53},
        {1, "", "BitOffMsg", 56},
        {1, "", "ParaSetsMaxUsed", 47},
        {1, "", "RateDP", 20},
    };
    const c3318m200 factory = FactoryDocument();
    for (const Case& c : cases) {
        std::string record = MiscExampleRecord;
        // Replaces equal lengths, so later positions do not move and the failure stays with the
        // intended member.
        record.replace(static_cast<std::size_t>(c.pos - 1), c.put.size(), c.put);
        record.resize(c.keep);
        SCOPED_TRACE(record);
        c3318m200 doc = FactoryDocument();
        const auto result = DecodeMisc(doc, AckReply(record));
        ASSERT_TRUE(result.failed());
        // The detail must begin with the member, followed by "at position". This tells apart names
        // that share a beginning, such as RateScale and RateDP.
        EXPECT_EQ(result.detail.rfind(c.member + " at position", 0), 0u) << result.detail;
        EXPECT_EQ(doc, factory);
    }
}

TEST(MiscRecord, MembersOutsideTheirRangeOrFormAreRefusedNamingTheSetting)
{
    // Holds no place of its own, since the cases are grouped by place below and the loop at the
    // end joins the two.
    struct Case {
        std::function<void(c3318m200&)> change;
        std::string label;  // as the window shows it
    };
    // By the place where the user mends them.
    const std::vector<std::pair<std::string, std::vector<Case>>> places = {
        {mainCounter,
         {
             {[](c3318m200& d) { d.CntResolution = 3; }, "Resolution"},
             {[](c3318m200& d) { d.CountInputMode = 7; }, "Count Input Mode"},
             {[](c3318m200& d) { d.CntResetInput = 8; }, "Reset Input"},
             {[](c3318m200& d) { d.AutoRecycle = 2; }, "Auto-Recycle"},
             {[](c3318m200& d) { d.CountDP = 10; }, "Count DP"},
             {[](c3318m200& d) { d.CountScale = "10000"; }, "Count Scale"},
         }},
        {mainPresets,
         {
             {[](c3318m200& d) { d.FinalPreset = 6; }, "Final Preset"},
             {[](c3318m200& d) { d.PresetAfterReset = 2; }, "Preset Active After Reset"},
             {[](c3318m200& d) { d.PresetMax = "99999A"; }, "Max. Preset"},
             // once sent as nothing
             {[](c3318m200& d) { d.PresetOnPSChange = 2; }, "Preset Active After Increment Para. Set"},
         }},
        {rate,
         {
             {[](c3318m200& d) { d.RateMode = 2; }, "Rate Mode"},
             {[](c3318m200& d) { d.RatePresetEnab = 5; }, "Rate Preset"},
             {[](c3318m200& d) { d.RateDP = 5; }, "Rate DP"},
             {[](c3318m200& d) { d.RateScale = ".1234"; }, "Rate Scale"},
             {[](c3318m200& d) { d.RateScale = "12345"; }, "Rate Scale"},
             {[](c3318m200& d) { d.RateScale = "6.00"; }, "Rate Scale"},
             {[](c3318m200& d) { d.RateScale = "1.2.3"; }, "Rate Scale"},
             {[](c3318m200& d) { d.RateUpdate = "10"; }, "Rate Update (Seconds)"},
             {[](c3318m200& d) { d.RateZero = "00500"; }, "Rate Zero (Seconds)"},
         }},
        {messages, {{[](c3318m200& d) { d.DispFormat = 9; }, "Display Format"}}},  // "10": one character too many
        {programKey,
         {
             {[](c3318m200& d) { d.PgmKeyEnab = 2; }, "Program Key"},
             {[](c3318m200& d) { d.Password = "12345"; }, "Password"},
         }},
        {powerUp, {{[](c3318m200& d) { d.PowerUp = 2; }, "Power-Up"}}},
        {screens, {{[](c3318m200& d) { d.ViewKeyScroll = 8; }, "View Key Screen Scroll"}}},
        {retention,
         {
             {[](c3318m200& d) { d.RetainLLCnt = 9; }, "Counters"},
             {[](c3318m200& d) { d.RetainLLTimer = 10; }, "Timers"},
             {[](c3318m200& d) { d.RetainLLDisplay = 17; }, "Display"},
             {[](c3318m200& d) { d.RetainLLMemory = 255; }, "Memory"},
         }},
        {modifySets,
         {
             {[](c3318m200& d) { d.ParaSetsMaxUsed = 0; }, "Para. Sets Max. Used"},
             {[](c3318m200& d) { d.ParaSetsMaxUsed = 16; }, "Para. Sets Max. Used"},
         }},
        {valueSelection,
         {
             {[](c3318m200& d) { d.SetParaSetSel(1, 2); }, "Preset 1"},
             {[](c3318m200& d) { d.SetParaSetSel(12, 2); }, "Rate Low Preset"},
         }},
        {bitMessages,
         {
             {[](c3318m200& d) { d.BitOnMsg = "ON"; }, "Bit On"},
             {[](c3318m200& d) { d.BitOffMsg = "O\rF"; }, "Bit Off"},  // a CR would end the frame
         }},
    };
    // Each case starts over with its own change, so one refusal cannot hide another.
    for (const auto& [place, cases] : places)
        for (const Case& c : cases)
            test::ExpectRefusalNaming(EncodeMisc, c.change, c.label, place);
}

// Each setting of the record at its limits is sent, and one past a limit is refused, naming the setting and where the
// user mends it: a limit widened or narrowed by one shows here. A number's limits are its lowest and highest value (a
// value below 0 cannot be held); a text's is its width, one character more or fewer refused.
TEST(MiscRecord, EachSettingIsSentAtItsLimitsAndRefusedOnePast)
{
    using Set = std::function<void(c3318m200&, int)>;
    // Turns a pointer to member into a setter, so that one table can drive settings of the same
    // type. The cast narrows to eight bits: -1 would arrive as 255, a value above the range rather
    // than below it.
    const auto member = [](std::uint8_t c3318m200::*m) -> Set {
        return [m](c3318m200& d, int v) { d.*m = static_cast<std::uint8_t>(v); };
    };
    // The selections are reached through a setter with an entry number from 1 to 12, so they need
    // their own wrapper to fit the same table.
    const auto valueList = [](int entry) -> Set { return [entry](c3318m200& d, int v) { d.SetParaSetSel(entry, v); }; };
    struct Number {
        std::string place;
        std::string label;
        Set set;
        int lo;
        int hi;
    };
    std::vector<Number> numbers = {
        {mainCounter, "Resolution", member(&c3318m200::CntResolution), 0, 2},
        {mainCounter, "Count Input Mode", member(&c3318m200::CountInputMode), 0, 6},
        {messages, "Display Format", member(&c3318m200::DispFormat), 0, 4},
        {programKey, "Program Key", member(&c3318m200::PgmKeyEnab), 0, 1},
        {powerUp, "Power-Up", member(&c3318m200::PowerUp), 0, 1},
        {mainCounter, "Reset Input", member(&c3318m200::CntResetInput), 0, 7},
        {mainCounter, "Auto-Recycle", member(&c3318m200::AutoRecycle), 0, 1},
        {mainPresets, "Final Preset", member(&c3318m200::FinalPreset), 0, 5},
        {mainPresets, "Preset Active After Reset", member(&c3318m200::PresetAfterReset), 0, 1},
        {mainCounter, "Count DP", member(&c3318m200::CountDP), 0, 5},
        {rate, "Rate Mode", member(&c3318m200::RateMode), 0, 1},
        {rate, "Rate Preset", member(&c3318m200::RatePresetEnab), 0, 4},
        {rate, "Rate DP", member(&c3318m200::RateDP), 0, 4},
        {screens, "View Key Screen Scroll", member(&c3318m200::ViewKeyScroll), 0, 7},
        {retention, "Counters", member(&c3318m200::RetainLLCnt), 0, 8},
        {retention, "Timers", member(&c3318m200::RetainLLTimer), 0, 8},
        {retention, "Display", member(&c3318m200::RetainLLDisplay), 0, 16},
        {retention, "Memory", member(&c3318m200::RetainLLMemory), 0, 16},
        {mainPresets, "Preset Active After Increment Para. Set", member(&c3318m200::PresetOnPSChange), 0, 1},
        {modifySets, "Para. Sets Max. Used", member(&c3318m200::ParaSetsMaxUsed), 1, 10},
    };
    // The order is that of the entry numbers, with "Preset 1" as entry 1 and "Rate Low Preset" as
    // entry 12. Moving a label would make the refusal check look for the wrong setting.
    const char* const valueLists[12] = {"Preset 1",         "Preset 2",         "Preset 3",        "Preset 4",
                                        "Preset 5",         "Prewarn",          "Batch Preset",    "Totalizer Preset",
                                        "Main Cnt Offset",  "Totalizer Offset", "Rate High Preset", "Rate Low Preset"};
    for (int entry = 1; entry <= 12; ++entry)
        numbers.push_back({valueSelection, valueLists[entry - 1], valueList(entry), 0, 1});
    struct Text {
        std::string place;
        std::string label;
        std::string c3318m200::*member;
        std::string fits;  // as wide as the setting
    };
    // RateScale is left out, because its form depends on where the point stands and not on width
    // alone. Its accepted shapes and its refusals are covered by the tests above.
    const Text texts[] = {
        {mainCounter, "Count Scale", &c3318m200::CountScale, "123456"},
        {mainPresets, "Max. Preset", &c3318m200::PresetMax, "999999"},
        {rate, "Rate Update (Seconds)", &c3318m200::RateUpdate, "999"},
        {rate, "Rate Zero (Seconds)", &c3318m200::RateZero, "9999"},
        {programKey, "Password", &c3318m200::Password, "999999"},
        {bitMessages, "Bit On", &c3318m200::BitOnMsg, "ON!"},
        {bitMessages, "Bit Off", &c3318m200::BitOffMsg, "OFF"},
    };

    const auto expectSent = [](const std::function<void(c3318m200&)>& change, const std::string& what) {
        c3318m200 doc = FactoryDocument();
        change(doc);
        const RecordEncodeResult result = EncodeMisc(doc);
        EXPECT_TRUE(result.ok()) << what << ": " << result.refusal;
        // A value accepted at its limit must also keep the record at 57 characters, since one
        // written too wide would shift all positions behind it.
        EXPECT_EQ(RecordOf(result.command).size(), 57u) << what;
    };
    for (const Number& n : numbers) {
        SCOPED_TRACE(n.label);
        const Set set = n.set;
        for (const int sent : {n.lo, n.hi})
            expectSent([set, sent](c3318m200& d) { set(d, sent); }, std::to_string(sent));
        // The upper limit is tried for each number, but the lower one only where it is above 0. In
        // this table that is ParaSetsMaxUsed, which gets 11 and 0.
        std::vector<int> refused = {n.hi + 1};
        if (n.lo > 0)
            refused.push_back(n.lo - 1);
        for (const int past : refused) {
            SCOPED_TRACE(past);
            test::ExpectRefusalNaming(EncodeMisc, [set, past](c3318m200& d) { set(d, past); }, n.label, n.place);
        }
    }
    for (const Text& t : texts) {
        SCOPED_TRACE(t.label);
        const auto member = t.member;
        const std::string fits = t.fits;
        expectSent([member, fits](c3318m200& d) { d.*member = fits; }, fits);
        // Repeating the last character keeps the text of the same kind, so width is the only thing
        // wrong: "999" becomes "9999" and "99".
        for (const std::string& past : {fits + fits.back(), fits.substr(0, fits.size() - 1)}) {
            SCOPED_TRACE(past);
            test::ExpectRefusalNaming(EncodeMisc, [member, past](c3318m200& d) { d.*member = past; }, t.label, t.place);
        }
    }
}
