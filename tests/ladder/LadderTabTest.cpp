// The Ladder Diagram tab inside the document window: tool bars, Auto-Fill Left, scroll bar, picture.
#include "document/LadderCells.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/LadderDiagramPage.h"
#include "ladder/ElementPanels.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/modElements.h"
#include "widgets/LadderGeometry.h"
#include "ladder/LadderWidgets.h"
#include "widgets/PainterCanvas.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace km391 {
namespace {

class LadderTab : public test::DocumentWindowFixture {
protected:
    LadderDiagramPage& page() const { return *Window()->pageLadder; }
    void ShowLadderTab()
    {
        Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabLadder);
        QApplication::processEvents();
    }
    QString StatusLine() const { return mdi->txtStatus->text(); }
    static void Click(LadderToolBar* bar, int index) { QTest::mouseClick(bar->button(index), Qt::LeftButton); }
    // A small ladder: a contact, a horizontal wire, an Or branch and a coil with a name.
    void SmallLadder(c3318m200& doc)
    {
        doc.SetLDName_I(1, "Start");
        doc.SetLDName_K(1, "Motor");
        SetCell(doc, 1, 1, {"I", "1", "25", "45", "61", "Contact NO", "Input", "", "WireLR"});
        SetCell(doc, 2, 1, {"I", "2", "2D", "55", "62", "Contact NC", "Input", "", "WireLRD"});
        SetCell(doc, 3, 1, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
        for (int c = 4; c <= 6; ++c) {
            SetCell(doc, c, 1, {"-", "-", "25", "25", "25", "WireLR", "", "", "WireLR"});
        }
        SetCell(doc, 7, 1, {"K", "1", "4E", "46", "61", "Coil NO", "Output", "", "Mod: Set"});
        FillRungSpaces(doc, 1);
        SetCell(doc, 1, 2, {"K", "1", "23", "46", "61", "Contact NO", "Output", "", "WireLU"});
        SetCell(doc, 7, 3, {"T", "2", "4B", "4B", "62", "Coil NO", "Timer", "", "Pin: Trigger"});
        FillRungSpaces(doc, 2);
        FillRungSpaces(doc, 3);
        FillRungSpaces(doc, 4);
        SetCell(doc, 7, 6, {"K", "2", "35", "46", "62", "Coil NO", "Output", "", "Mod: Edge Toggle"});
        FillRungSpaces(doc, 6);
    }
};

TEST_F(LadderTab, ToolBarsPressOneToolAndOfferAutoFill)
{
    New();
    ASSERT_TRUE(WindowOpen());
    LadderEditor& editor = page().editor();
    // After the load the Pointer tool is pressed.
    EXPECT_EQ(editor.tools().PressedEditButton(), 1);
    EXPECT_EQ(editor.tools().PressedElemButton(), 0);
    ShowLadderTab();
    EXPECT_TRUE(page().tlbEdit->button(1)->isChecked());
    EXPECT_FALSE(page().chkFillLeftMode->isVisible());

    Click(page().tlbWire, WireToolLUD);
    Click(page().tlbWire, WireToolLR);
    EXPECT_EQ(editor.tools().PressedWireButton(), 6);
    EXPECT_TRUE(page().tlbWire->button(6)->isChecked());
    EXPECT_FALSE(page().tlbWire->button(3)->isChecked());
    EXPECT_FALSE(page().tlbEdit->button(1)->isChecked());
    EXPECT_TRUE(page().chkFillLeftMode->isVisible());
    EXPECT_EQ(StatusLine(), "Add Wire (Horizontal) Mode.  Click in wire or contact position to add.");

    Click(page().tlbElem, 2);
    EXPECT_EQ(editor.tools().PressedWireButton(), 0);
    EXPECT_TRUE(page().tlbElem->button(2)->isChecked());
    EXPECT_FALSE(page().tlbWire->button(6)->isChecked());
    EXPECT_TRUE(page().chkFillLeftMode->isVisible());
    // A click on the pressed tool keeps it pressed.
    Click(page().tlbElem, 2);
    EXPECT_TRUE(page().tlbElem->button(2)->isChecked());
    EXPECT_EQ(StatusLine(), "Add NC Contact Mode.  Click in contact position to add.");

    Click(page().tlbEdit, EditToolInsertRow);
    EXPECT_FALSE(page().chkFillLeftMode->isVisible());
    EXPECT_EQ(StatusLine(), "Insert Rung Mode.  Click on rung insertion position.  Note: Higher number rungs move "
                            "to next higher rung number.");

    // Unticking Auto-Fill Left reaches the editor; the tool tips are the tools' own.
    Click(page().tlbElem, 1);
    QTest::mouseClick(page().chkFillLeftMode, Qt::LeftButton);
    EXPECT_FALSE(editor.fillLeftChecked);
    EXPECT_EQ(page().tlbWire->button(13)->toolTip(), "Add Wire Pattern: Or to Left");
    EXPECT_EQ(page().tlbEdit->button(2)->toolTip(), "Delete Elements/Wires");
    EXPECT_FALSE(page().tlbWire->button(8)->icon().isNull());

    // Selecting the tab again: Pointer only, Auto-Fill Left hidden, its value kept.
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabSummary);
    ShowLadderTab();
    EXPECT_EQ(editor.tools().PressedEditButton(), 1);
    EXPECT_EQ(editor.tools().PressedElemButton(), 0);
    EXPECT_FALSE(page().chkFillLeftMode->isVisible());
    EXPECT_FALSE(editor.fillLeftChecked);
}

