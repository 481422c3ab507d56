// The screen line editor on the tab of a document window: its caption and list, toggles that write
// the matrix, the record and the preview, and clicks that select a message in the tab's list.
#include "messages/MessagesTabFixture.h"
#include "messages/frmScrLineEdit.h"

#include <QPushButton>
#include <QRadioButton>

namespace km391 {
namespace {

using test::Rec;

class ScreenLineEditor : public test::MessagesTabFixture {
protected:
    // Opens the editor for a line of the previewed screen, as its button does (shown, not waited for).
    frmScrLineEdit& open(int line)
    {
        editor = std::make_unique<frmScrLineEdit>(tab(), Window());
        editor->Tag = QString::number(line);
        editor->show();
        return *editor;
    }
    void TearDown() override
    {
        editor.reset();
        MessagesTabFixture::TearDown();
    }
    QString row(int r, int col) const { return editor->grdLineMsgs->textMatrix(r, col); }
    std::unique_ptr<frmScrLineEdit> editor;
};

TEST_F(ScreenLineEditor, CaptionAndListOfTheLine)
{
    doc().DispFormat = 3;
    reload();
    click(tab().optScr[7]);
    open(5);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add/Remove Msg's:  Screen 8  Line 5"));
    EXPECT_EQ(editor->grdLineMsgs->rows(), 6);
    for (int r = 2; r < 6; ++r)
        EXPECT_EQ(row(r, 0), QString()) << r;
    EXPECT_EQ(row(0, 0), QStringLiteral("Message (Click to Select)"));
    EXPECT_EQ(row(0, 3), QStringLiteral("Active Msg's"));
    EXPECT_EQ(row(1, 3), QStringLiteral("(Click On/Off)"));
    // A click on an empty row changes nothing.
    clickCell(editor->grdLineMsgs, 3, 3);
    EXPECT_EQ(row(3, 3), QString());
}

TEST_F(ScreenLineEditor, ListGrowsWithTheMessagesOfTheLine)
{
    for (int count : {4, 5}) {
        test::BlankAllMessages(doc());
        for (int i = 1; i <= count; ++i)
            doc().SetRunMessage(i * 2, Rec('2', i % 2 ? 0x01 : 0x02, "M" + std::to_string(i)));
        doc().SetLD_Display(1, 1, Rec('1', 0x01, "OTHER LINE"));
        reload();
        open(2);
        EXPECT_EQ(editor->grdLineMsgs->rows(), count == 4 ? 6 : 7) << count;
        EXPECT_EQ(row(2, 0), QStringLiteral("Run"));
        EXPECT_EQ(row(2, 1), QStringLiteral("2"));
        EXPECT_EQ(row(2, 2), QStringLiteral("M1"));
        EXPECT_EQ(row(2, 3), QStringLiteral("X"));  // on screen 1
        EXPECT_EQ(row(3, 3), QString());            // on screen 2 only
        EXPECT_EQ(row(count + 1, 1), QString::number(count * 2));
        editor.reset();
    }
}

TEST_F(ScreenLineEditor, TogglesWriteMatrixRecordAndPreview)
{
    doc().DispFormat = 2;  // line 2: 19 points
    doc().SetRunMessage(1, Rec('2', 0x01, "FIRST"));
    doc().SetRunMessage(4, Rec('2', 0x82, "ELEVEN CHRS"));  // screens 2 and 8, not 1
    reload();
    ASSERT_FALSE(spinShown(2));
    open(2);
    ASSERT_EQ(row(3, 1), QStringLiteral("4"));
    clickCell(editor->grdLineMsgs, 3, 3);
    EXPECT_EQ(row(3, 3), QStringLiteral("X"));
    EXPECT_EQ(editor->grdLineMsgs->col(), 2);  // the text of the message turned on is the current cell
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(matrixRow("Run", 4), 4), QStringLiteral("X"));
    EXPECT_EQ(RecordScreens(doc().RunMessage(4)), 0x83);  // screens 2 and 8 kept
    EXPECT_EQ(preview(2), QStringLiteral("ELEVEN CHRS"));
    EXPECT_EQ(tab().grdScreen->cellFontSize(2, 1), 8);
    EXPECT_TRUE(spinShown(2));

    // Off again: the next message of the line after it (wrapping to the top) comes back.
    clickCell(editor->grdLineMsgs, 3, 3);
    EXPECT_EQ(row(3, 3), QString());
    EXPECT_EQ(RecordScreens(doc().RunMessage(4)), 0x82);
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(matrixRow("Run", 4), 4), QString());
    EXPECT_EQ(preview(2), QStringLiteral("FIRST"));
    EXPECT_EQ(tab().grdScreen->cellFontSize(2, 1), 19);
    EXPECT_FALSE(spinShown(2));
    clickCell(editor->grdLineMsgs, 2, 3);
    EXPECT_EQ(preview(2), QString());
    EXPECT_EQ(RecordScreens(doc().RunMessage(1)), 0);
}

TEST_F(ScreenLineEditor, ClickingAMessageSelectsItInTheList)
{
    doc().SetLD_Display(12, 1, Rec('1', 0x00, "TWELVE"));
    doc().SetRunMessage(17, Rec('1', 0x00, "SEVENTEEN"));
    reload();
    open(1);
    ASSERT_EQ(row(3, 0), QStringLiteral("LD"));
    clickCell(editor->grdLineMsgs, 3, 2);
    EXPECT_EQ(tab().SelectedRange(), 4);
    EXPECT_EQ(tab().SelectedRow(), 3);
    clickCell(editor->grdLineMsgs, 2, 1);
    EXPECT_EQ(tab().SelectedRange(), 2);
    EXPECT_EQ(tab().SelectedRow(), 0);
    EXPECT_EQ(RecordScreens(doc().RunMessage(17)), 0);
}

TEST_F(ScreenLineEditor, DoneClosesWithTheChangesKept)
{
    doc().SetRunMessage(1, Rec('1', 0x00, "ONE"));
    reload();
    open(1);
    clickCell(editor->grdLineMsgs, 2, 3);
    QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(RecordScreens(doc().RunMessage(1)), 0x01);
    EXPECT_EQ(preview(1), QStringLiteral("ONE"));
}

} // namespace
} // namespace km391
