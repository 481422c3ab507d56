/*
 * Drives the message editor dialog with keys, clicks and list choices, and checks that an edit
 * reaches the editor's buffer, the document record and, through the hooks, the message list. A
 * test writes a record into doc, calls open() for a range and row of the list, edits and compares.
 * There is no save step: the record changes with the edit itself. The buffer keeps two strings in
 * step: text, with marker bytes for the cells of a variable, and tag, with a six-digit descriptor
 * per variable in text order. Questions and warnings arrive in sandbox.boxes, which also supplies
 * the answers.
 */
#include "messages/frmMsgEdit.h"

#include "document/MsgCodec.h"
#include "document/VarCatalogue.h"
#include "document/c3318m200.h"
#include "messages/VarSelectionPanel.h"
#include "widgets/StatusHelp.h"
#include "messages/MessageTestSupport.h"
#include "support/MsgEditTestSupport.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace km391;

namespace {

// The widths differ so that the length of the text alone tells which variable went: deleting W3
// shortens it by 3, W4 by 4 and P1 by 7.
const std::string W3 = "023030"; // Current Parameter Set #, 3 cells
const std::string W4 = "023230"; // LL Counter 1 Value, 4 cells
const std::string P1 = "1B3731"; // CPS Preset 1, 7 cells

// In a picture, # stands for one cell of a variable and the rest is plain text. Neighbouring
// variables run together: "#######" with the tag W3 + W4 is divided into 3 and 4 cells only by the
// widths of the descriptors.
std::string marks(const std::string& picture)
{
    return test::Marks(picture);
}

// Builds record bytes in hex, two digits to a byte: repeat("20", 8) is eight blanks. With n = 0
// the result is empty.
std::string repeat(const char* pair, int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += pair;
    return s;
}

// Holds the document, the dialog under test and what its hooks last reported. Members are
// destroyed in reverse order, so the order of declaration matters: dlg refers to doc and has to go
// before it, and sandbox goes last.
class MsgEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = std::make_unique<c3318m200>();
        doc->DefaultAll();
        doc->DispFormat = 3; // five lines: 7, 21, 21, 21, 21
    }

    void TearDown() override
    {
        // The hooks write to the grid members, which are destroyed before dlg would be, so the
        // dialog is closed here while they still exist. The clipboard belongs to the whole
        // application and would carry its text into the next test.
        dlg.reset();
        QApplication::clipboard()->clear();
    }

    // Opens the editor on range and row of the message list, shown and with the focus in the text.
    void open(int range, int row)
    {
        // The range picks a part of the list and row counts from 0 within it: range 0 row 0 is run
        // message 1, range 2 row 0 is run message 17, range 3 row 0 is ladder message 1, range 4
        // row 3 is ladder message 12, and range 5 is the password message.
        frmMsgEdit::ListHooks hooks;
        hooks.msgText = [this](int r, const std::string& text, const std::string& vars) {
            gridText = {r, text, vars};
        };
        hooks.msgLine = [this](int r, const std::string& line) { gridLine = {r, line}; };
        hooks.varList = [this](const std::string& v) { gridVars = v; };
        dlg = std::make_unique<frmMsgEdit>(*doc, range, row, nullptr, hooks);
        ASSERT_TRUE(test::ShowActive(dlg.get()));
        dlg->txtMsg->setFocus();
        test::settle();
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(dlg->txtMsg, k, mods); }
    void type(const char* text) { QTest::keyClicks(dlg->txtMsg, QString::fromLatin1(text)); }
    // The caret to position n by Home and Right keys (a variable on the way is stepped over).
    void home() { key(Qt::Key_Home); }
    // Clicks into the text box at the caret position n.
    void clickAt(int n)
    {
        // The text box tells the pixel place of its caret only, so the caret goes to n, is
        // measured and returns to its old position before the real click. Only the position is put
        // back, not a selection.
        const int keep = dlg->txtMsg->cursorPosition();
        dlg->txtMsg->setCursorPosition(n);
        const QPoint at(dlg->txtMsg->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), dlg->txtMsg->height() / 2);
        dlg->txtMsg->setCursorPosition(keep);
        QTest::mouseClick(dlg->txtMsg, Qt::LeftButton, {}, at);
    }
    // Clicks a command by its index: 0 Add, 1 Delete, 2 Change, 3 OK, 4 Cancel. A disabled or
    // hidden button fails the ASSERT, which leaves this helper but not the calling test.
    void command(int index)
    {
        QPushButton* b = dlg->cmdMsgVar[static_cast<std::size_t>(index)];
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->text().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void choose(QRadioButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Chooses entry index of a drop-down list in its open list, as a user does (the closed list's
    // arrow keys would choose every entry on the way).
    static void pick(QComboBox* list, int index)
    {
        list->setFocus();
        // The open list starts on the current entry, so the way is counted from there and a
        // negative number walks up. Zero steps choose the current entry again.
        const int steps = index - list->currentIndex();
        QTest::keyClick(list, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* view = list->view();
        for (int i = 0; i < std::abs(steps); ++i)
            QTest::keyClick(view, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        test::settle();
    }
    void chooseLine(int index) { pick(dlg->cboMsgLine, index); }

    // These read the editor's own buffer and not the text box, which shows a variable cell as a
    // shade character instead of its marker byte.
    std::string text() const { return dlg->buffer().text; }
    std::string tag() const { return dlg->buffer().tag; }
    int selStart() const { return dlg->buffer().selStart; }
    int selLength() const { return dlg->buffer().selLength; }
    bool enabled(int i) const { return dlg->cmdMsgVar[static_cast<std::size_t>(i)]->isEnabled(); }

    // In these tests boxes->answers holds the replies to give, and boxes->shown records title,
    // text and style of the boxes that came up.
    test::PlatformSandbox sandbox{test::PlatformSandbox::Store::Memory};
    std::unique_ptr<c3318m200> doc;
    std::unique_ptr<frmMsgEdit> dlg;
    std::tuple<int, std::string, std::string> gridText;
    std::pair<int, std::string> gridLine;
    std::string gridVars;
};

} // namespace

// ---- Opening ----

TEST_F(MsgEditorTest, OpensOnTheMessageOfTheList)
{
    // Rec takes the line character, the screen mask, the text and, where there are variables,
    // their tag.
    doc->SetLD_Display(12, 1, test::Rec('2', 0x00, marks("Ab###"), W3));
    open(4, 3);
    EXPECT_EQ(dlg->windowTitle(), "Message/Variable Editor");
    EXPECT_EQ(dlg->fraMsgVarModify->title(), "Modify Message/Variables: Ladder Diagram Message D12");
    EXPECT_EQ(dlg->MsgNum(), 12);
    ASSERT_EQ(dlg->cboMsgLine->count(), 7);
    EXPECT_EQ(dlg->cboMsgLine->itemText(6), "P");
    EXPECT_EQ(dlg->cboMsgLine->currentText(), "2");
    EXPECT_EQ(text(), marks("Ab###"));
    EXPECT_EQ(tag(), W3);
    EXPECT_FALSE(dlg->cboNumChars->isVisible());
    EXPECT_EQ(dlg->cboNumChars->currentText(), "21");
    EXPECT_FALSE(dlg->fraVarCurr->isVisible());
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_FALSE(enabled(2));
    EXPECT_EQ(dlg->txtMsg->text(), QString::fromUtf16(u"Ab\u2592\u2592\u2592"));

    // Assigning a new dialog to dlg would build it before the old one is destroyed; the reset
    // keeps two editors from being open on the same document.
    dlg.reset();
    open(2, 0); // run message 17
    EXPECT_EQ(dlg->fraMsgVarModify->title(), "Modify Message/Variables: Run Message 17");
    EXPECT_EQ(dlg->cboMsgLine->count(), 6);
    type("Q");
    EXPECT_EQ(msgDisplayTextOf("Run", doc->RunMessage(17)), "Q");
}

TEST_F(MsgEditorTest, PasswordMessageHasNoLineListAndOnlyThePasswordVariable)
{
    open(5, 0);
    EXPECT_EQ(dlg->fraMsgVarModify->title(), "Modify Message/Variables: Password Message");
    EXPECT_FALSE(dlg->cboMsgLine->isVisible());
    EXPECT_FALSE(dlg->lblMsgLine->isVisible());
    command(0);
    EXPECT_EQ(dlg->fraVarCurr->Group(), VarGroupMiscellaneous);
    for (int g = 0; g < VarGroupCount; ++g)
        EXPECT_EQ(dlg->fraVarCurr->optVarGrp[static_cast<std::size_t>(g)]->isEnabled(), g == VarGroupMiscellaneous);
}

TEST_F(MsgEditorTest, PrintLineOpensWithItsCount)
{
    // The number of stored text bytes is the count: "ABC" and nine blanks make 12. The blanks are
    // padding, so the editor shows only "ABC" but still allows 12 characters.
    doc->SetLD_Display(3, 1, test::Rec('6', 0x00, marks("ABC         "))); // 12 text bytes
    open(3, 2);
    EXPECT_EQ(dlg->cboMsgLine->currentText(), "P");
    EXPECT_TRUE(dlg->cboNumChars->isVisible());
    EXPECT_EQ(dlg->cboNumChars->currentText(), "12");
    EXPECT_EQ(dlg->buffer().maxLength, 12);
    EXPECT_EQ(text(), "ABC");
    // 1050 twips at 15 to the pixel, rounded: 1057 / 15 = 70.
    EXPECT_EQ(dlg->cboMsgLine->y(), (1050 + 7) / 15);
}

// ---- Line and count ----

TEST_F(MsgEditorTest, LineChangeBoxes)
{
    const std::string ask = "Save the requested line number change?";
    struct Case {
        const char* name;
        int dispFormat;
        char oldLine;
        int screens;         // bit 0 screen 1
        int newIndex;
        std::string box;     // "" no question
    };
    const Case cases[] = {
        {"E", 1, '2', 0x05, 3,
         "The current line number of this message is 2.\r\nIt is used on screens 1, 3.\r\n\r\n"
         "This message will be moved to line number 3\r\non these screens.\r\n\r\n" + ask},
        {"D", 1, '2', 0x01, 5,
         "The current line number of this message is 2.\r\nIt is used on screen 1.\r\n\r\n"
         "The selected line number is not supported by\r\nthe current display format.\r\n\r\n" + ask},
        {"C", 3, '2', 0x10, 6,
         "The current line number of this message is 2.\r\nIt is used on screen 5.\r\n\r\n"
         "This message will be set for printing.\r\n\r\n" + ask},
        {"B", 3, '6', 0x02, 0,
         "The current message is set for printing.\r\n\r\nThis message will be moved to line number 0\r\n"
         "on screen 2.\r\n\r\n" + ask},
        {"A", 0, '6', 0x02, 4,
         "The current message is set for printing.\r\n\r\nThe selected line number is not supported by\r\n"
         "the current display format.\r\n\r\n" + ask},
        {"4 to P, line 4 not in format 0", 0, '4', 0x01, 6, ""},
        {"no screens", 3, '2', 0x00, 4, ""},
        {"from line 0", 3, '0', 0x0F, 2, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc->DispFormat = static_cast<std::uint8_t>(c.dispFormat);
        doc->SetLD_Display(1, 1, test::Rec(c.oldLine, c.screens, "X"));
        // "No" first: the line, the record and the list stay.
        sandbox.boxes->shown.clear();
        sandbox.boxes->answers = {MsgResult::No};
        open(3, 0);
        const std::string before = doc->LD_Display(1, 1);
        const int maxBefore = dlg->buffer().maxLength;
        chooseLine(c.newIndex);
        // The No prepared above stays unused here. The new line must be in the record and in the
        // list at once; for P the record holds 6 while the list gets the letter.
        if (c.box.empty()) {
            EXPECT_TRUE(sandbox.boxes->shown.empty());
            EXPECT_EQ(MsgLineChar(doc->LD_Display(1, 1)), c.newIndex == 6 ? "6" : std::to_string(c.newIndex));
            EXPECT_EQ(gridLine, std::make_pair(1, c.newIndex == 6 ? std::string("P") : std::to_string(c.newIndex)));
            dlg.reset();
            continue;
        }
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].text, c.box);
        EXPECT_EQ(sandbox.boxes->shown[0].title, "Line Number Change");
        EXPECT_EQ(sandbox.boxes->shown[0].style, MsgYesNo | MsgExclamation);
        EXPECT_EQ(doc->LD_Display(1, 1), before);
        EXPECT_EQ(dlg->cboMsgLine->currentIndex(), c.oldLine - '0');
        EXPECT_EQ(dlg->buffer().maxLength, maxBefore);
        // "Yes": the new line is stored.
        sandbox.boxes->answers = {MsgResult::Yes};
        chooseLine(c.newIndex);
        EXPECT_EQ(MsgLineChar(doc->LD_Display(1, 1)), c.newIndex == 6 ? "6" : std::to_string(c.newIndex));
        EXPECT_EQ(dlg->cboNumChars->isVisible(), c.newIndex == 6);
        dlg.reset();
    }
}

TEST_F(MsgEditorTest, CountOfThePrintLine)
{
    doc->SetLD_Display(1, 1, test::Rec('6', 0x00, marks("ABCDEFGHIJKL")));
    open(3, 0);
    EXPECT_EQ(dlg->cboNumChars->currentText(), "12");
    // Shorter than the text: warning, the previous count comes back, nothing stored.
    const std::string before = doc->LD_Display(1, 1);
    // Entry i stands for i + 1 characters, so entry 10 means 11, one too few for the twelve
    // letters.
    pick(dlg->cboNumChars, 10);
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Message Warning");
    EXPECT_EQ(sandbox.boxes->shown[0].text,
              "The current message is too long for this choice.  Please\r\nshorten message, then update this selection.");
    EXPECT_EQ(dlg->cboNumChars->currentText(), "12");
    EXPECT_EQ(doc->LD_Display(1, 1), before);

    // A text of three letters and the count 10: stored padded to 10, then 0x00 bytes.
    doc->SetLD_Display(2, 1, test::Rec('6', 0x00, marks("AB")));
    dlg.reset();
    open(3, 1);
    pick(dlg->cboNumChars, 9);
    EXPECT_EQ(dlg->buffer().maxLength, 10);
    EXPECT_EQ(doc->LD_Display(2, 1), "363030" "4142" + repeat("20", 8) + repeat("00", 11));
}

// ---- Saved records ----

TEST_F(MsgEditorTest, SavedRecordsOfEachKind)
{
    doc->PasswordMsg = deletedPasswordMsgRecord();
    open(5, 0); // the password message: 21 characters, blanks after the text
    type("ABC");
    // substr(6) skips the three head bytes. The password message is filled up with blanks, while
    // the run message below ends in zero bytes, which is why blanks typed there can be told from
    // the filling.
    EXPECT_EQ(doc->PasswordMsg.substr(6), "414243" + repeat("20", 18));

    dlg.reset();
    doc->SetRunMessage(2, test::Rec('1', 0x01, ""));
    open(0, 1);
    type("Hi  ");
    EXPECT_EQ(doc->RunMessage(2), "313031" "48692020" + repeat("00", 17)); // trailing blanks kept
    EXPECT_EQ(std::get<1>(gridText), "Hi  ");
    // Done only closes the dialog: typing has already stored the text, so the record must be the
    // same before and after.
    QTest::mouseClick(dlg->cmdDone, Qt::LeftButton);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(doc->RunMessage(2), "313031" "48692020" + repeat("00", 17));
}

// ---- Variable commands ----

TEST_F(MsgEditorTest, AddChangeDeleteVariables)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("abcdefgh")));
    open(0, 0);
    home();
    // Three steps put the caret between c and d, the place where the new cells have to appear.
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Right);
    command(0); // Add: the panel on "Parameter Set"
    EXPECT_TRUE(dlg->fraVarCurr->isVisible());
    EXPECT_EQ(dlg->fraVarCurr->title(), "Select New Variable");
    EXPECT_EQ(dlg->cmdMsgVar[3]->text(), "OK to Add");
    EXPECT_FALSE(enabled(0));
    // The panel is still on its first choice, so OK inserts 1B3030 with 3 cells and leaves it
    // selected. With a variable selected, Delete and Change are available and Add is not.
    command(3);
    EXPECT_EQ(text(), marks("abc###defgh"));
    EXPECT_EQ(tag(), "1B3030");
    EXPECT_EQ(selStart(), 3);
    EXPECT_EQ(selLength(), 3);
    EXPECT_FALSE(dlg->fraVarCurr->isVisible());
    EXPECT_FALSE(enabled(0));
    EXPECT_TRUE(enabled(1));
    EXPECT_TRUE(enabled(2));
    EXPECT_EQ(msgVarListOf("Run", doc->RunMessage(1)), "1B3030");
    EXPECT_EQ(gridVars, "1B3030");
    EXPECT_TRUE(dlg->lblSelectedVar->isVisible());
    EXPECT_EQ(dlg->lblSelectedVar->text(), "Current Parameter Set #\n (View/Edit)");

    // Change it to the Main Count Value (7 cells): the text grows in place.
    command(2);
    EXPECT_EQ(dlg->cmdMsgVar[3]->text(), "OK to Change");
    EXPECT_FALSE(enabled(1));
    // The group comes first, because it decides which subgroups the buttons offer. Main Count
    // Value allows viewing only, so the descriptor starts with 02 although the old variable had
    // 1B. The text grows from 11 to 11 - 3 + 7 = 15 characters.
    choose(dlg->fraVarCurr->optVarGrp[1]);
    choose(dlg->fraVarCurr->optVarGrpSub[0]);
    command(3);
    EXPECT_EQ(text(), marks("abc#######defgh"));
    EXPECT_EQ(tag(), "023730");
    EXPECT_EQ(selLength(), 7);

    // Cancel changes nothing.
    command(2);
    // This changes the choice in the panel only; until OK is clicked neither text nor tag may
    // follow it.
    choose(dlg->fraVarCurr->optVarGrp[2]);
    command(4);
    EXPECT_EQ(tag(), "023730");
    EXPECT_TRUE(enabled(1));

    // Delete: the variable's cells and its descriptor go, the caret where it began.
    command(1);
    EXPECT_EQ(text(), "abcdefgh");
    EXPECT_EQ(tag(), "");
    EXPECT_EQ(selStart(), 3);
    EXPECT_TRUE(enabled(0));
    EXPECT_FALSE(enabled(1));
    EXPECT_EQ(msgDisplayTextOf("Run", doc->RunMessage(1)), "abcdefgh");
    EXPECT_EQ(gridVars, "");
}

