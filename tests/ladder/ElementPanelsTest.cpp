// The element panels (type, number, symbol, coil modifier) and their conversions, driven through the
// real option buttons and list of the Ladder Diagram tab.
#include "document/LadderCells.h"
#include "ladder/ElementPanels.h"
#include "ladder/LadderTabSupport.h"
#include "ladder/LadderWidgets.h"
#include "widgets/PainterCanvas.h"
#include "ladder/modElements.h"
#include "widgets/Twips.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace km391 {
namespace {

// ---- Conversions ----

TEST(ElementTypes, LettersAndIndexesOfBothKinds)
{
    // Kind 1 is the contact table and kind 2 the coil table; an empty letter stands for an index
    // or kind that has no type.
    struct Case {
        int index;
        int kind;
        const char* letter;
    };
    // Contacts end at index 12 (X) and coils at 10 (U), so 13 and 11 are the first indexes past
    // each table. Those, -1 and the unknown kind 3 must give an empty letter.
    for (const Case c : {Case{0, 1, "A"}, Case{4, 1, "I"}, Case{9, 1, "R"}, Case{12, 1, "X"}, Case{13, 1, ""},
                         Case{0, 2, "C"}, Case{2, 2, "H"}, Case{10, 2, "U"}, Case{11, 2, ""}, Case{-1, 1, ""},
                         Case{0, 3, ""}}) {
        EXPECT_EQ(ElemTypeLetter(c.index, c.kind), c.letter) << c.index << "/" << c.kind;
        // The way back is checked only for real letters, as an empty one cannot lead back to an
        // index such as 13.
        if (*c.letter != 0) {
            EXPECT_EQ(ElemTypeIndex(c.letter, c.kind), c.index);
        }
    }
    // The word default asks for a kind's preset type: index 3 for coils, index 4 (I) for contacts.
    EXPECT_EQ(ElemTypeIndex("default", 2), 3);
    EXPECT_EQ(ElemTypeIndex("Default", 1), 4);
    // An unknown letter or kind gives 0, which is also the index of the first type, so a caller
    // cannot tell the two apart by the result.
    EXPECT_EQ(ElemTypeIndex("Q", 1), 0);
    EXPECT_EQ(ElemTypeIndex("t", 2), 9);
    EXPECT_EQ(ElemTypeIndex("A", 2), 0); // no comparator coil
    EXPECT_EQ(ElemTypeIndex("K", 5), 0);
}

TEST(ElementTypes, NumberKeptOnATypeChange)
{
    struct Case {
        const char* letter;
        const char* number;
        const char* kept;
    };
    // A number survives when the new type has it; otherwise it becomes 1, not the nearest number
    // allowed. P has 10 numbers, so 12 turns into 1 while 5 stays.
    for (const Case c : {Case{"A", "12", "1"}, Case{"N", "12", "12"}, Case{"P", "12", "1"}, Case{"P", "5", "5"},
                         Case{"I", "12", "12"}, Case{"Q", "1", "1"}, Case{"X", "4", "4"}, Case{"x", "5", "1"},
                         Case{"D", "16", "16"}, Case{"B", "11", "11"}}) {
        EXPECT_EQ(ClampElemNumber(c.letter, c.number), c.kept) << c.letter << c.number;
    }
}

TEST(ElementTypes, NumberCaptionsAndPlaces)
{
    // The number argument is a zero-based button index, while the caption starts with the
    // one-based number: index 10 reads 11.
    EXPECT_EQ(ElemNumberCaption(1, 1, 0), "1 F1 Key");
    EXPECT_EQ(ElemNumberCaption(1, 1, 10), "11 Reset Key");
    EXPECT_EQ(ElemNumberCaption(4, 1, 9), "10 DC Input");
    EXPECT_EQ(ElemNumberCaption(4, 1, 11), "12");
    EXPECT_EQ(ElemNumberCaption(4, 1, 14), "15 Count Input A");
    EXPECT_EQ(ElemNumberCaption(4, 1, 17), "18 Start");
    EXPECT_EQ(ElemNumberCaption(5, 1, 7), "8 Analog Out (4-20mA)");
    EXPECT_EQ(ElemNumberCaption(12, 1, 3), "4 Rate <= Rate Low Preset");
    EXPECT_EQ(ElemNumberCaption(2, 2, 6), "7 Increment Parameter Set"); // H coil
    EXPECT_EQ(ElemNumberCaption(10, 2, 8), "9 Analog Out (0-10V)");    // U coil
    EXPECT_EQ(ElemNumberCaption(6, 1, 3), "4");                          // M: bare numbers
    EXPECT_EQ(ElemNumberCount(4, 1), 18);
    EXPECT_EQ(ElemNumberCount(11, 2), 0);
    // For contact I, indexes 10 and 13 (numbers 11 and 14) are disabled, and index 14 is enabled
    // again. They still count among the 18 numbers.
    EXPECT_TRUE(ElemNumberDisabled(4, 1, 10));
    EXPECT_TRUE(ElemNumberDisabled(4, 1, 13));
    EXPECT_FALSE(ElemNumberDisabled(4, 1, 14));
    EXPECT_FALSE(ElemNumberDisabled(4, 2, 10)); // K coil at index 4 of the coil table

    // Button 7 of each arrangement.
    struct Place {
        const char* letter;
        int left, top, width, frame;
    };
    // Places are in twips, and the numbers fit buttons filled column by column in rows 240 apart.
    // M's frame of 1035 is 240 + 3 * 240 + 75, so three rows: button 7 is in column 7 / 3 = 2, row
    // 7 % 3 = 1. P has two rows, giving column 3, row 1. X has only four numbers, yet index 7
    // still gets a place.
    for (const Place p : {Place{"T", 60 + 475 * 7, 240, 440, 555}, Place{"B", 60, 240 + 240 * 7, 2400, 2955},
                          Place{"M", 60 + 630 * 2, 240 + 240, 495, 1035}, Place{"P", 60 + 780 * 3, 240 + 240, 495, 795},
                          Place{"I", 60, 240 + 240 * 7, 1700, 2715}, Place{"X", 60, 240 + 240 * 7, 2400, 1275}}) {
        const TwipsBox box = ElemNumberPlace(p.letter, 7);
        EXPECT_EQ(box.left, p.left) << p.letter;
        EXPECT_EQ(box.top, p.top) << p.letter;
        EXPECT_EQ(box.width, p.width) << p.letter;
        EXPECT_EQ(box.height, 195);
        EXPECT_EQ(ElemNumberFrameHeight(p.letter), p.frame) << p.letter;
    }
    EXPECT_EQ(ElemNumberPlace("I", 14).left, 60 + 1860);
    EXPECT_EQ(ElemNumberPlace("I", 14).top, 240 + 240 * 4);
}

TEST(ElementTypes, CoilModifierCodesFallBackToTheFirstButton)
{
    // The timer has two modifier buttons, 0 and 1, so index 3 falls back to button 0 and its code
    // 4B.
    EXPECT_EQ(CoilModifierCode(3, "T"), "4B");
    EXPECT_EQ(CoilModifierCode(1, "T"), "4A");
    EXPECT_EQ(CoilModifierCode(2, "c"), "43");
    EXPECT_EQ(CoilModifierCode(3, "C"), "42");
    EXPECT_EQ(CoilModifierCode(2, "K"), "4E");
    EXPECT_EQ(CoilModifierCode(3, "U"), "4A");
    EXPECT_EQ(CoilModifierCode(1, "A"), "");
    EXPECT_EQ(CoilModifierLabel("T", 1), "Pin: Reset");
    EXPECT_EQ(CoilModifierLabel("K", 2), "Mod: Set");
    // The modifier frame sits below the number frame and moves with its height: P's 3660 less its
    // 795 gives 2865, the same as the timer's 3420 less 555. A letter with no coil gives 0.
    EXPECT_EQ(CoilModifierFrameTop("H"), 5100);
    EXPECT_EQ(CoilModifierFrameTop("P"), 3660);
    EXPECT_EQ(CoilModifierFrameTop("A"), 0);
}

// ---- The panels on the tab ----

class ElementPanelsTab : public test::LadderTabFixture {
protected:
    ElementPanels& panels() const { return *page().panels; }

