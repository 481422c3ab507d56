// The message list of the Messages/Screens tab inside the document window: ranges, the variable
// grid, the highlight, delete and delete all, driven through the real controls.
#include "editor/GeneralPage.h"
#include "messages/MessagesTabFixture.h"
#include "messages/frmMsgEdit.h"
#include "widgets/FlexGrid.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

namespace km391 {
namespace {

using test::Rec;

using MessageList = test::MessagesTabFixture;

// Messages are set only at the first number of three ranges, so row 1 tells the ranges apart,
// while Run 1-8 and D1-8 show how a blank message looks.
TEST_F(MessageList, EachRangeShowsItsNumbersHeadingAndCaption)
{
    // The descriptor stands for a variable three display cells wide, so a text that holds it
    // carries three \x7F marks, one for each cell.
    const std::string var = test::BitDescriptor();
    doc().SetRunMessage(9, Rec('2', 0, "\x7F\x7F\x7F NINE", var));
    doc().SetLD_Display(9, 1, Rec('3', 0, "D9 \x7F\x7F\x7F", var));
    doc().SetRunMessage(17, Rec('1', 0, "SEVENTEEN"));
    doc().PasswordMsg = Rec('0', 0, "PASSWORD?");
    reload();
    struct Range {
        int index;
        const char* caption;
        int first;
        const char* heading;
        const char* text;
        const char* variable;
    };
    // A run message comes back without trailing spaces, a ladder message padded to the full 21
    // cells. For D9 that is "D9 " (3), the marks (3) and 15 spaces; a blank ladder message gives
    // 21 spaces where a blank run message gives an empty string.
    const Range ranges[] = {
        {1, "Run Message 9-16", 9, "Run Msg (Click to Select)", "\x7F\x7F\x7F NINE", "Bit"},
        {4, "Ladder Diagram D9-16", 9, "LD Msg (Click to Select)", "D9 \x7F\x7F\x7F               ", "Bit"},
        {2, "Run Message 17-24", 17, "Run Msg (Click to Select)", "SEVENTEEN", ""},
        {0, "Run Message 1-8", 1, "Run Msg (Click to Select)", "", ""},
        {3, "Ladder Diagram D1-8", 1, "LD Msg (Click to Select)", "                     ", ""},
    };
    for (const Range& r : ranges) {
        click(tab().optMsgRange[static_cast<std::size_t>(r.index)]);
        EXPECT_EQ(tab().optMsgRange[static_cast<std::size_t>(r.index)]->text(), QString::fromLatin1(r.caption));
        EXPECT_EQ(tab().fraMsgCurr->title(), QStringLiteral("Current Msg/Var's: ") + QString::fromLatin1(r.caption));
        EXPECT_EQ(cell(0, 1), QString::fromLatin1(r.heading)) << r.caption;
        // Grid row 0 is the heading, so row 1 carries the first number of the range. For D9-16,
        // row 8 must show 9 + 8 - 1 = 16.
        for (int row = 1; row <= 8; ++row)
            EXPECT_EQ(cell(row, 0), QString::number(r.first + row - 1)) << r.caption;
        EXPECT_EQ(cell(1, 1), QString::fromLatin1(r.text)) << r.caption;
        // Choosing a range selects its first message. The highlight is asked for by grid row (1),
        // while SelectedRow counts messages from 0, hence the 0 below.
        EXPECT_TRUE(highlighted(1)) << r.caption;
        EXPECT_EQ(tab().SelectedRow(), 0);
        EXPECT_EQ(tab().grdVar->textMatrix(1, 2), QString::fromLatin1(r.variable)) << r.caption;
        // An empty type string in the table means the message has no variable, so the name column
        // must be empty too. Otherwise the expected name is derived from the descriptor, whichever
        // variable the catalogue lists first.
        EXPECT_EQ(tab().grdVar->textMatrix(1, 1).toStdString(), *r.variable ? VarName(var) : "") << r.caption;
        EXPECT_EQ(tab().grdMsg->colWidth(2), Twips(450));
    }

    // The password range has one row and no Line column; another range brings the column back.
    click(tab().optMsgRange[5]);
    // The row count includes the heading: 2 is the heading and one message, and the 9 further down
    // is the heading and eight.
    EXPECT_EQ(tab().grdMsg->rows(), 2);
    EXPECT_EQ(cell(1, 0), QStringLiteral("1"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("PASSWORD?"));
    EXPECT_EQ(cell(0, 1), QStringLiteral("Password Message"));
    // Width 0 only hides the Line column. Its cells are still filled, and other tests read them
    // while the password range is shown.
    EXPECT_EQ(tab().grdMsg->colWidth(2), 0);
    EXPECT_EQ(tab().grdVar->colWidth(1), Twips(2350));
    click(tab().optMsgRange[1]);
    EXPECT_EQ(tab().grdMsg->rows(), 9);
    EXPECT_EQ(tab().grdMsg->colWidth(2), Twips(450));
    EXPECT_EQ(tab().grdVar->colWidth(1), Twips(2350));
}

// The same line character, '6', is stored in a run and in a ladder message. The run range shows it
// as the digit, the ladder range as "P"; other ladder lines keep their digit, and a blank message
// shows 0.
TEST_F(MessageList, LineColumnShowsThePrintLineOfLadderMessagesOnly)
{
    doc().SetRunMessage(2, Rec('6', 0, "RUN"));
    doc().SetLD_Display(2, 1, Rec('6', 0, "PRINT"));
    doc().SetLD_Display(3, 1, Rec('4', 0, "FOUR"));
    reload();
    EXPECT_EQ(cell(2, 2), QStringLiteral("6"));
    click(tab().optMsgRange[3]);
    EXPECT_EQ(cell(2, 2), QStringLiteral("P"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("4"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
}

TEST_F(MessageList, ClickingARowSelectsAndHighlightsIt)
{
    const std::string var = test::BitDescriptor();
    doc().SetRunMessage(6, Rec('1', 0, "SIX\x7F\x7F\x7F", var));
    reload();
    clickCell(tab().grdMsg, 6, 1);
    // The selected row counts from 0 and the message number from the start of the range: grid row
    // 6 is row 5, and in Run 1-8 that is message 6.
    EXPECT_EQ(tab().SelectedRow(), 5);
    EXPECT_EQ(tab().SelectedMsgNum(), 6);
    EXPECT_TRUE(highlighted(6));
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(tab().grdVar->textMatrix(1, 2), QStringLiteral("Bit"));
    // The heading row selects nothing.
    clickCell(tab().grdMsg, 0, 1);
    EXPECT_EQ(tab().SelectedRow(), 5);

    // Another range moves the selection and the highlight to row 1.
    click(tab().optMsgRange[1]);
    EXPECT_EQ(tab().SelectedRow(), 0);
    EXPECT_TRUE(highlighted(1));
    // highlighted() turns false as soon as one cell lacks the colour or the bold, so it cannot
    // prove that the old row was reset. The bold is therefore read directly from the row's first
    // cell.
    EXPECT_FALSE(tab().grdMsg->cellFontBold(6, 0));
    // The variable grid follows the selection: message 9, now selected, is blank, so the "Bit" of
    // message 6 must be gone.
    EXPECT_EQ(tab().grdVar->textMatrix(1, 2), QString());
}

// Seven variables of three cells fill the 21 cells of a message, which is as many as the variable
// grid has rows for here. Selecting a message without variables must then clear the names and
// types but leave the row numbers 1 to 7 standing.
TEST_F(MessageList, VariableGridFillsAndEmpties)
{
    const std::string var = test::BitDescriptor();
    std::string seven;
    for (int i = 0; i < 7; ++i)
        seven += var;
    doc().SetRunMessage(1, Rec('1', 0, std::string(21, '\x7F'), seven));
    doc().SetRunMessage(2, Rec('1', 0, "PLAIN"));
    reload();
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(tab().grdVar->textMatrix(row, 0), QString::number(row));
        EXPECT_EQ(tab().grdVar->textMatrix(row, 1).toStdString(), VarName(var)) << row;
        EXPECT_EQ(tab().grdVar->textMatrix(row, 2), QStringLiteral("Bit")) << row;
    }
    clickCell(tab().grdMsg, 2, 1);
    for (int row = 1; row <= 7; ++row) {
        EXPECT_EQ(tab().grdVar->textMatrix(row, 0), QString::number(row));
        EXPECT_TRUE(tab().grdVar->textMatrix(row, 1).isEmpty()) << row;
        EXPECT_TRUE(tab().grdVar->textMatrix(row, 2).isEmpty()) << row;
    }
}

TEST_F(MessageList, DeleteAsksWithTheScreensOfTheMessage)
{
    struct Case {
        int screens;
        const char* text;
    };
    // The screens come from the bits of the mask, bit 0 being screen 1. 0x04 has bit 2 set and
    // gives screen 3; 0x11 has bits 0 and 4 and gives screens 1 and 5, with the plural; 0x00
    // switches to the other wording.
    const Case cases[] = {
        {0x04, "This message is used on screen 3.\r\n\r\nDelete message?"},
        {0x11, "This message is used on screens 1, 5.\r\n\r\nDelete message?"},
        {0x00, "This message is not used on screens.\r\n\r\nProceed with message delete?"},
    };
    for (const Case& c : cases) {
        const std::string record = Rec('2', c.screens, "KEEP ME");
        doc().SetRunMessage(3, record);
        reload();
        // Delete acts on the selected message, so row 3 is selected again after each refill.
        clickCell(tab().grdMsg, 3, 1);
        // The recorded boxes pile up over the passes; without this the count of one below would
        // hold only for the first case.
        sandbox.boxes->shown.clear();
        // The answer is set before the click because the box is asked and answered within it.
        Answer(MsgResult::No);
        click(tab().cmdMsgEdit[1]);
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].text, c.text);
        EXPECT_EQ(Boxes()[0].title, "Message Delete");
        EXPECT_EQ(Boxes()[0].buttons(), MsgYesNo);
        EXPECT_EQ(Boxes()[0].icon(), MsgExclamation);
        // After No, both the stored record and the row on show must be as they were.
        EXPECT_EQ(doc().RunMessage(3), record);
        EXPECT_EQ(cell(3, 1), QStringLiteral("KEEP ME"));
    }

    // Message 3 is still selected from the last pass of the loop, so this click deletes it without
    // a new selection.
    Answer(MsgResult::Yes);
    click(tab().cmdMsgEdit[1]);
    EXPECT_EQ(doc().RunMessage(3), BlankMsgRecord());
    EXPECT_EQ(cell(3, 1), QString());
    EXPECT_EQ(cell(3, 2), QStringLiteral("0"));
    // The emptied row keeps the selection and the highlight; deleting does not jump back to row 1.
    EXPECT_EQ(tab().SelectedRow(), 2);
    EXPECT_TRUE(highlighted(3));
}

TEST_F(MessageList, DeletingThePasswordMessageAsksNothing)
{
    // The record starts with a line and screens other than zero, so the check below proves that
    // the delete resets them along with the text.
    doc().PasswordMsg = Rec('1', 0x03, "SECRET");
    reload();
    click(tab().optMsgRange[5]);
    click(tab().cmdMsgEdit[1]);
    EXPECT_TRUE(Boxes().empty());
    std::string spaces;
    for (int i = 0; i < 21; ++i)
        spaces += "20";
    // A blank record in hexadecimal: "30" three times for line '0' and the two mask digits "00",
    // then "20", a space, for each of the 21 text cells. That makes 48 characters.
    EXPECT_EQ(doc().PasswordMsg, "303030" + spaces);
    EXPECT_EQ(cell(1, 1), QString());
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
}

TEST_F(MessageList, DeleteAllBlanksRunAndLadderMessagesOnly)
{
    const std::string var = test::BitDescriptor();
    for (int i = 1; i <= 24; ++i)
        doc().SetRunMessage(i, Rec('1', 0x01, "RUN"));
    for (int i = 1; i <= 16; ++i)
        doc().SetLD_Display(i, 1, Rec('2', 0x02, "LD"));
    // The password message gets a variable so that the variable grid can show whether Delete All
    // touches it.
    const std::string password = Rec('0', 0, "\x7F\x7F\x7F", var);
    doc().PasswordMsg = password;
    reload();
    click(tab().optMsgRange[5]);
    ASSERT_EQ(tab().grdVar->textMatrix(1, 2), QStringLiteral("Bit"));

    Answer(MsgResult::No);
    click(tab().cmdMsgEdit[2]);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Delete Run and Ladder Messages");
    EXPECT_EQ(Boxes()[0].text,
              "This command will delete all Run\r\nand Ladder Diagram Messages.\r\n\r\nProceed with Delete All Messages?");
    // The answer No must leave the messages alone; message 1 stands for the rest.
    EXPECT_EQ(doc().RunMessage(1), Rec('1', 0x01, "RUN"));

    Answer(MsgResult::Yes);
    click(tab().cmdMsgEdit[2]);
    for (int i = 1; i <= 24; ++i)
        EXPECT_EQ(doc().RunMessage(i), BlankMsgRecord()) << i;
    for (int i = 1; i <= 16; ++i)
        EXPECT_EQ(doc().LD_Display(i, 1), BlankMsgRecord()) << i;
    EXPECT_EQ(doc().PasswordMsg, password);
    // The password range is still selected and its message was kept, so its variable must stay
    // listed.
    EXPECT_EQ(tab().grdVar->textMatrix(1, 2), QStringLiteral("Bit"));
    // The screen matrix is refilled as well: row 2, where its message rows begin, is empty once no
    // message is left on a screen.
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(2, 0), QString());

    // With a run range selected the variable list empties.
    doc().SetRunMessage(1, Rec('1', 0, "\x7F\x7F\x7F", var));
    // Clicking the range reads the messages from the document again, so the record just set shows
    // without a reload().
    click(tab().optMsgRange[0]);
    ASSERT_EQ(tab().grdVar->textMatrix(1, 2), QStringLiteral("Bit"));
    Answer(MsgResult::Yes);
    click(tab().cmdMsgEdit[2]);
    EXPECT_EQ(tab().grdVar->textMatrix(1, 2), QString());
    EXPECT_TRUE(highlighted(1));
}

TEST_F(MessageList, DefaultsButtonSelectsRowOneAgain)
{
    reload();
    clickCell(tab().grdMsg, 5, 1);
    ASSERT_EQ(tab().SelectedRow(), 4);
    click(Window()->pageGeneral->cmdDefaults[7]);  // "Run Msg's"
    EXPECT_EQ(tab().SelectedRow(), 0);
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(5));
    // The expected text is computed from the document, so the test does not depend on the wording
    // of the default messages.
    EXPECT_EQ(cell(1, 1).toStdString(), MsgDisplayText(doc(), "Run", 1));

