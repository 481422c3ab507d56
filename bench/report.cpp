// The configuration report of a fully used document: building its lines, and printing them with the
// ladder to a PDF file.
#include "document/LadderCells.h"
#include "support/RecordingCanvas.h"
#include "platform/FileDialogs.h"
#include "platform/Printers.h"
#include "printing/PrintData.h"
#include "report/PagePrinter.h"
#include "support/RecordingPrintSurface.h"
#include "support/ReportTestSupport.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace km391 {
namespace {

void BuildFullReport(benchmark::State& state)
{
    std::vector<ScreenTableRow> screens;
    // Also fills the screen table passed to it, so it has to run before the report is built from
    // both.
    const c3318m200 doc = test::FullyPrintedDocument(screens);
    std::size_t lines = 0;
    for (auto _ : state) {
        const auto report = BuildReport(doc, PrintSections::All(), {"/data/full.ztr", screens});
        // Each pass builds the same report, so the count kept from the last one serves for the
        // counter after the loop.
        lines = report.size();
        benchmark::DoNotOptimize(report.data());
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BuildFullReport)->Unit(benchmark::kMicrosecond);

// The file dialog of the PDF writer answers with one path.
class OnePath : public FileDialogs {
public:
    explicit OnePath(std::string path) : m_path(std::move(path)) {}
    FileDialogResult open(const FileDialogRequest&) override { return {}; }
    FileDialogResult save(const FileDialogRequest&) override
    {
        FileDialogResult r;
        // Set explicitly, so that the answer counts as a chosen file and not as a dismissed
        // dialog.
        r.cancelled = false;
        r.path = m_path;
        return r;
    }

private:
    std::string m_path;
};

void PrintFullReportAndLadderToPdf(benchmark::State& state)
{
    std::vector<ScreenTableRow> screens;
    const c3318m200 doc = test::FullyPrintedDocument(screens);
    QTemporaryDir dir;
    // Must be in place before the first PrintData call, because the PDF path is asked for through
    // the save dialog. Each pass is given the same path inside the temporary folder.
    SetFileDialogs(std::make_shared<OnePath>(QFile::encodeName(dir.filePath(QStringLiteral("full.pdf"))).toStdString()));
    QtPrinterCatalog catalog;
    for (auto _ : state)
        PrintData(doc, PrintSections::All(), {"/data/full.ztr", screens}, catalog,
                  PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"full"});
    SetFileDialogs(nullptr);
}
BENCHMARK(PrintFullReportAndLadderToPdf)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace km391

int main(int argc, char** argv)
{
    // Has to come before QApplication is constructed, since that is when Qt picks its platform
    // plugin. A value already set in the environment wins, so the benchmark can still be run on
    // another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built before benchmark::Initialize, so Qt takes its own options out of the arguments first.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
