// Encoding and decoding the communication settings, misc, inputs and keys and preset actions
// records of a full document.
#include "comm/CommFrame.h"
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

// A factory document with every setting of the four records away from its default.
c3318m200 FullDocument()
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.RS232Baud = 1;
    doc.RS232Handshake = 2;
    doc.RS232TermChar = 1;
    doc.RS485RTUWrite = 1;
    doc.RS485Parity = 2;
    doc.RS485RTUAddr = "017";
    doc.CntResolution = 2;
    doc.CountInputMode = 6;
    doc.DispFormat = 4;
    doc.CntResetInput = 5;
    doc.FinalPreset = 5;
    doc.RatePresetEnab = 3;
    doc.RateScale = "1.234";
    doc.RetainLLMemory = 16;
    doc.ParaSetsMaxUsed = 10;
    for (int entry = 1; entry <= 12; entry += 2)
        doc.SetParaSetSel(entry, 1);
    doc.BitOnMsg = "O.>";
    for (int k = 1; k <= 10; ++k)
        doc.SetInputAction(k, k % 2 ? "IRIBLULULULUL" : "-BRIULULULULU");
    doc.ResetKeyAction = "IRRR-L-U-----";
    doc.RunKeyAction = "-R--------LLU";
    doc.BatchMode = 1;
    doc.BatchPresetEnab = 1;
    doc.BatchPresetAction = "1-10-----P";
    for (int p = 1; p <= 5; ++p)
        doc.SetMainPresetAction(p, "10101-----1P");
    doc.SetMainPresetAction(6, "1-0----P1");
    doc.TotalMode = 2;
    doc.TotalPresetEnab = 1;
    doc.TotalPresetAction = "C1-0----C";
    doc.RLPresetAction = "00000-0C1";
    doc.RHPresetAction = "1111111-0";
    return doc;
}

std::string Reply(const RecordEncodeResult& encoded)
{
    if (!encoded.ok())
        std::abort();
    const std::string data = encoded.command.substr(3);
    return "A" + data + FrameChecksum(data) + "\r";
}

void BM_EncodeFourRecords(benchmark::State& state)
{
    const c3318m200 doc = FullDocument();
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
    const c3318m200 full = FullDocument();
    const std::array<std::string, 4> replies = {Reply(EncodeCommSettings(full)), Reply(EncodeMisc(full)),
                                                Reply(EncodeInputsKeys(full)), Reply(EncodePresetActions(full))};
    c3318m200 doc;
    doc.DefaultAll();
    for (auto _ : state) {
        bool ok = DecodeCommSettings(doc, replies[0]).ok();
        ok = DecodeMisc(doc, replies[1]).ok() && ok;
        ok = DecodeInputsKeys(doc, replies[2]).ok() && ok;
        ok = DecodePresetActions(doc, replies[3]).ok() && ok;
        benchmark::DoNotOptimize(ok);
    }
    if (!(doc == full))
        state.SkipWithError("decoded document differs from the encoded one");
}
BENCHMARK(BM_DecodeFourRecords);

// The whole section as a receive run meets it: encode, frame the replies, decode.
void BM_RoundTripFourRecords(benchmark::State& state)
{
    const c3318m200 full = FullDocument();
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