    // With the password range selected the Line column shows the password message's line.
    click(tab().optMsgRange[5]);
    click(Window()->pageGeneral->cmdDefaults[7]);
    EXPECT_EQ(cell(1, 2), QStringLiteral("0"));
    EXPECT_EQ(tab().grdMsg->colWidth(2), Twips(450));
}

TEST_F(MessageList, EditMsgOpensTheEditorWithTheScreensHidden)
{
    doc().SetLD_Display(12, 1, Rec('1', 0x01, "TWELVE"));
    reload();
    // D12 lies in range 4, which starts at D9, so its row counted from 0 is 12 - 9 = 3.
    tab().SelectMessage("LD", 12);
    ASSERT_EQ(tab().SelectedRange(), 4);
    ASSERT_EQ(tab().SelectedRow(), 3);
    int calls = 0;
    // The editor is modal, so the click that opens it does not return until it closes. The timer
    // fires inside the editor's own event loop, which is the only place where the test can look at
    // it and close it. It has to be set before the click.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmMsgEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        ++calls;
        EXPECT_EQ(editor->fraMsgVarModify->title(), "Modify Message/Variables: Ladder Diagram Message D12");
        // isHidden() tells whether the widget itself was hidden, whatever the state of its
        // parents.
        EXPECT_TRUE(tab().grdScrMsgs->isHidden());
        EXPECT_TRUE(tab().grdScreen->isHidden());
        // The message's line changes while the editor is open: the matrix is rebuilt when it returns.
        doc().SetLD_Display(12, 1, Rec('2', 0x01, "TWELVE"));
        QTest::mouseClick(editor->cmdDone, Qt::LeftButton);
    });
    ASSERT_EQ(tab().grdScrMsgs->textMatrix(2, 3), QStringLiteral("1"));
    click(tab().cmdMsgEdit[0]);
    // Proves that the timer's checks ran with the editor found; otherwise they could be skipped
    // unnoticed.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tab().grdScrMsgs->isHidden());
    EXPECT_FALSE(tab().grdScreen->isHidden());
    EXPECT_EQ(tab().grdScrMsgs->textMatrix(2, 3), QStringLiteral("2"));
}

