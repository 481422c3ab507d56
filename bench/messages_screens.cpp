// Refilling the Messages/Screens tab from a document whose 24 run and 16 ladder messages all stand on
// display lines with variables and screens: the message list of one range, the screen matrix and the
// preview of one screen (what a defaults button, a delete or the message editor's return costs), and
// the screen table alone (what the printed report reads).
#include "document/MsgCodec.h"
#include "document/c3318m200.h"
#include "messages/MessagesScreensTab.h"
#include "messages/modScreens.h"
#include "widgets/FlexGrid.h"
#include "support/QtBenchMain.h"

#include <benchmark/benchmark.h>

using namespace km391;

namespace {

c3318m200 fullMessages()
{
    c3318m200 doc;
    doc.DefaultAll();
    doc.DefaultRunMsgTest();
    doc.DefaultLDMsgTest();
    doc.DispFormat = 3;
    doc.ViewKeyScroll = 3;
    for (int i = 1; i <= 24; ++i)
        doc.SetRunMessage(i, RecordWithScreens(doc.RunMessage(i), (i * 37) & 0xFF));
    for (int i = 1; i <= 16; ++i)
        doc.SetLD_Display(i, 1, RecordWithScreens(doc.LD_Display(i, 1), (i * 53) & 0xFF));
    return doc;
}

void BM_RefillTab(benchmark::State& state)
{
    c3318m200 doc = fullMessages();
    MessagesScreensTab tab(doc);
    tab.LoadMessages();
    tab.LoadScreens();
    for (auto _ : state) {
        tab.LoadMessages();
        tab.RefreshScreens();
        benchmark::DoNotOptimize(tab.grdScrMsgs->rows());
    }
    state.SetLabel(std::to_string(ScreenTable(doc).size()) + " messages listed");
}
BENCHMARK(BM_RefillTab)->Unit(benchmark::kMicrosecond);

void BM_ScreenTable(benchmark::State& state)
{
    const c3318m200 doc = fullMessages();
    for (auto _ : state)
        benchmark::DoNotOptimize(ScreenTable(doc));
}
BENCHMARK(BM_ScreenTable)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return km391::test::RunWidgetBenchmarks(argc, argv);
}