TEST_F(LadderTab, ScrollBarShowsTheRungsAndRedraws)
{
    New();
    ASSERT_TRUE(WindowOpen());
    ShowLadderTab();
    QScrollBar* vsb = page().vsbLD;
    EXPECT_EQ(vsb->minimum(), 0);
    EXPECT_EQ(vsb->maximum(), 92);
    EXPECT_EQ(vsb->singleStep(), 1);
    EXPECT_EQ(vsb->pageStep(), 8);
    vsb->setValue(92);
    EXPECT_EQ(page().editor().topRung(), 92);
    EXPECT_EQ(page().editor().CurrentRung, 101);
    EXPECT_EQ(page().editor().CurrentCol, 0);
    QTest::keyClick(vsb, Qt::Key_PageUp);
    EXPECT_EQ(page().editor().topRung(), 84);
}

TEST_F(LadderTab, PictureShowsTheDocumentAndTheMonitorTurnsEditingOff)
{
    New();
    ASSERT_TRUE(WindowOpen());
    SmallLadder(Window()->document());
    ShowLadderTab();
    page().RedrawLadder();
    const QImage& image = page().canvas().image();
    // The rung line of rung 1 runs through the element position of column 3 in ink.
    const QPoint onWire = page().picLD->toPixel(1824, 300);
    EXPECT_EQ(image.pixelColor(onWire), QColor(Qt::black));
    // Nothing is drawn in the highlight colour after a full redraw.
    const QColor red(240, 0, 0);
    bool anyRed = false;
    for (int y = 0; y < image.height() && !anyRed; ++y) {
        for (int x = 0; x < image.width() && !anyRed; ++x) {
            anyRed = image.pixelColor(x, y) == red;
        }
    }
    EXPECT_FALSE(anyRed);

    page().SetMonitorMode(true);
    EXPECT_FALSE(page().tlbElem->isEnabled());
    EXPECT_FALSE(page().tlbEdit->isEnabled());
    EXPECT_EQ(page().editor().tools().PressedEditButton(), 1);
    page().DrawMonitorLamp(424, 300, true, false);
    EXPECT_EQ(page().canvas().image().pixelColor(page().picLD->toPixel(452, 244)), red);
    page().SetMonitorMode(false);
    EXPECT_TRUE(page().tlbWire->isEnabled());
}

// The pixel of the picture at a ladder point.
QPoint At(LadderPicture* pic, double x, double y)
{
    return pic->toPixel(x, y);
}

TEST_F(LadderTab, MouseEditingWithEachToolFamily)
{
    New();
    ASSERT_TRUE(WindowOpen());
    ShowLadderTab();
    c3318m200& doc = Window()->document();
    LadderPicture* pic = page().picLD;

    // Element tool: a click on element position 2 of rung 1 stores a contact and highlights it.
    Click(page().tlbElem, 1);
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 1224, 300));
    EXPECT_EQ(doc.Elements(2, 1, AttrSymbol), "Contact NO");
    EXPECT_EQ(page().canvas().image().pixelColor(At(pic, 1024 + 400.0 / 3, 250)), QColor(240, 0, 0));

    // Wire tool with the right button, pressed, moved with the button held, released on a junction.
    Click(page().tlbWire, WireToolUD);
    QTest::mousePress(pic, Qt::RightButton, {}, At(pic, 2124, 900));
    QTest::mouseMove(pic, At(pic, 2100, 950));
    QTest::mouseRelease(pic, Qt::RightButton, {}, At(pic, 2124, 900));
    EXPECT_EQ(doc.Elements(3, 2, AttrWireCode), "2A");

    // Edit tool: the Pointer selects the contact; the pointer shape over an empty position is no-drop.
    Click(page().tlbEdit, EditToolPointer);
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 1224, 300));
    EXPECT_TRUE(page().panels->fraElemType->isVisible());
    EXPECT_EQ(page().panels->SelectedElementKey(), "I1");
    EXPECT_EQ(page().editor().CurrentCol, 2);
    QTest::mouseMove(pic, At(pic, 2424, 300));
    EXPECT_EQ(page().cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseMove(pic, At(pic, 1224, 300));
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);
    // Moving onto a tool bar puts the arrow back.
    Click(page().tlbElem, 1);
    QTest::mouseMove(pic, At(pic, 1224, 900));
    EXPECT_EQ(page().cursor().shape(), Qt::BitmapCursor);
    QTest::mouseMove(page().tlbWire, QPoint(3, 3));
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);

    // Drag tool: an Or pattern pressed on a junction and released outside the widget stores nothing and
    // ends the drag.
    const std::string before = doc.FileText();
    Click(page().tlbWire, WireToolOrTL);
    QTest::mousePress(pic, Qt::LeftButton, {}, At(pic, 2724, 300));
    EXPECT_TRUE(page().editor().DragActive);
    QTest::mouseMove(pic, At(pic, 2724, 1500));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(pic->width() + 40, pic->height() + 40));
    EXPECT_FALSE(page().editor().DragActive);
    EXPECT_EQ(doc.FileText(), before);
}

