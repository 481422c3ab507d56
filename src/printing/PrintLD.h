#pragma once
// The ladder printout: the ladder diagram drawn page by page on an open print job, twenty rungs a page,
// with the same drawing routines as the editor's picture.
#include "widgets/LadderCanvas.h"
#include "report/PrintSurface.h"

#include <functional>
#include <memory>
#include <string>

namespace km391 {

class c3318m200;

// The ladder's drawing surface on a job's pages, in the units the job's scale sets; made after the
// scale is set.
using LadderCanvasFactory = std::function<std::unique_ptr<LadderCanvas>(PrintSurface&)>;
// The printer canvas on a job of the platform's printers.
std::unique_ptr<LadderCanvas> PrinterCanvasFor(PrintSurface& job);

// Page size of the printout in its own units, and its layout.
inline constexpr double LadderPageWidth = 7600;
inline constexpr double LadderPageHeight = 14400;
inline constexpr int RungsPerPage = 20;

// Number of pages for the last used rung: 20 rungs a page, 0 for an empty ladder.
int LadderPageCount(int lastUsedRung);

// Draws the pages of the ladder up to its last used rung on the job, from the page in hand, each page
// closed by a page break; nothing for a ladder without a used rung. printedPath is the file path as
// the heading shows it. Frame, rails, rail stubs, headings and rung numbers go on the job itself;
// symbols, labels, names, wires and END marks on the canvas the factory makes. A printer failure
// raises RuntimeError.
void PrintLD(const c3318m200& doc, PrintSurface& job, const LadderCanvasFactory& canvasFor,
             const std::string& printedPath);

} // namespace km391
