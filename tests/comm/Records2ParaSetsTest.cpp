// The parameter-set record "LPS"/"QPS".
#include "comm/CommFrame.h"
#include "comm/RecordsParaSets.h"
#include "document/c3318m200.h"
#include "RecordTestSupport.h"

#include <gtest/gtest.h>

using namespace km391;
using km391::test::AckReply;
using namespace std::string_literals;

namespace {

// Checks the record of one parameter set, which carries a single index digit and twelve fields of
// fixed width. The index is the set number less one, so sets 1 to 10 travel as 0 to 9. Tests fill
// a set, compare the exact command, and decode it through AckReply into a fresh document. The
// decoder takes the set from the record itself, and damaged replies must leave the document as it
// was.
class ParaSetRecords : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }
    c3318m200 doc;
};

// Seven fields of 6 digits, three of 5 and two of 8 make 73 characters. Of these only the RH
// preset is not zero by default.
const std::string FactorySetFields = std::string(42, '0') + "00000" + "00000" + "99999" + std::string(16, '0');

} // namespace

TEST_F(ParaSetRecords, FactorySetsEncodeWithTheirIndex)
{
    for (int set = 1; set <= 10; ++set) {
        const auto command = EncodeParaSet(doc, set);
        ASSERT_TRUE(command.ok()) << command.refusal;
        EXPECT_EQ(command.command, "LPS" + std::to_string(set - 1) + FactorySetFields);
        EXPECT_EQ(ParaSetQuery(set).command, "QPS" + std::to_string(set - 1));
    }
    EXPECT_EQ(EncodeParaSet(doc, 10).command.substr(0, 4), "LPS9");
}

TEST_F(ParaSetRecords, FieldsTravelInRecordOrder)
{
    doc.SetBatchPreset(3, "111111");
    doc.SetPreset1(3, "222222");
    doc.SetPreset2(3, "333333");
    doc.SetPreset3(3, "444444");
    doc.SetPreset4(3, "555555");
    doc.SetPreset5(3, "666666");
    doc.SetMainCntOffset(3, "777777");
    doc.SetPrewarn(3, "88888");
    doc.SetRLPreset(3, "12345");
    doc.SetRHPreset(3, "54321");
    doc.SetTotalOffset(3, "87654321");
    doc.SetTotalPreset(3, "12345678");
    const auto command = EncodeParaSet(doc, 3).command;
    // A different value in each field shows an exchanged position, even between fields of equal
    // width.
    EXPECT_EQ(command, "LPS2" "111111" "222222" "333333" "444444" "555555" "666666" "777777" "88888" "12345"
                       "54321" "87654321" "12345678");
    c3318m200 back;
    back.DefaultAll();
    ASSERT_TRUE(DecodeParaSet(back, AckReply(command.substr(3))).ok());
    EXPECT_EQ(back, doc);
}

TEST_F(ParaSetRecords, DecoderFollowsTheIndexTheRecordCarries)
{
    // Whatever set was asked for, a record with index "4" writes set 5 and only set 5.
    const c3318m200 before = doc;
    // The 36 ones fill six fields at once: presets 1 to 5 and the main count offset.
    const std::string fields = "123456" + std::string(36, '1') + "22222" "33333" "44444" "55555555" "66666666";
    ASSERT_TRUE(DecodeParaSet(doc, AckReply("4" + fields)).ok());
    EXPECT_EQ(doc.BatchPreset(5), "123456");
    EXPECT_EQ(doc.TotalPreset(5), "66666666");
    for (int set = 1; set <= 10; ++set) {
        if (set != 5) {
            EXPECT_EQ(doc.Preset1(set), before.Preset1(set));
        }
    }
    // Encoding the set again gives the same text, which covers the fields not read singly above.
    EXPECT_EQ(EncodeParaSet(doc, 5).command, "LPS4" + fields);
}

TEST_F(ParaSetRecords, EncoderRefusesBadSetsAndFields)
{
    for (int set : {0, 11, -1}) {
        EXPECT_FALSE(EncodeParaSet(doc, set).ok());
        EXPECT_FALSE(ParaSetQuery(set).ok());
    }
    doc.SetPrewarn(2, "123456");
    auto result = EncodeParaSet(doc, 2);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.refusal, "Parameter Set 2 Prewarn holds \"123456\"; it must be 5 digits. Mend it on the HSC "
                              "Parameter Sets tab, then send again.");
    // The length of 8 is right here, so the refusal must come from the letter.
    doc.SetTotalOffset(9, "1234567A");
    result = EncodeParaSet(doc, 9);
    EXPECT_NE(result.refusal.find("Parameter Set 9 Totalizer Offset"), std::string::npos) << result.refusal;
    // Sets 2 and 9 still hold bad values, yet set 1 encodes: only the requested set is examined.
    EXPECT_TRUE(EncodeParaSet(doc, 1).ok());
}

TEST_F(ParaSetRecords, DamagedRepliesStoreNothing)
{
    const std::string good = "0" + FactorySetFields;
    // The whole record has 74 characters, so cutting it to 73 leaves it one short.
    const std::string replies[] = {
        "", "\r", "A\r", "A00\r", AckReply(good.substr(0, 73)), AckReply(good + "0"), AckReply("X" + good.substr(1)),
        AckReply("-" + good.substr(1)), "N05\r", good,
    };
    for (const auto& reply : replies) {
        c3318m200 d;
        d.DefaultAll();
        // The replies carry default values for set 1, so storing them would change nothing visible
        // in a default document. The altered preset makes such a write show.
        d.SetPreset1(1, "999999");
        const c3318m200 before = d;
        EXPECT_TRUE(DecodeParaSet(d, reply).failed()) << reply;
        EXPECT_EQ(d, before);
    }
}
