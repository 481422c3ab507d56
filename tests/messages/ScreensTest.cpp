// The screen side of the Messages/Screens tab, driven through the real controls: the matrix of
// messages against screens, the View key range, the preview with its spin buttons, the display
// format and the bit on/off texts.
#include "messages/MessagesTabFixture.h"
#include "messages/frmScrLineEdit.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QKeyEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace km391 {
namespace {

using test::Rec;

// The helpers turn 1-based screen and line numbers into grid columns and array positions. Screens
// 1 to 8 are in matrix columns 4 to 11, and message rows start at 2, below two heading rows.
class Screens : public test::MessagesTabFixture {
protected:
    // Opens the list and picks one entry, as the user does: only that choice reaches the handler.
    static void choose(QComboBox* combo, int index)
    {
        combo->setFocus(Qt::MouseFocusReason);
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        view->setCurrentIndex(combo->model()->index(index, 0));
        // Return goes to the opened list and confirms the entry made current above. Setting the
        // index of the box directly would not count as a user's choice.
        QTest::keyClick(view, Qt::Key_Return);
    }
    // Both colours must match, so a cell with just the background or just the text shaded does not
    // pass as grey.
    bool grey(int row, int col) const
    {
        return tab().grdScrMsgs->cellBackColor(row, col) == QColor(210, 210, 210) &&
               tab().grdScrMsgs->cellForeColor(row, col) == QColor(140, 140, 140);
    }
    QString mark(int row, int screen) const { return tab().grdScrMsgs->textMatrix(row, screen + 3); }
    // Up moves to the next message of the line in matrix order, down to the previous one.
    void spin(int line, bool up) const
    {
        SpinButton* button = tab().spnMsg[static_cast<std::size_t>(line - 1)];
        QTest::mouseClick(up ? button->upButton() : button->downButton(), Qt::LeftButton);
    }
};

TEST_F(Screens, MatrixListsTheMessagesOnTheFormatsLines)
{
    doc().DispFormat = 0;
    doc().SetRunMessage(1, Rec('4', 0x01, "FOUR"));
    doc().SetRunMessage(2, Rec('1', 0x01, "ONE"));
    doc().SetRunMessage(3, Rec('0', 0x01, "ZERO"));
    doc().SetLD_Display(1, 1, Rec('6', 0x01, "PRINT"));
    doc().SetLD_Display(2, 1, Rec('3', 0x02, "LD TWO"));
    doc().PasswordMsg = Rec('1', 0x01, "PASS");
    reload();
    ASSERT_EQ(ScreenTableOf(*tab().grdScrMsgs).size(), 2u);
    EXPECT_EQ(matrixRow("Run", 2), 2);
    EXPECT_EQ(matrixRow("LD", 2), 3);
    // Two messages do not shrink the matrix: 11 rows is its smallest size here, two headings and
    // nine rows for messages.
    EXPECT_EQ(tab().grdScrMsgs->rows(), 11);

    // Five lines: the run message on line 4 joins; the print line, line 0 and the password never do.
    // The ladder message on the print line is named by the warning; Yes keeps the change.
    Answer(MsgResult::Yes);
    choose(tab().cboDispFormat, 3);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(doc().DispFormat, 3);
    const std::vector<ScreenTableRow> rows = ScreenTableOf(*tab().grdScrMsgs);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].number, 1);
    EXPECT_EQ(rows[0].line, 4);
    EXPECT_EQ(rows[1].number, 2);
    EXPECT_EQ(rows[2].type, "LD");
}

TEST_F(Screens, MatrixGrowsAndShadesTheRowsItAdds)
{
    // The value is one less than the last screen the View key reaches. At 0 only screen 1 is
    // reachable, so columns 5 to 11 are grey.
    doc().ViewKeyScroll = 0;
    for (int i = 1; i <= 12; ++i)
        doc().SetRunMessage(i, Rec('1', 0x00, "M"));
    // Screens1to4 "5" and Screens5to8 "A": screens 1, 3, 6 and 8.
    doc().SetRunMessage(12, "31" "41" "35" + std::string(42, '0'));
    reload();
    EXPECT_EQ(tab().grdScrMsgs->rows(), 14);
    // Rows 2 and 10 belong to the initial 11 rows, while row 13 was added for the twelfth message
    // and needs the same shading.
    for (int row : {2, 10, 13}) {
        EXPECT_FALSE(grey(row, 4)) << row;
        for (int col = 5; col <= 11; ++col)
            EXPECT_TRUE(grey(row, col)) << row << "/" << col;
    }
    for (int screen = 1; screen <= 8; ++screen)
        EXPECT_EQ(mark(13, screen), screen == 1 || screen == 3 || screen == 6 || screen == 8 ? "X" : "") << screen;
}

