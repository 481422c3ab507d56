#include "platform/Printers.h"

#include "base/RuntimeError.h"
#include "document/ConfigFile.h"
#include "platform/Ansi.h"
#include "platform/FileDialogs.h"
#include "platform/ProgramColor.h"

#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrinter>
#include <QPrinterInfo>

#include <dlfcn.h>

#include <cstdint>

namespace km391 {
namespace {

int paperCodeOf(const QPageSize& size)
{
    switch (size.id()) {
    case QPageSize::Letter: return PaperLetter;
    case QPageSize::LetterSmall: return PaperLetterSmall;
    case QPageSize::Legal: return PaperLegal;
    case QPageSize::A4: return PaperA4;
    case QPageSize::Note: return PaperNote;
    default: return PaperOther;
    }
}

QPageSize pageSizeOf(int code)
{
    switch (code) {
    case PaperLetterSmall: return QPageSize(QPageSize::LetterSmall);
    case PaperNote: return QPageSize(QPageSize::Note);
    case PaperLegal: return QPageSize(QPageSize::Legal);
    case PaperA4: return QPageSize(QPageSize::A4);
    default: return QPageSize(QPageSize::Letter);
    }
}

int orientationCodeOf(QPageLayout::Orientation orientation)
{
    return orientation == QPageLayout::Landscape ? OrientLandscape : OrientPortrait;
}

// What a line of the report shows: its characters, with a visible mark for a character the printer
// has no picture for (a control character or a byte the code page leaves undefined).
QString shownText(std::string_view text)
{
    QString shown = FromAnsi(text);
    for (QChar& c : shown)
        if (!c.isPrint())
            c = QChar(0x00BF);
    return shown;
}

// The unprintable edge of a sheet that a PDF gets like a printer's.
constexpr double kPdfMarginInches = 0.25;
// Dots per inch of a PDF job, as of a printer in high resolution.
constexpr int kPdfResolution = 1200;

PrintJobCheck& installedJobCheck()
{
    static PrintJobCheck check;
    return check;
}

// The status and text of the last request CUPS made on this thread, when the print support hands jobs
// to CUPS (its library is then loaded in the program); status 0 otherwise. Looked up at run time, so
// the program neither needs CUPS to build nor loads it itself.
std::pair<int, std::string> CupsLastError()
{
    void* cups = ::dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (cups == nullptr)
        return {0, {}};
    using StatusFn = int (*)();
    using TextFn = const char* (*)();
    const auto status = reinterpret_cast<StatusFn>(::dlsym(cups, "cupsLastError"));
    const auto text = reinterpret_cast<TextFn>(::dlsym(cups, "cupsLastErrorString"));
    std::pair<int, std::string> found{0, {}};
    if (status != nullptr) {
        found.first = status();
        const char* said = text != nullptr ? text() : nullptr;
        if (said != nullptr)
            found.second = said;
    }
    ::dlclose(cups);
    return found;
}

std::string SystemJobCheck(const QPrinter& printer)
{
    const auto [status, text] = CupsLastError();
    return JobRefusal(static_cast<int>(printer.printerState()), status, text);
}

} // namespace

QString InstalledFontFamily(std::string_view name)
{
    if (name == "Courier New")
        return QStringLiteral("Liberation Mono");
    if (name == "Arial Narrow")
        return QStringLiteral("Liberation Sans Narrow");
    if (name == "MS Sans Serif" || name == "Arial")
        return QStringLiteral("Liberation Sans");
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QFont PrintFont(std::string_view name, double points)
{
    QFont font(InstalledFontFamily(name));
    font.setPointSizeF(points);
    if (name != "Courier New")
        return font;
    font.setStyleHint(QFont::TypeWriter);
    if (QFontInfo(font).fixedPitch())
        return font;
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    if (!QFontInfo(font).fixedPitch())
        throw RuntimeError(ErrFileNotFound, "No fixed-pitch font is installed for the report.");
    return font;
}

std::string JobRefusal(int printerState, int libraryStatus, const std::string& libraryText)
{
    if (printerState == QPrinter::Error)
        return "The printer reported an error.";
    if (printerState == QPrinter::Aborted)
        return "The print job was aborted.";
    // IPP status codes: 0x0000-0x00FF successful; anything above, a job not created (redirected,
    // refused by the client's fault, or the server's: not accepting jobs, forbidden, not authorised).
    // A negative status is the library's "no status yet".
    if (libraryStatus > 0x00FF)
        return libraryText.empty() ? std::string("The printer did not accept the job.") : libraryText;
    return {};
}

void SetPrintJobCheck(PrintJobCheck check)
{
    installedJobCheck() = std::move(check);
}

// ---- QtPrintSurface ----

QtPrintSurface::QtPrintSurface(std::unique_ptr<QPrinter> printer) : m_printer(std::move(printer))
{
    m_font = PrintFont("Courier New", 10);
}

QtPrintSurface::QtPrintSurface(std::string pdfPath)
    : m_pdfBytes(std::make_unique<QBuffer>()), m_pdfPath(std::move(pdfPath))
{
    m_pdfBytes->open(QIODevice::WriteOnly);
    m_pdf = std::make_unique<QPdfWriter>(m_pdfBytes.get());
    m_pdf->setResolution(kPdfResolution);
    m_font = PrintFont("Courier New", 10);
}

QtPrintSurface::~QtPrintSurface()
{
    if (!m_finished)
        abortDoc();
}

QPagedPaintDevice& QtPrintSurface::device()
{
    if (m_printer)
        return *m_printer;
    return *m_pdf;
}

void QtPrintSurface::setScale(double left, double top, double right, double bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
}

double QtPrintSurface::scaleHeight() const
{
    return m_bottom - m_top;
}

double QtPrintSurface::scaleWidth() const
{
    return m_right - m_left;
}

QRectF QtPrintSurface::printableArea() const
{
    if (m_printer)
        return m_printer->pageRect(QPrinter::DevicePixel);
    return m_pdf->pageLayout().paintRectPixels(m_pdf->resolution());
}

double QtPrintSurface::unitX() const
{
    return printableArea().width() / (m_right - m_left);
}

double QtPrintSurface::unitY() const
{
    return printableArea().height() / (m_bottom - m_top);
}

QPointF QtPrintSurface::toDevice(double x, double y) const
{
    return {(x - m_left) * unitX(), (y - m_top) * unitY()};
}

void QtPrintSurface::setFont(std::string_view name, double points)
{
    m_font = PrintFont(name, points);
}

double QtPrintSurface::textWidth(std::string_view text)
{
    return QFontMetricsF(m_font, &device()).horizontalAdvance(shownText(text)) / unitX();
}

double QtPrintSurface::textHeight(std::string_view)
{
    return QFontMetricsF(m_font, &device()).height() / unitY();
}

void QtPrintSurface::setPosition(double x, double y)
{
    m_x = x;
    m_y = y;
}

void QtPrintSurface::printLine(std::string_view text)
{
    QPainter& p = painter();
    p.setFont(m_font);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(m_font, &device());
    const QPointF at = toDevice(m_x, m_y);
    if (!text.empty())
        p.drawText(QPointF(at.x(), at.y() + metrics.ascent()), shownText(text));
    m_y += metrics.height() / unitY();
}

void QtPrintSurface::setLineWidth(int pixels)
{
    m_lineWidth = pixels;
}

void QtPrintSurface::drawLine(double x1, double y1, double x2, double y2, int color)
{
    QPainter& p = painter();
    p.setPen(QPen(ColorFromRGB(color), m_lineWidth));
    p.drawLine(toDevice(x1, y1), toDevice(x2, y2));
}

void QtPrintSurface::drawRect(double x1, double y1, double x2, double y2, int color)
{
    QPainter& p = painter();
    p.setPen(QPen(ColorFromRGB(color), m_lineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(toDevice(x1, y1), toDevice(x2, y2)));
}

void QtPrintSurface::newPage()
{
    if (m_painter)
        m_pageBreakPending = true;
}

void QtPrintSurface::ensurePage()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&device())) {
            m_painter.reset();
            throw RuntimeError(ErrPathFileAccess, "The printer could not be opened.");
        }
    }
    if (m_pageBreakPending) {
        m_pageBreakPending = false;
        if (!device().newPage())
            throw RuntimeError(ErrPathFileAccess, "The printer refused a new page.");
    }
}

