// Every decoder takes only what its member can hold: digits where the member holds digits, codes
// from the member's list. A reply with anything else fails and leaves the document as it was, so a
// faulty unit cannot put into the document (and the file) what no dialog could.
#include "comm/Records2FullDocument.h"
#include "comm/RecordTestSupport.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsRung.h"

#include <gtest/gtest.h>

#include <functional>

using namespace km391;

namespace {

using Decoder = std::function<RecordDecodeResult(c3318m200&, std::string_view)>;

struct Case {
    const char* what;
    RecordEncodeResult load;  // a good record of the full document
    std::size_t position;     // 1-based in the record (before escaping)
    char replacement;
    Decoder decode;
};

} // namespace

TEST(DecoderFieldChecks, AForeignCharacterFailsTheRecordAndStoresNothing)
{
    const c3318m200 full = records2test::FullDocument();
    const Case cases[] = {
        {"parameter set preset 3", EncodeParaSet(full, 2), 1 + 18 + 3, 'X', DecodeParaSet},
        {"parameter set totalizer preset", EncodeParaSet(full, 10), 74, ' ', DecodeParaSet},
        {"timer mode", EncodeLDTimers(full), 6 * 3 - 4, 'X', DecodeLDTimers},
        {"timer mode out of range", EncodeLDTimers(full), 6 * 3 - 4, '7', DecodeLDTimers},
        {"timer units", EncodeLDTimers(full), 6 * 8 - 5, '3', DecodeLDTimers},
        {"timer preset", EncodeLDTimers(full), 6 * 2, 'A', DecodeLDTimers},
        {"counter preset", EncodeLDCounters(full), 4 * 5, '-', DecodeLDCounters},
        {"comparator source 2", EncodeLDComparators(full), 4 * 4 - 2, '5', DecodeLDComparators},
        {"comparator constant", EncodeLDComparators(full), 4 * 6, 'F', DecodeLDComparators},
        {"clock on time", EncodeLDRTC(full), 10 * 2 - 7, 'X', DecodeLDRTC},
        {"clock off time", EncodeLDRTC(full), 10 * 8, ':', DecodeLDRTC},
        {"output timeout", EncodeOutputs(full), 4 * 3, 'X', DecodeOutputs},
        {"analog output timeout", EncodeOutputs(full), 38, 'X', DecodeOutputs},
        {"analog output value", EncodeAnalogOuts(full), 33 * 2 - 30, 'X', DecodeAnalogOuts},
        {"analog output full scale", EncodeAnalogOuts(full), 68, '.', DecodeAnalogOuts},
        {"rung cell code", EncodeLDRung(full, 9), 3 + 4, '\x05', DecodeLDRung},
        {"rung cell code above 7F", EncodeLDRung(full, 9), 23, '\x90', DecodeLDRung},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.load.ok());
        std::string record = UnescapeCommData(c.load.command.substr(3));
        ASSERT_LE(c.position, record.size());
        // The good record is taken.
        c3318m200 good = test::FactoryDocument();
        EXPECT_TRUE(c.decode(good, test::AckReply(EscapeCommData(record))).ok());

        record[c.position - 1] = c.replacement;
        c3318m200 doc = test::FactoryDocument();
        const RecordDecodeResult result = c.decode(doc, test::AckReply(EscapeCommData(record)));
        EXPECT_TRUE(result.failed()) << result.detail;
        EXPECT_EQ(doc, test::FactoryDocument());
    }
}