TEST_F(MsgEditorTest, LengthBoxesRefuseWhatDoesNotFit)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("abcdefghijklmnopqr"))); // 18 characters
    open(0, 0);
    command(0);
    // 18 + 5 = 23 is over the limit of 21. The refusal leaves the text alone, closes the panel and
    // makes Add available again.
    choose(dlg->fraVarCurr->optVarGrp[10]); // LL Timers: 5 cells
    command(3);
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Message Error");
    EXPECT_EQ(sandbox.boxes->shown[0].text,
              "Inserting this variable will create a\r\nmessage 23 characters long.\r\nMaximum length is 21 chars.");
    EXPECT_EQ(text(), "abcdefghijklmnopqr");
    EXPECT_FALSE(dlg->fraVarCurr->isVisible());
    EXPECT_TRUE(enabled(0));

    // Changing a 3-cell variable to a 9-cell one: 21 fits in a text of 15, 22 does not in 16.
    doc->SetRunMessage(2, test::Rec('1', 0x00, marks("abcdefghijkl###"), W3));
    doc->SetRunMessage(3, test::Rec('1', 0x00, marks("abcdefghijklm###"), W3));
    // A change takes off the old width before it adds the new one: message 2 comes to 15 - 3 + 9 =
    // 21, message 3 to 16 - 3 + 9 = 22.
    for (int row : {1, 2}) {
        dlg.reset();
        sandbox.boxes->shown.clear();
        open(0, row);
        // In the text of 15 this is position 14, inside the cells 12 to 14 that the variable takes
        // up.
        clickAt(text().size() - 1); // inside the variable: selected
        command(2);
        choose(dlg->fraVarCurr->optVarGrp[2]); // Totalizer: 9 cells
        command(3);
        if (row == 1) {
            EXPECT_TRUE(sandbox.boxes->shown.empty());
            EXPECT_EQ(text().size(), 21u);
        } else {
            ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
            EXPECT_EQ(sandbox.boxes->shown[0].text, "Changing to this variable type will\r\ncreate a message 22 characters "
                                                    "long.\r\nMaximum length is 21 chars.");
            EXPECT_EQ(tag(), W3);
            EXPECT_TRUE(enabled(1)); // the variable is still selected
        }
    }

    // On the print line the count is the limit.
    doc->SetLD_Display(1, 1, test::Rec('6', 0x00, marks("abcdefgh    ")));
    dlg.reset();
    sandbox.boxes->shown.clear();
    open(3, 0);
    // The four stored blanks set the count to 12 but are not part of the text, so they take no
    // room away from the new variable.
    command(0);
    choose(dlg->fraVarCurr->optVarGrp[9]); // LL Counters: 4 cells, 8 + 4 = 12 fits
    command(3);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_EQ(text().size(), 12u);
}

