// The drawing routines on a recording canvas: exact operations in ladder units.
#include "document/LadderCells.h"
#include "document/c3318m200.h"
#include "widgets/LadderGeometry.h"
#include "support/RecordingCanvas.h"
#include "ladder/modDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace km391 {
namespace {

using Op = CanvasOp;
using R = RecordingCanvas;
// Calls the drawing routines directly and compares the operations they leave on two recording
// canvases, one standing for the screen and one for the printer. In ladder units a row is 600
// high, an element position 400 wide and a junction 200 wide; the cell routines take the left edge
// of the part and the y of the rung line. On the screen a part is cleared before it is drawn,
// while the printer gets only the drawing, so printer tests can state complete lists. A canvas
// collects operations until reset(), which the tests call between cases.
constexpr LadderColor kInk = LadderBlack;
// Differs from the ink, the white of the erases and the greys, so highlighted drawing can be told
// apart from all of them.
constexpr LadderColor kRed = 240;  // red 240, green 0, blue 0
// A contact divides its 400 units into lead, gap and lead of about 133.33 each.
constexpr double kThird = 400.0 / 3.0;

// Keeps the drawing order, so front(), back() and indexes on the result say what was drawn first,
// last or in between.
std::vector<Op> OfKind(const std::vector<Op>& ops, Op::Kind kind)
{
    std::vector<Op> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out), [kind](const Op& op) { return op.kind == kind; });
    return out;
}

// Includes empty strings: a name that is drawn but empty still gives an entry, and several tests
// count on it.
std::vector<std::string> Texts(const std::vector<Op>& ops)
{
    std::vector<std::string> out;
    for (const Op& op : OfKind(ops, Op::Text)) {
        out.push_back(op.text);
    }
    return out;
}

// Looks at lines, boxes and discs only. Texts and circles in the colour do not count and need
// their own check.
bool Drew(const std::vector<Op>& ops, LadderColor color)
{
    return std::any_of(ops.begin(), ops.end(), [color](const Op& op) {
        return (op.kind == Op::Line || op.kind == Op::Box || op.kind == Op::Disc) && op.color == color;
    });
}

class LadderDrawTest : public ::testing::Test {
protected:
    // Highlight style 1 is the one that adds lines around a highlighted part; a test that wants
    // none sets it to 0.
    LadderDrawTest()
    {
        doc.DefaultAll();
        ctx.screen = &screen;
        ctx.document = &doc;
        ctx.highlightColor = kRed;
        ctx.highlightStyle = 1;
    }

    c3318m200 doc;
    R screen;
    R printer{true};
    // Holds the addresses of doc and screen, which are declared before it and so outlive it.
    LadderDrawContext ctx;
};

TEST_F(LadderDrawTest, EveryWireCodeDrawsItsSegmentsOnThePrinter)
{
    const int x = 1424;
    const int y = 900;
    struct Case {
        const char* code;
        std::vector<Op> segments;
    };
    // The segments meet in the middle of the junction, at x + 100, and reach half a row, 300, up
    // or down. Straight wires are one operation and not two halves, and the vertical one runs from
    // bottom to top; the comparison depends on both.
    const Op left = R::Line(x, y, x + 100, y, kInk);
    const Op right = R::Line(x + 100, y, x + 200, y, kInk);
    const Op across = R::Line(x, y, x + 200, y, kInk);
    const Op up = R::Line(x + 100, y, x + 100, y - 300, kInk);
    const Op down = R::Line(x + 100, y, x + 100, y + 300, kInk);
    const Op through = R::Line(x + 100, y + 300, x + 100, y - 300, kInk);
    const Case cases[] = {
        {"20", {}},           {"23", {left, up}},      {"25", {across}},         {"26", {right, up}},
        {"27", {across, up}}, {"29", {left, down}},    {"2A", {through}},        {"2B", {left, through}},
        {"2C", {right, down}}, {"2D", {across, down}}, {"2E", {right, through}}, {"2F", {across, through}},
        {"2f", {across, through}},
    };
    for (const Case& c : cases) {
        // The printer gets no erase, so the recorded list has to equal the segments exactly, in
        // number and order. For "27" that is the line across, then the line up.
        printer.reset();
        EXPECT_TRUE(DrawWireCode(ctx, printer, c.code, x, y, PartJunction, kInk)) << c.code;
        EXPECT_EQ(printer.ops(), c.segments) << c.code;
    }
    // Codes without a routine draw nothing, not even an erase.
    for (const char* code : {"00", "21", "22", "24", "28", "30", ""}) {
        // The screen is used here because an erase would show up on it, and the return value must
        // tell the caller that nothing was drawn.
        screen.reset();
        EXPECT_FALSE(DrawWireCode(ctx, screen, code, x, y, PartJunction, kInk)) << code;
        EXPECT_TRUE(screen.ops().empty()) << code;
    }
}