QPainter& QtPrintSurface::painter()
{
    ensurePage();
    return *m_painter;
}

void QtPrintSurface::endDoc()
{
    m_finished = true;
    if (!m_painter)
        return;
    if (!m_painter->end())
        throw RuntimeError(ErrPathFileAccess, "The print job could not be finished.");
    if (m_pdf) {
        // The finished document replaces the file in one step; on any failure the file stays as it was.
        ReplaceFileContents(m_pdfPath, std::string_view(m_pdfBytes->data().constData(),
                                                        static_cast<std::size_t>(m_pdfBytes->data().size())));
        return;
    }
    const PrintJobCheck& check = installedJobCheck();
    const std::string refusal = check ? check(*m_printer) : SystemJobCheck(*m_printer);
    if (!refusal.empty())
        throw RuntimeError(ErrPathFileAccess, refusal);
}

void QtPrintSurface::abortDoc() noexcept
{
    m_finished = true;
    if (!m_painter)
        return;
    if (m_printer)
        m_printer->abort();
    if (m_painter->isActive())
        m_painter->end();
    // A PDF job never wrote its file: its bytes are simply dropped.
    if (m_pdfBytes)
        m_pdfBytes->buffer().clear();
}

// ---- QtPrinterCatalog ----

QStringList QtPrinterCatalog::deviceNames()
{
    QStringList names = QPrinterInfo::availablePrinterNames();
    names.append(QString::fromLatin1(PrintToPdfName));
    return names;
}

