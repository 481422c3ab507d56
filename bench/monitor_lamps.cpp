// One poll's work on the program's side: decoding a live status record into the lamps of a full
// page of rungs and painting those 56 lamps on the ladder picture's backing store.
#include "comm/LiveStatus.h"
#include "comm/MonitorLamps.h"
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"
#include "widgets/PainterCanvas.h"
#include "ladder/modDraw.h"
#include "support/StatusRecord.h"

#include "support/QtBenchMain.h"

#include <benchmark/benchmark.h>

using namespace km391;

namespace {

// Every cell of rungs 1-8 holds an element: contacts of every family, coils with pins and modifiers.
c3318m200 fullPage()
{
    c3318m200 doc;
    doc.DefaultAll();
    // The eight contact letters are picked by (rung + col) % 8, so the mix shifts by one from rung
    // to rung; rung 1 starts at "C".
    const char* contacts[] = {"A", "B", "C", "D", "I", "R", "T", "X"};
    const char* coils[] = {"K", "L", "U", "H", "M", "C", "T", "S"};
    // Coils and modifiers are paired by index, one entry for each of the 8 rungs. A longer page
    // needs another entry in both arrays, or the index runs past their end.
    const char* modifiers[] = {"34", "4A", "4A", "34", "35", "42", "4B", "4E"};
    for (int rung = 1; rung <= 8; ++rung) {
        for (int col = 1; col <= ContactColumns; ++col) {
            // Normally closed where rung + col is a multiple of 3, as in rung 1, column 2; the
            // other contacts are normally open.
            const char* symbol = (rung + col) % 3 ? "Contact NO" : "Contact NC";
            StoreCellCodes(doc, col, rung, "25", EncodeElement(contacts[(rung + col) % 8], symbol, KindContact),
                           NumberCode(col % 4 + 1));
        }
        StoreCellCodes(doc, CoilColumn, rung, modifiers[rung - 1], EncodeElement(coils[rung - 1], "Coil NO", KindCoil),
                       NumberCode(rung));
    }
    return doc;
}

std::string busyReply()
{
    test::StatusRecord status;
    // Sets every third position from 2 to 140, which makes (140 - 2) / 3 + 1 = 47 digits, before
    // the day and the time are filled in.
    for (int pos = 2; pos <= 140; pos += 3)
        status.digit(pos, 'A');
    return status.day('3').time("1412").reply();
}

void BM_DecodeStatusRecord(benchmark::State& state)
{
    const c3318m200 doc = fullPage();
    // The reply is built once, so building it is not timed; each pass decodes the same text
    // afresh.
    const std::string reply = busyReply();
    for (auto _ : state) {
        MonitorPage page = MonitorLampStates(doc, reply, 1, "020");
        benchmark::DoNotOptimize(page);
    }
    state.SetLabel("56 cells");
}
BENCHMARK(BM_DecodeStatusRecord)->Unit(benchmark::kMicrosecond);

void BM_DecodeAndPaintLamps(benchmark::State& state)
{
    const c3318m200 doc = fullPage();
    const std::string reply = busyReply();
    ImageCanvas canvas(QSize(440, 411));
    const LadderDrawContext ctx = ProgramDrawContext(&canvas, &doc, 0);
    // The page is drawn once before the loop, as the picture the lamps are painted onto. The loop
    // does not redraw it, so the time is that of decoding and of the lamps alone.
    DrawLadderPage(ctx);
    for (auto _ : state) {
        const MonitorPage page = MonitorLampStates(doc, reply, 1, "020");
        // Position, state and contact kind come out of the decoded page, so painting needs no
        // second look at the document.
        for (const MonitorLamp& lamp : page.lamps)
            DrawMonitorLamp(ctx, lamp.x, lamp.y, lamp.state, lamp.isNC);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel("one page of 8 rungs");
}
BENCHMARK(BM_DecodeAndPaintLamps)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return km391::test::RunQtBenchmarks(argc, argv);
}