TEST_F(LadderDrawTest, WiresOnTheScreenEraseTheirPartFirst)
{
    // "2A" at the junction of column 2 in row 1: the erase, then one vertical line.
    DrawWireUD(ctx, screen, 1424, 300, PartJunction, kInk);
    // The erase covers the full cross of the junction, 200 wide and 600 high, so it also removes
    // arms of an earlier wire that the new one lacks. It must come first or it would wipe out the
    // new line.
    const std::vector<Op> expected = {R::Line(1424, 300, 1624, 300, LadderWhite),
                                      R::Line(1524, 0, 1524, 600, LadderWhite), R::Line(1524, 600, 1524, 0, kInk)};
    EXPECT_EQ(screen.ops(), expected);

    // A horizontal wire through the element position of column 3: 400 long, with highlight lines.
    screen.reset();
    DrawWireLR(ctx, screen, 1624, 900, PartWireLR, kInk);
    const auto lines = OfKind(screen.ops(), Op::Line);
    EXPECT_EQ(lines.back(), R::Line(1624, 900, 2024, 900, kInk));
    // The highlight line lies 24 inside the position on each side: 1624 + 24 to 2024 - 24, at 900
    // - 300 + 24 = 624.
    EXPECT_NE(std::find(lines.begin(), lines.end(), R::Line(1648, 624, 2000, 624, kRed)), lines.end());
    EXPECT_EQ(OfKind(screen.ops(), Op::Box).front(), R::Box(1624, 600, 2024, 1200, LadderWhite));

    // The same code in a junction is 200 long; the left stub's erase does nothing.
    screen.reset();
    DrawWireLR(ctx, screen, 2224, 900, PartJunction, kInk);
    // The erase comes before the wire, so the wire is the last operation.
    EXPECT_EQ(screen.ops().back(), R::Line(2224, 900, 2424, 900, kInk));
    screen.reset();
    DrawWireLR(ctx, screen, 224, 900, PartRailStub, kInk);
    EXPECT_EQ(screen.ops(), std::vector<Op>{R::Line(224, 900, 424, 900, kInk)});
    // Any other part: only the erase.
    screen.reset();
    DrawWireLR(ctx, screen, 1624, 900, PartNone, kInk);
    EXPECT_TRUE(screen.ops().empty());

    // On the printer a blank junction leaves no mark.
    DrawWireSpace(ctx, printer, 1424, 300, PartJunction);
    EXPECT_TRUE(printer.ops().empty());
}

TEST_F(LadderDrawTest, EraseOfTheRailStubs)
{
    // The x argument of 0 plays no part in the result: the stubs are at the fixed positions 224
    // and 4424. The white line starts on the left rail, so the rail's piece of this row, y 1200 to
    // 1800, is drawn again in black.
    EraseCellPart(ctx, 0, 1500, PartLeftStub);
    EXPECT_EQ(screen.ops(), (std::vector<Op>{R::Line(224, 1500, 424, 1500, LadderWhite),
                                             R::Line(224, 1200, 224, 1800, LadderBlack)}));
    screen.reset();
    EraseCellPart(ctx, 0, 1500, PartRightStub);
    EXPECT_EQ(screen.ops(), std::vector<Op>{R::Line(4424, 1500, 4624, 1500, LadderWhite)});
    for (int part : {3, 4, 6, 9}) {
        screen.reset();
        EraseCellPart(ctx, 1624, 1500, part);
        EXPECT_TRUE(screen.ops().empty()) << part;
    }
}

