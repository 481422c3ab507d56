// A print that fails: the PDF file it was meant for is left as it was (or never made), and a printer
// that does not take the job is reported, each with one "Printer Error" box.
#include "document/LadderCells.h"
#include "support/RecordingCanvas.h"
#include "printing/PrintData.h"
#include "printing/PrintTestSupport.h"
#include "support/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace km391 {
namespace {

QByteArray Slurp(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file-size limit while it lives, as a nearly full disk gives; SIGXFSZ ignored meanwhile.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_handler)(int) = nullptr;
};

class PdfFailure : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = test::FullyPrintedDocument(screens);
        // The PDF file dialog answers with the path it was given, once: asked again (as after a name refused), it
        // has no answer left and is cancelled, so a print never asks it without end. It takes any name, as a
        // platform's own dialog may, and may do something to the folder while it is open (onShow).
        dialogs.refusesNames = false;
        folder = dir.filePath(QStringLiteral("reports"));
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override { ::chmod(QFile::encodeName(folder).constData(), 0755); }

    // The PDF file dialog's answer: the path chosen.
    void answer(const QString& path)
    {
        dialogs.answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(path).toStdString()));
    }
    // Prints every section to the PDF file at path.
    void print(const QString& path)
    {
        answer(path);
        QtPrinterCatalog catalog;
        PrintData(doc, PrintSections::All(), {"/data/full.ztr", screens}, catalog,
                  PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"full"});
    }
    QStringList entries() const { return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }

    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    test::FakeFileDialogs& dialogs = *sandbox.dialogs;
    std::vector<ScreenTableRow> screens;
    c3318m200 doc;
    QTemporaryDir dir;
    QString folder;
};

TEST_F(PdfFailure, TheFullDocumentIsOneCompletePdfAboveTheLimitTheCasesBelowUse)
{
    const QString pdf = folder + QStringLiteral("/full.pdf");
    print(pdf);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_GT(QFile(pdf).size(), 40960);
    EXPECT_GT(test::PdfPageCount(pdf), 5);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("full.pdf")});
}

TEST_F(PdfFailure, AFailedWriteLeavesNoFileAndAnOldFileAsItWasWithOneBox)
{
    const QByteArray oldPdf = "%PDF-1.4 the report printed last week\n%%EOF\n";
    struct Case {
        const char* what;
        bool oldFileThere;
        std::function<void()> arrange;  // before the print
        bool runsOnlyWherePermissionsBind = false;
    };
    const QString target = folder + QStringLiteral("/report.pdf");
    const Case cases[] = {
        {"disk full, new file", false, {}},
        {"disk full, old file", true, {}},
        {"folder removed while the dialog is open", false,
         [this] { dialogs.onShow = [this](const test::FakeFileDialogs::Call&) { QDir(folder).removeRecursively(); }; }},
        {"read-only old file", true, [&target] { ::chmod(QFile::encodeName(target).constData(), 0444); }},
        {"read-only folder", false, [this] { ::chmod(QFile::encodeName(folder).constData(), 0555); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        dialogs.onShow = nullptr;
        sandbox.boxes->shown.clear();
        if (c.oldFileThere) {
            ASSERT_FALSE(test::WriteTextFile(target, oldPdf).isEmpty());
        }
        if (c.arrange)
            c.arrange();
        if (c.runsOnlyWherePermissionsBind && ::access(QFile::encodeName(folder).constData(), W_OK) == 0) {
            // This process writes anywhere (the super-user): a read-only folder stops nothing here.
            ::chmod(QFile::encodeName(folder).constData(), 0755);
            continue;
        }
        const QStringList before = QDir(folder).exists() ? entries() : QStringList();
        {
            const bool fullDisk = QString::fromLatin1(c.what).startsWith(QLatin1String("disk full"));
            std::unique_ptr<FileSizeLimit> limit = fullDisk ? std::make_unique<FileSizeLimit>(40960) : nullptr;
            print(target);
        }
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        EXPECT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Printer Error"});
        if (c.oldFileThere) {
            EXPECT_EQ(Slurp(target), oldPdf);
        } else {
            EXPECT_FALSE(QFile::exists(target));
        }
        // No half-written file beside it.
        if (QDir(folder).exists()) {
            EXPECT_EQ(entries(), before);
        }
    }
    // With room again the same print replaces the old file with a whole PDF.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_FALSE(test::WriteTextFile(target, oldPdf).isEmpty());
    sandbox.boxes->shown.clear();
    print(target);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_GT(test::PdfPageCount(target), 5);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("report.pdf")});
}