TEST_F(Screens, ClickingAScreenCellTogglesItInTheRecord)
{
    doc().SetRunMessage(3, Rec('1', 0x01, "THREE"));
    reload();
    const int row = matrixRow("Run", 3);
    ASSERT_EQ(row, 2);
    ASSERT_EQ(doc().RunMessage(3).substr(0, 6), "313031");
    clickCell(tab().grdScrMsgs, row, 6 + 3);
    EXPECT_EQ(doc().RunMessage(3).substr(0, 6), "313231");
    EXPECT_EQ(mark(row, 6), QStringLiteral("X"));
    // Marking a screen the preview does not show switches the preview to it.
    EXPECT_EQ(tab().SelectedScreen(), 6);
    EXPECT_EQ(tab().grdScreen->textMatrix(0, 1), QStringLiteral("Screen 6 (Click to Select Msg)"));
    EXPECT_EQ(preview(1), QStringLiteral("THREE"));
    clickCell(tab().grdScrMsgs, row, 6 + 3);
    EXPECT_EQ(doc().RunMessage(3).substr(0, 6), "313031");
    EXPECT_EQ(preview(1), QString());
    for (int screen = 2; screen <= 8; ++screen)
        clickCell(tab().grdScrMsgs, row, screen + 3);
    // Screen 1 was still set, so marking screens 2 to 8 completes the mask to 0xFF, stored as
    // "4646". The text behind it must not change.
    EXPECT_EQ(doc().RunMessage(3).substr(0, 6), "314646");
    EXPECT_EQ(doc().RunMessage(3).substr(6), Rec('1', 0x01, "THREE").substr(6));
    // Headings and empty rows do nothing.
    const std::string before = doc().RunMessage(3);
    clickCell(tab().grdScrMsgs, 1, 5);
    clickCell(tab().grdScrMsgs, 0, 5);
    clickCell(tab().grdScrMsgs, 5, 5);
    EXPECT_EQ(doc().RunMessage(3), before);
}

TEST_F(Screens, ViewKeyRangeGreysTheScreensItCannotReach)
{
    doc().SetRunMessage(1, Rec('1', 0xFF, "ALL"));
    reload();
    struct Case {
        int index;
        int firstGrey;  // column
    };
    // The first grey column is the index plus 5. Index 7 gives 12, past the last screen column 11,
    // so nothing is grey. The order widens and narrows the range, so cells must also lose their
    // shading again.
    for (const Case c : {Case{2, 7}, Case{0, 5}, Case{7, 12}, Case{4, 9}}) {
        choose(tab().cboViewKey, c.index);
        EXPECT_EQ(doc().ViewKeyScroll, c.index);
        // Row 2 holds the message and rows 3 and 10 are empty; the shading covers them alike.
        for (int row : {2, 3, 10})
            for (int col = 4; col <= 11; ++col)
                EXPECT_EQ(grey(row, col), col >= c.firstGrey) << c.index << ": " << row << "/" << col;
    }
    EXPECT_EQ(tab().cboViewKey->currentText(), QStringLiteral("1 to 5"));
    // A grey screen reacts like any other.
    clickCell(tab().grdScrMsgs, 2, 11);
    EXPECT_EQ(mark(2, 8), QString());
    // Grey is a matter of display and does not block the click: removing screen 8 clears bit 7, so
    // 0xFF becomes 0x7F, stored as "3746".
    EXPECT_EQ(doc().RunMessage(1).substr(2, 4), "3746");
}