// Delete Variable cuts the selected variable's own cells, whatever was selected before.
TEST_F(MsgEditorTest, DeleteVariableCutsItsOwnSpan)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("###x####y#######"), W3 + W4 + P1));
    open(0, 0);
    clickAt(1);  // first variable
    // The first variable is still selected when this click comes. The second one covers cells 4 to
    // 7; a cut that used the earlier selection would take cells 0 to 2 instead.
    clickAt(6);  // second variable
    command(1);
    EXPECT_EQ(text(), marks("###xy#######"));
    // The tag has to lose its middle descriptor, digits 6 to 11. If another one went, the last
    // seven cells would be read with the wrong width.
    EXPECT_EQ(tag(), W3 + P1);
    EXPECT_EQ(selStart(), 4);
    EXPECT_EQ(msgVarListOf("Run", doc->RunMessage(1)), W3 + P1);
}

// ---- Keys and mouse ----

TEST_F(MsgEditorTest, DeleteAndBackspaceTakeWholeVariables)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab###cd"), W3));
    open(0, 0);
    home();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Right); // selects the variable
    EXPECT_EQ(selLength(), 3);
    key(Qt::Key_Right); // behind it
    EXPECT_EQ(selStart(), 5);
    // Directly behind a variable one Backspace takes all three cells together with the descriptor.
    // Taking a single cell would leave text and tag out of step.
    key(Qt::Key_Backspace);
    EXPECT_EQ(text(), "abcd");
    EXPECT_EQ(tag(), "");
    EXPECT_EQ(selStart(), 2);
    EXPECT_EQ(msgDisplayTextOf("Run", doc->RunMessage(1)), "abcd");

    doc->SetRunMessage(2, test::Rec('1', 0x00, marks("ab#######"), W3 + W4));
    dlg.reset();
    open(0, 1);
    home();
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Delete); // caret before the first: it goes, the caret stays
    // The seven cells belong to two neighbouring variables. The first descriptor in the tag gives
    // 3 as the width to cut, which leaves the 4 cells of W4.
    EXPECT_EQ(text(), marks("ab####"));
    EXPECT_EQ(tag(), W4);
    EXPECT_EQ(selStart(), 2);

    doc->SetRunMessage(3, test::Rec('1', 0x00, marks("#######"), W3 + W4));
    dlg.reset();
    open(0, 2);
    home();
    key(Qt::Key_Right); // selects the first
    key(Qt::Key_Right); // between the two
    EXPECT_EQ(selStart(), 3);
    EXPECT_EQ(selLength(), 0);
    key(Qt::Key_Delete); // the second goes
    // Here the width to cut comes from the second descriptor, since the caret at 3 stands at the
    // start of W4: 7 - 4 = 3 cells remain.
    EXPECT_EQ(text(), marks("###"));
    EXPECT_EQ(tag(), W3);

    // A selection of two letters and a variable (Shift+Home): the letters stay.
    doc->SetRunMessage(4, test::Rec('1', 0x00, marks("ab###"), W3));
    dlg.reset();
    open(0, 3);
    key(Qt::Key_End);
    key(Qt::Key_Home, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(tag(), "");
    // The caret goes to the start of the selection, not to position 2, where the variable stood.
    EXPECT_EQ(selStart(), 0);
}

