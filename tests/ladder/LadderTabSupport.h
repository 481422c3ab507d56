#pragma once
// Shared by the widget tests of the Ladder Diagram tab: a new document open with its Ladder Diagram
// tab in front.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/LadderDiagramPage.h"
#include "ladder/LadderWidgets.h"

namespace km391::test {

// Element letter/number as a contact in column 1 (or a coil in column 7) of rung 1 of doc, selected with the
// Pointer of the page's ladder: the special-function frame shows its values.
inline void SelectElement(LadderDiagramPage& page, c3318m200& doc, const std::string& letter, const std::string& number,
                          bool coil = false)
{
    const int col = coil ? 7 : 1;
    const std::string symbol = coil ? "Coil NO" : "Contact NO";
    const int kind = coil ? 2 : 1;
    const std::string code = coil ? (letter == "C" ? "42" : letter == "T" ? "4B" : "34") : "25";
    const CoilModifier* modifier = coil ? FindCoilModifier(CoilGroupOf(letter), code) : nullptr;
    const std::string label = coil ? (modifier != nullptr ? modifier->label : "") : "WireLR";
    SetCell(doc, col, 1, {letter, number, code, EncodeElement(letter, symbol, kind), EncodeElement(number, symbol, kind),
                          symbol, FindElementLetter(letter)->typeName, "", label});
    FillRungSpaces(doc, 1);
    page.RedrawLadder();
    LadderEditor& editor = page.editor();
    editor.ToolButtonClick(BarEdit, EditToolPointer);
    editor.MouseDown(MouseLeft, static_cast<float>(600 * col + 24), 300);
    editor.MouseUp(MouseLeft, static_cast<float>(600 * col + 24), 300);
    QApplication::processEvents();
}

class LadderTabFixture : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        New();
        ASSERT_TRUE(WindowOpen());
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
    }
    LadderDiagramPage& page() const { return *Window()->pageLadder; }
    c3318m200& doc() const { return Window()->document(); }
};

} // namespace km391::test