    // A contact in column 1 and a coil in column 7 of rung 1.
    void Rung(const std::string& letter, const std::string& number, const std::string& symbol = "Contact NO")
    {
        // The entry is used without a null check, so callers must pass a letter that the lookup
        // knows.
        const ElementLetter* entry = FindElementLetter(letter);
        SetCell(doc(), 1, 1, {letter, number, "25", EncodeElement(letter, symbol, 1), EncodeElement(number, symbol, 1),
                              symbol, entry->typeName, "", "WireLR"});
        FillRungSpaces(doc(), 1);
    }
    void Coil(const std::string& letter, const std::string& number, const std::string& code)
    {
        const ElementLetter* entry = FindElementLetter(letter);
        // For a coil the third value is the modifier code, where a contact holds a wire code. The
        // last two values start empty, so a wire name read later was written by the tab.
        SetCell(doc(), 7, 1, {letter, number, code, EncodeElement(letter, "Coil NO", 2), EncodeElement(number, "Coil NO", 2),
                              "Coil NO", entry->typeName, "", ""});
        FillRungSpaces(doc(), 1);
    }
    // The Pointer tool selects the element of column col on rung 1.
    void Select(int col)
    {
        // The cell was written straight into the document, so the picture is redrawn before the
        // click. The redraw also hides the panels, which makes the click alone responsible for
        // showing them.
        page().RedrawLadder();
        LadderEditor& editor = page().editor();
        editor.ToolButtonClick(BarEdit, EditToolPointer);
        // Column 1 gives x = 624 and column 7 gives 4224; y = 300 lies on rung 1.
        const float x = static_cast<float>(600 * col + 24);
        editor.MouseDown(MouseLeft, x, 300);
        editor.MouseUp(MouseLeft, x, 300);
        QApplication::processEvents();
    }
    // A radio button reacts only on its indicator and text, so the click goes near the left edge;
    // the centre of a wide button could miss.
    static void ClickOption(QRadioButton* option) { QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2)); }
    int VisibleNumbers() const
    {
        int count = 0;
        // isVisible also needs a visible parent, so the count is 0 while the number frame is
        // hidden.
        for (QRadioButton* b : panels().optElemNum)
            count += b->isVisible() ? 1 : 0;
        return count;
    }
    QString StatusLine() const { return mdi->txtStatus->text(); }
};

