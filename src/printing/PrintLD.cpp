/*
 * Lays out the ladder diagram on a print job. PrintLD sets the scale, derives the page count from
 * the last used rung and draws frame, rails and headings before the rungs of each page. For each
 * rung it puts the number and the rail stubs on the job, then hands the columns one by one to
 * drawCell, which picks the drawing routines by the cell's symbol. The job and the canvas made
 * from it draw on the same pages, so the fixed positions here have to suit both.
 */
#include "printing/PrintLD.h"

#include "base/MlString.h"
#include "document/LadderCells.h"
#include "widgets/PainterCanvas.h"
#include "ladder/modDraw.h"
#include "platform/Printers.h"

namespace km391 {
namespace {

constexpr const char* kHeadingFont = "MS Sans Serif";
constexpr double kHeadingPoints = 10;
constexpr double kRungNumberPoints = 8;
constexpr double kCentreX = LadderPageWidth / 2;
constexpr double kLeftRail = 1600;
constexpr double kRailTop = 1600;
// 1600 + 600 * 20 = 13600. Rows lie at 1900 to 13300, so the rails reach 300 units past the first
// and the last rung.
constexpr double kRailBottom = kRailTop + 600 * RungsPerPage;
constexpr double kRungNumberX = 1376;
constexpr int kPitch = 600;
constexpr int kFirstElementX = 1800;
constexpr int kElementWidth = 400;
constexpr int kLineWidth = 5;

// A text centred on x with its top at y.
void centredText(PrintSurface& job, double x, double y, const std::string& text)
{
    // The width is measured in the font set at this moment, so the caller sets its font first.
    job.setPosition(x - job.textWidth(text) / 2, y);
    job.printLine(text);
}

void drawFrameAndHeadings(const c3318m200& doc, PrintSurface& job, int page, int pages, const std::string& path)
{
    const double rightRail = job.scaleWidth() - kLeftRail;
    job.setLineWidth(kLineWidth);
    job.drawRect(400, 400, LadderPageWidth - 400, LadderPageHeight - 400, LadderBlack);
    job.drawLine(kLeftRail, kRailTop, kLeftRail, kRailBottom, LadderBlack);
    job.drawLine(rightRail, kRailTop, rightRail, kRailBottom, LadderBlack);

    job.setFont(GetText(1138, kHeadingFont), kHeadingPoints);
    const std::string headings[4] = {
        doc.Application.empty() ? std::string() : GetText(1139, "Application Name: ") + doc.Application,
        GetText(6, "Ladder Diagram"),
        GetText(1140, "Page ") + std::to_string(page) + GetText(1141, " of ") + std::to_string(pages),
        GetText(1142, "File Name: ") + path,
    };
    for (int k = 1; k <= 4; ++k) {
        const std::string& text = headings[k - 1];
        // Without an application name its line stays blank; the other headings keep their places
        // because k still counts it.
        if (!text.empty())
            centredText(job, kCentreX, 400 + k * job.textHeight(text), text);
    }
}

void drawCell(const LadderDrawContext& ctx, LadderCanvas& canvas, const c3318m200& doc, int col, int rung, int y)
{
    // Column 1 starts at 1800 and its element ends at 2200, where its junction is drawn; column 2
    // starts at 2400.
    const int x = kFirstElementX + kPitch * (col - 1);
    const std::string symbol = doc.Elements(col, rung, AttrSymbol);
    const std::string wireCode = doc.Elements(col, rung, AttrWireCode);
    const std::string label = doc.Elements(col, rung, AttrLetter) + doc.Elements(col, rung, AttrNumber);
    // The document also holds the symbol keys without their blank ("ContactNO") and "WireH".
    const std::string_view key = CanonicalSymbol(symbol);
    const LadderColor ink = ctx.inkColor;
    if (key == GetText(1144, "Contact NO")) {
        DrawContactNO(ctx, canvas, x, y, 1, ink);
        DrawElementLabel(ctx, canvas, x, y, label, wireCode, 1, ink);
    } else if (key == GetText(1145, "Contact NC")) {
        DrawContactNC(ctx, canvas, x, y, 1, ink);
        DrawElementLabel(ctx, canvas, x, y, label, wireCode, 1, ink);
    } else if (key == GetText(1146, "Coil NO")) {
        DrawCoil(ctx, canvas, x, y, 2, ink);
        DrawElementLabel(ctx, canvas, x, y, label, wireCode, 2, ink);
    } else if (key == GetText(1148, "WireLR")) {
        DrawWireLR(ctx, canvas, x, y, 5, ink);
    }
    // The junction to the right; a coil's modifier code and "00" are no wire and draw nothing.
    DrawWireCode(ctx, canvas, wireCode, x + kElementWidth, y, 0, ink);
}

} // namespace

std::unique_ptr<LadderCanvas> PrinterCanvasFor(PrintSurface& job)
{
    // A job of another class makes this reference cast throw std::bad_cast.
    auto& printer = dynamic_cast<QtPrintSurface&>(job);
    return std::make_unique<PrinterCanvas>(printer.painter(), printer.unitX(), printer.unitY());
}

int LadderPageCount(int lastUsedRung)
{
    // Rounds up to whole pages: rung 20 gives 39 / 20 = 1, rung 21 gives 40 / 20 = 2.
    return lastUsedRung <= 0 ? 0 : (lastUsedRung + RungsPerPage - 1) / RungsPerPage;
}

void PrintLD(const c3318m200& doc, PrintSurface& job, const LadderCanvasFactory& canvasFor,
             const std::string& printedPath)
{
    job.setScale(0, 0, LadderPageWidth, LadderPageHeight);
    const int last = LastUsedRung(doc);
    const int pages = LadderPageCount(last);
    if (pages == 0)
        return;
    const LadderDrawContext ctx = ProgramDrawContext(nullptr, &doc, 0);
    std::unique_ptr<LadderCanvas> canvas;
    for (int page = 1; page <= pages; ++page) {
        drawFrameAndHeadings(doc, job, page, pages, printedPath);
        if (!canvas)
            canvas = canvasFor(job);
        const int first = RungsPerPage * (page - 1) + 1;
        // Runs through all twenty rows even on the last page, so rungs beyond the last used one
        // still get their numbers.
        for (int rung = first; rung < first + RungsPerPage; ++rung) {
            const int row = rung - first + 1;
            const int y = 1300 + kPitch * row;
            // The headings leave the font at 10 points, and the number is measured below in the
            // current font.
            job.setFont(GetText(1138, kHeadingFont), kRungNumberPoints);
            // With 25 as the last used rung, an empty rung 23 gets an end mark, while rungs 26 to
            // 40 do not.
            if (rung <= last && RungEmpty(doc, rung))
                DrawEndRung(*canvas, static_cast<int>(kRungNumberX), y, 0);
            const std::string number = std::to_string(rung);
            centredText(job, kRungNumberX, y - job.textHeight(GetText(1143, "Sample for Text Height")) / 2, number);
            // The stub runs from 1600 to 1800 and so meets the left edge of the first element.
            if (CellOccupied(doc, 1, rung))
                job.drawLine(kLeftRail, y, kLeftRail + 200, y, LadderBlack);
            if (RungHasCoil(doc, rung))
                job.drawLine(job.scaleWidth() - kLeftRail, y, job.scaleWidth() - kLeftRail - 200, y, LadderBlack);
            for (int col = 1; col <= LadderColumns; ++col)
                drawCell(ctx, *canvas, doc, col, rung, y);
        }
        job.newPage();
    }
}

} // namespace km391