TEST_F(LadderDrawTest, EndMarkerOnScreenAndPrinter)
{
    DrawEndRung(screen, 0, 1500, 0);
    const LadderColor grey = LadderEndGrey;
    // The two lines are mirrored about the centre 2424: each starts 176 away from it, leaving the
    // gap for the text, and ends 1976 away.
    EXPECT_EQ(OfKind(screen.ops(), Op::Line),
              (std::vector<Op>{R::Line(448, 1500, 2248, 1500, grey), R::Line(2600, 1500, 4400, 1500, grey)}));
    // "END" is 180 by 100 in the recording canvas's Arial: centred on (2424, 1500).
    EXPECT_EQ(OfKind(screen.ops(), Op::Text), std::vector<Op>{R::Text(2334, 1450, "END", grey, "Arial")});
    EXPECT_EQ(screen.textColor(), grey);

    // The second argument shifts the whole marker, so 448 becomes 548, and the printer uses black
    // where the screen uses grey.
    DrawEndRung(printer, 100, 1500, 0);
    EXPECT_EQ(OfKind(printer.ops(), Op::Line).front(), R::Line(548, 1500, 2348, 1500, LadderBlack));
    printer.reset();
    // A last argument of 1 takes the marker away by drawing it in white.
    DrawEndRung(printer, 0, 1500, 1);
    EXPECT_EQ(OfKind(printer.ops(), Op::Line).front().color, LadderWhite);
}

TEST_F(LadderDrawTest, RailStubsFollowTheOuterCells)
{
    // Column 1 holds a wire while the rest of the rung is filled with blanks, so only the left
    // stub has something to connect to.
    SetCell(doc, 1, 3, {"-", "-", "20", "25", "25", "WireLR", "", "", "WireSpace"});
    FillRungSpaces(doc, 3);
    ctx.topRung = 0;
    DrawRailStubs(ctx, printer, 3);
    EXPECT_EQ(printer.ops(), std::vector<Op>{R::Line(224, 1500, 424, 1500, kInk)});

    SetCell(doc, 7, 3, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
    printer.reset();
    // Draws the stubs of rung 3 at a given y, 300, in place of the 1500 that follows from its row.
    DrawRailStubsAt(ctx, printer, 3, 300);
    EXPECT_EQ(printer.ops(), (std::vector<Op>{R::Line(224, 300, 424, 300, kInk), R::Line(4424, 300, 4624, 300, kInk)}));
}

TEST_F(LadderDrawTest, GridNumbersTheVisibleRows)
{
    // 92 rungs scrolled off puts rung 93 in the first row and rung 100 in the last of the eight.
    ctx.topRung = 92;
    DrawLadderGrid(ctx);
    const std::vector<std::string> expected = {"93", "94", "95", "96", "97", "98", "99", "100"};
    ASSERT_EQ(Texts(screen.ops()), expected);
    const auto texts = OfKind(screen.ops(), Op::Text);
    // Numbers are centred on x 112. A digit is 60 wide in the fake Arial, so "93" starts 60 to the
    // left and "100" starts 90 to the left; the y grows by 600 a row, from 200 to 4400.
    EXPECT_EQ(texts[0], R::Text(112 - 60, 200, "93", LadderBlack, "Arial"));
    EXPECT_EQ(texts[7], R::Text(112 - 90, 4400, "100", LadderBlack, "Arial"));
    const auto lines = OfKind(screen.ops(), Op::Line);
    // 14 vertical lines, one on each side of the seven element positions, then 8 horizontal lines,
    // then the 2 rails. The indexes below rely on this order.
    ASSERT_EQ(lines.size(), 14u + 8u + 2u);
    EXPECT_EQ(lines[13], R::Line(4424, 0, 4424, 4800, LadderGridGrey));
    EXPECT_NEAR(lines[14].x2, 4624, 0.001);
    EXPECT_EQ(lines.back(), R::Line(4624, 0, 4624, 4800, LadderBlack));
}

TEST_F(LadderDrawTest, SymbolsOnThePrinter)
{
    const int x = 1624;
    const int y = 900;
    DrawContactNC(ctx, printer, x, y, PartContact, kInk);
    // The bars stand at x + 133.33 and x + 266.67. The slash goes 48 beyond both, from upper right
    // to lower left, and is what marks the contact as normally closed.
    const std::vector<Op> nc = {R::Line(x, y, x + kThird, y, kInk), R::Line(x + 2 * kThird, y, x + 400, y, kInk),
                                R::Line(x + kThird, y - 100, x + kThird, y + 100, kInk),
                                R::Line(x + 2 * kThird, y - 100, x + 2 * kThird, y + 100, kInk),
                                R::Line(x + 2 * kThird + 48, y - 200.0 / 3, x + kThird - 48, y + 200.0 / 3, kInk)};
    EXPECT_EQ(printer.ops(), nc);

    printer.reset();
    DrawCoil(ctx, printer, 4024, y, PartCoil, kInk);
    // The leads end at 4144 and 4304, exactly where the circle of radius 80 around 4224 begins.
    // The right lead is drawn inwards from the edge.
    EXPECT_EQ(printer.ops(), (std::vector<Op>{R::Line(4024, y, 4144, y, kInk), R::Line(4424, y, 4304, y, kInk),
                                              R::Circle(4224, y, 80, kInk)}));
}

TEST_F(LadderDrawTest, HighlightedSymbolGetsLinesOnlyWithTheLineStyle)
{
    DrawContactNO(ctx, screen, 1624, 900, PartContact, kRed);
    auto lines = OfKind(screen.ops(), Op::Line);
    // The lower highlight line is at 900 + 300 - 24 = 1176, and the upper one, which the style 0
    // check looks for, at 624.
    EXPECT_NE(std::find(lines.begin(), lines.end(), R::Line(1648, 1176, 2000, 1176, kRed)), lines.end());

    ctx.highlightStyle = 0;
    screen.reset();
    DrawContactNO(ctx, screen, 1624, 900, PartContact, kRed);
    lines = OfKind(screen.ops(), Op::Line);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const Op& op) { return op.y1 == 624; }), 0);
    screen.reset();
    // The style is also checked inside the routine that draws the lines, so a direct call with
    // style 0 draws nothing.
    DrawHighlightLines(ctx, 1624, 900, false);
    EXPECT_TRUE(screen.ops().empty());
}