TEST_F(MsgEditorTest, ArrowsAndClicksSelectVariablesWhole)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab###cd"), W3));
    open(0, 0);
    // End is position 7 and the place behind the variable is 5, so the third Left is the one that
    // meets its cells. It selects cells 2 to 4 as a whole instead of stopping at 4.
    key(Qt::Key_End);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    key(Qt::Key_Left); // behind the variable, stepping in: selected
    EXPECT_EQ(selStart(), 2);
    EXPECT_EQ(selLength(), 3);
    EXPECT_TRUE(enabled(1));
    key(Qt::Key_Up); // Up as Left: in front of it
    EXPECT_EQ(selStart(), 2);
    EXPECT_EQ(selLength(), 0);
    EXPECT_FALSE(enabled(1));
    key(Qt::Key_Down); // Down as Right: selected again
    EXPECT_EQ(selLength(), 3);

    clickAt(0);
    EXPECT_EQ(selLength(), 0);
    clickAt(4); // inside the variable
    EXPECT_EQ(selStart(), 2);
    EXPECT_EQ(selLength(), 3);
    EXPECT_TRUE(dlg->lblSelectedVar->isVisible());

    // A click hides the panel of an add in progress.
    clickAt(0);
    command(0);
    EXPECT_TRUE(dlg->fraVarCurr->isVisible());
    clickAt(1);
    EXPECT_FALSE(dlg->fraVarCurr->isVisible());
    EXPECT_TRUE(enabled(0));
}

