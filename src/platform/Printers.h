#pragma once
// The printers the program can print to: the system's printers through Qt's print support, plus a
// "Print to PDF" entry that writes a PDF file chosen in the Save dialog. The print dialog lists them,
// reads and forces their paper size and orientation, and starts a job on the chosen one.
#include "report/PrintSurface.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QBuffer;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace km391 {

// Paper size codes of the printer settings the print dialog compares and writes.
enum PaperSizeCode : int {
    PaperLetter = 1,
    PaperLetterSmall = 2,
    PaperLegal = 5,
    PaperA4 = 9,
    PaperNote = 18,
    PaperOther = 256,
};
// Orientation codes.
enum OrientationCode : int { OrientPortrait = 1, OrientLandscape = 2, OrientUnknown = 0 };

// The list entry of the PDF writer.
inline constexpr const char* PrintToPdfName = "Print to PDF";

// One printer with the paper size and orientation a job on it gets.
struct PrinterSetup {
    QString deviceName;
    int paperSize = PaperLetter;
    int orientation = OrientPortrait;
};

// The document a job prints, as the job names it: its name (the print queue's and a PDF's title), the folder the
// PDF's file dialog starts in ("": the dialog's own choice) and the file name that dialog offers, as the caller
// names it ("": an empty name box). The main window offers the name Save offers the document under, with ".pdf"
// (DocumentFileNameWith, app/Saving.h): that is the PDF's one name rule.
struct JobDocument {
    std::string name;
    std::string folder = {};
    std::string pdfName = {};
};

class PrinterCatalog {
public:
    virtual ~PrinterCatalog() = default;
    // Device names in the platform's order, the PDF writer last when there is one.
    virtual QStringList deviceNames() = 0;
    // The system's default printer; "" when there is none.
    virtual QString defaultDeviceName() = 0;
    // The printer's own paper size and orientation codes.
    virtual PrinterSetup settingsOf(const QString& deviceName) = 0;
    // Starts a job on the printer with the setup's paper size and orientation, named for the document.
    // Returns nullptr when the user cancelled (the PDF file dialog); raises RuntimeError when the printer
    // cannot be opened.
    virtual std::unique_ptr<PrintSurface> startJob(const PrinterSetup& setup, const JobDocument& document) = 0;
};

// The system's printers and the PDF writer.
class QtPrinterCatalog : public PrinterCatalog {
public:
    QStringList deviceNames() override;
    QString defaultDeviceName() override;
    PrinterSetup settingsOf(const QString& deviceName) override;
    std::unique_ptr<PrintSurface> startJob(const PrinterSetup& setup, const JobDocument& document) override;
};

// The system's printers and the PDF writer, for the print dialog.
PrinterCatalog& Printers();

// The installed face for a font name the program's drawings use ("Courier New" a fixed-pitch face of
// the same metrics, "MS Sans Serif" and "Arial" a sans-serif, "Arial Narrow" a narrow sans-serif).
QString InstalledFontFamily(std::string_view name);
// That face at a size in points. A fixed-pitch name gives a face that is fixed-pitch (the system's
// fixed font when the usual one is missing); RuntimeError when there is none.
QFont PrintFont(std::string_view name, double points);

// What the print system says about a job once it has been handed to a printer: "" when the printer
// took it, else why it did not. The real one asks the printer's state after the job and, where the
// system's print library is in use (CUPS), that library's last error.
using PrintJobCheck = std::function<std::string(const QPrinter&)>;
// Installs the check the jobs on printers use; nullptr restores the real one.
void SetPrintJobCheck(PrintJobCheck check);
// The real check's verdict from what it found: the printer's state after the job (a
// QPrinter::PrinterState), and the status and text of the print library's last request (status 0
// and "" where there is no such library). "" when the job was taken.
std::string JobRefusal(int printerState, int libraryStatus, const std::string& libraryText);

// A job on a printer or a PDF file through a QPainter. The painter starts on the first thing printed.
class QtPrintSurface : public PrintSurface {
public:
    // A job on a printer, which the surface owns; it begins painting on it. When the job ends, the
    // print system is asked whether the printer took it.
    explicit QtPrintSurface(std::unique_ptr<QPrinter> printer);
    // A PDF document for the file at path (the file system's bytes), set up by the caller through
    // pdfWriter(). It is painted in memory and written over the file only when the job ends, in one
    // step: a failed or aborted job leaves no file and an existing file as it was.
    explicit QtPrintSurface(std::string pdfPath);
    ~QtPrintSurface() override;

    void setScale(double left, double top, double right, double bottom) override;
    double scaleHeight() const override;
    double scaleWidth() const override;
    void setFont(std::string_view name, double points) override;
    double textWidth(std::string_view text) override;
    double textHeight(std::string_view text) override;
    void setPosition(double x, double y) override;
    void printLine(std::string_view text) override;
    void setLineWidth(int pixels) override;
    void drawLine(double x1, double y1, double x2, double y2, int color) override;
    void drawRect(double x1, double y1, double x2, double y2, int color) override;
    void newPage() override;
    void endDoc() override;
    void abortDoc() noexcept override;

    // For drawings that paint on the same job themselves (the ladder's printer canvas): the painter
    // of the current page, a page break that was asked for done first.
    QPainter& painter();
    // The page device the job paints on: the printer, or the PDF writer.
    QPagedPaintDevice& device();
    // The PDF writer of a PDF job; nullptr for a printer.
    QPdfWriter* pdfWriter() { return m_pdf.get(); }
    // Device pixels of a user unit across and down.
    double unitX() const;
    double unitY() const;
    // Device point of a user point.
    QPointF toDevice(double x, double y) const;

private:
    void ensurePage();
    // The printable area of a page in device pixels.
    QRectF printableArea() const;

    std::unique_ptr<QPrinter> m_printer;
    // A PDF job: the document's bytes, the writer that fills them, and the file they are meant for.
    std::unique_ptr<QBuffer> m_pdfBytes;
    std::unique_ptr<QPdfWriter> m_pdf;
    std::string m_pdfPath;
    std::unique_ptr<QPainter> m_painter;
    double m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
    double m_x = 0, m_y = 0;
    QFont m_font;
    int m_lineWidth = 1;
    bool m_pageBreakPending = false;
    bool m_finished = false;
};

} // namespace km391