TEST_F(LadderDrawTest, LabelsPrefixesAndGlyphs)
{
    struct Case {
        const char* label;
        const char* code;
        int part;
        const char* shown;
        const char* glyph; // "" none
        bool step;
    };
    // The same modifier appears differently by letter: "4A" puts "R " in front of a C label but an
    // R inside a K coil. "35" draws a step of three lines and no letter, "34" leaves the coil
    // empty, and a contact ignores the modifier. Lower case "4a" works like "4A".
    const Case cases[] = {
        {"C3", "4A", PartCoil, "R C3", "", false}, {"K1", "4A", PartCoil, "K1", "R", false},
        {"T2", "4B", PartCoil, "T T2", "", false}, {"C3", "42", PartCoil, "C C3", "", false},
        {"C3", "43", PartCoil, "D C3", "", false}, {"K2", "35", PartCoil, "K2", "", true},
        {"K2", "34", PartCoil, "K2", "", false},   {"M4", "4E", PartCoil, "M4", "S", false},
        {"M4", "37", PartCoil, "M4", "S", false},  {"C3", "4A", PartContact, "C3", "", false},
        {"K1", "4a", PartCoil, "K1", "R", false},
    };
    for (const Case& c : cases) {
        printer.reset();
        DrawElementLabel(ctx, printer, 4024, 900, c.label, c.code, c.part, kInk);
        auto texts = Texts(printer.ops());
        // The order is that of drawing: glyph if there is one, label, then name.
        std::vector<std::string> expected;
        if (*c.glyph) {
            expected.push_back(c.glyph);
        }
        expected.push_back(c.shown);
        expected.push_back(""); // the (empty) name of the element
        EXPECT_EQ(texts, expected) << c.label << " " << c.code;
        const auto lines = OfKind(printer.ops(), Op::Line);
        ASSERT_EQ(lines.size(), c.step ? 3u : 0u) << c.label << " " << c.code;
        if (c.step) {
            // The step is centred on the coil at (4224, 900): 32 to each side and 40 up and down.
            EXPECT_EQ(lines[0], R::Line(4192, 940, 4224, 940, kInk));
            EXPECT_EQ(lines[1], R::Line(4224, 940, 4224, 860, kInk));
            EXPECT_EQ(lines[2], R::Line(4224, 860, 4256, 860, kInk));
        }
    }
    // Other parts print no label and no glyph.
    printer.reset();
    DrawElementLabel(ctx, printer, 4024, 900, "K1", "4A", PartJunction, kInk);
    EXPECT_EQ(Texts(printer.ops()), std::vector<std::string>{""});
}