TEST_F(Screens, MessageColumnsSelectTheMessageInTheList)
{
    doc().SetLD_Display(12, 1, Rec('2', 0x01, "TWELVE"));
    doc().SetRunMessage(17, Rec('1', 0x01, "SEVENTEEN"));
    reload();
    // LD 12 is the fourth entry of the list for 9 to 16, which makes it range 4, row 3. Column 2
    // is clicked here and column 0 below, as either selects the message.
    clickCell(tab().grdScrMsgs, matrixRow("LD", 12), 2);
    EXPECT_EQ(tab().SelectedRange(), 4);
    EXPECT_EQ(tab().SelectedRow(), 3);
    EXPECT_EQ(tab().optMsgRange[4]->text(), QStringLiteral("Ladder Diagram D9-16"));
    clickCell(tab().grdScrMsgs, matrixRow("Run", 17), 0);
    EXPECT_EQ(tab().SelectedRange(), 2);
    EXPECT_EQ(tab().SelectedRow(), 0);
}

TEST_F(Screens, RemovingAMessageShowsTheNextOfItsLine)
{
    for (int i = 1; i <= 3; ++i)
        doc().SetRunMessage(i, Rec('1', 0x01, "RUN " + std::to_string(i)));
    reload();
    EXPECT_EQ(preview(1), QStringLiteral("RUN 1"));
    EXPECT_TRUE(spinShown(1));
    // The search for a replacement starts at the row that was unmarked, not at the message on
    // display. Unmarking message 2 therefore brings up RUN 3 although RUN 1 was showing.
    clickCell(tab().grdScrMsgs, matrixRow("Run", 2), 4);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 3"));
    EXPECT_TRUE(spinShown(1));
    // No row of the line follows message 3, so the search wraps to RUN 1. With one message left
    // there is nothing to step through and the spin button goes.
    clickCell(tab().grdScrMsgs, matrixRow("Run", 3), 4);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 1"));
    EXPECT_FALSE(spinShown(1));
    // Marking a second message for the line shows the spin button again.
    clickCell(tab().grdScrMsgs, matrixRow("Run", 2), 4);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 2"));
    EXPECT_TRUE(spinShown(1));
}

