// The ladder special-function records: comparators, counters, real-time clocks and timers.
#include "comm/CommFrame.h"
#include "comm/RecordsLadderFunctions.h"
#include "document/c3318m200.h"
#include "RecordTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

namespace {

// GoogleTest builds a new fixture for each test, so what one test sets in doc does not reach the
// next.
class LadderFunctionRecords : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

using Encoder = RecordEncodeResult (*)(const c3318m200&);
using LadderDecoder = RecordDecodeResult (*)(c3318m200&, std::string_view);

// One record type with both directions of its codec, so that the same checks can run over all
// four.
struct Codec {
    // The command's mnemonic. It is not part of the record, which is why the tests cut three
    // characters off a command before they wrap the rest as a reply.
    const char* load;
    Encoder encode;
    LadderDecoder decode;
    // Characters in the record alone, without the mnemonic or the frame of the reply.
    std::size_t length;
};
const Codec Codecs[] = {
    {"LLA", &EncodeLDComparators, &DecodeLDComparators, LDComparatorsRecordLength},
    {"LLC", &EncodeLDCounters, &DecodeLDCounters, LDCountersRecordLength},
    {"LLR", &EncodeLDRTC, &DecodeLDRTC, LDRTCRecordLength},
    {"LLT", &EncodeLDTimers, &DecodeLDTimers, LDTimersRecordLength},
};

// Clock i's five fields.
void SetClock(c3318m200& d, int i, const char* onDay, const char* onTime, const char* offDay, const char* offTime,
              const char* type)
{
    // The document keeps each day beside its time, while the record puts both day codes first and
    // then both times.
    d.SetLD_RTC(i, 1, onDay);
    d.SetLD_RTC(i, 2, onTime);
    d.SetLD_RTC(i, 3, offDay);
    d.SetLD_RTC(i, 4, offTime);
    d.SetLD_RTC(i, 5, type);
}

} // namespace

TEST_F(LadderFunctionRecords, FactoryDocumentEncodesToZerosAndDecodesBackToTheDefaults)
{
    for (const auto& codec : Codecs) {
        SCOPED_TRACE(codec.load);
        const auto command = codec.encode(doc);
        ASSERT_TRUE(command.ok()) << command.refusal;
        // The stored clock values are not all zeros: day 7 has the code "0", and range type 3 is
        // not sent but derived when the record is read.
        EXPECT_EQ(command.command, codec.load + std::string(codec.length, '0'));
    }
    c3318m200 back;
    back.DefaultAll();
    SetClock(back, 4, "2", "1111", "3", "2222", "1");  // something for the decoders to put right
    // One changed value for each of the other three records, so every decoder has something to
    // overwrite.
    back.SetLD_Comparator(8, 2, "1");
    back.SetLD_Counter(1, 1, "9999");
    back.SetLD_Timer(2, 3, "0101");
    for (const auto& codec : Codecs)
        ASSERT_TRUE(codec.decode(back, AckReply(std::string(codec.length, '0'))).ok());
    EXPECT_EQ(back, doc);  // every RtcRangeType back at 3 ("Every Day")
}

TEST_F(LadderFunctionRecords, ComparatorPacksTheComparisonIntoSourceOne)
{
    doc.SetLD_Comparator(1, 1, "2");
    doc.SetLD_Comparator(1, 2, "1");
    doc.SetLD_Comparator(1, 3, "4");
    doc.SetLD_Comparator(1, 4, "75");
    doc.SetLD_Comparator(8, 1, "3");
    doc.SetLD_Comparator(8, 2, "0");
    doc.SetLD_Comparator(8, 3, "1");
    doc.SetLD_Comparator(8, 4, "09");
    const auto command = EncodeLDComparators(doc).command;
    // The first character is source 1 plus 4 for comparison 1. Comparator 1 gives 2 + 4 = 6, then
    // source 2 "4" and constant "75"; comparator 8 gives 3 + 0 = 3, then "1" and "09". The 24
    // zeros between are comparators 2 to 7.
    EXPECT_EQ(command, "LLA6475" + std::string(24, '0') + "3109");

    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDComparators(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back.LD_Comparator(1, 1), "2");
    EXPECT_EQ(back.LD_Comparator(1, 2), "1");
    EXPECT_EQ(back.LD_Comparator(1, 3), "4");
    EXPECT_EQ(back.LD_Comparator(1, 4), "75");
    EXPECT_EQ(back, doc);
}