TEST_F(LadderDrawTest, LabelAndGlyphPlacement)
{
    // Label "K1": 120 wide, 100 high in the fake Arial; centred on x + 200 and on y - 188.
    DrawElementLabel(ctx, printer, 4024, 900, "K1", "4E", PartCoil, kInk);
    // The list holds the glyph, the label and the empty name, in that order.
    auto texts = OfKind(printer.ops(), Op::Text);
    ASSERT_EQ(texts.size(), 3u);
    // On the printer the glyph sits exactly on the centre of the coil and nothing is erased.
    EXPECT_EQ(texts[0].x1, 4224 - 30);
    EXPECT_EQ(texts[0].y1, 900 - 50);
    EXPECT_EQ(texts[1].x1, 4224 - 60);
    EXPECT_EQ(texts[1].y1, 900 - 188 - 50);
    EXPECT_FALSE(Drew(printer.ops(), LadderWhite));
    EXPECT_EQ(printer.textColor(), kInk);

    // On the screen: label band and name band cleared, coil inside cleared by a disc of 68, glyph
    // 12 right and 6 down, and the texts in the caller's colour.
    DrawElementLabel(ctx, screen, 4024, 900, "K1", "4E", PartCoil, kRed);
    const auto boxes = OfKind(screen.ops(), Op::Box);
    // The band keeps 48 clear of both sides of the position (4024 + 48 to 4424 - 48) and ends at y
    // - 104, above the coil's circle, whose top is at y - 80.
    EXPECT_EQ(boxes[0], R::Box(4072, 648, 4376, 796, LadderWhite));
    EXPECT_EQ(boxes[1], R::Box(4060, 1016, 4388, 1128, LadderWhite));
    // Radius 68 stays within the circle of radius 80, so clearing an old glyph does not damage the
    // outline.
    EXPECT_EQ(OfKind(screen.ops(), Op::Disc), std::vector<Op>{R::Disc(4224, 900, 68, LadderWhite)});
    texts = OfKind(screen.ops(), Op::Text);
    EXPECT_EQ(texts[0], R::Text(4224 - 30 + 12, 900 - 50 + 6, "S", kRed, "Arial"));
    EXPECT_EQ(texts[1].color, kRed);
    // The red used for the texts must not stay behind as the canvas's text colour.
    EXPECT_EQ(screen.textColor(), kInk);

    // A contact's label band ends 4 units lower than a coil's.
    screen.reset();
    DrawElementLabel(ctx, screen, 1624, 900, "I1", "", PartContact, kInk);
    EXPECT_EQ(OfKind(screen.ops(), Op::Box).front(), R::Box(1672, 648, 1976, 800, LadderWhite));
    EXPECT_TRUE(OfKind(screen.ops(), Op::Disc).empty());
}

TEST_F(LadderDrawTest, ChangingTheModifierAloneReplacesTheGlyph)
{
    DrawElementLabel(ctx, screen, 4024, 900, "K1", "35", PartCoil, kInk);
    const auto& ops = screen.ops();
    // Both positions are found in the same list, so comparing the iterators compares the drawing
    // order. A disc after the step would wipe it out.
    const auto disc = std::find(ops.begin(), ops.end(), R::Disc(4224, 900, 68, LadderWhite));
    const auto step = std::find(ops.begin(), ops.end(), R::Line(4224, 940, 4224, 860, kInk));
    ASSERT_NE(disc, ops.end());
    ASSERT_NE(step, ops.end());
    EXPECT_LT(disc, step);
    // The coil's circle (radius 80) and leads are not touched.
    EXPECT_TRUE(OfKind(ops, Op::Circle).empty());
    const auto texts = Texts(ops);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "S"), 0);
}

