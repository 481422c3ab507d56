// Encoding and decoding the communication settings, misc, inputs and keys and preset actions
// records of a full document.
#include "comm/RecordTestSupport.h"
#include "comm/RecordsCommSettings.h"
#include "comm/RecordsInputsKeys.h"
#include "comm/RecordsMisc.h"
#include "comm/RecordsPresetActions.h"
#include "document/c3318m200.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

namespace {

using namespace km391;

// Turns an encoder's result into the acknowledged reply that the decoders take: the record is cut
// out of the send command and framed again as the unit's answer. A failed encode aborts the
// process, so no benchmark goes on with a missing record.
std::string Reply(const RecordEncodeResult& encoded)
{
    if (!encoded.ok())
        std::abort();
    return test::AckReply(test::RecordOf(encoded.command));
}

void BM_EncodeFourRecords(benchmark::State& state)
{
    const c3318m200 doc = test::EditedDocument();
    for (auto _ : state) {
        benchmark::DoNotOptimize(EncodeCommSettings(doc));
        benchmark::DoNotOptimize(EncodeMisc(doc));
        benchmark::DoNotOptimize(EncodeInputsKeys(doc));
        benchmark::DoNotOptimize(EncodePresetActions(doc));
    }
}
BENCHMARK(BM_EncodeFourRecords);

void BM_DecodeFourRecords(benchmark::State& state)
{
    const c3318m200 full = test::EditedDocument();
    // Built once before the loop, so that only decoding is timed. The position in the array
    // decides which decoder gets the reply below.
    const std::array<std::string, 4> replies = {Reply(EncodeCommSettings(full)), Reply(EncodeMisc(full)),
                                                Reply(EncodeInputsKeys(full)), Reply(EncodePresetActions(full))};
    c3318m200 doc;
    doc.DefaultAll();
    for (auto _ : state) {
        bool ok = DecodeCommSettings(doc, replies[0]).ok();
        // The decode call stands left of "&& ok" on purpose: the other way round, one failed
        // record would short-circuit the rest and leave them out of the timing.
        ok = DecodeMisc(doc, replies[1]).ok() && ok;
        ok = DecodeInputsKeys(doc, replies[2]).ok() && ok;
        ok = DecodePresetActions(doc, replies[3]).ok() && ok;
        benchmark::DoNotOptimize(ok);
    }
    // Compares whole documents, not just the fields of four records. It holds only as long as the
    // edited document differs from the defaults in nothing that these four records do not carry.
    if (!(doc == full))
        state.SkipWithError("decoded document differs from the encoded one");
}
BENCHMARK(BM_DecodeFourRecords);

// The whole section as a receive run meets it: encode, frame the replies, decode.
void BM_RoundTripFourRecords(benchmark::State& state)
{
    const c3318m200 full = test::EditedDocument();
    c3318m200 doc;
    doc.DefaultAll();
    for (auto _ : state) {
        DecodeCommSettings(doc, Reply(EncodeCommSettings(full)));
        DecodeMisc(doc, Reply(EncodeMisc(full)));
        DecodeInputsKeys(doc, Reply(EncodeInputsKeys(full)));
        DecodePresetActions(doc, Reply(EncodePresetActions(full)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RoundTripFourRecords);

} // namespace

BENCHMARK_MAIN();
