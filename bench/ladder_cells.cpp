// Ladder cell queries and codecs over a full 100-rung ladder.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace km391;

namespace {

// Every rung in use: contacts in columns 1-6 with wired junctions, a coil in column 7.
c3318m200 fullLadder()
{
    c3318m200 doc;
    doc.DefaultAll();
    for (int rung = 1; rung <= LadderRungs; ++rung) {
        // Odd columns get one symbol code and even columns the other, and the element numbers run
        // through 0 to 19: rung 15 with column 5 gives 20 % 20 = 0.
        for (int col = 1; col <= ContactColumns; ++col)
            StoreCellCodes(doc, col, rung, "25", col % 2 ? "45" : "5B", NumberCode((rung + col) % 20));
        // Coil numbers stay within 0 to 9; rung 100 gives 0.
        StoreCellCodes(doc, CoilColumn, rung, "34", "46", NumberCode(rung % 10));
    }
    return doc;
}

void BM_RungQueriesFullLadder(benchmark::State& state)
{
    const c3318m200 doc = fullLadder();
    for (auto _ : state) {
        benchmark::DoNotOptimize(UsedRungCount(doc));
        benchmark::DoNotOptimize(LastUsedRung(doc));
        benchmark::DoNotOptimize(ElementUsed(doc, "Q", "1")); // absent: scans every rung
    }
}
BENCHMARK(BM_RungQueriesFullLadder);

void BM_ReceiveFullLadder(benchmark::State& state)
{
    // The document lives outside the loop, so only the first pass changes cells. Later passes
    // store the same codes again, and what is timed is the cost of the store itself.
    c3318m200 doc;
    doc.DefaultAll();
    for (auto _ : state) {
        for (int rung = 1; rung <= LadderRungs; ++rung) {
            for (int col = 1; col <= ContactColumns; ++col)
                StoreCellCodes(doc, col, rung, "2B", "55", "6F");
            StoreCellCodes(doc, CoilColumn, rung, "43", "42", "61");
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReceiveFullLadder);

void BM_EncodeElement(benchmark::State& state)
{
    for (auto _ : state) {
        // Both forms of element are covered: letters as normally closed contacts, then the numbers
        // from 0 up to and including MaxElementNumber as coils. Building the short argument
        // strings is part of the measured time.
        for (const ElementLetter& entry : ElementLetters)
            benchmark::DoNotOptimize(EncodeElement(std::string(1, entry.letter), SymContactNC, KindContact));
        for (int n = 0; n <= MaxElementNumber; ++n)
            benchmark::DoNotOptimize(EncodeElement(std::to_string(n), SymCoilNO, KindCoil));
    }
}
BENCHMARK(BM_EncodeElement);

} // namespace

BENCHMARK_MAIN();
