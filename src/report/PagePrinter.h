#pragma once
// Prints the report's lines page by page in a fixed-pitch font, with no header, footer or page number.
#include "report/PrintSurface.h"

#include <string>
#include <vector>

namespace km391 {

// The report's font and page coordinates: the printable area runs from (-1000, -900) to (8360, 12060),
// so that text starting at (0, 0) leaves a margin of 1000 units at the left and 900 at the top.
inline constexpr const char* ReportFontName = "Courier New";
inline constexpr double ReportFontPoints = 10;
inline constexpr double ReportScaleLeft = -1000;
inline constexpr double ReportScaleTop = -900;
inline constexpr double ReportScaleRight = 8360;
inline constexpr double ReportScaleBottom = 12060;

// Lines on one page for a line height in page units: the page height less 1100 units of bottom
// margin, in whole lines (a line height of 200 gives 59). At least 1.
int LinesPerPage(double pageHeight, double lineHeight);

// Prints lines from the first page on: sets the scale and font, then LinesPerPage lines a page, each
// page starting at (0, 0). Leaves the last page open.
void PrintReportPages(PrintSurface& surface, const std::vector<std::string>& lines);

} // namespace km391
