// The print run: the start test, failures, and the pages that reach a real PDF file.
#include "document/LadderCells.h"
#include "support/RecordingCanvas.h"
#include "printing/PrintData.h"
#include "printing/PrintTestSupport.h"
#include "report/Report.h"
#include "report/PagePrinter.h"

#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace km391 {
namespace {

// Runs PrintData against a fake catalog, whose records of started setups and jobs the tests read
// afterwards. Each test starts with the document at its defaults, where no rung is used.
class PrintRun : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }

    void print(const PrintSections& sections)
    {
        // The lambda ignores the surface it gets and returns a RecordingCanvas, so drawing on that
        // canvas does not reach the fake job.
        PrintData(doc, sections, ReportContext{}, catalog, PrinterSetup{QStringLiteral("Office Laser")}, {"Mixer"},
                  [](PrintSurface&) { return std::make_unique<RecordingCanvas>(true); });
    }
    // Sets one flag through a pointer to member and leaves the others at their defaults, which
    // choose nothing, as the first test shows.
    static PrintSections only(bool PrintSections::*flag)
    {
        PrintSections s;
        s.*flag = true;
        return s;
    }
    void useRungOne()
    {
        SetCell(doc, 1, 1, {"I", "1", "20", "45", "61", "Contact NO", "Input", "", "WireSpace"});
    }

    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    test::FakePrinterCatalog catalog;
    c3318m200 doc;
};

TEST_F(PrintRun, NothingChosenOrOnlyAnEmptyLadderTouchesNoPrinter)
{
    print(PrintSections{});
    // The ladder is chosen here, but no rung is used. That counts as nothing to print, not as an
    // error, so no box is expected either.
    print(only(&PrintSections::PrintLadderDiagram));
    EXPECT_TRUE(catalog.started.empty());
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(PrintRun, TheLadderAloneStartsUnderOneEmptyTextLine)
{
    useRungOne();
    print(only(&PrintSections::PrintLadderDiagram));
    // An ASSERT, because the next lines index the first job and must not run without one.
    ASSERT_EQ(catalog.jobs.size(), 1u);
    EXPECT_EQ(catalog.jobs[0]->pageTexts(0).at(0), "");
    EXPECT_TRUE(catalog.jobs[0]->ended);
}

TEST_F(PrintRun, ALadderIsPrintedWhenAnyRungIsUsedThoughRungOneIsEmpty)
{
    struct Case {
        int first, last;
        std::string pageOne;
    };
    // The totals fit twenty rungs a page, counted from rung 1 to the last one used: 40 gives 2
    // pages, 21 gives 2 and 100 gives 5. Empty rungs before the first used one still take up their
    // pages.
    for (const Case& c : {Case{2, 40, "Page 1 of 2"}, Case{21, 21, "Page 1 of 2"}, Case{100, 100, "Page 1 of 5"}}) {
        SCOPED_TRACE(c.first);
        // Clears the rungs of the case before. Otherwise rungs 2 to 40 would still be set when
        // rung 21 is tried, and it would no longer be tested alone.
        doc.DefaultAll();
        for (int rung = c.first; rung <= c.last; ++rung)
            SetCell(doc, 1, rung, {"I", "1", "20", "45", "61", "Contact NO", "Input", "", "WireSpace"});
        ASSERT_FALSE(RungUsed(doc, 1));
        // The catalog keeps its jobs from one print to the next, so they are cleared to make the
        // first entry this case's job.
        catalog.jobs.clear();
        print(only(&PrintSections::PrintLadderDiagram));
        ASSERT_EQ(catalog.jobs.size(), 1u);
        const auto texts = catalog.jobs[0]->pageTexts(0);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.pageOne), texts.end());
        EXPECT_TRUE(catalog.jobs[0]->ended);
        EXPECT_TRUE(sandbox.boxes->shown.empty());
    }
    // With a report, an unused ladder adds no page to it.
    doc.DefaultAll();
    catalog.jobs.clear();
    PrintSections s = only(&PrintSections::PrintGeneral);
    s.PrintLadderDiagram = true;
    print(s);
    ASSERT_EQ(catalog.jobs.size(), 1u);
    EXPECT_EQ(catalog.jobs[0]->pages.size(), 1u);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(PrintRun, AReportIsPrintedAndTheJobEnded)
{
    print(only(&PrintSections::PrintGeneral));
    ASSERT_EQ(catalog.jobs.size(), 1u);
    // Nothing follows the label because the empty ReportContext carries no file name.
    EXPECT_EQ(catalog.jobs[0]->pageTexts(0).at(0), "Filename: ");
    EXPECT_TRUE(catalog.jobs[0]->ended);
    EXPECT_FALSE(catalog.jobs[0]->aborted);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(PrintRun, AFailureWhilePrintingAbortsTheJobAndSaysPrinterError)
{
    // Fails at the first operation and at two later ones, so the job is aborted both before and
    // after some of the work has gone through.
    for (int failing : {1, 3, 5}) {
        catalog.failAtOperation = failing;
        sandbox.boxes->shown.clear();
        print(only(&PrintSections::PrintGeneral));
        // The jobs are not cleared in this loop, so the latest one is at the back.
        const auto& job = catalog.jobs.back();
        EXPECT_TRUE(job->aborted) << failing;
        EXPECT_FALSE(job->ended) << failing;
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].text, "Printer Error");
        EXPECT_EQ(sandbox.boxes->shown[0].title, "Printer Error");
        EXPECT_EQ(sandbox.boxes->shown[0].icon(), MsgExclamation);
    }
}

