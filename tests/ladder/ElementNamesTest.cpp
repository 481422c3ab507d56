// The element names dialog and the tab's two dialog buttons.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "ladder/ElementPanels.h"
#include "ladder/LadderTabSupport.h"
#include "ladder/frmElemNames.h"
#include "widgets/FlexGrid.h"
#include "platform/Settings.h"

#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>

namespace km391 {
namespace {

TEST(ElementNamesStart, TypeFromTheLetterOrTheRememberedSetting)
{
    struct Case {
        const char* letter;
        const char* remembered;
        int index;
    };
    for (const Case c : {Case{"", "0", 0}, Case{"", "15", 15}, Case{"", "7", 7}, Case{"", "16", 0}, Case{"", "-1", 0},
                         Case{"", "x", 0}, Case{"", "", 0}, Case{"", "999999999999", 0}, Case{"M", "3", 8},
                         Case{"H", "0", 4}, Case{"U", "0", 14}, Case{"X", "0", 15}, Case{"m", "3", 0},
                         Case{"Q", "3", 0}}) {
        EXPECT_EQ(frmElemNames::StartTypeIndex(QString::fromLatin1(c.letter), c.remembered), c.index)
            << c.letter << "/" << c.remembered;
    }
}

class ElementNames : public test::LadderTabFixture {
protected:

