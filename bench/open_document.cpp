// Opening a file as the user does (the file named on the command line, through the program's own file
// commands) until its document window is shown and painted, with the Summary Info tab in front:
// - comments 0: a one-line comment;
// - comments 1: the longest comments a file may hold, one word of 65536 characters;
// - comments 2: the longest comments in 1024 lines of 62 characters.
// Closing the window between two opens is not timed.
#include "app/FileCommands.h"
#include "app/frmMDI.h"
#include "document/c3318m200.h"
#include "editor/frm3318m200.h"
#include "platform/Ansi.h"
#include "widgets/Globals.h"
#include "support/QtBenchMain.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace km391;

namespace {

std::string Comments(int kind)
{
    if (kind == 1)
        return std::string(65536, 'w');
    if (kind == 2) {
        std::string lines;
        for (int line = 0; line < 1024; ++line)
            lines += std::string(62, static_cast<char>('a' + line % 26)) + "\r\n";
        return lines;
    }
    return "One line of comments";
}

void BM_OpenAndShow(benchmark::State& state)
{
    test::PlatformSandbox sandbox(test::PlatformSandbox::Store::Memory);
    const std::string path = ToPath(sandbox.path(QStringLiteral("comments.ztr")));
    {
        c3318m200 doc;
        doc.DefaultAll();
        doc.AppComments = Comments(static_cast<int>(state.range(0)));
        doc.WriteFile(path);
    }
    auto mdi = std::make_unique<frmMDI>();
    if (!mdi->Startup({QStringLiteral("ostrane")})) {
        state.SkipWithError("the main window did not start");
        return;
    }
    mdi->show();
    QApplication::processEvents();

    for (auto _ : state) {
        OpenCommandLineFile(path);
        if (!DocumentOpen()) {
            state.SkipWithError("the file did not open");
            break;
        }
        QApplication::processEvents();
        const QPixmap shown = CurrentDocWindow->grab();  // lays out and paints every visible control
        benchmark::DoNotOptimize(shown.cacheKey());
        state.PauseTiming();
        FileClose();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (!sandbox.boxes->shown.empty())
        state.SkipWithError(("a box came up: " + sandbox.boxes->shown.front().text).c_str());
    mdi.reset();
    CurrentDocument.reset();
}
BENCHMARK(BM_OpenAndShow)->ArgName("comments")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return km391::test::RunWidgetBenchmarks(argc, argv);
}