TEST_F(MsgEditorTest, NothingTypedCopiedPastedOrCutOverAVariable)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab###cd"), W3));
    open(0, 0);
    const std::string before = doc->RunMessage(1);
    clickAt(3); // the variable selected
    type("x");
    key(Qt::Key_C, Qt::ControlModifier);
    // Set before the paste and cut keys: it gives the pastes something to insert, and finding it
    // again at the end shows that the cuts wrote nothing to the clipboard.
    QApplication::clipboard()->setText(QStringLiteral("zz"));
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(text(), marks("ab###cd"));
    EXPECT_EQ(tag(), W3);
    EXPECT_EQ(doc->RunMessage(1), before);
    EXPECT_EQ(QApplication::clipboard()->text(), "zz"); // nothing copied over it
    // The standard menu of a text box offers cut and paste by mouse, which would be another way in
    // beside the keys handled above.
    EXPECT_EQ(dlg->txtMsg->contextMenuPolicy(), Qt::NoContextMenu);

    // Typing beside the variable goes in; the variable stays whole.
    home();
    // The second step stops at 2, directly in front of the variable without selecting it, so
    // typing is allowed there and the cells move on to begin at 3.
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    type("X");
    EXPECT_EQ(text(), marks("abX###cd"));
    EXPECT_EQ(tag(), W3);
}