TEST_F(PrintRun, APrinterThatCannotBeOpenedSaysPrinterErrorAndACancelledFileSaysNothing)
{
    catalog.failStart = true;
    print(only(&PrintSections::PrintGeneral));
    EXPECT_EQ(sandbox.boxes->titles(), std::vector<std::string>{"Printer Error"});
    // Switched off first, so that the second print meets the cancel and not the failed start.
    catalog.failStart = false;
    catalog.cancel = true;
    sandbox.boxes->shown.clear();
    print(only(&PrintSections::PrintGeneral));
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    // Jobs are never cleared in this test, so this covers both prints: neither the failed start
    // nor the cancel left one.
    EXPECT_TRUE(catalog.jobs.empty());
}

TEST(PrintedPath, WholeUpToSixtyCharactersThenShortened)
{
    // 11 characters of folder, 45 letters and 4 of extension make 60, the longest path printed
    // whole. One more letter makes 61, and the path is shortened with "...".
    const std::string sixty = "/home/user/" + std::string(45, 'a') + ".ztr";
    ASSERT_EQ(sixty.size(), 60u);
    EXPECT_EQ(PrintedPath(sixty), sixty);
    const std::string sixtyOne = "/home/user/" + std::string(46, 'a') + ".ztr";
    EXPECT_NE(PrintedPath(sixtyOne), sixtyOne);
    EXPECT_NE(PrintedPath(sixtyOne).find("..."), std::string::npos);
    EXPECT_EQ(PrintedPath(""), "");
    // A file name in any language keeps its characters on paper.
    EXPECT_EQ(PrintedPath("/home/user/Pr\xC3\xBC" "fung.ztr"), "/home/user/Pr\xFC" "fung.ztr");
}

// ---- On a real PDF file ----

class PdfPrint : public ::testing::Test {
protected:
    QString pdfPath(const QString& name) const { return dir.filePath(name); }

    // A job on the PDF writer, writing the given file.
    std::unique_ptr<PrintSurface> pdfJob(const QString& name)
    {
        // The catalog asks the file dialog where to write, so the answer must be queued before
        // startJob. Without it the fake dialog has no path to give.
        sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(pdfPath(name)).toStdString()));
        return catalog.startJob(PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"Report"});
    }

    // The report's lines a page holds on the PDF writer.
    int pdfLinesPerPage()
    {
        auto job = pdfJob(QStringLiteral("measure.pdf"));
        // Scale and font have to match those the report is printed with, or the count measured
        // here would not be the real page capacity.
        job->setScale(ReportScaleLeft, ReportScaleTop, ReportScaleRight, ReportScaleBottom);
        job->setFont(ReportFontName, ReportFontPoints);
        const int lines = LinesPerPage(job->scaleHeight(), job->textHeight("This is my test!"));
        // This job was begun just to measure, and aborting it leaves no measure.pdf behind.
        job->abortDoc();
        return lines;
    }

    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    QtPrinterCatalog catalog;
    QTemporaryDir dir;
};

TEST_F(PdfPrint, APageOfLinesIsOnePageAndOneMoreLineMakesTwoWithNoEmptySheetAfter)
{
    const int perPage = pdfLinesPerPage();
    EXPECT_GT(perPage, 50);
    EXPECT_LT(perPage, 75);
    for (int extra : {0, 1}) {
        std::vector<std::string> lines;
        for (int i = 1; i <= perPage + extra; ++i)
            lines.push_back("Line " + std::to_string(i));
        const QString name = QStringLiteral("pages%1.pdf").arg(extra);
        auto job = pdfJob(name);
        PrintReportPages(*job, lines);
        job->newPage();  // a page break just before the end adds no sheet
        job->endDoc();
        EXPECT_EQ(test::PdfPageCount(pdfPath(name)), 1 + extra);
        // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch, the US Letter size.
        EXPECT_TRUE(test::PdfPageSize(pdfPath(name)).startsWith(QLatin1String("612 x 792")))
            << test::PdfPageSize(pdfPath(name)).toStdString();
        const QStringList pages = test::PdfPageTexts(pdfPath(name));
        ASSERT_EQ(pages.size(), 1 + extra);
        // The last line that fits must be on page one. A capacity one too high would push it to
        // the next page.
        EXPECT_TRUE(pages[0].contains(QStringLiteral("Line %1").arg(perPage)));
        if (extra) {
            EXPECT_TRUE(pages[1].contains(QStringLiteral("Line %1").arg(perPage + 1)));
        }
    }
}