TEST_F(LadderFunctionRecords, ComparatorFirstCharacterEightOrNineLeavesSourceAndComparison)
{
    // These values are chosen to show an overwrite. Taken as bits, 8 would give source 0 and
    // comparison 0, and 9 would give source 1, all different from what is set here.
    doc.SetLD_Comparator(1, 1, "3");
    doc.SetLD_Comparator(1, 2, "1");
    doc.SetLD_Comparator(2, 1, "2");
    // Source 1 and the comparison together need 0 to 7, so 8 and 9 are digits without a meaning.
    // They do not fail the record, unlike a character that is no digit.
    ASSERT_TRUE(DecodeLDComparators(doc, AckReply("8312" "9400" + std::string(24, '0'))).ok());
    EXPECT_EQ(doc.LD_Comparator(1, 1), "3");
    EXPECT_EQ(doc.LD_Comparator(1, 2), "1");
    EXPECT_EQ(doc.LD_Comparator(1, 3), "3");  // the rest of the comparator still travels
    EXPECT_EQ(doc.LD_Comparator(1, 4), "12");
    EXPECT_EQ(doc.LD_Comparator(2, 1), "2");
    EXPECT_EQ(doc.LD_Comparator(2, 2), "0");
    EXPECT_EQ(doc.LD_Comparator(2, 3), "4");
}

TEST_F(LadderFunctionRecords, ComparatorThatIsNoDigitFailsTheWholeRecord)
{
    // Compared at the end to show that the decoder stores nothing until the whole record has been
    // found good.
    const c3318m200 before = doc;
    // Comparators 1 and 2 are good; comparator 3 begins with "X".
    const auto result = DecodeLDComparators(doc, AckReply("6475" "5199" "X000" + std::string(20, '0')));
    EXPECT_TRUE(result.failed());
    // The detail counts comparators from 1, as the document does.
    EXPECT_NE(result.detail.find("comparator 3"), std::string::npos) << result.detail;
    EXPECT_EQ(doc, before);  // nothing stored, not even the comparators before it
}

TEST_F(LadderFunctionRecords, TimerUnitsTravelBeforeTheMode)
{
    doc.SetLD_Timer(1, 1, "3");
    doc.SetLD_Timer(1, 2, "1");
    doc.SetLD_Timer(1, 3, "0130");
    doc.SetLD_Timer(8, 1, "2");
    doc.SetLD_Timer(8, 2, "2");
    doc.SetLD_Timer(8, 3, "5959");
    const auto command = EncodeLDTimers(doc).command;
    // Timer 1 has units 1, mode 3 and preset 0130, which gives "130130". It alone shows the order,
    // since units and mode are both 2 in timer 8. The 36 zeros are the six timers between them, at
    // six characters each.
    EXPECT_EQ(command, "LLT" "130130" + std::string(36, '0') + "225959");
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDTimers(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back, doc);
}

TEST_F(LadderFunctionRecords, CounterPresetsTravelByPosition)
{
    // Gives 1111, 1222 and so on to 1888. The record carries no counter numbers, so eight
    // different presets are needed to show a swap.
    for (int i = 1; i <= 8; ++i)
        doc.SetLD_Counter(i, 1, std::to_string(1000 + 111 * i));
    const auto command = EncodeLDCounters(doc).command;
    EXPECT_EQ(command, "LLC11111222133314441555166617771888");
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeLDCounters(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back, doc);
}

