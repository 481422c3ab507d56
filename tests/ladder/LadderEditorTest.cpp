// The headless ladder editor: redraw state, cell store and Auto-Fill Left on the document.
#include "LadderEditingSupport.h"
#include "document/LadderCodec.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace km391 {
namespace {

std::array<std::string, 9> Cell(const c3318m200& doc, int col, int rung)
{
    std::array<std::string, 9> fields;
    for (int a = 1; a <= 9; ++a) {
        fields[a - 1] = doc.Elements(col, rung, a);
    }
    return fields;
}

using Fields = std::array<std::string, 9>;

class LadderEditorTest : public test::LadderEditing {
protected:
    // Presses a tool and stores it into a cell part as the release does.
    void Store(int bar, int tool, int col, int rung, int part)
    {
        editor.tools().ButtonClick(bar, tool);
        editor.CurrentCol = col;
        editor.CurrentRung = rung;
        editor.CellPart = part;
        editor.StoreCell(col, rung, part);
    }
    void PutContactNO(int col, int rung) { Store(BarElem, 1, col, rung, PartContact); }
};

TEST_F(LadderEditorTest, StartAndRedrawState)
{
    EXPECT_EQ(editor.CellPart, PartNone);
    EXPECT_EQ(editor.tools().PressedEditButton(), EditToolPointer);
    EXPECT_EQ(panels.lastHidePart, PartNone);
    editor.setTopRung(10);
    editor.CurrentCol = 3;
    editor.Redraw();
    EXPECT_EQ(editor.CurrentCol, 0);
    EXPECT_EQ(editor.CurrentRung, 19);
    EXPECT_EQ(editor.CellPart, PartJunction);
    EXPECT_FALSE(panels.visible);
    editor.setTopRung(200);
    EXPECT_EQ(editor.topRung(), LadderMaxTopRung);
}

TEST_F(LadderEditorTest, StoredElementsAreDefaultElementsOfTheirKind)
{
    PutContactNO(2, 1);
    EXPECT_EQ(Cell(doc, 2, 1), (Fields{"I", "1", "20", "45", "61", "Contact NO", "Input", "", "WireSpace"}));
    // The panels show the element stored.
    EXPECT_TRUE(panels.visible);
    EXPECT_EQ(panels.selection.letter, "I");
    EXPECT_EQ(panels.selection.numberIndex, 0);

    // An NC over an NO ends with the NC letter code.
    Store(BarElem, 2, 2, 1, PartContact);
    EXPECT_EQ(Cell(doc, 2, 1)[3], "55");
    EXPECT_EQ(Cell(doc, 2, 1)[5], "Contact NC");

    // A contact keeps a wired junction.
    doc.SetElements(3, 1, AttrWireCode, "2A");
    doc.SetElements(3, 1, AttrWireName, "WireUD");
    PutContactNO(3, 1);
    EXPECT_EQ(Cell(doc, 3, 1)[2], "2A");
    EXPECT_EQ(Cell(doc, 3, 1)[8], "WireUD");

    // A coil over a coil of another type and modifier becomes K1 Normal.
    SetCell(doc, 7, 1, {"C", "3", "4A", "42", "63", "Coil NO", "Counter", "", "Pin: Reset"});
    Store(BarElem, 3, 7, 1, PartCoil);
    EXPECT_EQ(Cell(doc, 7, 1), (Fields{"K", "1", "34", "46", "61", "Coil NO", "Output", "", "Mod: Normal"}));
    EXPECT_EQ(panels.selection.modifierButton, 0);

    // The stored element is drawn in the highlight colour.
    bool red = false;
    for (const CanvasOp& op : canvas.ops()) {
        red = red || (op.kind == CanvasOp::Circle && op.color == editor.drawContext().highlightColor);
    }
    EXPECT_TRUE(red);
}

TEST_F(LadderEditorTest, WireStores)
{
    editor.fillLeftChecked = false;
    FillRungSpaces(doc, 2); // as the release does for a never-used rung
    Store(BarWire, WireToolLR, 3, 2, PartWireLR);
    EXPECT_EQ(Cell(doc, 3, 2), (Fields{"-", "-", "20", "25", "25", "WireLR", "", "", "WireSpace"}));
    EXPECT_FALSE(panels.visible);
    EXPECT_EQ(panels.lastHidePart, PartWireLR);

    Store(BarWire, WireToolUD, 3, 2, PartJunction);
    EXPECT_EQ(Cell(doc, 3, 2)[2], "2A");
    EXPECT_EQ(Cell(doc, 3, 2)[8], "WireUD");
    // "Clear Wire" blanks the junction, even with Auto-Fill Left ticked.
    editor.fillLeftChecked = true;
    Store(BarWire, WireToolSpace, 3, 2, PartJunction);
    EXPECT_EQ(Cell(doc, 3, 2)[2], "20");
    EXPECT_EQ(Cell(doc, 3, 2)[8], "WireSpace");
    EXPECT_EQ(Cell(doc, 2, 2)[2], "20");
}

TEST_F(LadderEditorTest, StoreBlanksNeverUsedRungsAbove)
{
    editor.fillLeftChecked = false;
    PutContactNO(1, 40);
    for (int r = 1; r <= 39; ++r) {
        ASSERT_TRUE(RungBlank(doc, r)) << r;
        EXPECT_EQ(Cell(doc, 4, r), (Fields{"-", "-", "20", "20", "20", "WireSpace", "", "", "WireSpace"})) << r;
    }
    for (int r = 41; r <= 100; ++r) {
        ASSERT_TRUE(RungEmpty(doc, r)) << r;
    }
    // The change check sees the change: the document differs from a fresh one.
    c3318m200 fresh;
    fresh.DefaultAll();
    EXPECT_NE(doc.FileText(), fresh.FileText());
}

TEST_F(LadderEditorTest, AutoFillLeftFromAnElement)
{
    // From the coil of an empty rung: six element wires and six junction wires.
    FillRungSpaces(doc, 1);
    Store(BarElem, 3, 7, 1, PartCoil);
    for (int c = 1; c <= 6; ++c) {
        EXPECT_EQ(Cell(doc, c, 1), (Fields{"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"})) << c;
    }
    // In a rung whose only element is a contact in column 2, the contact stays and the rest fills.
    FillRungSpaces(doc, 2);
    editor.fillLeftChecked = false;
    PutContactNO(2, 2);
    editor.fillLeftChecked = true;
    Store(BarElem, 3, 7, 2, PartCoil);
    EXPECT_EQ(Cell(doc, 2, 2)[5], "Contact NO");
    EXPECT_EQ(Cell(doc, 2, 2)[2], "25"); // its junction was blank: filled
    for (int c : {1, 3, 4, 5, 6}) {
        EXPECT_EQ(Cell(doc, c, 2)[3], "25") << c;
        EXPECT_EQ(Cell(doc, c, 2)[2], "25") << c;
    }
    // From column 1 nothing more changes.
    FillRungSpaces(doc, 3);
    const auto before = Cell(doc, 2, 3);
    PutContactNO(1, 3);
    EXPECT_EQ(Cell(doc, 2, 3), before);
    EXPECT_EQ(Cell(doc, 1, 3)[2], "20");
    // The stored cell is left as the current one.
    EXPECT_EQ(editor.CurrentCol, 1);
    EXPECT_EQ(editor.CurrentRung, 3);
}

TEST_F(LadderEditorTest, AutoFillLeftFromAJunction)
{
    FillRungSpaces(doc, 5);
    canvas.reset();
    Store(BarWire, WireToolLR, 3, 5, PartJunction);
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Cell(doc, c, 5)[3], "25") << c;
    }
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(Cell(doc, c, 5)[2], "25") << c; // junctions 1 and 2 filled, 3 stored
    }
    EXPECT_EQ(Cell(doc, 4, 5)[3], "20");
    EXPECT_EQ(Cell(doc, 4, 5)[2], "20");
    // The view was redrawn, then the stored cell put back.
    EXPECT_TRUE(std::any_of(canvas.ops().begin(), canvas.ops().end(),
                            [](const CanvasOp& op) { return op.kind == CanvasOp::Clear; }));
    EXPECT_EQ(editor.CurrentCol, 3);
    EXPECT_EQ(editor.CellPart, PartJunction);

    // Without Auto-Fill Left only the stored cell changes.
    editor.fillLeftChecked = false;
    FillRungSpaces(doc, 6);
    Store(BarWire, WireToolLR, 3, 6, PartJunction);
    EXPECT_EQ(Cell(doc, 3, 6)[2], "25");
    EXPECT_EQ(Cell(doc, 2, 6)[2], "20");
    EXPECT_EQ(Cell(doc, 3, 6)[3], "20");
}

