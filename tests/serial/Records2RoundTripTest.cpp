// Output, ladder function, rung, message and parameter-set records against the simulated unit: every
// record the document sends is taken by the unit, and what the unit reports back decodes to the same
// members.
#include "comm/Records2FullDocument.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsRung.h"
#include "sim/SimLinkFixture.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace km391;

namespace {

using Decoder = std::function<RecordDecodeResult(c3318m200&, std::string_view)>;

// A load command, the query that reads the same record back and the decoder of its reply.
struct Record {
    RecordEncodeResult load;
    RecordEncodeResult query;
    Decoder decode;
};

std::vector<Record> AllRecords(const c3318m200& doc)
{
    std::vector<Record> out;
    out.push_back({EncodeOutputs(doc), RecordEncodeResult::Encoded("QOT"), &DecodeOutputs});
    out.push_back({EncodeAnalogOuts(doc), RecordEncodeResult::Encoded("QAO"), &DecodeAnalogOuts});
    for (int rung = 1; rung <= 100; ++rung)
        out.push_back({EncodeLDRung(doc, rung), LDRungQuery(rung), &DecodeLDRung});
    out.push_back({EncodeLDComparators(doc), RecordEncodeResult::Encoded("QLA"), &DecodeLDComparators});
    out.push_back({EncodeLDCounters(doc), RecordEncodeResult::Encoded("QLC"), &DecodeLDCounters});
    out.push_back({EncodeLDRTC(doc), RecordEncodeResult::Encoded("QLR"), &DecodeLDRTC});
    out.push_back({EncodeLDTimers(doc), RecordEncodeResult::Encoded("QLT"), &DecodeLDTimers});
    for (int slot = 0; slot <= 40; ++slot)
        out.push_back({EncodeMessage(doc, slot), MessageQuery(slot), &DecodeMessage});
    for (int set = 1; set <= 10; ++set)
        out.push_back({EncodeParaSet(doc, set), ParaSetQuery(set), &DecodeParaSet});
    return out;
}

class Records2RoundTrip : public test::SimLinkFixture {
protected:
    std::string Exchange(const std::string& command) { return link.SendAndWait(BuildCommFrame("00", command)); }

    // Loads every record of doc into the unit, in program mode.
    void LoadAll(const c3318m200& doc)
    {
        ASSERT_EQ(Exchange("EPM"), "A00\r");
        for (const auto& r : AllRecords(doc)) {
            ASSERT_TRUE(r.load.ok()) << r.load.refusal;
            ASSERT_EQ(Exchange(r.load.command), "A00\r") << r.load.command;
        }
        ASSERT_EQ(Exchange("XPM"), "A00\r");
    }

    // Reads every record from the unit into a factory document.
    c3318m200 ReceiveAll()
    {
        c3318m200 doc;
        doc.DefaultAll();
        for (const auto& r : AllRecords(doc)) {
            const std::string reply = Exchange(r.query.command);
            EXPECT_TRUE(link.state().LastAck) << r.query.command;
            const auto result = r.decode(doc, reply);
            EXPECT_TRUE(result.ok()) << r.query.command << ": " << result.detail;
        }
        return doc;
    }
};

} // namespace

TEST_F(Records2RoundTrip, FactoryUnitReadsAsTheFactoryDocument)
{
    c3318m200 factory;
    factory.DefaultAll();
    EXPECT_EQ(ReceiveAll(), factory);
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Records2RoundTrip, FullDocumentSurvivesTheRoundTrip)
{
    const c3318m200 doc = records2test::FullDocument();
    LoadAll(doc);
    // The unit keeps each record as it was meant, escaping undone.
    EXPECT_EQ(unit.record("QRG00"), UnescapeCommData(EncodeLDRung(doc, 1).command.substr(3)));
    EXPECT_EQ(unit.record("QMS00"), UnescapeCommData(EncodeMessage(doc, 0).command.substr(3)));
    EXPECT_EQ(ReceiveAll(), doc);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(unit.countFrames("LRG"), 100);
    EXPECT_EQ(unit.countFrames("QRG"), 100);
    EXPECT_EQ(unit.countFrames("LMS"), 41);
    EXPECT_EQ(unit.countFrames("QMS"), 41);
    EXPECT_EQ(unit.countFrames("LPS"), 10);
    EXPECT_EQ(unit.countFrames("QPS"), 10);
}

