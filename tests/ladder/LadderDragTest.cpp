// The drag tools on the headless editor: the Delete rectangle and the Or wire patterns.
#include "LadderEditingSupport.h"

#include <string>
#include <vector>

namespace km391 {
namespace {

using test::ElementX;
using test::JunctionX;
using test::RowY;

// Runs whole mouse drags through a headless editor, then reads the document back to see which
// cells changed. The fixture fills rungs with known cells, chooses a tool and sends press, move
// and release in picture coordinates, while a recording canvas shows what the preview drew. Two
// codes matter throughout: "20" with the name WireSpace is a part that is blank, "00" is one that
// was never used. The tool has to be chosen before the press, and tests with several drags refill
// or erase rungs between them where earlier changes would interfere.
class LadderDrag : public test::LadderEditing {
protected:
    // Rungs 1..last full: contacts in columns 1-6 with wired junctions, a coil in column 7.
    void FullRungs(int last)
    {
        for (int r = 1; r <= last; ++r) {
            for (int c = 1; c <= 6; ++c) {
                // The third entry lands in AttrWireCode and the last in AttrWireName, so "25" with
                // WireLR gives each contact a horizontal junction on its right. Checks for a
                // surviving "25" depend on this.
                SetCell(doc, c, r, {"I", "1", "25", "45", "61", "Contact NO", "Input", "", "WireLR"});
            }
            // Column 7 has no junction, so the wire attributes hold the coil's modifier here, "34"
            // with "Mod: Normal". Erasing a coil therefore has to blank them as well.
            SetCell(doc, 7, r, {"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"});
        }
    }
    // All three attributes must show the blank state, so an element still at the never-used "00"
    // does not count as erased.
    bool ElementErased(int c, int r) const
    {
        return doc.Elements(c, r, AttrLetterCode) == "20" && doc.Elements(c, r, AttrSymbol) == "WireSpace" &&
               doc.Elements(c, r, AttrLetter) == "-";
    }
    // Looks only at the junction half of the cell. An element and the junction on its right share
    // one cell but can be erased separately.
    bool JunctionErased(int c, int r) const
    {
        return doc.Elements(c, r, AttrWireCode) == "20" && doc.Elements(c, r, AttrWireName) == "WireSpace";
    }
    // Lists from the lower to the higher rung number whichever way the drag ran. With from greater
    // than to the list is empty.
    std::vector<std::string> Junctions(int col, int from, int to) const
    {
        std::vector<std::string> codes;
        for (int r = from; r <= to; ++r) {
            codes.push_back(doc.Elements(col, r, AttrWireCode) + "/" + doc.Elements(col, r, AttrWireName));
        }
        return codes;
    }
    void DeleteDrag(float x1, float y1, float x2, float y2)
    {
        Tool(BarEdit, EditToolDelete);
        Drag(x1, y1, x2, y2);
    }
};

// The five presses share one document, so a press that erased something would spoil the cases
// after it.
TEST_F(LadderDrag, DeletePressesThatCannotStart)
{
    FullRungs(3);
    // Only the code becomes blank and the name stays WireLR, so the refusal at this junction has
    // to come from the code.
    doc.SetElements(2, 2, AttrWireCode, "20");
    SetCell(doc, 4, 2, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
    Tool(BarEdit, EditToolDelete);
    const struct {
        float x;
        float y;
        bool starts;
    } presses[] = {
        {JunctionX(2), RowY(2), false},  // a blank junction
        {ElementX(4), RowY(2), true},    // a horizontal wire
        {ElementX(1), RowY(5), false},   // below the last used rung
        {4424, RowY(1), false},          // the right stub zone: no anchor cell
        {JunctionX(1), RowY(1), true},
    };
    for (const auto& p : presses) {
        editor.MouseDown(MouseLeft, p.x, p.y);
        EXPECT_EQ(editor.DragActive, p.starts) << p.x << "," << p.y;
        EXPECT_EQ(editor.PressRefused, p.starts ? 0 : -1);
        if (p.starts) {
            EXPECT_EQ(editor.mousePointer(), PointerCustom);
            EXPECT_EQ(editor.pointerIcon(), "DeleteAll");
        }
        editor.MouseUp(MouseLeft, 4600, p.y); // released off every cell: nothing erased
    }
    EXPECT_EQ(doc.Elements(1, 1, AttrWireCode), "25");
}

TEST_F(LadderDrag, DeleteOnOnePartOrOneColumn)
{
    FullRungs(3);
    // Press and release on the same point take just the half of the cell under the pointer:
    // junction 2 goes, element 2 stays.
    DeleteDrag(JunctionX(2), RowY(1), JunctionX(2), RowY(1));
    EXPECT_TRUE(JunctionErased(2, 1));
    EXPECT_FALSE(ElementErased(2, 1));
    EXPECT_FALSE(JunctionErased(1, 1));
    EXPECT_FALSE(ElementErased(3, 1));

    DeleteDrag(ElementX(4), RowY(1), ElementX(4), RowY(1));
    EXPECT_TRUE(ElementErased(4, 1));
    EXPECT_FALSE(JunctionErased(4, 1));
    EXPECT_EQ(editor.mousePointer(), PointerArrow);

    // Junction 3 (x 2124) lies right of element 3 (x 1824), so this drag runs leftwards inside one
    // cell and takes both halves, leaving junction 2 and element 4 alone.
    DeleteDrag(JunctionX(3), RowY(2), ElementX(3), RowY(2));
    EXPECT_TRUE(ElementErased(3, 2));
    EXPECT_TRUE(JunctionErased(3, 2));
    EXPECT_FALSE(JunctionErased(2, 2));
    EXPECT_FALSE(ElementErased(4, 2));

    // A coil goes with its modifier.
    DeleteDrag(ElementX(7), RowY(2), ElementX(7), RowY(2));
    EXPECT_EQ(doc.Elements(7, 2, AttrWireCode), "20");
    EXPECT_EQ(doc.Elements(7, 2, AttrWireName), "WireSpace");
    EXPECT_EQ(doc.Elements(7, 2, AttrSymbol), "WireSpace");
}

TEST_F(LadderDrag, DeleteRectangleFromJunctionToElement)
{
    // The second pass refills the rungs and puts a plain wire where the drag ends. The erased area
    // must be the same as with a contact there.
    for (const bool wireAtEnd : {false, true}) {
        FullRungs(6);
        if (wireAtEnd) {
            SetCell(doc, 4, 5, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
        }
        canvas.reset();
        Tool(BarEdit, EditToolDelete);
        editor.MouseDown(MouseLeft, JunctionX(2), RowY(3));
        editor.MouseMove(MouseLeft, ElementX(4), RowY(5));
        // The feedback shows the rectangle in the highlight colour.
        const LadderColor hi = editor.drawContext().highlightColor;
        const auto& ops = canvas.ops();
        // Matches a line by its start point, the left edge of a part on its rung line. Element 4
        // is centred on 2424 and 400 wide, so it starts at 2224; rung 5 lies at 5 * 600 - 300 =
        // 2700.
        const auto red = [&](double x1, double y) {
            return std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
                return op.kind == CanvasOp::Line && op.color == hi && op.x1 == x1 && op.y1 == y;
            });
        };
        EXPECT_TRUE(red(2224, 2700)) << "element 4 of rung 5";
        EXPECT_TRUE(red(1424, 1500)) << "junction 2 of rung 3";
        EXPECT_FALSE(red(4024, 2700)) << "the coil lies outside";
        editor.MouseUp(MouseLeft, ElementX(4), RowY(5));

        for (int r = 3; r <= 5; ++r) {
            EXPECT_TRUE(ElementErased(3, r)) << r;
            EXPECT_TRUE(ElementErased(4, r)) << r;
            EXPECT_TRUE(JunctionErased(2, r)) << r;
            EXPECT_TRUE(JunctionErased(3, r)) << r;
            // The rectangle starts on a junction and ends on an element, so the other halves of
            // those two cells, element 2 and junction 4, must survive.
            EXPECT_FALSE(ElementErased(2, r)) << r;
            EXPECT_EQ(doc.Elements(4, r, AttrWireCode), "25") << r;
        }
        EXPECT_FALSE(ElementErased(3, 2));
        EXPECT_FALSE(ElementErased(3, 6));
        EXPECT_FALSE(editor.DragActive);
        EXPECT_EQ(editor.mousePointer(), PointerArrow);
    }
}

TEST_F(LadderDrag, DeleteTrimsAndKeepsNeverUsedParts)
{
    FullRungs(10);
    // Rungs 5-12 in view. Down to the last used rung, dragging below it: rungs 9 and 10 become blank,
    // then never used.
    editor.setTopRung(4);
    // With four rungs scrolled off, rung 9 is the fifth row (y 2700) and rung 12 the eighth (y
    // 4500).
    DeleteDrag(ElementX(1), RowY(9, 4), ElementX(7), RowY(12, 4));
    EXPECT_FALSE(editor.DragActive);
    EXPECT_TRUE(RungEmpty(doc, 9));
    EXPECT_TRUE(RungEmpty(doc, 10));
    EXPECT_EQ(LastUsedRung(doc), 8);

    // The same erase ending on a rung before a used one trims nothing.
    FullRungs(10);
    DeleteDrag(ElementX(1), RowY(8, 4), ElementX(7), RowY(9, 4));
    // Rung 10 still has content, so rung 9 stays a blank rung inside the used range and the last
    // used rung does not move.
    EXPECT_TRUE(RungBlank(doc, 9));
    EXPECT_EQ(LastUsedRung(doc), 10);

    // A never-used part stays never used.
    editor.setTopRung(0);
    for (int r = 1; r <= 10; ++r) {
        EraseRung(doc, r);
    }
    SetCell(doc, 1, 1, {"I", "1", "00", "45", "61", "Contact NO", "Input", "", ""});
    SetCell(doc, 3, 1, {"I", "2", "25", "45", "62", "Contact NO", "Input", "", "WireLR"});
    // Runs from right to left, so the corners have to be put in order before erasing. Element 2
    // lies inside the rectangle and must keep its "00".
    DeleteDrag(ElementX(3), RowY(1), ElementX(1), RowY(1));
    EXPECT_EQ(doc.Elements(2, 1, AttrLetterCode), "00");
    EXPECT_EQ(doc.Elements(1, 1, AttrWireCode), "00");
    EXPECT_TRUE(ElementErased(1, 1));
}

TEST_F(LadderDrag, DeleteDragOutOfThePictureErasesNothing)
{
    FullRungs(4);
    const std::string before = doc.FileText();
    Tool(BarEdit, EditToolDelete);
    editor.MouseDown(MouseLeft, ElementX(2), RowY(2));
    editor.MouseMove(MouseLeft, ElementX(3), RowY(3));
    // A y of 20, close to the top edge, ends the drag for good: moving back to rung 3 and
    // releasing there must not revive it.
    editor.MouseMove(MouseLeft, ElementX(3), 20);
    EXPECT_FALSE(editor.DragActive);
    EXPECT_EQ(editor.mousePointer(), PointerNoDrop);
    editor.MouseMove(MouseLeft, ElementX(3), RowY(3));
    editor.MouseUp(MouseLeft, ElementX(3), RowY(3));
    EXPECT_EQ(doc.FileText(), before);
}

TEST_F(LadderDrag, OrPatternsStoreTheirCodes)
{
    const struct {
        int tool;
        int from;
        int to;
        std::vector<std::string> codes; // rungs 5..8
    } cases[] = {
        {WireToolOrTL, 5, 8, {"2D/WireLRD", "2B/WireLUD", "2B/WireLUD", "23/WireLU"}},
        {WireToolOrTR, 5, 8, {"2D/WireLRD", "2E/WireURD", "2E/WireURD", "26/WireUR"}},
        {WireToolOrBL, 8, 5, {"29/WireLD", "2B/WireLUD", "2B/WireLUD", "27/WireLUR"}},
        {WireToolOrBR, 8, 5, {"2C/WireRD", "2E/WireURD", "2E/WireURD", "27/WireLUR"}},
    };
    for (const auto& c : cases) {
        // Erasing every rung first makes sure that the blank rungs 1 to 4 checked below come from
        // this case and not from the one before.
        for (int r = 1; r <= 100; ++r) {
            EraseRung(doc, r);
        }
        Tool(BarWire, c.tool);
        editor.MouseDown(MouseLeft, JunctionX(3), RowY(c.from));
        // (5 + 8) / 2 is 6 in integers, so drags in both directions pass over rung 6 on their way.
        editor.MouseMove(MouseLeft, JunctionX(3), RowY((c.from + c.to) / 2));
        editor.MouseMove(MouseLeft, JunctionX(3), RowY(c.to));
        EXPECT_EQ(editor.mousePointer(), PointerCustom) << c.tool;
        EXPECT_EQ(editor.pointerIcon(), editor.tools().button(BarWire, c.tool).imageKey);
        editor.MouseUp(MouseLeft, ElementX(5), RowY(c.to)); // any column: the pattern stays in column 3
        // The list runs from top to bottom, so the anchor is the first entry for the two tools
        // that start on rung 5 and the last for the two that start on rung 8.
        EXPECT_EQ(Junctions(3, 5, 8), c.codes) << c.tool;
        for (int r = 1; r <= 4; ++r) {
            EXPECT_TRUE(RungBlank(doc, r)) << r; // never-used rungs above blanked
        }
        EXPECT_EQ(doc.Elements(5, c.to, AttrWireCode), "20");
        EXPECT_EQ(editor.CurrentCol, 0);
    }
}

TEST_F(LadderDrag, OrPatternLimitsAndRefusals)
{
    // A wire on rung 8 below the anchor on rung 5: the span ends on rung 7.
    doc.SetElements(3, 8, AttrWireCode, "2A");
    FillRungSpaces(doc, 8);
    Tool(BarWire, WireToolOrTL);
    editor.MouseDown(MouseLeft, JunctionX(3), RowY(5));
    // Row 8 covers y 4200 to 4800, so 4700 is on the occupied rung, one past the last rung the
    // span may reach.
    editor.MouseMove(MouseLeft, JunctionX(3), 4700);
    EXPECT_EQ(editor.mousePointer(), PointerNoDrop); // the pointer is beyond the limit
    editor.MouseUp(MouseLeft, JunctionX(3), 4700); // on rung 8, the limit

    EXPECT_EQ(Junctions(3, 5, 8), (std::vector<std::string>{"2D/WireLRD", "2B/WireLUD", "23/WireLU", "2A/"}));

    // Released on the anchor rung: only the anchor junction.
    Tool(BarWire, WireToolOrBR);
    // There is no move between press and release, so the pattern is stored from the press and
    // release alone.
    Click(JunctionX(1), RowY(3));
    EXPECT_EQ(doc.Elements(1, 3, AttrWireCode), "27");
    EXPECT_EQ(doc.Elements(1, 2, AttrWireCode), "20");

    // Dragging a downward tool above its anchor ends the drag; the release stores nothing.
    const std::string before = doc.FileText();
    Tool(BarWire, WireToolOrTR);
    editor.MouseDown(MouseLeft, JunctionX(5), RowY(6));
    editor.MouseMove(MouseLeft, JunctionX(5), RowY(4));
    EXPECT_FALSE(editor.DragActive);
    EXPECT_EQ(editor.mousePointer(), PointerNoDrop);
    // Back below the anchor the position would be valid again, but the ended drag must stay ended.
    editor.MouseMove(MouseLeft, JunctionX(5), RowY(8));
    editor.MouseUp(MouseLeft, JunctionX(5), RowY(8));
    EXPECT_EQ(doc.FileText(), before);
}

TEST_F(LadderDrag, OrPreviewDrawsTheSpanAndTakesBackWhatItLeft)
{
    Tool(BarWire, WireToolOrTL);
    editor.MouseDown(MouseLeft, JunctionX(2), RowY(2));
    editor.MouseMove(MouseLeft, JunctionX(2), RowY(6));
    const auto& ops = canvas.ops();
    // Compares both end points in drawing order as well as the colour, so a line drawn the other
    // way round does not match.
    const auto line = [&](double x1, double y1, double x2, double y2, LadderColor color) {
        return std::find(ops.begin(), ops.end(), RecordingCanvas::Line(x1, y1, x2, y2, color)) != ops.end();
    };
    EXPECT_TRUE(line(1524, 3300, 1524, 3000, LadderBlack)); // rung 6: LU, the upper half
    EXPECT_TRUE(line(1524, 2400, 1524, 1800, LadderBlack)); // rung 4: LUD
    // ops refers to the canvas's own list, so after the reset the lambda sees only what the next
    // move draws.
    canvas.reset();
    editor.MouseMove(MouseLeft, JunctionX(2), RowY(4));
    // Rungs 6 and 5 are repainted empty; the preview ends on rung 4.
    EXPECT_TRUE(line(1524, 3000, 1524, 3600, LadderWhite));
    EXPECT_TRUE(line(1524, 2400, 1524, 3000, LadderWhite));
    EXPECT_TRUE(line(1524, 2100, 1524, 1800, LadderBlack)); // rung 4 now ends the span: LU
}

} // namespace
} // namespace km391