    // A dialog for letter, shown (not modal) so its controls take clicks and keys.
    std::unique_ptr<frmElemNames> Names(const QString& letter = {})
    {
        auto dialog = std::make_unique<frmElemNames>(doc(), letter, Window());
        dialog->show();
        QApplication::processEvents();
        return dialog;
    }
    static void ClickCell(frmElemNames& dialog, int row, int col)
    {
        FlexGrid* grid = dialog.grdName;
        const QRect cell = grid->cellRect(row, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static void ClickType(frmElemNames& dialog, int index)
    {
        QRadioButton* option = dialog.optName[static_cast<std::size_t>(index)];
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
    }
    // Runs action once the modal dialog that the next step opens is up.
    static void WhenModal(std::function<void(QWidget*)> action)
    {
        QTimer::singleShot(0, [action] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            action(modal);
        });
    }
};

TEST_F(ElementNames, InputRowsElevenToFourteenAreI15ToI18)
{
    doc().SetLDName_I(16, "Count B");
    auto dialog = Names("I");
    EXPECT_TRUE(dialog->optName[5]->isChecked());
    FlexGrid* grid = dialog->grdName;
    ASSERT_EQ(grid->rows(), 15);
    EXPECT_EQ(grid->textMatrix(0, 0), "Element");
    EXPECT_EQ(grid->textMatrix(0, 1), "Element Name (Click to Select)");
    EXPECT_EQ(grid->textMatrix(10, 0), "I10");
    EXPECT_EQ(grid->textMatrix(11, 0), "I15");
    EXPECT_EQ(grid->textMatrix(14, 0), "I18");
    EXPECT_EQ(grid->textMatrix(12, 1), "Count B");
    EXPECT_FALSE(dialog->txtName->isEnabled());
    EXPECT_EQ(dialog->lblName->text(), "Element Name (None Selected)");

    ClickCell(*dialog, 11, 1);
    EXPECT_TRUE(dialog->txtName->isEnabled());
    EXPECT_TRUE(dialog->txtName->hasFocus());
    EXPECT_EQ(dialog->lblName->text(), "Enter Element Name (I15)");
    EXPECT_TRUE(grid->cellFontBold(11, 0));
    EXPECT_EQ(grid->cellForeColor(11, 1), QColor(240, 0, 0));
    QTest::keyClicks(dialog->txtName, "Count A");
    EXPECT_EQ(doc().LDName_I(15), "Count A");
    EXPECT_EQ(doc().LDName_I(11), "");
    EXPECT_EQ(grid->textMatrix(11, 1), "Count A");

    // Another row takes the highlight off the first; clearing the box stores an empty name.
    ClickCell(*dialog, 14, 1);
    EXPECT_FALSE(grid->cellFontBold(11, 0));
    EXPECT_TRUE(grid->cellFontBold(14, 1));
    QTest::keyClicks(dialog->txtName, "Go");
    EXPECT_EQ(doc().LDName_I(18), "Go");
    dialog->txtName->selectAll();
    QTest::keyClick(dialog->txtName, Qt::Key_Backspace);
    EXPECT_EQ(doc().LDName_I(18), "");
}

TEST_F(ElementNames, DoubleQuoteSurvivesSaveAndReopen)
{
    const std::string path = FilePath("names.ztr");
    auto dialog = Names("T");
    ClickCell(*dialog, 3, 1);
    QTest::keyClicks(dialog->txtName, "Say \"Hi\"");
    EXPECT_EQ(dialog->txtName->text(), "Say \"Hi\"");
    EXPECT_EQ(dialog->grdName->textMatrix(3, 1), "Say \"Hi\"");
    EXPECT_EQ(doc().LDName_T(3), "Say \x11Hi\x11");
    dialog.reset();
    SaveAs(path);
    Close();
    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(ElemNameText(doc(), "T", 3), "Say \"Hi\"");
    auto again = Names("T");
    EXPECT_EQ(again->grdName->textMatrix(3, 1), "Say \"Hi\"");
}

// A row double-clicked, as people do in a grid, is chosen as by one click: the name box has the focus with the
// row's name selected, so the name typed next replaces it, and the file saved holds it.
TEST_F(ElementNames, DoubleClickedRowTakesTheNameTypedNext)
{
    const std::string path = FilePath("double-clicked.ztr");
    doc().SetLDName_A(3, "Old");
    auto dialog = Names("A");
    ASSERT_TRUE(test::ShowActive(dialog.get()));
    FlexGrid* grid = dialog->grdName;
    test::DoubleClickThroughWindow(grid->viewport(), grid->cellRect(3, 1).center());
    EXPECT_EQ(dialog->lblName->text(), "Enter Element Name (A3)");
    EXPECT_TRUE(dialog->txtName->hasFocus());
    EXPECT_EQ(dialog->txtName->selectedText(), "Old");
    test::TypeThroughWindow("W", dialog.get());
    // One click on the next row, as before.
    test::ClickThroughWindow(grid->viewport(), grid->cellRect(4, 1).center());
    test::TypeThroughWindow("Zed", dialog.get());
    EXPECT_EQ(grid->textMatrix(3, 1), "W");
    test::ClickThroughWindow(dialog->cmdDone);
    EXPECT_FALSE(dialog->isVisible());
    dialog.reset();
    SaveAs(path);
    Close();
    Open(path);
    ASSERT_TRUE(WindowOpen());
    EXPECT_EQ(doc().LDName_A(3), "W");
    EXPECT_EQ(doc().LDName_A(4), "Zed");
}

TEST_F(ElementNames, SwitchingTypeWritesNoName)
{
    doc().SetLDName_B(3, "Keep B3");
    doc().SetLDName_A(3, "A three");
    auto dialog = Names("A");
    ClickCell(*dialog, 3, 1);
    QTest::keyClick(dialog->txtName, Qt::Key_End);
    QTest::keyClicks(dialog->txtName, "!");
    ASSERT_EQ(doc().LDName_A(3), "A three!");
    const std::string before = doc().FileText();
    ClickType(*dialog, 1);
    EXPECT_EQ(doc().FileText(), before);
    EXPECT_EQ(doc().LDName_B(3), "Keep B3");
    EXPECT_EQ(dialog->txtName->text(), "");
    EXPECT_FALSE(dialog->txtName->isEnabled());
    EXPECT_FALSE(dialog->lblName->isEnabled());
    EXPECT_EQ(dialog->grdName->rows(), 12);
    EXPECT_EQ(dialog->grdName->textMatrix(3, 1), "Keep B3");
}

TEST_F(ElementNames, EditsGoToTheChosenRowWhateverTheCurrentCell)
{
    auto dialog = Names("K");
    ClickCell(*dialog, 2, 1);
    // A click on the label column moves the grid's current cell but chooses nothing.
    ClickCell(*dialog, 6, 0);
    EXPECT_EQ(dialog->grdName->row(), 6);
    EXPECT_EQ(dialog->lblName->text(), "Enter Element Name (K2)");
    dialog->txtName->setFocus();
    QTest::keyClicks(dialog->txtName, "Pump");
    EXPECT_EQ(doc().LDName_K(2), "Pump");
    EXPECT_EQ(doc().LDName_K(6), "");
    // The header row chooses nothing either.
    ClickCell(*dialog, 0, 1);
    dialog->txtName->setFocus();
    QTest::keyClick(dialog->txtName, Qt::Key_End);
    QTest::keyClicks(dialog->txtName, "s");
    EXPECT_EQ(doc().LDName_K(2), "Pumps");
}

// A paste keeps the letters of the file's character set ("é"), as Summary Info's lines do; control characters go.
TEST_F(ElementNames, KeysAndPastedTextKeepWhatANameHolds)
{
    auto dialog = Names("M");
    ClickCell(*dialog, 1, 1);
    QTest::keyClicks(dialog->txtName, "ab");
    QTest::keyClick(dialog->txtName, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    QApplication::clipboard()->setText(QStringLiteral("c\r\nd\te") + QChar(17) + QStringLiteral("f") + QChar(0xE9));
    QTest::keyClick(dialog->txtName, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialog->txtName->text(), QStringLiteral("abcdef") + QChar(0xE9));
    EXPECT_EQ(doc().LDName_M(1), "abcdef\xE9");
    // At most 24 characters.
    QTest::keyClicks(dialog->txtName, QString(30, QLatin1Char('x')));
    EXPECT_EQ(doc().LDName_M(1).size(), 24u);
}

// A paste that brings nothing (the clipboard emptied as the program that filled it closed) changes nothing: the
// name the row put into the box, selected, stays in the box and in the document.
TEST_F(ElementNames, APasteOfNothingKeepsTheSelectedName)
{
    doc().SetLDName_M(1, "KEEPN");
    auto dialog = Names("M");
    ClickCell(*dialog, 1, 1);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), dialog->txtName);
    ASSERT_EQ(dialog->txtName->selectedText(), QStringLiteral("KEEPN"));
    QApplication::clipboard()->clear();
    test::KeyThroughWindow(Qt::Key_V, Qt::ControlModifier, dialog.get());
    test::settle();
    EXPECT_EQ(dialog->txtName->text(), QStringLiteral("KEEPN"));
    EXPECT_EQ(dialog->txtName->selectedText(), QStringLiteral("KEEPN"));
    EXPECT_EQ(doc().LDName_M(1), "KEEPN");
}

TEST_F(ElementNames, NamesButtonOpensTheEditedTypeAndDoneRemembersIt)
{
    // A coil H3 selected on the tab: the dialog opens the H list.
    SetCell(doc(), 7, 1, {"H", "3", "34", "44", "63", "Coil NO", "HSC", "", "Mod: Normal"});
    FillRungSpaces(doc(), 1);
    page().RedrawLadder();
    page().editor().MouseDown(MouseLeft, 4224, 300);
    page().editor().MouseUp(MouseLeft, 4224, 300);
    ASSERT_TRUE(page().panels->fraElemType->isVisible());

    int shown = -1;
    WhenModal([&](QWidget* modal) {
        auto* names = qobject_cast<frmElemNames*>(modal);
        ASSERT_NE(names, nullptr);
        shown = names->typeIndex();
        ClickCell(*names, 3, 1);
        QTest::keyClicks(names->txtName, "Reset total");
        QTest::mouseClick(names->cmdDone, Qt::LeftButton);
    });
    Window()->sstDocTabs->setCurrentIndex(frm3318m200::TabSummary);
    page().cmdNames_Click();
    EXPECT_EQ(shown, 4);
    EXPECT_EQ(Window()->Tag, "H");
    EXPECT_EQ(doc().LDName_H(3), "Reset total");
    EXPECT_EQ(GetSetting("KM391_Config", "DisplayFormat", "ElemName"), "4");
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabLadder);
    // The redraw after the dialog hid the panels; the next opening takes the remembered type.
    EXPECT_FALSE(page().panels->fraElemType->isVisible());
    WhenModal([&](QWidget* modal) {
        auto* names = qobject_cast<frmElemNames*>(modal);
        ASSERT_NE(names, nullptr);
        shown = names->typeIndex();
        ClickType(*names, 13);
        names->done(QDialog::Accepted);
    });
    QTest::mouseClick(page().cmdNames, Qt::LeftButton);
    EXPECT_EQ(shown, 4);
    // The wait pointer ends with the dialog.
    EXPECT_EQ(page().editor().mousePointer(), PointerArrow);
    EXPECT_EQ(page().cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(Window()->Tag, "");
    EXPECT_EQ(GetSetting("KM391_Config", "DisplayFormat", "ElemName"), "13");
}

// Done is no cancel button and there is nothing to cancel: Esc closes the dialog from none of its controls
// (it opens with the focus on the type options), and the name typed stays.
TEST_F(ElementNames, EscClosesNothingWhereverTheFocusIs)
{
    auto dialog = Names("M");
    ClickCell(*dialog, 2, 1);
    QTest::keyClicks(dialog->txtName, "Mixer");
    for (QWidget* control : std::initializer_list<QWidget*>{dialog->optName[8], dialog->grdName, dialog->txtName,
                                                            dialog->cmdDone}) {
        SCOPED_TRACE(control->objectName().toStdString());
        control->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), 0);
    }
    EXPECT_EQ(doc().LDName_M(2), "Mixer");
    QTest::mouseClick(dialog->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ElementNames, ButtonsShowTheirHelp)
{
    page().cmdLD_Data->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(mdi->txtStatus->text(), "Click for Ladder Diagram Data Display");
    page().cmdNames->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(mdi->txtStatus->text(), "Click for View/Edit Element Names");
}

} // namespace
} // namespace km391