TEST_F(ElementPanelsTab, TypeChangeKeepsOrResetsTheNumber)
{
    struct Case {
        int typeButton;
        const char* number;
        const char* code;
        int visible;
    };
    // M12 to A, N, P, I; M5 to P.
    for (const auto& [start, c] : {std::pair{"12", Case{0, "1", "61", 8}}, std::pair{"12", Case{7, "12", "6C", 16}},
                                   std::pair{"12", Case{8, "1", "61", 10}}, std::pair{"5", Case{8, "5", "65", 10}},
                                   std::pair{"12", Case{4, "12", "6C", 18}}}) {
        // Every round starts again from an M contact, so no case depends on the type chosen before
        // it.
        Rung("M", start);
        Select(1);
        ASSERT_TRUE(panels().fraElemType->isVisible());
        ClickOption(panels().optElemType[static_cast<std::size_t>(c.typeButton)]);
        const std::string letter = ElemTypeLetter(c.typeButton, 1);
        EXPECT_EQ(doc().Elements(1, 1, AttrLetter), letter);
        EXPECT_EQ(doc().Elements(1, 1, AttrLetterCode), EncodeElement(letter, "Contact NO", 1));
        EXPECT_EQ(doc().Elements(1, 1, AttrNumber), c.number) << start << "->" << letter;
        EXPECT_EQ(doc().Elements(1, 1, AttrNumberCode), c.code);
        EXPECT_TRUE(panels().optElemNum[static_cast<std::size_t>(std::stoi(c.number) - 1)]->isChecked());
        EXPECT_EQ(VisibleNumbers(), c.visible);
        EXPECT_EQ(panels().SelectedElementKey(), letter + c.number);
    }
    // The last case: I keeps 12 on a button that is shown but disabled.
    EXPECT_FALSE(panels().optElemNum[11]->isEnabled());
    EXPECT_TRUE(panels().optElemNum[14]->isEnabled());
    EXPECT_EQ(doc().Elements(1, 1, AttrTypeName), "Input");
    EXPECT_EQ(panels().optElemNum[14]->text(), "15 Count Input A");
}