// A day code is the day plus 1, with day 7 wrapping to 0; the off-day code gains 8 for a daily
// range. Days 1 and 5 as a daily range give 2 and 5 + 1 + 8 = 14, so "2E". The range type has no
// character of its own, so combinations the codes cannot express come back as another type.
TEST_F(LadderFunctionRecords, ClocksTravelWithDayCodesAndComeBackWithADerivedRangeType)
{
    struct Case {
        const char* onDay;
        const char* offDay;
        const char* type;
        const char* codes;     // the record's two day codes
        // Follows from the codes: 3 when both are 0, 2 when only the off-day code is 0, otherwise
        // 0 with the mark and 1 without it.
        const char* backType;  // the range type that comes back
    };
    const Case cases[] = {
        {"1", "5", "1", "26", "1"},  // MO to FR, "On and Off Days"
        {"1", "5", "0", "2E", "0"},  // "Daily Range" carries the mark
        {"3", "7", "2", "40", "2"},  // "Single Day"
        {"7", "7", "3", "00", "3"},  // "Every Day"
        {"0", "6", "0", "1F", "0"},
        {"6", "0", "0", "79", "0"},
        {"2", "7", "0", "30", "2"},  // daily range without an off day comes back as a single day
        {"7", "7", "0", "00", "3"},  // ... or as every day
        {"2", "7", "1", "30", "2"},
        {"3", "4", "2", "45", "1"},  // a single day with an off day comes back as on and off days
        {"7", "4", "3", "05", "1"},
        {"5", "7", "3", "60", "2"},  // every day with an on day comes back as a single day
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.onDay) + c.offDay + c.type);
        c3318m200 d;
        d.DefaultAll();
        SetClock(d, 1, c.onDay, "0800", c.offDay, "1700", c.type);
        const auto command = EncodeLDRTC(d);
        ASSERT_TRUE(command.ok()) << command.refusal;
        // Clock 1 takes the first ten characters after the mnemonic: two day codes, the on time
        // and the off time. The s suffix makes the literal a std::string, because a const char*
        // cannot be added to a plain literal.
        EXPECT_EQ(command.command.substr(3, 10), c.codes + "08001700"s);
        c3318m200 back;
        back.DefaultAll();
        ASSERT_TRUE(DecodeLDRTC(back, AckReply(command.command.substr(3))).ok());
        EXPECT_EQ(back.LD_RTC(1, 1), c.onDay);
        EXPECT_EQ(back.LD_RTC(1, 2), "0800");
        EXPECT_EQ(back.LD_RTC(1, 3), c.offDay);
        EXPECT_EQ(back.LD_RTC(1, 4), "1700");
        EXPECT_EQ(back.LD_RTC(1, 5), c.backType);
    }
}

TEST_F(LadderFunctionRecords, UnknownDayCodesLeaveTheDays)
{
    // The range type starts at 2 so that the 1 expected below proves it was derived again, even
    // though neither day changes.
    SetClock(doc, 1, "2", "0000", "4", "0000", "2");
    // Clock 1: on-day code "8" (none), off-day code "a" (lower case is not recognised).
    ASSERT_TRUE(DecodeLDRTC(doc, AckReply("8a12345678" + std::string(70, '0'))).ok());
    EXPECT_EQ(doc.LD_RTC(1, 1), "2");
    EXPECT_EQ(doc.LD_RTC(1, 3), "4");
    EXPECT_EQ(doc.LD_RTC(1, 5), "1");
    // The times are stored as usual: an unknown day code skips its own day and does not fail the
    // record.
    EXPECT_EQ(doc.LD_RTC(1, 2), "1234");
    EXPECT_EQ(doc.LD_RTC(1, 4), "5678");
}

