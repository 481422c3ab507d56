// The communication settings, misc, inputs and keys and preset actions records against the
// simulated unit: each record the document loads into the unit is what the unit reports back, and
// decoding the unit's replies into a new factory document gives the members that were sent.
#include "comm/RecordTestSupport.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsPresetActions.h"
#include "document/c3318m200.h"
#include "sim/SimLinkFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::EditedDocument;
using km391::test::FactoryDocument;

namespace {

class Records1RoundTrip : public test::SimLinkFixture {
protected:
    // One acknowledged exchange; returns the reply.
    std::string exchange(const std::string& command)
    {
        const std::string reply = link.SendAndWait(BuildCommFrame("00", command));
        EXPECT_TRUE(link.state().LastAck) << command.substr(0, 3) << " got " << record::Quoted(reply);
        return reply;
    }
    std::string encoded(const RecordEncodeResult& result)
    {
        EXPECT_TRUE(result.ok()) << result.refusal;
        return result.command;
    }

    // Loads the four records of doc as a send run does (the settings last, then the PC follows).
    void send(const c3318m200& doc, const std::string& newPcSettings)
    {
        exchange("EPM");
        exchange(encoded(EncodeMisc(doc)));
        exchange(encoded(EncodePresetActions(doc)));
        exchange(encoded(EncodeInputsKeys(doc)));
        exchange(encoded(EncodeCommSettings(doc)));
        ASSERT_TRUE(port.setSettings(newPcSettings));
        exchange("XPM");
    }

    // Reads the four records into a new factory document as a receive run does.
    c3318m200 receive()
    {
        c3318m200 doc = FactoryDocument();
        exchange("EPM");
        const auto misc = DecodeMisc(doc, exchange(std::string(MiscQuery)));
        EXPECT_TRUE(misc.ok()) << misc.detail;
        const auto presets = DecodePresetActions(doc, exchange(std::string(PresetActionsQuery)));
        EXPECT_TRUE(presets.ok()) << presets.detail;
        const auto inputs = DecodeInputsKeys(doc, exchange(std::string(InputsKeysQuery)));
        EXPECT_TRUE(inputs.ok()) << inputs.detail;
        exchange("XPM");
        const auto settings = DecodeCommSettings(doc, exchange(std::string(CommSettingsQuery)));
        EXPECT_TRUE(settings.ok()) << settings.detail;
        return doc;
    }
};

} // namespace

TEST_F(Records1RoundTrip, AFactoryUnitReadsAsTheFactoryDocument)
{
    EXPECT_EQ(receive(), FactoryDocument());
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Records1RoundTrip, TheFactoryDocumentLoadsTheFactoryRecords)
{
    send(FactoryDocument(), "19200,E,7,1");
    const sim::MemoryImage factory = sim::FactoryMemoryImage();
    for (const char* key : {"QCM", "QMP", "QHP", "QIN"})
        EXPECT_EQ(unit.record(key), factory.at(key)) << key;
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Records1RoundTrip, EveryMemberSentComesBackAsItWent)
{
    const c3318m200 sent = EditedDocument();
    send(sent, "9600,N,8,1");  // the document's RS-232 settings
    EXPECT_EQ(unit.settings(), "9600,N,8,1");
    // The unit keeps the misc record unescaped.
    EXPECT_EQ(unit.record("QMP"), UnescapeCommData(EncodeMisc(sent).command.substr(3)));
    EXPECT_EQ(receive(), sent);
    EXPECT_TRUE(boxes.shown.empty());
}