TEST_F(Screens, PreviewRowsFollowTheDisplayFormat)
{
    // Heights are in twips, by format and line, and 0 hides the line. They go with the font sizes:
    // 750 for 27 points, 500 for 19 and 250 for 8. Each format adds up to 1750.
    const int heights[5][5] = {{750, 750, 250, 0, 0}, {500, 500, 500, 250, 0}, {750, 500, 250, 250, 0},
                               {750, 250, 250, 250, 250}, {500, 500, 250, 250, 250}};
    const int order[] = {3, 4, 1, 2, 0};
    for (int format : order) {
        choose(tab().cboDispFormat, format);
        ASSERT_EQ(doc().DispFormat, format);
        int total = 0;
        for (int line = 1; line <= 5; ++line) {
            EXPECT_NEAR(tab().grdScreen->rowHeight(line), Twips(heights[format][line - 1]), 1) << format << "/" << line;
            total += tab().grdScreen->rowHeight(line);
            const bool shown = heights[format][line - 1] != 0;
            // isHidden() asks for the button's own state; isVisible() would also depend on its
            // parents being shown.
            EXPECT_EQ(!tab().cmdScrLineEdit[static_cast<std::size_t>(line - 1)]->isHidden(), shown) << format << "/" << line;
            // A displayed line may or may not have a spin button, depending on its messages, so
            // the check is limited to lines that are gone.
            if (!shown) {
                EXPECT_FALSE(spinShown(line));
            }
        }
        // Whatever the rounding of single rows, every format fills the same height.
        EXPECT_EQ(total, Twips(1750)) << format;
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Screens, PreviewFontFitsTheText)
{
    doc().DispFormat = 2;  // line 1: 27 points
    doc().SetRunMessage(1, Rec('1', 0x01, "SEVEN.."));
    doc().SetRunMessage(2, Rec('1', 0x02, "NINE....."));
    doc().SetRunMessage(3, Rec('1', 0x04, "TWELVE......"));
    doc().SetLD_Display(1, 1, Rec('1', 0x08, "LD"));
    reload();
    // The texts have 7, 9, 12 and 21 characters. The last is "LD", whose padding to 21 counts and
    // forces 8 points.
    const int sizes[] = {27, 19, 8, 8};
    for (int screen = 1; screen <= 4; ++screen) {
        click(tab().optScr[static_cast<std::size_t>(screen - 1)]);
        EXPECT_EQ(tab().grdScreen->cellFontSize(1, 1), sizes[screen - 1]) << screen;
        EXPECT_EQ(tab().grdScreen->cellFont(1, 1).family(), QFont(QStringLiteral("Courier New")).family());
    }
    // No message is on screen 8: the heading must still change and the text of the previous screen
    // must be cleared.
    click(tab().optScr[7]);
    EXPECT_EQ(tab().grdScreen->textMatrix(0, 1), QStringLiteral("Screen 8 (Click to Select Msg)"));
    EXPECT_EQ(preview(1), QString());
}

TEST_F(Screens, SpinButtonsCycleThroughTheLine)
{
    doc().SetRunMessage(2, Rec('1', 0x01, "RUN 2"));
    doc().SetRunMessage(5, Rec('1', 0x01, "RUN 5"));
    doc().SetLD_Display(3, 1, Rec('1', 0x01, "LD 3"));
    reload();
    EXPECT_EQ(preview(1), QStringLiteral("RUN 2"));
    const QString ld3 = QStringLiteral("LD 3") + QString(17, QLatin1Char(' '));
    spin(1, true);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 5"));
    spin(1, true);
    EXPECT_EQ(preview(1), ld3);
    // The third step up leaves the last message and wraps to the first; the step down after it
    // wraps the other way, back to LD 3.
    spin(1, true);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 2"));
    spin(1, false);
    EXPECT_EQ(preview(1), ld3);
    spin(1, false);
    EXPECT_EQ(preview(1), QStringLiteral("RUN 5"));
}

TEST_F(Screens, EqualTextsOnALineAreToldApart)
{
    doc().SetRunMessage(1, Rec('1', 0x01, "SAME"));
    doc().SetRunMessage(2, Rec('1', 0x01, "SAME"));
    doc().SetRunMessage(3, Rec('1', 0x01, "OTHER"));
    reload();
    // The visible text does not change with this step, so the line has to remember which matrix
    // row it shows.
    spin(1, true);
    EXPECT_EQ(preview(1), QStringLiteral("SAME"));
    // The line shows run message 2: a click selects it, and the next step goes on to message 3.
    clickCell(tab().grdScreen, 1, 1);
    EXPECT_EQ(tab().SelectedMsgNum(), 2);
    // Looked up by text, the line would resolve to message 1 again, and stepping on would reach
    // message 2 and its equal text instead of "OTHER".
    spin(1, true);
    EXPECT_EQ(preview(1), QStringLiteral("OTHER"));
    // Two steps down from message 3 pass message 2 and end at message 1.
    spin(1, false);
    spin(1, false);
    clickCell(tab().grdScreen, 1, 1);
    EXPECT_EQ(tab().SelectedMsgNum(), 1);
}

TEST_F(Screens, ClickingAPreviewLineSelectsItsMessage)
{
    doc().SetRunMessage(17, Rec('1', 0x01, "SEVENTEEN"));
    reload();
    // Selects a place away from the message under test, so a click that wrongly selects something
    // would show.
    tab().SelectMessage(0, 4);
    clickCell(tab().grdScreen, 2, 1);  // an empty line
    clickCell(tab().grdScreen, 1, 0);  // the line number
    clickCell(tab().grdScreen, 0, 1);  // the heading
    EXPECT_EQ(tab().SelectedRange(), 0);
    EXPECT_EQ(tab().SelectedRow(), 4);
    clickCell(tab().grdScreen, 1, 1);
    EXPECT_EQ(tab().SelectedRange(), 2);
    EXPECT_EQ(tab().SelectedRow(), 0);
    EXPECT_EQ(tab().SelectedMsgNum(), 17);
}

TEST_F(Screens, LineButtonOpensTheLineEditorForItsLine)
{
    QString tag;
    QString caption;
    // The button's click does not return until the editor is closed, so the callback is scheduled
    // first and runs in the editor's own event loop. It copies the tag and caption while the
    // editor is open and then presses Done to let the click finish.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmScrLineEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        tag = editor->Tag;
        caption = editor->windowTitle();
        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    });
    click(tab().cmdScrLineEdit[2]);
    EXPECT_EQ(tag, QStringLiteral("3"));
    EXPECT_EQ(caption, QStringLiteral("Add/Remove Msg's:  Screen 1  Line 3"));
}