TEST_F(LadderEditorTest, AttributeStoresForThePanels)
{
    SetCell(doc, 7, 3, {"C", "3", "34", "42", "63", "Coil NO", "Counter", "", "Mod: Normal"});
    editor.CurrentCol = 7;
    editor.CurrentRung = 3;
    editor.CellPart = PartCoil;
    EXPECT_EQ(editor.StoreCoilModifier(7, 3, "C", "4A", PartCoil), "4A");
    EXPECT_EQ(Cell(doc, 7, 3)[2], "4A");
    EXPECT_EQ(Cell(doc, 7, 3)[8], "Pin: Reset");
    EXPECT_EQ(editor.StoreCoilModifier(7, 3, "T", "Default", PartCoil), "4B");
    EXPECT_EQ(Cell(doc, 7, 3)[8], "Pin: Trigger");
    EXPECT_EQ(editor.StoreCoilModifier(7, 3, "K", "35", PartCoil), "35");
    EXPECT_EQ(Cell(doc, 7, 3)[8], "Mod: Edge Toggle");
    // The label was redrawn in the highlight colour with the new glyph (the rising step).
    const LadderColor hi = editor.drawContext().highlightColor;
    EXPECT_TRUE(std::any_of(canvas.ops().begin(), canvas.ops().end(), [&](const CanvasOp& op) {
        return op.kind == CanvasOp::Line && op.color == hi && op.x1 == 4224 && op.y1 == 1540;
    }));

    // A contact: only a never-used junction changes.
    EXPECT_EQ(editor.StoreCoilModifier(2, 3, "I", "Default", PartContact), "");
    EXPECT_EQ(Cell(doc, 2, 3)[2], "20");
    EXPECT_EQ(Cell(doc, 2, 3)[8], "WireSpace");

    SetCell(doc, 2, 4, {"I", "1", "20", "45", "61", "Contact NO", "Input", "", "WireSpace"});
    EXPECT_EQ(editor.StoreElemLetter(2, 4, "M", KindContact), "M");
    EXPECT_EQ(Cell(doc, 2, 4)[3], "48");
    EXPECT_EQ(editor.StoreElemNumber(2, 4, "12", KindContact), "12");
    EXPECT_EQ(Cell(doc, 2, 4)[4], "6C");
    EXPECT_EQ(editor.StoreKindKey(2, 4, KindContact, 2), "Contact NC");
    editor.StoreLetterCode(2, 4, "M", KindContact);
    EXPECT_EQ(Cell(doc, 2, 4)[3], "58");
    editor.StoreTypeName(2, 4, "Memory");
    EXPECT_EQ(Cell(doc, 2, 4)[6], "Memory");
    EXPECT_EQ(editor.StoreElemLetter(7, 4, "Default", KindCoil), "K");
    EXPECT_EQ(editor.StoreKindKey(3, 4, KindWire, WireToolLR), "WireLR");
    EXPECT_EQ(editor.StoreKindKey(3, 4, 0, 1), "");
}

TEST(CoilModifierButton, ByLetterAndCode)
{
    const struct {
        const char* letter;
        const char* code;
        int button;
    } cases[] = {{"C", "42", 0}, {"C", "4A", 1}, {"C", "43", 2}, {"T", "4B", 0}, {"T", "4A", 1}, {"K", "34", 0},
                 {"S", "35", 1}, {"M", "4E", 2}, {"U", "4A", 3}, {"T", "34", -1}, {"I", "34", -1}, {"K", "37", -1},
                 {"k", "34", -1}, {"", "34", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(CoilModifierButton(c.letter, c.code), c.button) << c.letter << " " << c.code;
    }
}

} // namespace
} // namespace km391
