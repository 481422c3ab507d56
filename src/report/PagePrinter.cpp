/*
 * Splits the report's lines into pages by a count worked out once from the height of a sample
 * text.
 */
#include "report/PagePrinter.h"

#include "base/MlString.h"

#include <cmath>

namespace km391 {

int LinesPerPage(double pageHeight, double lineHeight)
{
    // Written as a negation so that NaN is caught along with zero and negative heights.
    if (!(lineHeight > 0))
        return 1;
    // Both parts are rounded down separately: 12960 units at 200 a line give 64 - 5 = 59.
    const int lines = static_cast<int>(std::floor(pageHeight / lineHeight)) -
                      static_cast<int>(std::floor(1100 / lineHeight));
    return lines > 0 ? lines : 1;
}

void PrintReportPages(PrintSurface& surface, const std::vector<std::string>& lines)
{
    const std::string font = GetText(1135, ReportFontName);
    surface.setScale(ReportScaleLeft, ReportScaleTop, ReportScaleRight, ReportScaleBottom);
    surface.setFont(font, ReportFontPoints);
    surface.setPosition(0, 0);
    const int perPage = LinesPerPage(surface.scaleHeight(), surface.textHeight(GetText(1136, "This is my test!")));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i != 0 && i % static_cast<std::size_t>(perPage) == 0) {
            surface.newPage();
            surface.setFont(font, ReportFontPoints);
            surface.setPosition(0, 0);
        }
        surface.printLine(lines[i]);
    }
}

} // namespace km391
