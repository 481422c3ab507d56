// The ladder printout: pages, headings, rung rows and cells on a recording job and canvas, one ladder
// through the whole print run, and a ladder page on a real PDF.
#include "document/LadderCells.h"
#include "support/RecordingCanvas.h"
#include "printing/PrintData.h"
#include "printing/PrintLD.h"
#include "printing/PrintTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace km391 {
namespace {

constexpr CellFields ContactI1 = {"I", "1", "20", "45", "61", "Contact NO", "Input", "", "WireSpace"};
constexpr CellFields HorizontalWire = {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"};

// A printer canvas whose operations stay after the printout has dropped it.
class KeptCanvas : public RecordingCanvas {
public:
    explicit KeptCanvas(std::vector<CanvasOp>& kept) : RecordingCanvas(true), m_kept(kept) {}
    ~KeptCanvas() override { m_kept = ops(); }

private:
    std::vector<CanvasOp>& m_kept;
};

class LadderPrintout : public ::testing::Test {
protected:
    void SetUp() override { doc.DefaultAll(); }

    void print(const std::string& path = {})
    {
        PrintLD(doc, job, [this](PrintSurface&) { return std::make_unique<KeptCanvas>(canvasOps); }, path);
    }
    int count(const char* what) const { return static_cast<int>(std::count(job->log.begin(), job->log.end(), what)); }
    bool jobShows(std::size_t page, const std::string& text) const
    {
        const auto texts = job->pageTexts(page);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    std::vector<CanvasOp> canvasTexts(const std::string& text) const
    {
        std::vector<CanvasOp> found;
        for (const CanvasOp& op : canvasOps)
            if (op.kind == CanvasOp::Text && op.text == text)
                found.push_back(op);
        return found;
    }
    bool canvasHasLine(double x1, double y1, double x2, double y2) const
    {
        return std::any_of(canvasOps.begin(), canvasOps.end(), [&](const CanvasOp& op) {
            const auto near = [](double a, double b) { return std::abs(a - b) < 1e-6; };
            return op.kind == CanvasOp::Line && near(op.x1, x1) && near(op.y1, y1) && near(op.x2, x2) && near(op.y2, y2);
        });
    }

    c3318m200 doc;
    test::RecordingPrintSurface job;
    std::vector<CanvasOp> canvasOps;
};

TEST_F(LadderPrintout, TwentyRungsAPage)
{
    struct Case {
        int lastRung;
        int pages;
    };
    for (const Case& c : {Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{40, 2}, Case{100, 5}}) {
        job = test::RecordingPrintSurface();
        doc.DefaultAll();
        SetCell(doc, 1, c.lastRung, ContactI1);
        print();
        EXPECT_EQ(LadderPageCount(c.lastRung), c.pages);
        ASSERT_EQ(static_cast<int>(job->pages.size()), c.pages) << c.lastRung;
        // Every page closed by a page break, the last one too.
        EXPECT_EQ(count("newPage"), c.pages);
        EXPECT_EQ(job->log.back(), "newPage");
        for (int p = 0; p < c.pages; ++p) {
            const std::string title = "Page " + std::to_string(p + 1) + " of " + std::to_string(c.pages);
            EXPECT_TRUE(jobShows(static_cast<std::size_t>(p), title)) << title;
            // Every row numbered, also after the last used rung.
            EXPECT_TRUE(jobShows(static_cast<std::size_t>(p), std::to_string(20 * p + 1)));
            EXPECT_TRUE(jobShows(static_cast<std::size_t>(p), std::to_string(20 * p + 20)));
        }
    }
}

TEST_F(LadderPrintout, AnEmptyLadderPrintsNothing)
{
    print();
    EXPECT_TRUE(job->pages.empty());
    EXPECT_EQ(count("newPage"), 0);
}

TEST_F(LadderPrintout, FrameRailsAndHeadingsInTheirPlaces)
{
    SetCell(doc, 1, 1, ContactI1);
    print();
    const auto& lines = job->pages.at(0).lines;
    ASSERT_GE(lines.size(), 3u);
    EXPECT_TRUE(lines[0].rect);
    EXPECT_EQ(std::vector<double>({lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2}),
              std::vector<double>({400, 400, 7200, 14000}));
    EXPECT_EQ(std::vector<double>({lines[1].x1, lines[1].y1, lines[1].x2, lines[1].y2}),
              std::vector<double>({1600, 1600, 1600, 13600}));
    EXPECT_EQ(std::vector<double>({lines[2].x1, lines[2].y1, lines[2].x2, lines[2].y2}),
              std::vector<double>({6000, 1600, 6000, 13600}));
    EXPECT_EQ(lines[0].width, 5);
    // No application name: line 1 stays blank and the rest keep their places (200 units a line).
    const auto& texts = job->pages.at(0).texts;
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, "Ladder Diagram");
    EXPECT_EQ(texts[0].y, 400 + 2 * 200);
    EXPECT_EQ(texts[0].x, 3800 - 14 * 100 / 2);
    EXPECT_EQ(texts[1].text, "Page 1 of 1");
    EXPECT_EQ(texts[2].text, "File Name: ");
    EXPECT_EQ(texts[2].y, 400 + 4 * 200);
    EXPECT_EQ(texts[0].font, "MS Sans Serif");
    EXPECT_EQ(texts[0].points, 10);

    job = test::RecordingPrintSurface();
    doc.Application = "Mixer";
    print("/data/mixer.ztr");
    EXPECT_EQ(job->pages.at(0).texts.at(0).text, "Application Name: Mixer");
    EXPECT_EQ(job->pages.at(0).texts.at(0).y, 400 + 200);
    EXPECT_TRUE(jobShows(0, "File Name: /data/mixer.ztr"));
}

TEST_F(LadderPrintout, RungRowsNumbersEndMarksAndStubs)
{
    SetCell(doc, 1, 1, ContactI1);
    BlankRung(doc, 2);                 // used, all blank: no END
    SetCell(doc, 7, 4, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
    // Rung 3 never used and before the last used rung: END. Rungs 5 to 20: numbers only.
    print();
    const auto ends = canvasTexts("END");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].y1, 1300 + 600 * 3 - 100 / 2);  // centred on rung 3's line
    EXPECT_TRUE(canvasHasLine(1376 + 448, 3100, 1376 + 2248, 3100));
    // Rung number 1 centred on x 1376, on its line at 1900.
    const auto& texts = job->pages.at(0).texts;
    const auto one = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "1"; });
    ASSERT_NE(one, texts.end());
    EXPECT_EQ(one->x, 1376 - 50);
    EXPECT_EQ(one->y, 1900 - 100);
    EXPECT_EQ(one->points, 8);
    // Left stub for rung 1's contact, right stub for rung 4's coil; none elsewhere.
    std::vector<std::vector<double>> stubs;
    for (const auto& l : job->pages.at(0).lines)
        if (!l.rect && l.y1 == l.y2)
            stubs.push_back({l.x1, l.y1, l.x2});
    EXPECT_EQ(stubs, (std::vector<std::vector<double>>{{1600, 1900, 1800}, {6000, 3700, 5800}}));
}