TEST_F(ElementPanelsTab, NumberPanelLayoutFollowsTheType)
{
    Rung("A", "3");
    Select(1);
    EXPECT_EQ(panels().fraElemNum->height(), Twips(555));
    EXPECT_EQ(panels().optElemNum[7]->x(), Twips(60 + 475 * 7));
    // A has all its buttons in one row, hence the equal y; B below has them in one column, hence
    // the equal x.
    EXPECT_EQ(panels().optElemNum[1]->y(), panels().optElemNum[0]->y());

    ClickOption(panels().optElemType[1]); // B
    EXPECT_EQ(doc().Elements(1, 1, AttrTypeName), "Button");
    EXPECT_EQ(VisibleNumbers(), 11);
    EXPECT_EQ(panels().fraElemNum->height(), Twips(2955));
    EXPECT_EQ(panels().optElemNum[0]->text(), "1 F1 Key");
    EXPECT_EQ(panels().optElemNum[10]->text(), "11 Reset Key");
    EXPECT_EQ(panels().optElemNum[10]->x(), panels().optElemNum[0]->x());

    ClickOption(panels().optElemType[8]); // P
    EXPECT_EQ(doc().Elements(1, 1, AttrTypeName), "Para. Set");
    ClickOption(panels().optElemType[12]); // X
    EXPECT_EQ(doc().Elements(1, 1, AttrTypeName), "HSC");

    // A number click stores the number and its code.
    ClickOption(panels().optElemNum[3]);
    EXPECT_EQ(doc().Elements(1, 1, AttrNumber), "4");
    EXPECT_EQ(doc().Elements(1, 1, AttrNumberCode), "64");
    EXPECT_EQ(panels().SelectedElementKey(), "X4");
}

TEST_F(ElementPanelsTab, CoilPanelsHideContactTypesAndCarryTheModifierOver)
{
    Coil("K", "2", "4A"); // Reset
    Select(7);
    EXPECT_EQ(panels().fraElemType->title(), "Coil Type");
    EXPECT_EQ(panels().fraElemNum->title(), "Coil Number");
    EXPECT_EQ(panels().fraElemInfo->title(), "Coil General Information");
    // There are only 11 coil types, so the buttons at 11 and 12, which serve contacts, must be
    // hidden.
    EXPECT_FALSE(panels().optElemType[11]->isVisible());
    EXPECT_FALSE(panels().optElemType[12]->isVisible());
    EXPECT_TRUE(panels().optCoilModifier[3]->isChecked());
    EXPECT_EQ(panels().fraCoilModifier->title(), "Coil Modifier");
    EXPECT_FALSE(panels().cboElemSym->isEnabled());
    EXPECT_FALSE(panels().lblElemSym->isEnabled());

    // Under the Pointer, Reset (button 3) falls back to the timer's Trigger.
    ClickOption(panels().optElemType[9]); // T
    EXPECT_EQ(doc().Elements(7, 1, AttrWireCode), "4B");
    EXPECT_EQ(doc().Elements(7, 1, AttrWireName), "Pin: Trigger");
    EXPECT_EQ(doc().Elements(7, 1, AttrTypeName), "Timer");
    EXPECT_EQ(panels().fraCoilModifier->title(), "LD Timer Input");
    EXPECT_FALSE(panels().optCoilModifier[2]->isVisible());
    EXPECT_FALSE(panels().optCoilModifier[3]->isVisible());
    EXPECT_EQ(panels().fraCoilModifier->y(), Twips(3420 - 360));

    // Reset of the timer carries over to the counter's Reset; the frame moves with the number frame.
    ClickOption(panels().optCoilModifier[1]);
    EXPECT_EQ(doc().Elements(7, 1, AttrWireCode), "4A");
    EXPECT_EQ(doc().Elements(7, 1, AttrWireName), "Pin: Reset");
    // What carries over is the button's position, not its code or meaning: the timer's button 1 is
    // 4A, and button 1 of L is 35, Edge Toggle.
    ClickOption(panels().optElemType[4]); // L
    EXPECT_EQ(doc().Elements(7, 1, AttrWireCode), "35");
    EXPECT_EQ(doc().Elements(7, 1, AttrWireName), "Mod: Edge Toggle");
    EXPECT_EQ(doc().Elements(7, 1, AttrTypeName), "HSC Latch");
    EXPECT_EQ(panels().fraCoilModifier->y(), Twips(5340 - 360));
    EXPECT_EQ(panels().optCoilModifier[3]->x(), Twips(CoilModifierPlace("L", 3).left));

    ClickOption(panels().optCoilModifier[2]);
    EXPECT_EQ(doc().Elements(7, 1, AttrWireCode), "4E");
    EXPECT_EQ(doc().Elements(7, 1, AttrWireName), "Mod: Set");
}