// A click on the picture takes the keyboard focus from the panels, so the status line tells the tool's
// help and no panel button answers a key; a store beside an empty coil position leaves the rail whole.
TEST_F(LadderTab, ClickOnThePictureTakesTheFocusAndAStoreKeepsTheRail)
{
    New();
    ASSERT_TRUE(WindowOpen());
    ShowLadderTab();
    LadderPicture* pic = page().picLD;
    const QImage& image = page().canvas().image();

    Click(page().tlbElem, 1);
    const QString elementHelp = StatusLine();
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 1224, 300));
    ASSERT_EQ(Window()->document().Elements(2, 1, AttrSymbol), "Contact NO");
    for (const int rung : {1, 2})
        EXPECT_EQ(image.pixelColor(At(pic, RightRailX, 600.0 * rung - 300)), QColor(Qt::black)) << "rung " << rung;

    // The Pointer selects the contact; the focus goes into its panels, then a click on an empty
    // position hides them.
    Click(page().tlbEdit, EditToolPointer);
    const QString pointerHelp = StatusLine();
    EXPECT_NE(pointerHelp, elementHelp);
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 1224, 300));
    ASSERT_TRUE(page().panels->fraElemType->isVisible());
    page().panels->optElemType[0]->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 2424, 2100));
    EXPECT_FALSE(page().panels->fraElemType->isVisible());
    EXPECT_EQ(Window()->focusWidget(), pic);
    EXPECT_EQ(StatusLine(), pointerHelp);
}

TEST_F(LadderTab, NameTipAndRungCommandFromTheWidget)
{
    New();
    ASSERT_TRUE(WindowOpen());
    SmallLadder(Window()->document());
    ShowLadderTab();
    LadderPicture* pic = page().picLD;
    // The limiter runs long enough that no slow machine lets it end between the two moves; then it is
    // cut short.
    page().tmrName->setInterval(60000);
    QTest::mouseMove(pic, At(pic, 624, 300));
    EXPECT_EQ(pic->toolTip(), "Start");
    QTest::mouseMove(pic, At(pic, 4224, 300));
    EXPECT_EQ(pic->toolTip(), "Start"); // within the timer
    page().tmrName->setInterval(1);    // restarts the running timer with the short interval
    ASSERT_TRUE(QTest::qWaitFor([this] { return !page().editor().nameTimerRunning(); }, test::HangLimitMs));
    QTest::mouseMove(pic, At(pic, 4224, 320));
    EXPECT_EQ(pic->toolTip(), "Motor");

    Click(page().tlbEdit, EditToolDeleteRow);
    QTest::mouseClick(pic, Qt::LeftButton, {}, At(pic, 1224, 900));
    EXPECT_EQ(Window()->document().Elements(7, 2, AttrLetter), "T"); // rung 3 moved up
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(LadderTab, DragToolsWithTheMouse)
{
    New();
    ASSERT_TRUE(WindowOpen());
    c3318m200& doc = Window()->document();
    SmallLadder(doc);
    ShowLadderTab();
    LadderPicture* pic = page().picLD;

    // Delete from the junction of column 1 to the element position of column 2 of rung 1, highlighted
    // while the button is held.
    Click(page().tlbEdit, EditToolDelete);
    QTest::mousePress(pic, Qt::LeftButton, {}, At(pic, 924, 300));
    QTest::mouseMove(pic, At(pic, 1224, 300));
    EXPECT_EQ(page().canvas().image().pixelColor(At(pic, 1024 + 400.0 / 3, 250)), QColor(240, 0, 0));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, At(pic, 1224, 300));
    EXPECT_EQ(doc.Elements(1, 1, AttrWireCode), "20");
    EXPECT_EQ(doc.Elements(2, 1, AttrSymbol), "WireSpace");
    EXPECT_EQ(doc.Elements(1, 1, AttrSymbol), "Contact NO");
    EXPECT_EQ(doc.Elements(2, 1, AttrWireCode), "2D");
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);

    // An Or pattern dragged down from the junction of column 4 of rung 2 to rung 4.
    Click(page().tlbWire, WireToolOrTR);
    QTest::mousePress(pic, Qt::LeftButton, {}, At(pic, 2724, 900));
    QTest::mouseMove(pic, At(pic, 2724, 1500));
    QTest::mouseMove(pic, At(pic, 2724, 2100));
    EXPECT_EQ(page().cursor().shape(), Qt::BitmapCursor);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, At(pic, 2724, 2100));
    EXPECT_EQ(doc.Elements(4, 2, AttrWireCode), "2D");
    EXPECT_EQ(doc.Elements(4, 3, AttrWireCode), "2E");
    EXPECT_EQ(doc.Elements(4, 4, AttrWireCode), "26");
}

