// The report's page printer and the order of its sections, on a recording job.
#include "report/PagePrinter.h"
#include "report/Report.h"
#include "support/RecordingPrintSurface.h"
#include "support/ReportTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace km391 {
namespace {

std::vector<std::string> numberedLines(int count)
{
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back("line " + std::to_string(i));
    return lines;
}

TEST(PagePrinter, LinesPerPageLeavesTheBottomMargin)
{
    struct Case {
        double pageHeight, lineHeight;
        int expected;
    };
    // The expected counts are the whole quotient less five, but at least 1. 12960 / 200 gives 64
    // and so 59; 12960 / 185 gives 70 and so 65. At a height of 12000 the quotient is 1, and a
    // height of 0 must not be divided by; both give 1.
    for (const Case& c : {Case{12960, 200, 59}, Case{12960, 191, 62}, Case{12960, 185, 65}, Case{12960, 12000, 1},
                          Case{12960, 0, 1}}) {
        EXPECT_EQ(LinesPerPage(c.pageHeight, c.lineHeight), c.expected) << c.lineHeight;
    }
}

TEST(PagePrinter, OnePageFullThenOneMoreLineGoesAloneOntoTheNextPage)
{
    // 59 lines a page at the recording job's line height of 200 units.
    struct Case {
        int lines;
        std::size_t pages;
        std::size_t onLastPage;
    };
    // The cases sit on both sides of a page's end: 59 fills one page, 60 puts one line on a
    // second, 118 fills two and 119 starts a third.
    for (const Case& c : {Case{1, 1, 1}, Case{59, 1, 59}, Case{60, 2, 1}, Case{118, 2, 59}, Case{119, 3, 1}}) {
        test::RecordingPrintSurface job;
        PrintReportPages(job, numberedLines(c.lines));
        // ASSERT leaves the test here on a wrong page count, so back() below is not called on an
        // empty list of pages.
        ASSERT_EQ(job->pages.size(), c.pages) << c.lines;
        EXPECT_EQ(job->pages.back().texts.size(), c.onLastPage) << c.lines;
        // No page break after the last line: the caller decides what follows.
        EXPECT_EQ(job->log.back(), "text") << c.lines;
    }
}

TEST(PagePrinter, EveryPageStartsAtTheMarginInTheReportFontAndLinesFollowOneLineApart)
{
    test::RecordingPrintSurface job;
    // 61 lines put two on the second page, enough to see both the return to the top and the step
    // to the next line there.
    PrintReportPages(job, numberedLines(61));
    EXPECT_EQ(job.scaleHeight(), 12960);
    EXPECT_EQ(job.scaleWidth(), 9360);
    ASSERT_EQ(job->pages.size(), 2u);
    for (const auto& page : job->pages) {
        for (std::size_t i = 0; i < page.texts.size(); ++i) {
            EXPECT_EQ(page.texts[i].x, 0);
            EXPECT_EQ(page.texts[i].y, 200.0 * static_cast<double>(i));
            EXPECT_EQ(page.texts[i].font, "Courier New");
            EXPECT_EQ(page.texts[i].points, 10);
        }
    }
    EXPECT_EQ(job->pages[1].texts[0].text, "line 59");
    EXPECT_EQ(job->pages[1].texts[1].text, "line 60");
}

TEST(ReportBuilder, NoTextSectionGivesOneEmptyLine)
{
    c3318m200 doc;
    doc.DefaultAll();
    PrintSections s;
    // The ladder diagram adds no text lines, and with no text section there is no header either.
    s.PrintLadderDiagram = true;
    EXPECT_EQ(BuildReport(doc, s, {}), std::vector<std::string>{""});
}

TEST(ReportBuilder, HscHeadingFollowsTheHeaderOnlyForTheCounterSections)
{
    c3318m200 doc;
    doc.DefaultAll();
    using Flag = bool PrintSections::*;
    struct Case {
        Flag flag;
        bool heading;
    };
    // A member pointer lets the loop set one flag on a fresh PrintSections, so each case shows the
    // effect of that flag alone.
    for (const Case& c : {Case{&PrintSections::PrintHSCMainCnt, true}, Case{&PrintSections::PrintHSCMainPreset, true},
                          Case{&PrintSections::PrintHSCTotalAndBatch, true}, Case{&PrintSections::PrintHSCRate, true},
                          Case{&PrintSections::PrintHSCOutputs, true}, Case{&PrintSections::PrintHSCInputs, true},
                          Case{&PrintSections::PrintHSCIOOverview, false}, Case{&PrintSections::PrintGeneral, false},
                          Case{&PrintSections::PrintLDElementNames, false}}) {
        PrintSections s;
        s.*c.flag = true;
        const auto lines = BuildReport(doc, s, {});
        // The header of a document without comments: file line, empty line, five lines, empty line.
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(lines[0], "Filename: ");
        EXPECT_EQ(lines[7], "");
        // The size is tested first, so indexes 8 and 9 are read only when they exist.
        const bool heading = lines.size() > 9 && lines[8] == "HSC Configuration:" && lines[9].empty();
        EXPECT_EQ(heading, c.heading);
    }
}

TEST(ReportBuilder, AFullyUsedDocumentPrintsEveryLine)
{
    std::vector<ScreenTableRow> screens;
    const c3318m200 doc = test::FullyUsedDocument(screens);
    const auto lines = BuildReport(doc, PrintSections::All(), {"/data/full.ztr", screens});
    ASSERT_GT(lines.size(), 800u);
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines.at(lines.size() - 2), "  X4      NNNNNNNNNNNNNNNN");
    test::RecordingPrintSurface job;
    PrintReportPages(job, lines);
    // Comparing the joined pages with the input shows that no line, empty ones included, is lost,
    // repeated or moved at a page break.
    EXPECT_EQ(job->allTexts(), lines);
    // Adding 58 before dividing rounds up: 801 lines give 859 / 59 = 14 pages, the last one partly
    // filled.
    EXPECT_EQ(job->pages.size(), (lines.size() + 58) / 59);
}

} // namespace
} // namespace km391