TEST_F(PdfPrint, ColumnsLineUpAtEqualPitchAndEveryPageHasInk)
{
    // The columns start at characters 0, 10 and 20. The third row mixes narrow and wide letters,
    // which would drift apart in a proportional font.
    const std::vector<std::string> lines = {
        "Name      Value     Unit",
        "Preset 1  000123    counts",
        "ii        WWWWWW    ll",
        "      (Key: - = No Action)",
    };
    auto job = pdfJob(QStringLiteral("columns.pdf"));
    PrintReportPages(*job, lines);
    job->endDoc();
    const auto words = test::PdfWords(pdfPath(QStringLiteral("columns.pdf")));
    const auto leftOf = [&words](const char* text) {
        for (const auto& w : words)
            if (w.text == QLatin1String(text))
                return w.left;
        ADD_FAILURE() << text << " not printed";
        // ADD_FAILURE does not stop the test, so a missing word still needs a position, and -1
        // lies off the page.
        return -1.0;
    };
    // The same position for the same column, whatever the letters' shapes.
    const double pitch = (leftOf("Value") - leftOf("Name")) / 10;
    // "Value" starts ten characters after "Name", so a distance of 60 points gives a pitch of 6.
    EXPECT_NEAR(pitch, 6.0, 0.1);  // 10 points at 0.6 of the size
    EXPECT_NEAR(leftOf("000123"), leftOf("Value"), 0.2);
    EXPECT_NEAR(leftOf("WWWWWW"), leftOf("Value"), 0.2);
    EXPECT_NEAR(leftOf("ll"), leftOf("Unit"), 0.2);
    EXPECT_NEAR(leftOf("counts"), leftOf("Unit"), 0.2);
    // Six leading spaces move the word six pitches, about 36 points, to the right, so they are
    // kept on paper.
    EXPECT_NEAR(leftOf("(Key:"), leftOf("Name") + 6 * pitch, 0.2);
    // Text starts 1000 of the 9360 units across the printable area in (a quarter inch in from the edge).
    EXPECT_NEAR(leftOf("Name"), 18 + 576.0 * 1000 / 9360, 1.0);
    const auto images = test::PdfPageImages(pdfPath(QStringLiteral("columns.pdf")), dir.filePath(QStringLiteral("col")));
    ASSERT_EQ(images.size(), 1u);
    // Text can be extracted from a PDF even when nothing visible is drawn, so the rendered page is
    // checked for dark pixels too.
    EXPECT_GT(test::DarkPixels(images[0]), 100);
}

TEST_F(PdfPrint, TheReportOnPaperBeginsWithTheHeaderAndItsSections)
{
    c3318m200 doc;
    doc.DefaultAll();
    PrintSections s;
    s.PrintHSCMainCnt = true;
    s.PrintHSCIOOverview = true;
    const QString pdf = pdfPath(QStringLiteral("report.pdf"));
    // PrintData starts the job itself, so the dialog's answer is queued here and not through
    // pdfJob.
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(pdf).toStdString()));
    PrintData(doc, s, {}, catalog, PrinterSetup{QString::fromLatin1(PrintToPdfName)}, {"report"});
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    const QStringList pages = test::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    // The file name and model lines appear although just the two HSC sections were chosen: the
    // header does not depend on PrintGeneral.
    for (const char* text : {"Filename:", "Model: 3318M-200", "HSC Configuration:", "Main Counter:",
                             "Count Input Mode: Add/Subtract", "I/O Overview:", "Name 1 2 3 4 5 6 7 8 9 10 Rst Run"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(text))) << text;
}

TEST_F(PdfPrint, AFailedJobLeavesNoFile)
{
    auto job = pdfJob(QStringLiteral("aborted.pdf"));
    PrintReportPages(*job, {"Some text"});
    // Text has already been printed when the job is aborted, and still no file may remain under
    // the chosen name.
    job->abortDoc();
    EXPECT_FALSE(QFile::exists(pdfPath(QStringLiteral("aborted.pdf"))));
}

TEST_F(PdfPrint, TheReportFontIsFixedPitch)
{
    const QFont font = PrintFont("Courier New", 10);
    // QFontInfo tells which font is really used, while QFont would repeat the name asked for.
    // Liberation Mono must therefore be available where the test runs, and the column positions
    // checked above rely on its fixed pitch.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    EXPECT_EQ(QFontInfo(font).family(), "Liberation Mono");
}

} // namespace
} // namespace km391
