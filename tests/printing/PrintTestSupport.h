#pragma once
// Printers for the print tests: a scripted catalog whose jobs record what they print, and helpers
// that print to a real PDF file and read it back with the poppler tools.
#include "platform/Printers.h"
#include "support/RecordingPrintSurface.h"
#include "support/TestSupport.h"

#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

namespace km391::test {

class FakePrinterCatalog : public PrinterCatalog {
public:
    QStringList names{QStringLiteral("Office Laser"), QStringLiteral("Label Printer")};
    QString defaultName = QStringLiteral("Office Laser");
    // A printer's own settings; a printer not listed has letter paper in portrait.
    std::map<QString, PrinterSetup> own;
    bool cancel = false;      // the job's file dialog is cancelled
    bool failStart = false;   // the printer cannot be opened
    int failAtOperation = 0;  // the job's operation that fails
    std::vector<PrinterSetup> started;
    std::vector<std::shared_ptr<PrintRecord>> jobs;

    QStringList deviceNames() override { return names; }
    QString defaultDeviceName() override { return defaultName; }
    PrinterSetup settingsOf(const QString& deviceName) override
    {
        const auto it = own.find(deviceName);
        PrinterSetup setup = it != own.end() ? it->second : PrinterSetup{};
        setup.deviceName = deviceName;
        return setup;
    }
    std::unique_ptr<PrintSurface> startJob(const PrinterSetup& setup, const JobDocument&) override
    {
        started.push_back(setup);
        if (failStart)
            throw RuntimeError(ErrPathFileAccess, "The printer could not be opened.");
        if (cancel)
            return nullptr;
        auto record = std::make_shared<PrintRecord>();
        record->failAtOperation = failAtOperation;
        jobs.push_back(record);
        return std::make_unique<RecordingPrintSurface>(record);
    }
};

// The real printers, with the PDF writer reporting the settings given.
class PdfCatalog : public QtPrinterCatalog {
public:
    PrinterSetup pdfOwn;
    PrinterSetup settingsOf(const QString& deviceName) override
    {
        PrinterSetup setup = pdfOwn;
        setup.deviceName = deviceName;
        return setup;
    }
};

// Runs a poppler tool and returns its standard output ("" when it fails).
inline QString RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// "612 x 792 pts (letter)" and the like.
inline QString PdfPageSize(const QString& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

// The text of every page, laid out as on paper; pages split at form feeds.
inline QStringList PdfPageTexts(const QString& pdf)
{
    QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// Words of a PDF with the left edge and the top of each, in points, page by page from 1.
struct PdfWord {
    int page = 0;
    QString text;
    double left = 0, top = 0;
};
inline std::vector<PdfWord> PdfWords(const QString& pdf)
{
    std::vector<PdfWord> words;
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    int page = 0;
    for (const QString& raw : html.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("<page")))
            ++page;
        if (!line.startsWith(QLatin1String("<word")))
            continue;
        const auto attribute = [&line](const char* name) {
            const QString key = QString::fromLatin1(name) + QStringLiteral("=\"");
            const auto from = line.indexOf(key) + key.size();
            return line.mid(from, line.indexOf(QLatin1Char('"'), from) - from).toDouble();
        };
        PdfWord word;
        word.page = page;
        word.left = attribute("xMin");
        word.top = attribute("yMin");
        const auto open = line.indexOf(QLatin1Char('>')) + 1;
        word.text = line.mid(open, line.lastIndexOf(QLatin1String("</word>")) - open);
        words.push_back(word);
    }
    return words;
}

// Each page as a small picture.
inline std::vector<QImage> PdfPageImages(const QString& pdf, const QString& prefix, int dpi = 40)
{
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf, prefix});
    std::vector<QImage> images;
    for (int page = 1;; ++page) {
        QImage image;
        bool found = false;
        for (const QString& name : {QStringLiteral("%1-%2.png").arg(prefix).arg(page),
                                    QStringLiteral("%1-%2.png").arg(prefix).arg(page, 2, 10, QLatin1Char('0')),
                                    QStringLiteral("%1-%2.png").arg(prefix).arg(page, 3, 10, QLatin1Char('0'))}) {
            if (image.load(name)) {
                found = true;
                break;
            }
        }
        if (!found)
            break;
        images.push_back(image);
    }
    return images;
}

// Number of dark pixels of a picture.
inline int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

} // namespace km391::test