TEST_F(LadderPrintout, CellsAreDrawnByTheirSymbolSpacedOrNotAndJunctionsByTheirCode)
{
    CellFields unspaced = ContactI1;
    unspaced[AttrSymbol - 1] = "ContactNO";
    unspaced[AttrWireCode - 1] = "2D";  // left, right and down
    SetCell(doc, 1, 1, unspaced);
    CellFields wireH = HorizontalWire;
    wireH[AttrSymbol - 1] = "WireH";
    SetCell(doc, 2, 1, wireH);
    SetCell(doc, 3, 1, HorizontalWire);
    SetCell(doc, 7, 1, {"C", "1", "42", "42", "61", "CoilNO", "Counter", "", "Pin: Count In"});
    print();
    const int y = 1900;
    // The contact in column 1 at x 1800: its leads and its label.
    EXPECT_TRUE(canvasHasLine(1800, y, 1800 + 400.0 / 3, y));
    EXPECT_EQ(canvasTexts("I1").size(), 1u);
    // "WireH" and "WireLR" give the same wire across their element positions.
    EXPECT_TRUE(canvasHasLine(2400, y, 2800, y));
    EXPECT_TRUE(canvasHasLine(3000, y, 3400, y));
    // The junction right of column 1 (x 2200): its down segment to the boundary with the next row.
    EXPECT_TRUE(canvasHasLine(2300, y, 2300, y + 300));
    // The counter coil in column 7 (x 5400) with its pin prefix; nothing right of it but the stub.
    EXPECT_EQ(canvasTexts("C C1").size(), 1u);
    for (const CanvasOp& op : canvasOps)
        EXPECT_FALSE(op.kind == CanvasOp::Line && std::min(op.x1, op.x2) >= 5800) << op.x1;
}

