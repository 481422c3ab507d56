// Pointer shapes for the pressed tool and the element-name tool tip.
#include "LadderEditingSupport.h"

#include <string>

namespace km391 {
namespace {

using test::ElementX;
using test::JunctionX;
using test::RowY;

// Moves the mouse without a button over a headless editor and checks what the user would see: the
// pointer shape for the pressed tool, and the element name shown as a tool tip. Tool presses,
// document cells and scroll position set the scene, and each move then updates the editor's
// pointer state. That state carries over between moves, so the order of the checks matters.
class LadderPointerFeedback : public test::LadderEditing {
protected:
    // The pointer after a button-less move to (x, y).
    std::pair<int, std::string> PointerAt(float x, float y)
    {
        // The result is editor state read back after the move, so a move that the editor ignores
        // returns the shape left by the move before.
        editor.MouseMove(0, x, y);
        return {editor.mousePointer(), editor.pointerIcon()};
    }
};

using P = std::pair<int, std::string>;
// The icon name is compared as well, so a plain pointer must also have dropped the icon of an
// earlier custom one.
const P Arrow{PointerArrow, ""};
const P NoDrop{PointerNoDrop, ""};
P Custom(const char* icon) { return {PointerCustom, icon}; }

TEST_F(LadderPointerFeedback, ElementAndWireTools)
{
    Tool(BarElem, 1);
    EXPECT_EQ(PointerAt(423, RowY(1)), Arrow);
    // The strip begins exactly at 424: one unit to the left the contact tool still has the arrow.
    EXPECT_EQ(PointerAt(424, RowY(1)), Custom("ContactNO"));
    EXPECT_EQ(PointerAt(JunctionX(2), RowY(1)), NoDrop);
    EXPECT_EQ(PointerAt(ElementX(3), RowY(1)), Custom("ContactNO"));
    EXPECT_EQ(PointerAt(ElementX(7), RowY(1)), NoDrop);
    Tool(BarElem, 3);
    EXPECT_EQ(PointerAt(ElementX(7), RowY(1)), Custom("CoilNO"));
    EXPECT_EQ(PointerAt(ElementX(2), RowY(1)), NoDrop);

    Tool(BarWire, WireToolLR);
    // WireLR is accepted on element positions and junctions alike, while WireLU below gets no-drop
    // on the same element position.
    EXPECT_EQ(PointerAt(ElementX(2), RowY(1)), Custom("WireLR"));
    EXPECT_EQ(PointerAt(JunctionX(2), RowY(1)), Custom("WireLR"));
    EXPECT_EQ(PointerAt(ElementX(7), RowY(1)), NoDrop);
    Tool(BarWire, WireToolLU);
    EXPECT_EQ(PointerAt(ElementX(2), RowY(1)), NoDrop);
    Tool(BarWire, WireToolOrBR);
    // The next check expects this icon to be left over, so no other move may come between them.
    EXPECT_EQ(PointerAt(JunctionX(4), RowY(8)), Custom("WiresBR"));
    // The rail stub zone at 4424 names no column: the pointer stays as it was.
    EXPECT_EQ(PointerAt(4424, RowY(1)), Custom("WiresBR"));

    // While the monitor runs every tool gets the no-drop pointer over the strip.
    LDMonitorRunning = -1;
    EXPECT_EQ(PointerAt(JunctionX(4), RowY(8)), NoDrop);
    EXPECT_EQ(PointerAt(200, RowY(8)), Arrow);
}

TEST_F(LadderPointerFeedback, EditTools)
{
    ContentRung(12);
    // Rungs 1 to 11 become blank rather than never used, leaving rung 12 as the last used one.
    for (int r = 1; r < 12; ++r) {
        FillRungSpaces(doc, r);
    }
    doc.SetElements(3, 12, AttrWireCode, "2B");
    SetCell(doc, 4, 12, {"-", "-", "20", "25", "25", "WireLR", "", "", "WireSpace"});
    // Rung 12 is now in the second row, so positions need the top rung as well: RowY(12, 10).
    editor.setTopRung(10);

    Tool(BarEdit, EditToolPointer);
    EXPECT_EQ(PointerAt(ElementX(1), RowY(12, 10)), Arrow);
    EXPECT_EQ(PointerAt(ElementX(7), RowY(12, 10)), Arrow);
    EXPECT_EQ(PointerAt(ElementX(2), RowY(12, 10)), NoDrop); // empty
    EXPECT_EQ(PointerAt(ElementX(4), RowY(12, 10)), NoDrop); // horizontal wire
    EXPECT_EQ(PointerAt(JunctionX(1), RowY(12, 10)), NoDrop);

    Tool(BarEdit, EditToolDelete);
    EXPECT_EQ(PointerAt(JunctionX(2), RowY(12, 10)), NoDrop); // "20"
    EXPECT_EQ(PointerAt(JunctionX(3), RowY(12, 10)), Custom("DeleteAll"));
    EXPECT_EQ(PointerAt(JunctionX(3), RowY(13, 10)), NoDrop); // "00"
    EXPECT_EQ(PointerAt(ElementX(4), RowY(12, 10)), Custom("DeleteAll"));

    const std::pair<int, const char*> rungTools[] = {
        {EditToolClearRow, "ClearRung"}, {EditToolDeleteRow, "DeleteRung"}, {EditToolInsertRow, "InsertRung"}};
    for (const auto& [tool, icon] : rungTools) {
        Tool(BarEdit, tool);
        EXPECT_EQ(PointerAt(JunctionX(5), RowY(12, 10)), Custom(icon));
        // Rung 13 lies below the last used rung, so even Insert Rung is refused there.
        EXPECT_EQ(PointerAt(ElementX(5), RowY(13, 10)), NoDrop);
    }
    EraseRung(doc, 12);
    for (int r = 1; r < 12; ++r) {
        EraseRung(doc, r);
    }
    // Insert Rung is still pressed from the loop; with no used rung left it has nowhere to insert.
    EXPECT_EQ(PointerAt(ElementX(5), RowY(11, 10)), NoDrop);
}

TEST_F(LadderPointerFeedback, ElementNameTipFollowsWithTheTimer)
{
    doc.SetLDName_I(3, "Door");
    doc.SetLDName_K(1, "Lamp");
    SetCell(doc, 3, 1, {"I", "3", "20", "45", "63", "Contact NO", "Input", "", "WireSpace"});
    // A contact may carry an output letter; its name then comes from the K names, here "Lamp".
    SetCell(doc, 1, 1, {"K", "1", "20", "46", "61", "Contact NO", "Output", "", "WireSpace"});
    SetCell(doc, 2, 1, {"-", "-", "20", "25", "25", "WireLR", "", "", "WireSpace"});
    SetCell(doc, 4, 1, {"I", "4", "20", "45", "64", "Contact NO", "Input", "", "WireSpace"});

    EXPECT_EQ(editor.ElementNameAt(1500, 300, 0), "Door"); // the junction before column 3
    EXPECT_EQ(editor.ElementNameAt(100, 300, 0), "Lamp");  // over the rung number: column 1
    EXPECT_EQ(editor.ElementNameAt(4424, 300, 0), "");
    EXPECT_EQ(editor.ElementNameAt(1224, 300, 0), "");     // a wire
    EXPECT_EQ(editor.ElementNameAt(2424, 300, 0), "");     // no name given
    EXPECT_EQ(editor.ElementNameAt(1824, 300, 1), "");     // scrolled: rung 2 is never used

    // Two moves inside the timer: the first name stays until a move after the pause.
    editor.MouseMove(0, ElementX(3), RowY(1));
    EXPECT_EQ(editor.toolTip(), "Door");
    EXPECT_TRUE(editor.nameTimerRunning());
    editor.MouseMove(0, ElementX(1), RowY(1));
    EXPECT_EQ(editor.toolTip(), "Door");
    // Calling the handler directly stands in for the pause. The tick leaves the tip alone and only
    // lets the next move change it.
    editor.tmrName_Timer();
    EXPECT_EQ(editor.toolTip(), "Door");
    editor.MouseMove(0, ElementX(1), RowY(1));
    EXPECT_EQ(editor.toolTip(), "Lamp");
}

} // namespace
} // namespace km391
