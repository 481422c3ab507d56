#pragma once
// A print job as the report and the ladder printout see it: pages in user units of the caller's
// choosing, fonts by name and size, text lines and simple line drawing. The platform layer puts it on
// a printer or a PDF file; tests record it.
//
// Texts are Windows-1252. A failure of the printer raises RuntimeError; the caller then aborts the job.
#include <string>
#include <string_view>

namespace km391 {

class PrintSurface {
public:
    virtual ~PrintSurface() = default;

    // Maps the printable area of every page to user units: (left, top) at its top left corner,
    // (right, bottom) at its bottom right corner. The two directions are scaled apart.
    virtual void setScale(double left, double top, double right, double bottom) = 0;
    // Height of the printable area in user units.
    virtual double scaleHeight() const = 0;
    // Width of the printable area in user units.
    virtual double scaleWidth() const = 0;

    virtual void setFont(std::string_view name, double points) = 0;
    // Width and height of a text in the current font, in user units.
    virtual double textWidth(std::string_view text) = 0;
    virtual double textHeight(std::string_view text) = 0;

    // The print position: the top left corner of the next text.
    virtual void setPosition(double x, double y) = 0;
    // Prints text at the print position, then moves the position one line down, back to the x at
    // which the line began.
    virtual void printLine(std::string_view text) = 0;

    // Line width in device pixels; colour as red + 256 * green + 65536 * blue.
    virtual void setLineWidth(int pixels) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2, int color) = 0;
    virtual void drawRect(double x1, double y1, double x2, double y2, int color) = 0;

    // Ends the page; the next page starts with the next thing printed, so a page break just before
    // endDoc adds no empty sheet.
    virtual void newPage() = 0;
    // Ends the job and releases it to the printer.
    virtual void endDoc() = 0;
    // Throws the job away (nothing more is printed); never fails.
    virtual void abortDoc() noexcept = 0;
};

} // namespace km391