TEST_F(MsgEditorTest, PasteAndCutGoThroughTheSameRules)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab###"), W3));
    open(0, 0);
    home();
    // Control characters, code 127 and the variable marker bytes never enter the text.
    QApplication::clipboard()->setText(QString::fromLatin1("\x01Q\x02R\x1BS\x7FT\t"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(text(), marks("QRSTab###"));
    EXPECT_EQ(tag(), W3);
    EXPECT_EQ(msgDisplayTextOf("Run", doc->RunMessage(1)), marks("QRSTab###"));
    // Shift+Insert pastes, cut to what fits.
    QApplication::clipboard()->setText(QString(30, QLatin1Char('z')));
    // The text already has 4 + 2 + 3 = 9 characters, so only 12 of the 30 go in.
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(text().size(), 21u);
    EXPECT_EQ(EditBufferConsistent(dlg->buffer()), true);
    // Cut of plain text works; Ctrl+Z undoes nothing.
    home();
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "QR");
    EXPECT_EQ(text().substr(0, 2), "ST");
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text().substr(0, 2), "ST");
}

TEST_F(MsgEditorTest, BlockCharacterWithAltOne)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab###"), W3));
    open(0, 0);
    home();
    key(Qt::Key_Right);
    key(Qt::Key_1, Qt::AltModifier);
    // The literal is in two parts because b is a hex digit: in one piece, \x81b would be read as a
    // single escape.
    EXPECT_EQ(text(), marks("a\x81" "b###"));
    EXPECT_EQ(selStart(), 2);
    // Digits 6 to 11 are the first three text bytes, 61 81 62: the block character takes one byte
    // like a letter.
    EXPECT_EQ(doc->RunMessage(1).substr(6, 6), "618162");
    // The variable has moved on by one and now covers cells 3 to 5, so position 4 lies inside it.
    clickAt(4); // the variable selected: nothing inserted
    key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(text(), marks("a\x81" "b###"));

    // At the maximum length nothing more goes in.
    doc->SetRunMessage(2, test::Rec('1', 0x00, std::string(21, 'a')));
    dlg.reset();
    open(0, 1);
    key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(text(), std::string(21, 'a'));
}