QString QtPrinterCatalog::defaultDeviceName()
{
    return QPrinterInfo::defaultPrinterName();
}

PrinterSetup QtPrinterCatalog::settingsOf(const QString& deviceName)
{
    PrinterSetup setup;
    setup.deviceName = deviceName;
    if (deviceName == QLatin1String(PrintToPdfName)) {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        setup.paperSize = paperCodeOf(pdf.pageLayout().pageSize());
        setup.orientation = orientationCodeOf(pdf.pageLayout().orientation());
        return setup;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    QPrinter printer(info, QPrinter::HighResolution);
    setup.paperSize = paperCodeOf(info.defaultPageSize());
    setup.orientation = orientationCodeOf(printer.pageLayout().orientation());
    return setup;
}

std::unique_ptr<PrintSurface> QtPrinterCatalog::startJob(const PrinterSetup& setup, const JobDocument& document)
{
    const QPageSize pageSize = pageSizeOf(setup.paperSize);
    const QPageLayout::Orientation orientation =
        setup.orientation == OrientLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (setup.deviceName == QLatin1String(PrintToPdfName)) {
        FileDialogRequest request;
        request.title = "Print to PDF";
        request.filter = "PDF Files (*.pdf)|*.pdf";
        request.initialFolder = document.folder;
        request.fileName = document.pdfName;
        request.defaultExtension = "pdf";
        request.flags = OfnOverwritePrompt | OfnPathMustExist;
        request.notDone = "The report was not printed";
        const FileDialogResult chosen = ShowSave(request);  // never a name the program keeps
        if (chosen.cancelled)
            return nullptr;
        auto job = std::make_unique<QtPrintSurface>(chosen.path);
        QPdfWriter& pdf = *job->pdfWriter();
        pdf.setTitle(QString::fromStdString(document.name));
        pdf.setPageMargins(QMarginsF(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches),
                           QPageLayout::Inch);
        pdf.setPageSize(pageSize);
        pdf.setPageOrientation(orientation);
        return job;
    }
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(setup.deviceName);
    if (!printer->isValid())
        throw RuntimeError(ErrPathFileAccess, "The printer is not available.");
    printer->setDocName(QString::fromStdString(document.name));
    printer->setPageSize(pageSize);
    printer->setPageOrientation(orientation);
    return std::make_unique<QtPrintSurface>(std::move(printer));
}

PrinterCatalog& Printers()
{
    static QtPrinterCatalog catalog;
    return catalog;
}

} // namespace km391