TEST_F(LadderDrawTest, ElementNamesAreFittedAndDrawnUnderTheSymbol)
{
    doc.SetLDName_I(15, "Door open");
    // The stored name has character 17 where a quotation mark belongs; drawing turns it back into
    // one.
    doc.SetLDName_K(1, std::string("Say ") + char(17) + "hi" + char(17));
    DrawElementLabel(ctx, screen, 1624, 900, "I15", "", PartContact, kInk);
    const auto texts = OfKind(screen.ops(), Op::Text);
    // Label and name only, since a contact has no glyph.
    ASSERT_EQ(texts.size(), 2u);
    // "Door open" is 9 x 40 = 360 wide in the fake narrow font: grid lines below the rung line stay.
    EXPECT_EQ(texts[1], R::Text(1624 + 200 - 180, 900 + 104.8, "Door open", kInk, "Arial Narrow"));
    const auto lines = OfKind(screen.ops(), Op::Line);
    // The box that clears the name band also wipes the grid lines at the sides of the position, so
    // for a narrow enough name they are drawn again from the rung line down to the row's end.
    EXPECT_NE(std::find(lines.begin(), lines.end(), R::Line(1624, 900, 1624, 1200, LadderGridGrey)), lines.end());
    EXPECT_EQ(OfKind(screen.ops(), Op::Box).back(), R::Box(1548, 1024, 2100, 1152, LadderWhite));

    // A name 400 or wider in the narrow font leaves those lines erased; quotes come back.
    screen.reset();
    // Eight characters would be 320 wide in the fake font. Setting 400 puts the name exactly on
    // the limit, which already counts as too wide.
    screen.setWidth("Arial Narrow", "Say \"hi\"", 400);
    DrawElementName(ctx, screen, "K1", 1624, 900);
    EXPECT_TRUE(OfKind(screen.ops(), Op::Line).empty());
    EXPECT_EQ(Texts(screen.ops()), std::vector<std::string>{"Say \"hi\""});

    // On the printer: the name and nothing else.
    DrawElementName(ctx, printer, "I15", 1624, 900);
    EXPECT_EQ(OfKind(printer.ops(), Op::Text).size(), 1u);
    EXPECT_TRUE(OfKind(printer.ops(), Op::Box).empty());
}

TEST_F(LadderDrawTest, NameFittingBoundary)
{
    // Fitting measures in the current font, so the font must be set first, and the widths set here
    // belong to Arial.
    screen.setFont("Arial", 8);
    screen.setWidth("Arial", "Exactly599", 599);
    EXPECT_EQ(FitElementName(screen, "Exactly599"), "Exactly599");
    screen.setWidth("Arial", "Exactly600", 600);
    screen.setWidth("Arial", "Exactly600..", 650);
    screen.setWidth("Arial", "Exactly60..", 599.5);
    // The limit of 600 is exclusive. The whole name (600) is too wide, cutting nothing but adding
    // dots gives 650, and one character less with dots gives 599.5, which fits.
    EXPECT_EQ(FitElementName(screen, "Exactly600"), "Exactly60..");
    // Ten characters (600 in the fake font): "Abcdefgh.." (600) is too wide, "Abcdefg.." fits.
    EXPECT_EQ(FitElementName(screen, "Abcdefghij"), "Abcdefg..");
    // When no prefix fits, the name stays whole.
    screen.setWidth("Arial", "W", 700);
    screen.setWidth("Arial", "W..", 800);
    EXPECT_EQ(FitElementName(screen, "W"), "W");
}

TEST_F(LadderDrawTest, LabelsThatNameNoElementGetNoName)
{
    // A name needs a capital letter followed by digits alone. Without that the name font is not
    // even selected, which is how the test knows that no name was attempted.
    for (const char* label : {"-", "--", "", "a5", "K", "K1x"}) {
        screen.reset();
        DrawElementLabel(ctx, screen, 1624, 900, label, "", PartContact, kInk);
        const auto fonts = OfKind(screen.ops(), Op::Font);
        EXPECT_TRUE(std::none_of(fonts.begin(), fonts.end(), [](const Op& op) { return op.font == "Arial Narrow"; }))
            << label;
    }
    // Numbers outside the letter's range (from a file or the unit) draw an empty name, never fail.
    for (const char* label : {"A9", "A0", "X99", "K99999999999999999999", "Z3"}) {
        printer.reset();
        EXPECT_NO_THROW(DrawElementLabel(ctx, printer, 1624, 900, label, "", PartContact, kInk)) << label;
        EXPECT_EQ(Texts(printer.ops()).back(), "") << label;
    }
}