TEST_F(LadderFunctionRecords, EncodersRefuseValuesOutsideTheirRange)
{
    struct Case {
        // Makes one setting wrong in a factory document, so the refusal can come from nothing
        // else.
        std::function<void(c3318m200&)> change;
        Encoder encode;
        // Searched for within the refusal, so an entry may be the whole sentence or just the
        // caption with the function's number.
        const char* setting;
    };
    const Case cases[] = {
        {[](c3318m200& d) { d.SetLD_Comparator(2, 2, "2"); }, &EncodeLDComparators,
         "Comparator A2 Comparison holds \"2\"; it must be 0 to 1."},
        {[](c3318m200& d) { d.SetLD_Comparator(1, 1, "4"); }, &EncodeLDComparators, "Comparator A1 Source 1"},
        {[](c3318m200& d) { d.SetLD_Comparator(1, 2, ""); }, &EncodeLDComparators, "Comparator A1 Comparison"},
        {[](c3318m200& d) { d.SetLD_Comparator(3, 3, "5"); }, &EncodeLDComparators, "Comparator A3 Source 2"},
        {[](c3318m200& d) { d.SetLD_Comparator(8, 4, "7"); }, &EncodeLDComparators, "Comparator A8 Constant"},
        {[](c3318m200& d) { d.SetLD_Counter(5, 1, "12345"); }, &EncodeLDCounters, "Counter C5 Preset"},
        {[](c3318m200& d) { d.SetLD_RTC(1, 1, "8"); }, &EncodeLDRTC,
         "Real-Time Clock R1 On Day holds \"8\"; it must be 0 to 7."},
        {[](c3318m200& d) { d.SetLD_RTC(6, 3, "-"); }, &EncodeLDRTC, "Real-Time Clock R6 Off Day"},
        {[](c3318m200& d) { d.SetLD_RTC(2, 5, "4"); }, &EncodeLDRTC, "Real-Time Clock R2 Range Type"},
        {[](c3318m200& d) { d.SetLD_RTC(2, 2, "0830a"); }, &EncodeLDRTC, "Real-Time Clock R2 On Time"},
        {[](c3318m200& d) { d.SetLD_Timer(4, 1, "4"); }, &EncodeLDTimers, "Timer T4 Mode"},
        {[](c3318m200& d) { d.SetLD_Timer(4, 2, "3"); }, &EncodeLDTimers, "Timer T4 Units"},
        {[](c3318m200& d) { d.SetLD_Timer(7, 3, "12:3"); }, &EncodeLDTimers, "Timer T7 Preset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        c3318m200 d;
        d.DefaultAll();
        // Among the changes are an empty string, values one past the limit, and digit fields that
        // are too short, too long or hold another character.
        c.change(d);
        const auto result = c.encode(d);
        EXPECT_FALSE(result.ok());
        // A refused record must leave no partial command that a caller could send.
        EXPECT_TRUE(result.command.empty());
        EXPECT_NE(result.refusal.find(c.setting), std::string::npos) << result.refusal;
    }
}

TEST_F(LadderFunctionRecords, DamagedRepliesStoreNothing)
{
    for (const auto& codec : Codecs) {
        SCOPED_TRACE(codec.load);
        // A record of all "1" characters is valid for each of the four codecs: every code and
        // digit is in range. That leaves the damage as the one reason for a decoder to fail.
        const std::string good(codec.length, '1');
        // The two AckReply entries are properly framed and wrong by one character in length. The
        // last entry has the right length but no frame, so both checks are needed to turn all of
        // these down.
        const std::string replies[] = {"", "\r", "A\r", "A00\r", AckReply(good.substr(1)), AckReply(good + "1"), "N16\r", good};
        for (const auto& reply : replies) {
            c3318m200 d;
            d.DefaultAll();
            // A copy taken before decoding, so the comparison shows that a failed decode leaves
            // the document as it was.
            const c3318m200 before = d;
            EXPECT_TRUE(codec.decode(d, reply).failed()) << reply;
            EXPECT_EQ(d, before);
        }
        c3318m200 d;
        d.DefaultAll();
        // The counter-check: the same characters, framed and of full length, must decode, or the
        // failures above would prove nothing.
        EXPECT_TRUE(codec.decode(d, AckReply(good)).ok());
    }
}
