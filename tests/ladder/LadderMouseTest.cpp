// Mouse editing on the headless editor: presses, moves and releases in ladder units.
#include "LadderEditingSupport.h"

namespace km391 {
namespace {

using test::ElementX;
using test::JunctionX;
using test::RowY;

class LadderMouse : public test::LadderEditing {};

TEST_F(LadderMouse, PressesOutsideTheStripAreIgnored)
{
    Tool(BarWire, WireToolLU);
    for (float x : {423.9f, 4424.1f, 100.0f}) {
        canvas.reset();
        editor.CurrentCol = 5;
        editor.MouseDown(MouseLeft, x, 300);
        EXPECT_FALSE(Redrawn()) << x;
        EXPECT_EQ(editor.CurrentCol, 5) << x;
    }
    for (float x : {424.0f, 4424.0f}) {
        canvas.reset();
        editor.MouseDown(MouseLeft, x, 300);
        EXPECT_TRUE(Redrawn()) << x; // a wire tool's press clears the selection
        EXPECT_EQ(editor.CurrentCol, 0);
    }
}

TEST_F(LadderMouse, ElementToolsStoreOnTheirColumnsWithAnyButton)
{
    Tool(BarElem, 1);
    // A press elsewhere and the release on the cell: the release decides; the right button edits too.
    editor.MouseDown(MouseRight, ElementX(5), RowY(3));
    editor.MouseUp(MouseRight, ElementX(2), RowY(1));
    EXPECT_EQ(doc.Elements(2, 1, AttrSymbol), "Contact NO");
    EXPECT_EQ(editor.MarkedX, 1024);
    EXPECT_EQ(editor.MarkedPart, PartContact);
    EXPECT_TRUE(panels.visible);

    // Contact tools refuse the coil position, the coil tool the contact positions: not even the rung
    // is blanked.
    Click(ElementX(7), RowY(4));
    EXPECT_TRUE(RungEmpty(doc, 4));
    Tool(BarElem, 3);
    Click(ElementX(3), RowY(4));
    EXPECT_TRUE(RungEmpty(doc, 4));
    Click(ElementX(7), RowY(4));
    EXPECT_EQ(doc.Elements(7, 4, AttrSymbol), "Coil NO");

    // A contact tool over a junction of a never-used rung only blanks that rung.
    Tool(BarElem, 2);
    Click(JunctionX(2), RowY(6));
    EXPECT_TRUE(RungBlank(doc, 6));
}

TEST_F(LadderMouse, WireToolsStoreOnJunctionsAndWireLROnElementPositions)
{
    Tool(BarWire, WireToolUD);
    Click(JunctionX(2), RowY(1));
    EXPECT_EQ(doc.Elements(2, 1, AttrWireCode), "2A");
    EXPECT_EQ(doc.Elements(2, 1, AttrWireName), "WireUD");
    EXPECT_TRUE(Redrawn());

    // WireLUD over an element position of a never-used rung: the rung is blanked, no wire stored.
    Tool(BarWire, WireToolLUD);
    Click(ElementX(3), RowY(2));
    EXPECT_TRUE(RungBlank(doc, 2));

    // WireLR there places a horizontal wire in the element position (and fills left).
    Tool(BarWire, WireToolLR);
    Click(ElementX(3), RowY(3));
    EXPECT_EQ(doc.Elements(3, 3, AttrSymbol), "WireLR");
    EXPECT_EQ(doc.Elements(1, 3, AttrSymbol), "WireLR");
    EXPECT_EQ(editor.MarkedPart, PartWireLR);
    // Over the coil position it stores nothing (the rung is blanked all the same).
    Click(ElementX(7), RowY(5));
    EXPECT_TRUE(RungBlank(doc, 5));
}

TEST_F(LadderMouse, PointerSelectsContactsAndCoils)
{
    SetCell(doc, 7, 2, {"T", "2", "4B", "4B", "62", "Coil NO", "Timer", "", "Pin: Trigger"});
    SetCell(doc, 3, 2, {"-", "-", "2A", "25", "25", "WireLR", "", "", "WireUD"});
    SetCell(doc, 1, 2, {"C", "3", "20", "52", "63", "Contact NC", "Counter", "", "WireSpace"});
    FillRungSpaces(doc, 2);
    Tool(BarEdit, EditToolPointer);

    Click(ElementX(7), RowY(2));
    const LadderPanelSelection& s = panels.selection;
    EXPECT_TRUE(panels.visible);
    EXPECT_EQ(s.letter, "T");
    EXPECT_EQ(s.numberIndex, 1);
    EXPECT_EQ(s.modCode, "4B");
    EXPECT_EQ(s.modifierButton, 0);
    EXPECT_EQ(editor.CurrentCol, 7);
    EXPECT_EQ(editor.CellPart, PartCoil);
    EXPECT_EQ(editor.MarkedX, 4024);

    Click(ElementX(1), RowY(2));
    EXPECT_EQ(panels.selection.letter, "C");
    EXPECT_EQ(panels.selection.numberIndex, 2);
    EXPECT_EQ(panels.selection.part, PartContact);

    // A horizontal wire, a junction and an empty position select nothing; the press cleared the old one.
    for (float x : {ElementX(3), JunctionX(3), ElementX(5)}) {
        Click(x, RowY(2));
        EXPECT_FALSE(panels.visible) << x;
    }
}

TEST_F(LadderMouse, ReleasesAreIgnoredWhileTheMonitorRuns)
{
    const std::string before = doc.FileText();
    LDMonitorRunning = -1;
    Tool(BarElem, 1);
    Click(ElementX(1), RowY(1));
    Tool(BarWire, WireToolLR);
    Click(JunctionX(1), RowY(1));
    ContentRung(1);
    const std::string withRung = doc.FileText();
    Tool(BarEdit, EditToolDeleteRow);
    Click(ElementX(1), RowY(1));
    EXPECT_EQ(doc.FileText(), withRung);
    EXPECT_NE(before, withRung);
}

TEST_F(LadderMouse, AReleaseBelowThePictureMarksNothing)
{
    ContentRung(1);
    Tool(BarEdit, EditToolPointer);
    Click(ElementX(1), RowY(1));
    ASSERT_EQ(editor.MarkedY, 300);
    // Released below the picture (the pointer was dragged out while the button was held).
    editor.MouseDown(MouseLeft, ElementX(1), RowY(1));
    editor.MouseUp(MouseLeft, ElementX(1), 5100);
    EXPECT_EQ(editor.MarkedY, 300);
    Tool(BarElem, 1);
    editor.MouseUp(MouseLeft, ElementX(2), 5100);
    EXPECT_TRUE(RungEmpty(doc, 9));
    EXPECT_EQ(editor.MarkedY, 300);
    // The next store unmarks a position inside the picture without failing.
    EXPECT_NO_THROW(Click(ElementX(2), RowY(1)));
    EXPECT_EQ(doc.Elements(2, 1, AttrSymbol), "Contact NO");
}

TEST_F(LadderMouse, EveryReleaseEndsTheDrag)
{
    ContentRung(1);
    ContentRung(2);
    Tool(BarWire, WireToolOrTL);
    editor.MouseDown(MouseLeft, JunctionX(3), RowY(1));
    ASSERT_TRUE(editor.DragActive);
    editor.MouseMove(MouseLeft, JunctionX(3), RowY(2));
    canvas.reset();
    // Released where the hit test refuses the point (right of the coil position).
    editor.MouseUp(MouseLeft, 4500, RowY(2));
    EXPECT_FALSE(editor.DragActive);
    EXPECT_EQ(editor.PressRefused, 0);
    EXPECT_TRUE(Redrawn());
    // A button-less move afterwards is no drag.
    canvas.reset();
    editor.MouseMove(0, JunctionX(3), RowY(3));
    EXPECT_FALSE(Redrawn());
}

TEST_F(LadderMouse, OrToolPressesFindTheirLimit)
{
    SetCell(doc, 3, 9, {"-", "-", "2A", "20", "20", "WireSpace", "", "", "WireUD"});
    doc.SetElements(3, 7, AttrWireCode, "20");
    Tool(BarWire, WireToolOrTL);
    editor.MouseDown(MouseLeft, JunctionX(3), RowY(5));
    EXPECT_TRUE(editor.DragActive);
    EXPECT_EQ(editor.AnchorCol, 3);
    EXPECT_EQ(editor.AnchorRung, 5);
    EXPECT_EQ(editor.OrLimitRung, 9); // the blank junction of rung 7 does not stop it
    EXPECT_EQ(editor.AnchorWireCode, "00");
    editor.MouseUp(MouseLeft, JunctionX(3), RowY(5));

    editor.MouseDown(MouseLeft, JunctionX(2), RowY(5));
    EXPECT_EQ(editor.OrLimitRung, 101);
    editor.MouseUp(MouseLeft, JunctionX(2), RowY(5));
    Tool(BarWire, WireToolOrBL);
    editor.MouseDown(MouseLeft, JunctionX(2), RowY(1));
    EXPECT_EQ(editor.OrLimitRung, 0);
    editor.MouseUp(MouseLeft, JunctionX(2), RowY(1));
    editor.setTopRung(4);
    editor.MouseDown(MouseLeft, JunctionX(3), RowY(11, 4));
    EXPECT_EQ(editor.AnchorRung, 11);
    EXPECT_EQ(editor.OrLimitRung, 9);
    editor.MouseUp(MouseLeft, JunctionX(3), RowY(11, 4));
    editor.setTopRung(0);

    // Pressed on an element position: refused, the no-drop pointer while the left button is held.
    editor.MouseDown(MouseLeft, ElementX(3), RowY(2));
    EXPECT_FALSE(editor.DragActive);
    EXPECT_EQ(editor.PressRefused, -1);
    editor.MouseMove(MouseLeft, ElementX(4), RowY(3));
    EXPECT_EQ(editor.mousePointer(), PointerNoDrop);
    editor.MouseUp(MouseLeft, ElementX(4), RowY(3));
    EXPECT_EQ(editor.PressRefused, 0);
}

TEST_F(LadderMouse, LeavingTheInnerAreaCancelsTheDrag)
{
    Tool(BarWire, WireToolOrTL);
    const std::string before = doc.FileText();
    editor.MouseDown(MouseLeft, JunctionX(2), RowY(2));
    for (const auto& [x, y] : {std::pair{JunctionX(2), 50.0f}, std::pair{400.0f, RowY(3)}}) {
        editor.MouseDown(MouseLeft, JunctionX(2), RowY(2));
        editor.MouseMove(MouseLeft, x, y);
        EXPECT_FALSE(editor.DragActive);
        EXPECT_EQ(editor.PressRefused, -1);
        EXPECT_EQ(editor.mousePointer(), PointerNoDrop);
        editor.MouseMove(MouseLeft, JunctionX(2), RowY(4));
        editor.MouseUp(MouseLeft, JunctionX(2), RowY(4));
        EXPECT_EQ(doc.FileText(), before);
    }
}

} // namespace
} // namespace km391