TEST_F(PdfFailure, AnAbortedJobLeavesAnOldFileAsItWas)
{
    const QString target = folder + QStringLiteral("/report.pdf");
    ASSERT_FALSE(test::WriteTextFile(target, "old").isEmpty());
    answer(target);
    QtPrinterCatalog catalog;
    auto job = catalog.startJob(PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"report"});
    ASSERT_NE(job, nullptr);
    job->printLine("Some text");
    job->abortDoc();
    job.reset();
    EXPECT_EQ(Slurp(target), "old");
    EXPECT_EQ(entries(), QStringList{QStringLiteral("report.pdf")});
}

// A dialog that hands back a name the program refuses, without refusing it itself: the refusal's box comes and
// the dialog is asked again at that name. This one has no other name, so the print ends there with nothing
// written, and the dialog was asked twice, not without end.
TEST_F(PdfFailure, ARefusedNameAskedForAgainEndsWhenTheDialogHasNoOtherName)
{
    const QString refused = folder + QStringLiteral("/Backup report.pdf");
    struct Refusal {
        explicit Refusal(std::string path)
        {
            SetSaveRefusal([path](const std::string& chosen, const std::string& notDone) {
                if (chosen != path)
                    return false;
                MsgBox(chosen + ": " + notDone, MsgOkOnly | MsgExclamation, "Name Refused");
                return true;
            });
        }
        ~Refusal() { SetSaveRefusal({}); }
        Refusal(const Refusal&) = delete;
        Refusal& operator=(const Refusal&) = delete;
    } refusal(QFile::encodeName(refused).toStdString());
    print(refused);
    EXPECT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Name Refused"});
    EXPECT_EQ(entries(), QStringList());
}

// ---- A printer that does not take the job ----

TEST(JobRefusal, ThePrinterStateOrThePrintLibrarysLastErrorTellsARefusedJob)
{
    struct Case {
        int state;
        int status;
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {QPrinter::Idle, 0x0000, "successful-ok", ""},
        {QPrinter::Idle, 0x0001, "successful-ok-ignored-or-substituted-attributes", ""},
        {QPrinter::Idle, -1, "", ""},  // no request made yet
        {QPrinter::Idle, 0x0506, "The printer is not accepting jobs.", "The printer is not accepting jobs."},
        {QPrinter::Idle, 0x0401, "Forbidden", "Forbidden"},
        {QPrinter::Idle, 0x0403, "", "The printer did not accept the job."},
        {QPrinter::Idle, 0x0503, "", "The printer did not accept the job."},
        {QPrinter::Idle, 0x1000, "Authentication canceled", "Authentication canceled"},
        {QPrinter::Error, 0x0000, "", "The printer reported an error."},
        {QPrinter::Aborted, 0x0000, "", "The print job was aborted."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JobRefusal(c.state, c.status, c.text), c.expected) << c.state << " " << c.status;
}

// Jobs on a "printer" that is really a PDF file, so that a job on a printer can run where there is none.
class StandInPrinterCatalog : public test::FakePrinterCatalog {
public:
    QString file;
    std::unique_ptr<PrintSurface> startJob(const PrinterSetup& setup, const JobDocument&) override
    {
        started.push_back(setup);
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(file);
        return std::make_unique<QtPrintSurface>(std::move(printer));
    }
};

TEST(PrinterRefusal, AJobThePrinterDidNotTakeGivesOnePrinterErrorBox)
{
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    QTemporaryDir dir;
    StandInPrinterCatalog catalog;
    catalog.file = dir.filePath(QStringLiteral("printer.pdf"));
    c3318m200 doc;
    doc.DefaultAll();
    PrintSections general;
    general.PrintGeneral = true;
    for (const char* refusal : {"", "The printer is not accepting jobs.", "Forbidden"}) {
        SCOPED_TRACE(refusal);
        sandbox.boxes->shown.clear();
        int asked = 0;
        SetPrintJobCheck([&](const QPrinter& printer) {
            ++asked;
            EXPECT_EQ(printer.outputFileName(), catalog.file);
            return std::string(refusal);
        });
        PrintData(doc, general, {}, catalog, PrinterSetup{QStringLiteral("Office Laser")}, {"report"});
        SetPrintJobCheck(nullptr);
        EXPECT_EQ(asked, 1);  // once the job was handed over
        if (*refusal == '\0') {
            EXPECT_TRUE(sandbox.boxes->shown.empty());
        } else {
            EXPECT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Printer Error"});
        }
    }
}

} // namespace
} // namespace km391