TEST_F(LadderDrawTest, SelectedElementIsDrawnInHighlight)
{
    DrawSelectedElement(ctx, screen, 4024, 900, "CoilNO", "C", "3", "42", PartCoil);
    const auto& ops = screen.ops();
    EXPECT_NE(std::find(ops.begin(), ops.end(), R::Circle(4224, 900, 80, kRed)), ops.end());
    // The symbol is drawn as part 1 (its erase has no disc), the label with the caller's part.
    EXPECT_EQ(OfKind(ops, Op::Disc).size(), 1u);
    // The label is put together from the letter "C", the number "3" and the prefix that belongs to
    // modifier "42".
    EXPECT_EQ(Texts(ops)[0], "C C3");
    EXPECT_EQ(OfKind(ops, Op::Text)[0].color, kRed);

    screen.reset();
    DrawSelectedElement(ctx, screen, 1624, 900, "WireLR", "-", "-", "", PartContact);
    EXPECT_TRUE(OfKind(screen.ops(), Op::Circle).empty());
    // A wire's letter and number are both "-", giving the label "--". That names no element, so no
    // name text follows.
    EXPECT_EQ(Texts(screen.ops()), std::vector<std::string>{"--"});
}

TEST_F(LadderDrawTest, ElementAtAPointRedrawsInInk)
{
    SetCell(doc, 7, 2, {"K", "1", "4A", "46", "61", "Coil NO", "Output", "", "Mod: Reset"});
    // "ContactNO" has no blank between kind and type, unlike "Coil NO" above. The blank decides
    // whether the redraw at this cell draws anything.
    SetCell(doc, 1, 2, {"I", "1", "20", "45", "61", "ContactNO", "Input", "", "WireSpace"});
    ctx.topRung = 0;
    // The point gives the cell: 4024 is the left edge of column 7 and y 900 is row 2, which is
    // rung 2 with nothing scrolled off.
    DrawElementAt(ctx, 4024, 900, PartCoil);
    const auto& ops = screen.ops();
    EXPECT_NE(std::find(ops.begin(), ops.end(), R::Circle(4224, 900, 80, kInk)), ops.end());
    EXPECT_EQ(Texts(ops)[0], "R"); // the coil's own stored modifier
    EXPECT_FALSE(Drew(ops, kRed));

    // A kind without the blank draws nothing.
    screen.reset();
    DrawElementAt(ctx, 424, 900, PartContact);
    EXPECT_TRUE(screen.ops().empty());

    // Scrolled: row 1 with 1 rung scrolled off is rung 2.
    ctx.topRung = 1;
    DrawElementAt(ctx, 4024, 300, PartCoil);
    EXPECT_FALSE(screen.ops().empty());
}

TEST_F(LadderDrawTest, ElementAtAPointOutsideThePictureDrawsNothing)
{
    // Every visible rung gets a coil, so a point that was wrongly moved back into the picture
    // would draw one and be noticed.
    for (int r = 1; r <= 8; ++r) {
        SetCell(doc, 7, r, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
    }
    // Below the last row (a release under the picture) and right of the coil column.
    const std::pair<int, int> points[] = {{4024, 4800}, {4024, 5100}, {4324, 900}, {9000, 900}};
    for (const auto& [x, y] : points) {
        screen.reset();
        EXPECT_NO_THROW(DrawElementAt(ctx, x, y, PartCoil));
        EXPECT_TRUE(screen.ops().empty()) << x << "," << y;
    }
}

TEST_F(LadderDrawTest, MonitorLamp)
{
    const struct {
        bool state;
        bool nc;
        LadderColor color;
    } cases[] = {{true, false, kRed}, {false, false, LadderWhite}, {true, true, LadderWhite}, {false, true, kRed}};
    // The lamp lights when state and nc differ, so a normally closed contact shows the opposite of
    // its state. The unlit lamp is still painted, in white, to clear a lit one.
    for (const auto& c : cases) {
        screen.reset();
        DrawMonitorLamp(ctx, 1624, 900, c.state, c.nc);
        // The lamp sits above the left lead: x + 24 to x + 80 and y - 80 to y - 32.
        EXPECT_EQ(screen.ops(), std::vector<Op>{R::Box(1648, 820, 1704, 868, c.color)});
    }
}

} // namespace
} // namespace km391