// A placed element does not move with the mouse: a drag with the pointer, from a contact or a coil to a free place of
// its kind or onto another element, changes nothing. It moves by its deletion and a new placing: the Delete tool's
// click blanks its place, its tool places it where it goes as a new element of its kind (K1 for a coil), and chosen as
// what it was in the panel, it finds its function's settings as they were.
TEST_F(LadderTab, AnElementMovesOnlyByDeletingItAndPlacingItAgain)
{
    New();
    ASSERT_TRUE(WindowOpen());
    c3318m200& doc = Window()->document();
    SmallLadder(doc);
    // T2, the coil of rung 3: a one-shot of 1.50 seconds.
    doc.SetLD_Timer(2, 1, "3");
    doc.SetLD_Timer(2, 2, "0");
    doc.SetLD_Timer(2, 3, "0150");
    ShowLadderTab();
    LadderPicture* pic = page().picLD;

    Click(page().tlbEdit, EditToolPointer);
    struct Drag {
        const char* name;
        double fromX, fromY, toX, toY;
    };
    const Drag drags[] = {
        {"the contact I1 to a free place of rung 5", 624, 300, 624, 2700},
        {"the contact I1 onto I2 beside it", 624, 300, 1224, 300},
        {"the coil K1 to the free coil place of rung 5", 4224, 300, 4224, 2700},
    };
    const std::string before = doc.FileText();
    for (const Drag& d : drags) {
        SCOPED_TRACE(d.name);
        test::DragThroughWindow(pic, At(pic, d.fromX, d.fromY), At(pic, d.toX, d.toY));
        EXPECT_EQ(doc.FileText(), before);
    }

    // T2 moved to rung 5.
    Click(page().tlbEdit, EditToolDelete);
    test::ClickThroughWindow(pic, At(pic, 4224, 1500));
    EXPECT_EQ(doc.Elements(7, 3, AttrSymbol), "WireSpace");
    Click(page().tlbElem, ElemToolCoilNO);
    test::ClickThroughWindow(pic, At(pic, 4224, 2700));
    EXPECT_EQ(doc.Elements(7, 5, AttrSymbol), "Coil NO");
    EXPECT_EQ(doc.Elements(7, 5, AttrLetter) + doc.Elements(7, 5, AttrNumber), "K1");
    ElementPanels& panels = *page().panels;
    const auto choose = [](QRadioButton* option) { test::ClickThroughWindow(option, QPoint(6, option->height() / 2)); };
    choose(panels.optElemType[static_cast<std::size_t>(ElemTypeIndex("T", KindCoil))]);
    choose(panels.optElemNum[1]);
    EXPECT_EQ(doc.Elements(7, 5, AttrLetter) + doc.Elements(7, 5, AttrNumber), "T2");
    ASSERT_TRUE(panels.ldFunc->fraLDFunc->isVisible());
    EXPECT_EQ(panels.ldFunc->cboLDFunc[0]->currentText(), "One-shot");
    EXPECT_EQ(panels.ldFunc->txtLDFunc[2]->text(), "01.50");
}

TEST_F(LadderTab, ScreenshotWithASmallLadder)
{
    mdi->resize(Twips(11450), Twips(8750));
    New();
    ASSERT_TRUE(WindowOpen());
    SmallLadder(Window()->document());
    ShowLadderTab();
    page().RedrawLadder();
    QApplication::processEvents();
    // Every control lies inside the page.
    for (QWidget* control : std::initializer_list<QWidget*>{page().tlbElem, page().tlbWire, page().tlbEdit,
                                                            page().chkFillLeftMode, page().picLD, page().vsbLD}) {
        EXPECT_TRUE(page().rect().contains(control->geometry())) << control->objectName().toStdString();
    }
    const QPixmap picture = mdi->grab();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(picture.save(folder + QStringLiteral("/ladder-diagram.png")));
}

} // namespace
} // namespace km391
