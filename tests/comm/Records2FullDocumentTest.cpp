// Every record of outputs, ladder functions, rungs, messages and parameter sets of a whole document.
#include "comm/CommFrame.h"
#include "comm/Records2FullDocument.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsRung.h"
#include "RecordTestSupport.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;

namespace {

// One load command and the decoder of its query's reply.
struct Transfer {
    // Holds either the full command, a three-letter mnemonic and the record, or a refusal.
    RecordEncodeResult command;
    // Gets just the document and the reply, so a rung, message or set decoder has to take its
    // number from the record itself.
    std::function<RecordDecodeResult(c3318m200&, std::string_view)> decode;
};

// The order is relied on by the factory test, which finds commands by index: 0 and 1 outputs, 2 to
// 101 rungs, 102 to 105 ladder functions, 106 to 146 messages, 147 to 156 parameter sets.
std::vector<Transfer> AllTransfers(const c3318m200& doc)
{
    std::vector<Transfer> out;
    out.push_back({EncodeOutputs(doc), &DecodeOutputs});
    out.push_back({EncodeAnalogOuts(doc), &DecodeAnalogOuts});
    for (int rung = 1; rung <= 100; ++rung)
        out.push_back({EncodeLDRung(doc, rung), &DecodeLDRung});
    out.push_back({EncodeLDComparators(doc), &DecodeLDComparators});
    out.push_back({EncodeLDCounters(doc), &DecodeLDCounters});
    out.push_back({EncodeLDRTC(doc), &DecodeLDRTC});
    out.push_back({EncodeLDTimers(doc), &DecodeLDTimers});
    for (int slot = 0; slot <= 40; ++slot)
        out.push_back({EncodeMessage(doc, slot), &DecodeMessage});
    for (int set = 1; set <= 10; ++set)
        out.push_back({EncodeParaSet(doc, set), &DecodeParaSet});
    return out;
}

// Sends every record of source and decodes it into a factory document, as a receive run would.
c3318m200 TravelThrough(const c3318m200& source)
{
    // Starts from factory values, so whatever differs from them in the source has to arrive
    // through the records.
    c3318m200 target;
    target.DefaultAll();
    for (const auto& t : AllTransfers(source)) {
        EXPECT_TRUE(t.command.ok()) << t.command.refusal;
        // The unit answers a query with the record it was loaded with, escaped as it came.
        const auto result = t.decode(target, AckReply(t.command.command.substr(3)));
        EXPECT_TRUE(result.ok()) << result.detail;
    }
    return target;
}

} // namespace

TEST(Records2FullDocument, FactoryDocumentEncodesToTheFactoryRecords)
{
    c3318m200 doc;
    doc.DefaultAll();
    std::vector<std::string> commands;
    for (const auto& t : AllTransfers(doc)) {
        ASSERT_TRUE(t.command.ok()) << t.command.refusal;
        commands.push_back(t.command.command);
    }
    // An assertion that stops the test, because the lines below index up to 156.
    ASSERT_EQ(commands.size(), 2u + 100 + 4 + 41 + 10);
    const std::string analogBlock = "100000050000000000000000099999999";
    EXPECT_EQ(commands[0], "LOT00" "0100010001000100010001000100" "01000100");
    EXPECT_EQ(commands[1], "LAO44" + analogBlock + analogBlock);
    // Rungs count from 1 but travel from 0, so rung 100 goes as "99" and two digits are enough. An
    // empty rung is 21 NUL bytes, not "0" characters.
    for (int rung = 1; rung <= 100; ++rung)
        EXPECT_EQ(commands[static_cast<std::size_t>(1 + rung)],
                  "LRG" + record::ZeroPadded(rung - 1, 2) + std::string(21, '\0'));
    // Each of these four records holds eight functions of fixed width: 4 characters for a
    // comparator or counter, 10 for a clock and 6 for a timer.
    EXPECT_EQ(commands[102], "LLA" + std::string(32, '0'));
    EXPECT_EQ(commands[103], "LLC" + std::string(32, '0'));
    EXPECT_EQ(commands[104], "LLR" + std::string(80, '0'));
    EXPECT_EQ(commands[105], "LLT" + std::string(48, '0'));
    // Messages: the password message, blank ladder messages, the six factory run messages.
    EXPECT_EQ(commands[106], "LMS00" "000Enter Program Mode   ");
    for (int slot = 1; slot <= 16; ++slot)
        EXPECT_EQ(commands[static_cast<std::size_t>(106 + slot)],
                  "LMS" + record::ZeroPadded(slot, 2) + "000" + std::string(21, '\0'));
    // Run messages are stored as hex text and travel as bytes. Run message 1 uses slot 17, after
    // the 16 ladder messages.
    EXPECT_EQ(commands[123], "LMS17" + HexToText(doc.RunMessage(1)));
    // The literal is split after \x02 because a hex escape takes in every hex digit that follows;
    // unsplit, the "60" would become part of it. The record is 3 + 1 + 9 + 11 = 24 characters.
    EXPECT_EQ(commands[124], "LMS18" "201\x02" "60    CPM" + std::string(11, '\0'));
    EXPECT_EQ(commands[146], "LMS40" "000" + std::string(21, '\0'));
    // Seven fields of six digits make the 42 zeros. Three of five digits follow, the last of them
    // 99999, then two of eight digits.
    const std::string setFields = std::string(42, '0') + "0000000000" "99999" + std::string(16, '0');
    // Set 1 travels as "0" and set 10 as "9", so the number stays one character and the record
    // length is fixed.
    for (int set = 1; set <= 10; ++set)
        EXPECT_EQ(commands[static_cast<std::size_t>(146 + set)], "LPS" + std::to_string(set - 1) + setFields);
}

TEST(Records2FullDocument, FactoryDocumentComesBackUnchanged)
{
    c3318m200 doc;
    doc.DefaultAll();
    EXPECT_EQ(TravelThrough(doc), doc);
}

TEST(Records2FullDocument, EveryRungMessageAndSetComesBackUnchanged)
{
    const c3318m200 doc = records2test::FullDocument();
    c3318m200 factory;
    factory.DefaultAll();
    // The target starts from factory values, so if the source equalled them, decoders that store
    // nothing would pass the comparison below.
    ASSERT_NE(doc, factory);
    EXPECT_EQ(TravelThrough(doc), doc);
}

TEST(Records2FullDocument, DocumentsFromTheTestPatternsComeBackUnchanged)
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.DefaultRunMsgTest();
    doc.DefaultLDMsgTest();
    EXPECT_EQ(TravelThrough(doc), doc);
}