TEST_F(Records2RoundTrip, EachRecordSentComesBackToTheSameMembers)
{
    // One record at a time into an otherwise factory document: what comes back equals what was set.
    const c3318m200 full = records2test::FullDocument();
    c3318m200 factory;
    factory.DefaultAll();
    const auto fullRecords = AllRecords(full);
    ASSERT_EQ(Exchange("EPM"), "A00\r");
    for (std::size_t i = 0; i < fullRecords.size(); ++i) {
        const auto& r = fullRecords[i];
        SCOPED_TRACE(r.query.command);
        ASSERT_EQ(Exchange(r.load.command), "A00\r");
        c3318m200 back;
        back.DefaultAll();
        ASSERT_TRUE(r.decode(back, Exchange(r.query.command)).ok());
        EXPECT_NE(back, factory);
        // Encoding what came back gives the very command that was sent.
        EXPECT_EQ(AllRecords(back)[i].load.command, r.load.command);
    }
}

TEST_F(Records2RoundTrip, DecodersFollowTheIndexTheUnitReports)
{
    // The unit answers the query for rung 5, message slot 3 and set 2 with records of other entries.
    unit.setRecord("QRG04", "07" "Ec%" + std::string(18, ' '));
    std::string message = "12" "101" "Moved";
    message.resize(26, '\0');
    unit.setRecord("QMS03", message);
    unit.setRecord("QPS1", "6" + std::string(73, '1'));
    c3318m200 doc;
    doc.DefaultAll();
    const c3318m200 before = doc;
    ASSERT_TRUE(DecodeLDRung(doc, Exchange(LDRungQuery(5).command)).ok());
    ASSERT_TRUE(DecodeMessage(doc, Exchange(MessageQuery(3).command)).ok());
    ASSERT_TRUE(DecodeParaSet(doc, Exchange(ParaSetQuery(2).command)).ok());
    EXPECT_EQ(doc.Elements(1, 8, 1), "I");
    EXPECT_EQ(doc.Elements(1, 5, 4), before.Elements(1, 5, 4));
    EXPECT_EQ(doc.LD_Display(12, 1).substr(0, 16), "3130314D6F766564");
    EXPECT_EQ(doc.LD_Display(3, 1), before.LD_Display(3, 1));
    EXPECT_EQ(doc.Preset1(7), "111111");
    EXPECT_EQ(doc.Preset1(2), before.Preset1(2));
}

TEST_F(Records2RoundTrip, RefusedOrShortRepliesStoreNothing)
{
    c3318m200 doc;
    doc.DefaultAll();
    const c3318m200 before = doc;
    // A refused query reaches the decoder as the time-out marker.
    unit.queueRefusal("16");
    const std::string refused = Exchange(MessageQuery(4).command);
    EXPECT_EQ(refused, "\r");
    EXPECT_TRUE(DecodeMessage(doc, refused).failed());
    // A unit that reports a message record too short: the link never takes it for the query's answer (a record
    // of another length), and the decoder, given it all the same, makes no message text of checksum digits or CR.
    link.setCommMode(CommModes::Send);
    ASSERT_TRUE(port.isOpen() || port.open().ok);
    QuietComm = true;
    unit.setRecord("QMS04", "04" "101" "Short");
    EXPECT_EQ(Exchange(MessageQuery(4).command), "");
    EXPECT_FALSE(link.state().LastAck);
    const std::string shortReply = unit.replies().back();
    ASSERT_TRUE(IsAcknowledgement(shortReply));
    const auto result = DecodeMessage(doc, shortReply);
    EXPECT_TRUE(result.failed());
    EXPECT_EQ(doc, before);
}