// An edit after a key that changed nothing never removes a variable the user did not touch.
TEST_F(MsgEditorTest, CommandsAfterAnIdleKeyKeepOtherVariables)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("###ab"), W3));
    open(0, 0);
    home();
    // The variable begins right at the caret, but Backspace looks in front of it and finds
    // nothing. If this idle key left the cells of W3 noted for removal, the insertion below would
    // take them along.
    key(Qt::Key_Backspace); // at the start: nothing
    key(Qt::Key_End);
    command(0);
    command(3);
    EXPECT_EQ(text(), marks("###ab###"));
    // The new variable stands behind the old one in the text, so its descriptor has to come second
    // in the tag.
    EXPECT_EQ(tag(), W3 + "1B3030");
}

// ---- Failures ----

TEST_F(MsgEditorTest, AFailedStoreRestoresTheLastStoredMessage)
{
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("ab")));
    open(0, 0);
    key(Qt::Key_End);
    type("c");
    EXPECT_EQ(msgDisplayTextOf("Run", doc->RunMessage(1)), "abc");
    // Spoils the record in the document while the dialog is open, so that the next store, started
    // by typing d, fails.
    doc->SetRunMessage(1, "damaged");
    type("d");
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Message Editing Error");
    EXPECT_NE(sandbox.boxes->shown[0].text.find("A message editor error has occurred."), std::string::npos);
    // Buffer and text box both go back to the last text that was stored, and the d is lost. The
    // damaged record stays as it is and is not written over.
    EXPECT_EQ(text(), "abc");
    EXPECT_EQ(doc->RunMessage(1), "damaged");
    EXPECT_EQ(dlg->txtMsg->text(), "abc");
}

