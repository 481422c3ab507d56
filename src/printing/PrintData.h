#pragma once
// The print command's work: the report of the chosen sections, then the ladder diagram, as one job.
#include "platform/Printers.h"
#include "printing/PrintLD.h"
#include "report/Report.h"

#include <functional>
#include <string>

namespace km391 {

class FlexGrid;

// Builds the report, starts a job on the printer, prints the report's pages and, when the ladder was
// chosen and any of its rungs is used, the ladder pages after them, and ends the job. With neither a
// text section nor a ladder to print it does nothing; a cancelled PDF file dialog prints nothing.
// Any failure throws the job away (nothing half-printed is released) and shows one "Printer Error"
// box; nothing reaches the caller.
// The ladder pages are drawn with the canvas that canvasFor makes on the job.
void PrintData(const c3318m200& doc, const PrintSections& sections, const ReportContext& context,
               PrinterCatalog& catalog, const PrinterSetup& setup, const JobDocument& document,
               const LadderCanvasFactory& canvasFor = PrinterCanvasFor);

// A file path as the report and the ladder pages print it: whole up to 60 characters, else shortened;
// in the report's code page. "" stays "".
std::string PrintedPath(const std::string& path);

// The report's context for the current document: its file path and the screens table of its window.
ReportContext CurrentReportContext();
// Where CurrentReportContext finds the screens grid of the current document's window (its
// Messages/Screens tab), set by whoever opens document windows; without one, or when it gives none,
// the context has no screens table.
void SetScreensGridSource(std::function<FlexGrid*()> source);
// The job's name for the current document: its file name without the extension, or "Untitled".
std::string CurrentJobName();

} // namespace km391