TEST_F(ElementPanelsTab, CoilTypeChangeUnderAnElementToolTakesTheFirstModifier)
{
    page().editor().ToolButtonClick(BarElem, 3);
    LadderEditor& editor = page().editor();
    // x = 4224 is 600 * 7 + 24, so the element tool places its coil in column 7.
    editor.MouseDown(MouseLeft, 4224, 300);
    editor.MouseUp(MouseLeft, 4224, 300);
    ASSERT_EQ(doc().Elements(7, 1, AttrLetter), "K");
    // Button 2 is chosen so that the two rules differ: carried over by position it would give C
    // the code 43, but the first modifier gives 42.
    ClickOption(panels().optCoilModifier[2]);
    ClickOption(panels().optElemType[0]); // C
    EXPECT_EQ(doc().Elements(7, 1, AttrWireCode), "42");
    EXPECT_EQ(doc().Elements(7, 1, AttrWireName), "Pin: Count In");
}

TEST_F(ElementPanelsTab, CounterCoilSelectionShowsItsPinAndHelp)
{
    Coil("C", "1", "43");
    Select(7);
    EXPECT_EQ(panels().fraCoilModifier->title(), "LD Counter Input");
    EXPECT_TRUE(panels().optCoilModifier[2]->isChecked());
    EXPECT_EQ(panels().optCoilModifier[2]->text(), "Direction");
    EXPECT_FALSE(panels().optCoilModifier[3]->isVisible());
    EXPECT_EQ(panels().fraCoilModifier->y(), Twips(3420 - 360));
    // The status line follows the focus, so it is set here without a click, which would also
    // choose the option.
    panels().optCoilModifier[2]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(StatusLine(), "Select Pin Type for C1");
    panels().optElemType[0]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(StatusLine(), "Select Coil Type");
}

TEST_F(ElementPanelsTab, SymbolChoiceRestoresTheKeyAndCodes)
{
    // The symbol is stored without its space; selecting the cell must find the list entry and
    // write back the spelled form, Contact NC.
    Rung("I", "3", "ContactNC");
    Select(1);
    EXPECT_EQ(panels().cboElemSym->currentText(), "Contact NC");
    EXPECT_EQ(doc().Elements(1, 1, AttrSymbol), "Contact NC");
    EXPECT_TRUE(panels().cboElemSym->isEnabled());
    EXPECT_EQ(panels().fraElemInfo->title(), "Contact General Information");

    // The user chooses normally-open: key and letter code follow.
    panels().cboElemSym->setFocus();
    // A key press counts as a choice by the user and emits activated, which a plain
    // setCurrentIndex does not.
    QTest::keyClick(panels().cboElemSym, Qt::Key_Up);
    EXPECT_EQ(doc().Elements(1, 1, AttrSymbol), "Contact NO");
    EXPECT_EQ(doc().Elements(1, 1, AttrLetterCode), "45");
    EXPECT_EQ(doc().Elements(1, 1, AttrNumberCode), "63");
    EXPECT_EQ(StatusLine(), "Select Element Symbol Type");
    // The picture shows the selected contact in the highlight colour.
    const QPoint label = page().picLD->toPixel(424 + 400.0 / 3, 250);
    EXPECT_EQ(page().canvas().image().pixelColor(label), QColor(240, 0, 0));
}

TEST_F(ElementPanelsTab, PanelsHideOnRedrawAndForWires)
{
    Rung("R", "8");
    Select(1);
    EXPECT_EQ(panels().SelectedElementKey(), "R8");
    EXPECT_TRUE(panels().fraElemInfo->isVisible());
    page().RedrawLadder();
    for (QWidget* frame : std::initializer_list<QWidget*>{panels().fraElemType, panels().fraElemNum, panels().fraElemInfo,
                                                          panels().fraCoilModifier})
        EXPECT_FALSE(frame->isVisible()) << frame->objectName().toStdString();
    // A cell whose number is no number checks no number button: no key.
    Rung("R", "-");
    Select(1);
    // R8 was selected earlier, so an empty key also shows that its button did not stay checked.
    EXPECT_EQ(panels().SelectedElementKey(), "");
}

} // namespace
} // namespace km391
