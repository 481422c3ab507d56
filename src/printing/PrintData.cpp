#include "printing/PrintData.h"

#include "base/MlString.h"
#include "document/LadderCells.h"
#include "messages/modScreens.h"
#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "report/PagePrinter.h"
#include "widgets/Globals.h"
#include "platform/PathRoutines.h"

#include <QFile>
#include <QFileInfo>

#include <exception>
#include <memory>
#include <utility>

namespace km391 {

void PrintData(const c3318m200& doc, const PrintSections& sections, const ReportContext& context,
               PrinterCatalog& catalog, const PrinterSetup& setup, const JobDocument& document,
               const LadderCanvasFactory& canvasFor)
{
    std::unique_ptr<PrintSurface> job;
    try {
        const bool ladder = sections.PrintLadderDiagram && LastUsedRung(doc) > 0;
        if (!sections.anyReport() && !ladder)
            return;
        // The whole text is known before the printer is touched.
        const std::vector<std::string> lines = BuildReport(doc, sections, context);
        job = catalog.startJob(setup, document);
        if (!job)
            return;
        PrintReportPages(*job, lines);
        if (ladder) {
            // After a report the ladder starts on a page of its own; alone, under the empty line.
            if (sections.anyReport())
                job->newPage();
            PrintLD(doc, *job, canvasFor, context.printedPath);
        }
        job->endDoc();
    } catch (const std::exception&) {
        if (job)
            job->abortDoc();
        MsgBox(GetText(1137, "Printer Error"), MsgExclamation, GetText(1137, "Printer Error"));
    }
}

std::string PrintedPath(const std::string& path)
{
    // Shortened in characters of the file system's name, so a letter such as "ü" is never cut in half.
    const std::u32string shown = ShortenPath(FromPath(path).toStdU32String());
    return ToAnsi(QString::fromStdU32String(shown));
}

namespace {
std::function<FlexGrid*()>& screensGridSource()
{
    static std::function<FlexGrid*()> source;
    return source;
}
} // namespace

void SetScreensGridSource(std::function<FlexGrid*()> source)
{
    screensGridSource() = std::move(source);
}

ReportContext CurrentReportContext()
{
    ReportContext context;
    context.printedPath = PrintedPath(CurrentFilePath);
    // The screens table as the Messages/Screens tab shows it.
    if (FlexGrid* grid = screensGridSource() ? screensGridSource()() : nullptr)
        context.screens = ScreenTableOf(*grid);
    return context;
}

std::string CurrentJobName()
{
    if (CurrentFilePath.empty())
        return "Untitled";
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(CurrentFilePath))).completeBaseName().toStdString();
}

} // namespace km391
