// Encoding and decoding every output, ladder function, rung, message and parameter-set record of a
// full document, as a send and a receive run do.
#include "comm/RecordTestSupport.h"
#include "comm/Records2FullDocument.h"
#include "comm/RecordsLadderFunctions.h"
#include "comm/RecordsMessages.h"
#include "comm/RecordsOutputs.h"
#include "comm/RecordsParaSets.h"
#include "comm/RecordsRung.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace km391;

namespace {

// Encodes one record of each kind, rung, slot and set in a fixed order. DecodeAll finds its
// replies by position alone, so a record added or moved here has to be added or moved there too.
std::vector<RecordEncodeResult> EncodeAll(const c3318m200& doc)
{
    std::vector<RecordEncodeResult> out;
    // 2 outputs + 100 rungs + 4 ladder function records + 41 messages + 10 parameter sets = 157.
    // The item counts of the two full-document benchmarks repeat this number and must change with
    // it.
    out.reserve(157);
    out.push_back(EncodeOutputs(doc));
    out.push_back(EncodeAnalogOuts(doc));
    for (int rung = 1; rung <= 100; ++rung)
        out.push_back(EncodeLDRung(doc, rung));
    out.push_back(EncodeLDComparators(doc));
    out.push_back(EncodeLDCounters(doc));
    out.push_back(EncodeLDRTC(doc));
    out.push_back(EncodeLDTimers(doc));
    // Slot 0 counts as well, so this loop gives 41 records, not 40.
    for (int slot = 0; slot <= 40; ++slot)
        out.push_back(EncodeMessage(doc, slot));
    for (int set = 1; set <= 10; ++set)
        out.push_back(EncodeParaSet(doc, set));
    return out;
}

// The unit's replies to the queries of every record: "A", the record, checksum, CR.
std::vector<std::string> RepliesOf(const c3318m200& doc)
{
    std::vector<std::string> out;
    for (const auto& c : EncodeAll(doc))
        out.push_back(test::AckReply(test::RecordOf(c.command)));
    return out;
}

// Hands the replies out one after another in the order of EncodeAll. The index is not checked, so
// the list must hold at least 157 replies. The loop variables only count the calls; the decoders
// are not given a rung, slot or set number.
void DecodeAll(c3318m200& doc, const std::vector<std::string>& replies)
{
    std::size_t i = 0;
    DecodeOutputs(doc, replies[i++]);
    DecodeAnalogOuts(doc, replies[i++]);
    for (int rung = 1; rung <= 100; ++rung)
        DecodeLDRung(doc, replies[i++]);
    DecodeLDComparators(doc, replies[i++]);
    DecodeLDCounters(doc, replies[i++]);
    DecodeLDRTC(doc, replies[i++]);
    DecodeLDTimers(doc, replies[i++]);
    for (int slot = 0; slot <= 40; ++slot)
        DecodeMessage(doc, replies[i++]);
    for (int set = 1; set <= 10; ++set)
        DecodeParaSet(doc, replies[i++]);
}

void BM_EncodeAllRecordsFullDocument(benchmark::State& state)
{
    const c3318m200 doc = records2test::FullDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeAll(doc));
    // One item is one record, so the reported rate is records per second, not documents per
    // second.
    state.SetItemsProcessed(state.iterations() * 157);
}
BENCHMARK(BM_EncodeAllRecordsFullDocument);

void BM_DecodeAllRecordsFullDocument(benchmark::State& state)
{
    const auto replies = RepliesOf(records2test::FullDocument());
    // The target is kept across iterations: the first pass fills a default document, and later
    // passes decode the same values over it.
    c3318m200 doc;
    doc.DefaultAll();
    for (auto _ : state) {
        DecodeAll(doc, replies);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 157);
}
BENCHMARK(BM_DecodeAllRecordsFullDocument);

void BM_EncodeDecodeRungs(benchmark::State& state)
{
    const c3318m200 source = records2test::FullDocument();
    c3318m200 target;
    target.DefaultAll();
    for (auto _ : state) {
        for (int rung = 1; rung <= 100; ++rung) {
            // The time covers the whole way of a rung: encoding, cutting the record out, framing
            // the reply and decoding it into the other document.
            DecodeLDRung(target, test::AckReply(test::RecordOf(EncodeLDRung(source, rung).command)));
        }
        benchmark::ClobberMemory();
    }
    // An item here is one rung encoded and decoded, 100 in each iteration.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EncodeDecodeRungs);

} // namespace

BENCHMARK_MAIN();