TEST_F(Screens, DisplayFormatWarningNamesTheMessagesOffTheDisplay)
{
    doc().DispFormat = 2;
    const std::string run19 = Rec('4', 0x01, "NINETEEN");
    const std::string ld3 = Rec('5', 0x01, "LD THREE");
    doc().SetRunMessage(19, run19);
    doc().SetLD_Display(3, 1, ld3);
    reload();
    ASSERT_EQ(tab().cboDispFormat->currentIndex(), 2);

    Answer(MsgResult::No);
    choose(tab().cboDispFormat, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Display Format Warning");
    EXPECT_EQ(Boxes()[0].buttons(), MsgYesNo);
    EXPECT_EQ(Boxes()[0].text, "The following messages are on a line number\r\n"
                               "that will not display in the selected display format:\r\n"
                               "  Run Message 19\r\n  LD Message 3\r\n\r\nSave display format change?");
    EXPECT_EQ(doc().DispFormat, 2);
    // No puts the box back to the old entry, and that reset must not be taken for another choice
    // and ask again.
    EXPECT_EQ(tab().cboDispFormat->currentIndex(), 2);
    EXPECT_EQ(Boxes().size(), 1u);

    // Equal line counts never ask.
    choose(tab().cboDispFormat, 1);
    EXPECT_EQ(doc().DispFormat, 1);
    EXPECT_EQ(Boxes().size(), 1u);

    Answer(MsgResult::Yes);
    choose(tab().cboDispFormat, 0);
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(doc().DispFormat, 0);
    // Yes only takes the messages out of the matrix and preview; their records keep line and text,
    // so a larger format can list them again.
    EXPECT_EQ(doc().RunMessage(19), run19);
    EXPECT_EQ(doc().LD_Display(3, 1), ld3);
    EXPECT_EQ(matrixRow("Run", 19), 0);
    for (int line = 4; line <= 5; ++line)
        EXPECT_EQ(tab().grdScreen->rowHeight(line), 0);
}

TEST_F(Screens, BitMessageBoxesStoreWhatTheyShow)
{
    QLineEdit* on = tab().txtBitMsg[0];
    QLineEdit* off = tab().txtBitMsg[1];
    // Moving the focus to another control is what ends the editing; the document is checked after
    // that.
    auto leave = [&] { tab().cboViewKey->setFocus(Qt::TabFocusReason); };

    on->setFocus(Qt::MouseFocusReason);
    on->selectAll();
    QTest::keyClicks(on, QStringLiteral(" A"));
    QTest::keyClick(on, Qt::Key_Return);
    leave();
    // The document holds exactly three characters, so " A" is stored with a blank added behind it
    // while the box shows the text without it. An emptied box is stored as three blanks.
    EXPECT_EQ(doc().BitOnMsg, " A ");
    EXPECT_EQ(on->text(), QStringLiteral(" A"));
    // Entering and leaving again changes nothing.
    on->setFocus(Qt::MouseFocusReason);
    leave();
    EXPECT_EQ(doc().BitOnMsg, " A ");

    off->setFocus(Qt::MouseFocusReason);
    off->selectAll();
    QTest::keyClick(off, Qt::Key_Delete);
    leave();
    EXPECT_EQ(doc().BitOffMsg, "   ");

    // Three characters at most; a double quote and code 127 never enter, typed or pasted.
    on->setFocus(Qt::MouseFocusReason);
    on->selectAll();
    QTest::keyClicks(on, QStringLiteral("\"x"));
    // Key code 0 with 0x7F as its text delivers character 127 itself, unlike Key_Delete, which is
    // an editing command.
    QKeyEvent del(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0x7F)));
    QApplication::sendEvent(on, &del);
    QTest::keyClicks(on, QStringLiteral("YZW"));
    // The quote and code 127 take up no room: x, Y and Z fill the three places and W is refused.
    EXPECT_EQ(on->text(), QStringLiteral("xYZ"));
    on->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("a\"b"));
    QTest::keySequence(on, QKeySequence::Paste);
    // Pasting drops the quote and keeps the rest, so the text is not refused as a whole.
    EXPECT_EQ(on->text(), QStringLiteral("ab"));
    leave();
    EXPECT_EQ(doc().BitOnMsg, "ab ");

    // A text the file brought in with a double quote stays as it is while the box is only visited.
    doc().BitOffMsg = "\"X\"";
    reload();
    EXPECT_EQ(off->text(), QStringLiteral("\"X\""));
    off->setFocus(Qt::MouseFocusReason);
    leave();
    EXPECT_EQ(doc().BitOffMsg, "\"X\"");
}

} // namespace
} // namespace km391
