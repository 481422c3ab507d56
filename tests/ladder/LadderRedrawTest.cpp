// The full redraw and the single-cell repairs on a recording canvas.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderRedraw.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace km391 {
namespace {

using Op = CanvasOp;
using R = RecordingCanvas;

std::vector<double> EndMarkerRows(const std::vector<Op>& ops)
{
    std::vector<double> ys;
    for (const Op& op : ops) {
        if (op.kind == Op::Text && op.text == "END") {
            ys.push_back(op.y1 + 50); // the fake font is 100 high: the text is centred on the rung line
        }
    }
    return ys;
}

bool Has(const std::vector<Op>& ops, const Op& op)
{
    return std::find(ops.begin(), ops.end(), op) != ops.end();
}

class LadderRedrawTest : public ::testing::Test {
protected:
    LadderRedrawTest()
    {
        doc.DefaultAll();
        ctx.screen = &screen;
        ctx.document = &doc;
    }
    void PutCoil(int rung)
    {
        SetCell(doc, 7, rung, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
        FillRungSpaces(doc, rung);
    }

    c3318m200 doc;
    R screen;
    LadderDrawContext ctx;
};

TEST_F(LadderRedrawTest, EndMarkerOnlyOnNeverUsedRungsAboveTheLastUsedOne)
{
    DrawLadderPage(ctx);
    EXPECT_TRUE(EndMarkerRows(screen.ops()).empty()) << "an empty ladder has no END";
    EXPECT_EQ(screen.ops().front().kind, Op::Clear);

    PutCoil(7);
    for (int r : {1, 2, 3, 4, 6}) {
        FillRungSpaces(doc, r);
    }
    screen.reset();
    DrawLadderPage(ctx);
    EXPECT_EQ(EndMarkerRows(screen.ops()), std::vector<double>{2700});
    EXPECT_TRUE(Has(screen.ops(), R::Line(448, 2700, 2248, 2700, LadderEndGrey)));

    // Scrolled so that rung 5 is in row 1.
    ctx.topRung = 4;
    screen.reset();
    DrawLadderPage(ctx);
    EXPECT_EQ(EndMarkerRows(screen.ops()), std::vector<double>{300});
}

TEST_F(LadderRedrawTest, ElementsWiresAndBlankJunctions)
{
    SetCell(doc, 1, 1, {"I", "3", "21", "45", "63", "ContactNO", "Input", "", "WireL"});
    SetCell(doc, 2, 1, {"-", "-", "2A", "25", "25", "WireH", "", "", "WireUD"});
    PutCoil(1);
    SetCell(doc, 3, 1, {"I", "4", "00", "55", "64", "Contact NC", "Input", "", ""});
    DrawLadderPage(ctx);
    const auto& ops = screen.ops();
    // The spelling without a blank is drawn as a contact, labelled.
    EXPECT_TRUE(Has(ops, R::Line(424 + 400.0 / 3, 200, 424 + 400.0 / 3, 400, LadderBlack)));
    EXPECT_TRUE(Has(ops, R::Text(424 + 200 - 60, 300 - 188 - 50, "I3", LadderBlack, "Arial")));
    // "WireH" is the horizontal wire: 400 long in element position 2.
    EXPECT_TRUE(Has(ops, R::Line(1024, 300, 1424, 300, LadderBlack)));
    // Junction 2 "2A": vertical through the row; junction 1 "21" and junction 3 "00" draw nothing.
    EXPECT_TRUE(Has(ops, R::Line(1524, 600, 1524, 0, LadderBlack)));
    EXPECT_FALSE(Has(ops, R::Line(824, 300, 924, 300, LadderBlack)));
    EXPECT_FALSE(Has(ops, R::Line(2024, 300, 2224, 300, LadderWhite)));
    // Blank junctions of columns 4-6 are erased; the coil's modifier in column 7 draws nothing.
    EXPECT_TRUE(Has(ops, R::Line(2624, 300, 2824, 300, LadderWhite)));
    EXPECT_FALSE(Has(ops, R::Line(4424, 300, 4624, 300, LadderWhite)));
    // The right stub is there, the left one too (column 1 holds a contact).
    EXPECT_TRUE(Has(ops, R::Line(4424, 300, 4624, 300, LadderBlack)));
    EXPECT_TRUE(Has(ops, R::Line(224, 300, 424, 300, LadderBlack)));
    // Nothing is drawn in the highlight colour.
    EXPECT_TRUE(std::none_of(ops.begin(), ops.end(), [&](const Op& op) { return op.color == ctx.highlightColor; }));
}

TEST_F(LadderRedrawTest, SingleCellRepairs)
{
    SetCell(doc, 3, 12, {"-", "-", "2D", "25", "25", "Contact NO", "", "", "WireLRD"});
    SetCell(doc, 4, 12, {"I", "2", "20", "45", "62", "Contact NO", "Input", "", "WireSpace"});
    SetCell(doc, 5, 12, {"-", "-", "20", "20", "20", "WireSpace", "", "", "WireSpace"});
    ctx.topRung = 10;
    const LadderColor red = 240;  // red 240, green 0, blue 0
    // Codes "25" in both code fields make a wire whatever the kind key says.
    DrawCellElement(ctx, 3, 12, red);
    EXPECT_TRUE(Has(screen.ops(), R::Line(1624, 900, 2024, 900, red)));
    screen.reset();
    DrawCellJunction(ctx, 3, 12, red);
    EXPECT_TRUE(Has(screen.ops(), R::Line(2024, 900, 2224, 900, red)));
    EXPECT_TRUE(Has(screen.ops(), R::Line(2124, 900, 2124, 1200, red)));
    // A blank position is erased.
    screen.reset();
    DrawCellElement(ctx, 5, 12, LadderBlack);
    EXPECT_TRUE(Has(screen.ops(), R::Box(2824, 600, 3224, 1200, LadderWhite)));
    // A rung out of view is drawn outside the picture.
    screen.reset();
    DrawCellElement(ctx, 4, 2, LadderBlack);
    DrawCellElement(ctx, 4, 12, LadderBlack);
    EXPECT_FALSE(screen.ops().empty());

    // DrawRungCells skips the element position of one column and still draws its junction.
    screen.reset();
    DrawRungCells(ctx, 3, 12);
    EXPECT_FALSE(Has(screen.ops(), R::Line(1624, 900, 2024, 900, LadderBlack)));
    EXPECT_TRUE(Has(screen.ops(), R::Line(2024, 900, 2224, 900, LadderBlack)));
    EXPECT_TRUE(Has(screen.ops(), R::Text(2224 + 200 - 60, 900 - 188 - 50, "I2", LadderBlack, "Arial")));
}

} // namespace
} // namespace km391