TEST_F(MessageList, DamagedRecordsAreShownNotFatal)
{
    // Line '1' and mask "01" are followed by only two text bytes instead of 21. The Line column
    // then shows "?" too, although the line digit is there.
    doc().SetRunMessage(2, "3130" "31" "FFFF");          // too short
    // The length is right, 6 + 40 + 2 = 48 characters, so only the "ZZ" at the end makes this
    // record unreadable.
    doc().SetRunMessage(3, "31" "30" "31" + std::string(40, '0') + "ZZ");  // not hexadecimal
    // Characters 0 to 5 hold the line and the mask, so position 6 is the first text byte: the "41"
    // of 'A' becomes "A0". The line stays readable, and its column shows 1 below.
    doc().SetRunMessage(4, Rec('1', 0x01, "ABC").replace(6, 2, "A0"));  // a byte the display lacks
    doc().SetRunMessage(8, Rec('1', 0x01, "GOOD"));
    reload();
    EXPECT_EQ(cell(2, 2), QStringLiteral("?"));
    EXPECT_TRUE(cell(2, 1).startsWith(QStringLiteral("?")));
    EXPECT_TRUE(cell(3, 1).startsWith(QStringLiteral("?")));
    EXPECT_TRUE(cell(4, 1).startsWith(QStringLiteral("?")));
    EXPECT_EQ(cell(4, 2), QStringLiteral("1"));
    EXPECT_EQ(cell(8, 1), QStringLiteral("GOOD"));
    // Selecting an unreadable message must leave the variable list empty. It also makes message 3
    // the one that the delete at the end acts on.
    clickCell(tab().grdMsg, 3, 1);
    EXPECT_EQ(tab().grdVar->textMatrix(1, 1), QString());
    // The matrix still lists the messages whose line it can read.
    const std::vector<ScreenTableRow> rows = ScreenTableOf(*tab().grdScrMsgs);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].text, "GOOD");
    // Deleting a damaged message mends it.
    Answer(MsgResult::Yes);
    click(tab().cmdMsgEdit[1]);
    EXPECT_EQ(doc().RunMessage(3), BlankMsgRecord());
}

// A diagnostic too long for its row shows on it elided; the cell's tool tip holds the whole text.
TEST_F(MessageList, ADiagnosticShowsWholeInItsToolTip)
{
    doc().SetRunMessage(3, Rec('1', 0x01, "ABC").replace(6, 2, "A0"));  // a byte the display lacks
    reload();
    ASSERT_TRUE(cell(3, 1).startsWith(QStringLiteral("?")));
    FlexGrid* grid = tab().grdMsg;
    // cellRect() gives viewport coordinates, so the event goes to the viewport, with the global
    // position mapped from the same widget.
    const QPoint inCell = grid->cellRect(3, 1).center();
    // The event is built by hand, so the test need not hover and wait for the tool tip delay.
    QHelpEvent help(QEvent::ToolTip, inCell, grid->viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(grid->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), cell(3, 1));
}

} // namespace
} // namespace km391