TEST_F(MsgEditorTest, UnreadableRecordIsNotOpened)
{
    // At 4 + 20 = 24 bytes the record has its full length, so it is the content that gets refused.
    // CannotEdit needs no dialog: it returns a reason, or an empty string if the message can be
    // opened. Row 3 is message 4 with its default record.
    doc->SetRunMessage(5, "31303130" + repeat("7F", 20));
    EXPECT_NE(frmMsgEdit::CannotEdit(*doc, 0, 4), "");
    EXPECT_EQ(frmMsgEdit::CannotEdit(*doc, 0, 3), "");
}

// ---- Pictures in the dialog ----

TEST_F(MsgEditorTest, CapacityNoteFollowsTheLine)
{
    doc->DispFormat = 0; // line 1 holds 7 characters
    doc->SetRunMessage(1, test::Rec('1', 0x00, marks("abcdefghi")));
    open(0, 0);
    EXPECT_TRUE(dlg->lblMsgTooLong->isVisible());
    chooseLine(3);
    EXPECT_FALSE(dlg->lblMsgTooLong->isVisible());
    EXPECT_FALSE(dlg->picMsgLength->image().isNull());
}

TEST_F(MsgEditorTest, StatusHelpOfTheTextTheLineListAndTheButtons)
{
    // Declared before frame because the callback writes to it by reference; frame in turn exists
    // before the dialog opens.
    std::string line;
    const test::StatusLineFrame frame([&line](const std::string& text) { line = text; });
    open(0, 0);
    dlg->cboMsgLine->setFocus();
    EXPECT_EQ(line, "Select Line Number");
    dlg->txtMsg->setFocus();
    EXPECT_EQ(line, "Edit Message. To add variable, position cursor and click Add Variable. To delete/change variable, "
                    "click to select it and click Delete/Change Variable.");
    dlg->cmdMsgVar[0]->setFocus();
    EXPECT_EQ(line, "Click button to add variable");
}