TEST_F(LadderPrintout, AfterAReportTheLadderStartsOnANewPageAndAloneUnderTheEmptyLine)
{
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    test::FakePrinterCatalog catalog;
    SetCell(doc, 1, 1, ContactI1);
    const auto recording = [](PrintSurface&) { return std::make_unique<RecordingCanvas>(true); };
    PrintSections s;
    s.PrintLadderDiagram = true;
    PrintData(doc, s, {}, catalog, {}, {"x"}, recording);
    s.PrintLDElementNames = true;
    PrintData(doc, s, {}, catalog, {}, {"x"}, recording);
    ASSERT_EQ(catalog.jobs.size(), 2u);
    // Alone: the empty text line and the ladder on one page.
    EXPECT_EQ(catalog.jobs[0]->pages.size(), 1u);
    EXPECT_EQ(catalog.jobs[0]->pageTexts(0).at(0), "");
    EXPECT_EQ(catalog.jobs[0]->pageTexts(0).at(1), "Ladder Diagram");
    // After the element names: the report's page, then the ladder's.
    ASSERT_EQ(catalog.jobs[1]->pages.size(), 2u);
    EXPECT_EQ(catalog.jobs[1]->pageTexts(1).at(0), "Ladder Diagram");
    EXPECT_TRUE(catalog.jobs[1]->ended);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(LadderPrintout, OnAPdfPage)
{
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ladder.pdf"));
    sandbox.dialogs->answers.push_back(test::FakeFileDialogs::Chosen(QFile::encodeName(pdf).toStdString()));
    doc.Application = "Bottle Filler";
    doc.SetLDName_I(1, "Start");
    CellFields start = ContactI1;
    start[AttrWireCode - 1] = "25";
    SetCell(doc, 1, 1, start);
    SetCell(doc, 2, 1, {"T", "1", "2C", "5B", "61", "Contact NC", "Timer", "", "WireRD"});
    SetCell(doc, 3, 1, HorizontalWire);
    SetCell(doc, 4, 1, HorizontalWire);
    SetCell(doc, 5, 1, HorizontalWire);
    SetCell(doc, 6, 1, HorizontalWire);
    SetCell(doc, 7, 1, {"C", "1", "42", "42", "61", "Coil NO", "Counter", "", "Pin: Count In"});
    SetCell(doc, 2, 2, {"-", "-", "23", "20", "20", "WireSpace", "", "", "WireLU"});
    SetCell(doc, 7, 3, {"K", "2", "4E", "46", "62", "Coil NO", "Output", "", "Mod: Set"});
    QtPrinterCatalog catalog;
    PrintSections s;
    s.PrintLadderDiagram = true;
    PrintData(doc, s, {"/home/user/bottles.ztr", {}}, catalog, {QString::fromLatin1(PrintToPdfName)}, {"bottles"});
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_EQ(test::PdfPageCount(pdf), 1);
    const QStringList pages = test::PdfPageTexts(pdf);
    ASSERT_EQ(pages.size(), 1);
    for (const char* text : {"Application Name: Bottle Filler", "Ladder Diagram", "Page 1 of 1",
                             "File Name: /home/user/bottles.ztr", "I1", "Start", "C C1", "20"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(text))) << text;
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    const auto images = test::PdfPageImages(pdf, dir.filePath(QStringLiteral("page")), 100);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_GT(test::DarkPixels(images[0]), 2000);
    EXPECT_TRUE(images[0].save(folder + QStringLiteral("/ladder-page.png")));
}

} // namespace
} // namespace km391
