// Full redraw of the ladder picture on the screen's backing store, page by page, for a ladder whose
// 100 rungs are all used: contacts with names, wired junctions, a coil with a modifier.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"
#include "widgets/PainterCanvas.h"

#include "support/QtBenchMain.h"

#include <benchmark/benchmark.h>

using namespace km391;

namespace {

c3318m200 fullLadder()
{
    c3318m200 doc;
    doc.DefaultAll();
    // Names inputs 1 to 18, the same range that the contact numbers below are drawn from.
    for (int k = 1; k <= 18; ++k) {
        doc.SetLDName_I(k, "Input number " + std::to_string(k));
    }
    for (int rung = 1; rung <= LadderRungs; ++rung) {
        for (int col = 1; col <= ContactColumns; ++col) {
            // Columns 3 and 6 get a different wire code from the other columns, so a page mixes
            // two kinds of wiring.
            const char* wire = col % 3 == 0 ? "2D" : "25";
            // The + 1 after the remainder keeps the number within 1 to 18: rung 12 with column 6
            // gives 18 % 18 + 1 = 1, never 0.
            StoreCellCodes(doc, col, rung, wire, col % 2 ? "45" : "55", NumberCode((rung + col) % 18 + 1));
        }
        StoreCellCodes(doc, CoilColumn, rung, rung % 2 ? "4E" : "35", "46", NumberCode(rung % 9 + 1));
    }
    return doc;
}

// The picture at the window's size: 6600 by 6160 twips.
constexpr QSize kPicturePixels(440, 411);

void BM_FullRedrawPerPage(benchmark::State& state)
{
    const c3318m200 doc = fullLadder();
    // The size follows from 15 twips a pixel: 6600 / 15 = 440, and 6160 / 15 = 410.7, rounded up
    // to 411.
    ImageCanvas canvas(kPicturePixels);
    // DrawLadderPage gets nothing but this context, so the canvas and the document passed by
    // address must outlive it.
    LadderDrawContext ctx = ProgramDrawContext(&canvas, &doc, 0);
    ctx.highlightStyle = 1;
    int top = 0;
    for (auto _ : state) {
        ctx.topRung = top;
        DrawLadderPage(ctx);
        benchmark::DoNotOptimize(canvas.image().constBits());
        // The top rung moves on between iterations, so the result is a mean over different pages,
        // not the time of one page drawn again and again.
        top = top >= LadderMaxTopRung ? 0 : top + LadderVisibleRows;
    }
    state.SetLabel("one page of 8 rungs");
}
BENCHMARK(BM_FullRedrawPerPage)->Unit(benchmark::kMicrosecond);

void BM_FullRedrawAllRungs(benchmark::State& state)
{
    const c3318m200 doc = fullLadder();
    ImageCanvas canvas(kPicturePixels);
    LadderDrawContext ctx = ProgramDrawContext(&canvas, &doc, 0);
    for (auto _ : state) {
        // A step of 4 is half a page of 8 rungs, so neighbouring pages overlap and most rungs are
        // drawn twice in a pass. Tops 0, 4, ... 92 make the 24 pages of the label.
        for (int top = 0; top <= LadderMaxTopRung; top += 4) {
            ctx.topRung = top > LadderMaxTopRung ? LadderMaxTopRung : top;
            DrawLadderPage(ctx);
        }
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    state.SetLabel("24 pages covering rungs 1-100");
}
BENCHMARK(BM_FullRedrawAllRungs)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return km391::test::RunQtBenchmarks(argc, argv);
}
