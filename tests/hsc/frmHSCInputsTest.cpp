// The inputs dialog, and through it the matrix editor's own behaviour: display format and its
// setting, the edited row, cells and combos, what reaches the document and what must not.
#include "hsc/HscDialogTestSupport.h"

#include "hsc/frmHSCInputs.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace km391 {
namespace {

using InputsDialog = test::HscDialogTest;

// Goes from words to device characters and back. The row texts are checked against the words
// first, then against single characters of the stored string, then against a snapshot of the word
// cells. Changing the format may touch the setting and the grid but not the document.
TEST_F(InputsDialog, FirstOpeningShowsWordsAndWritesTheSettingTheCheckBoxConvertsEveryCell)
{
    // Character k of the string, counted from 0, belongs to combo k and grid column k + 1. Here
    // the "U" at index 5 must read "Unlatch" in column 6.
    doc.SetInputAction(3, "IRIB-UL------");
    doc.SetInputAction(7, "-BRI--LU-----");
    const c3318m200 before = doc;
    auto& d = open<frmHSCInputs>();

    EXPECT_FALSE(d.chkDeviceDisplay->isChecked());
    // Checked before the check box is touched, so the setting must be there without a click.
    EXPECT_EQ(setting("Inputs"), "0");
    // "I" is a word of its own in the parameter-set column and in the counter columns.
    const std::vector<std::string> words = {"Increm", "Reset", "Inhibit", "Rst&Inh", "-", "Unlatch", "Latch"};
    for (int col = 1; col <= 7; ++col)
        EXPECT_EQ(d.grdIn->text(3, col), words[static_cast<std::size_t>(col - 1)]) << col;
    // Keeps the whole grid in words, so that a cell that does not convert back after two ticks is
    // found in any row, not just in rows 3 and 7.
    const std::vector<std::string> wordCells = cells(*d.grdIn);

    tick(d.chkDeviceDisplay);
    EXPECT_EQ(setting("Inputs"), "1");
    for (int col = 1; col <= frmHSCInputs::Positions; ++col) {
        // The device format shows the stored character as it is, so the expected text is cut from
        // the document: column 4 of row 3 is index 3, "B".
        EXPECT_EQ(d.grdIn->text(3, col), doc.InputAction(3).substr(static_cast<std::size_t>(col - 1), 1));
        EXPECT_EQ(d.grdIn->text(7, col), doc.InputAction(7).substr(static_cast<std::size_t>(col - 1), 1));
    }
    tick(d.chkDeviceDisplay);
    EXPECT_EQ(cells(*d.grdIn), wordCells);
    EXPECT_EQ(setting("Inputs"), "0");
    EXPECT_TRUE(doc == before);
}

// Just the exact text "1" ticks the box. "2", "yes" and the empty text all open in words and leave
// "0" behind.
TEST_F(InputsDialog, TheSavedFormatIsUsedAndOnlyOneOpensTheDeviceFormat)
{
    struct Case {
        const char* stored;
        bool checked;
    };
    // A value edited into the settings from outside opens the word format; it is then rewritten.
    for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"2", false}, Case{"yes", false}, Case{"", false}}) {
        SCOPED_TRACE(c.stored);
        // The setting must be saved before the dialog is built, because the dialog takes its
        // format from it at that point.
        saveSetting("Inputs", c.stored);
        doc.SetInputAction(1, "I------------");
        auto& d = build<frmHSCInputs>();
        EXPECT_EQ(d.chkDeviceDisplay->isChecked(), c.checked);
        EXPECT_EQ(d.grdIn->text(1, 1), c.checked ? "I" : "Increm");
        EXPECT_EQ(setting("Inputs"), c.checked ? "1" : "0");
    }
}

// Follows a choice from the combo to the cell and into the stored string. Everything else in that
// string has to remain a dash.
TEST_F(InputsDialog, ChoosingAnEntryStoresExactlyThatCharacterAtItsPosition)
{
    struct Case {
        int input;       // option = input - 1
        int combo;       // column = combo + 1
        const char* entry;
        const char* cell;  // word format
        std::string stored;
    };
    // The second case clicks option 3 for input 4 and uses combo 2. The word appears in row 4,
    // column 3, and "B" is stored at index 2.
    const std::vector<Case> cases = {
        {2, 6, "U Unlatch", "Unlatch", "------U------"},
        {4, 2, "B R&I", "Rst&Inh", "--B----------"},
        {1, 0, "I Increm", "Increm", "I------------"},
        {10, 12, "L Latch", "Latch", "------------L"},
    };
    // One dialog serves all the cases. Each case uses an input of its own, so every expected
    // string holds a single action among dashes.
    auto& d = open<frmHSCInputs>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        click(d.optInNum[static_cast<std::size_t>(c.input - 1)]);
        choose(d.cboIn[static_cast<std::size_t>(c.combo)], c.entry);
        EXPECT_EQ(d.grdIn->text(c.input, c.combo + 1), c.cell);
        EXPECT_EQ(doc.InputAction(c.input), c.stored);
    }
    // Back to "no action", in the device format.
    tick(d.chkDeviceDisplay);
    click(d.optInNum[1]);
    // Input 2 still holds the "U" that the first case stored at index 6. Choosing "- NA"
    // overwrites it with a dash, which brings the row back to thirteen dashes.
    choose(d.cboIn[6], "- NA");
    EXPECT_EQ(d.grdIn->text(2, 7), "-");
    EXPECT_EQ(doc.InputAction(2), std::string(13, '-'));
}

TEST_F(InputsDialog, ChoosingARowMovesTheHighlightAndLoadsItsCellsIntoTheCombos)
{
    doc.SetInputAction(3, "IRIB-UL------");
    auto& d = open<frmHSCInputs>();
    // Row 1 is the edited row before any option is clicked, so the combos show input 1, which has
    // no action stored.
    EXPECT_EQ(d.grdIn->cellForeColor(1, 0), highlight());
    EXPECT_TRUE(d.grdIn->cellFontBold(1, 5));
    EXPECT_EQ(shown(d.cboIn[0]), "- NA");

    click(d.optInNum[2]);
    // Starts at column 0 so that the row heading is checked with the cells.
    for (int col = 0; col <= frmHSCInputs::Positions; ++col) {
        EXPECT_EQ(d.grdIn->cellForeColor(3, col), highlight()) << col;
        EXPECT_TRUE(d.grdIn->cellFontBold(3, col)) << col;
        // The row that was left must lose both the colour and the bold type, or two rows would
        // look edited at once.
        EXPECT_EQ(d.grdIn->cellForeColor(1, col), d.grdIn->windowTextColor()) << col;
        EXPECT_FALSE(d.grdIn->cellFontBold(1, col)) << col;
    }
    EXPECT_TRUE(d.optInNum[2]->font().bold());
    EXPECT_FALSE(d.optInNum[0]->font().bold());
    // The combos have wordings of their own, such as "R Rst" where the cell says "Reset". "I" must
    // find "I Increm" in the first combo but "I Inh" in the third, so the entry is looked up
    // within each combo's own list.
    const std::vector<std::string> expected = {"I Increm", "R Rst", "I Inh", "B R&I", "- NA", "U Unlatch", "L Latch"};
    for (std::size_t j = 0; j < expected.size(); ++j)
        EXPECT_EQ(shown(d.cboIn[j]), expected[j]) << j;
}

TEST_F(InputsDialog, ACharacterNoEntryStandsForShowsAsStoredSelectsNothingAndIsKept)
{
    // "X" and "R" are not characters of their columns; a short string lacks its last positions.
    doc.SetInputAction(1, "X-----R----");
    // Row 1 above has eleven characters, so its columns 12 and 13 have nothing stored. Row 2 has
    // all thirteen, with valid entries for every combo.
    doc.SetInputAction(2, "IRIB-UL------");
    const c3318m200 before = doc;
    auto& d = open<frmHSCInputs>();
    EXPECT_EQ(d.grdIn->text(1, 1), "X");
    EXPECT_EQ(d.grdIn->text(1, 7), "R");
    EXPECT_EQ(d.grdIn->text(1, 13), "");
    // Row 2 was shown last in no combo; row 1's odd cells select nothing rather than keep row 2's.
    click(d.optInNum[1]);
    // Row 2 has just put real selections into combos 0, 6 and 12. An index of -1 after coming back
    // shows that they were cleared, both for a wrong character and for a position the short string
    // lacks.
    click(d.optInNum[0]);
    EXPECT_EQ(d.cboIn[0]->currentIndex(), -1);
    EXPECT_EQ(d.cboIn[6]->currentIndex(), -1);
    EXPECT_EQ(d.cboIn[12]->currentIndex(), -1);
    EXPECT_TRUE(doc == before);

    // A choice in another column stores the row with the odd characters in place, positions kept.
    choose(d.cboIn[2], "I Inh");
    // Storing one choice writes the full row. The eleven characters become thirteen, with dashes
    // added at the end, "I" at index 2, and "X" and "R" still at indexes 0 and 6.
    EXPECT_EQ(doc.InputAction(1), "X-I---R------");
}

// Loading combos changes their selection from code. If such a change were taken for a user's
// choice, moving between rows or switching the format would write to the document.
TEST_F(InputsDialog, FillingStoresNothingAndDoneLeavesTheDocumentAsItWas)
{
    // Gives every input some actions, with different strings for odd and even rows, so that a
    // stray write is likely to alter something.
    for (int n = 1; n <= 10; ++n)
        doc.SetInputAction(n, n % 2 ? "IRIB-UL-LU---" : "-B-R--------U");
    const c3318m200 before = doc;
    auto& d = open<frmHSCInputs>();
    click(d.optInNum[4]);
    tick(d.chkDeviceDisplay);
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
    // Done ends the dialog as accepted, but it has nothing to write, since choices are stored at
    // the moment they are made.
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(doc == before);
}

TEST_F(InputsDialog, StatusHelpNamesTheInputAndTheOutput)
{
    auto& d = open<frmHSCInputs>();
    click(d.optInNum[9]);
    // The texts count from 1 while the arrays count from 0: option 9 is Input 10. Combo 12 is
    // Output 9.
    d.cboIn[12]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 9 State for Input 10.  Selections: - = No Action, U = Unlatch, L = Latch");
    // Focus gained by the mouse must give the help just as the Tab key does.
    d.cboIn[1]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(statusLine, "Select Main Counter Setting for Input 10.  Selections: - = No Action, R = Reset, "
                          "I = Inhibit, B = Reset and Inhibit");
    d.chkDeviceDisplay->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select data display format.  Checked = Device display format, Unchecked = "
                          "Configuration program format.");
    d.optInNum[3]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Input to modify");
    d.cmdDone->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Click this button to close this dialog box");
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    // Closing the dialog must also clear the line, or help for a control that is gone would
    // remain.
    EXPECT_EQ(statusLine, "");
}

TEST_F(InputsDialog, EveryLabelComboAndHeadingShowsWhole)
{
    auto& d = open<frmHSCInputs>();
    for (std::size_t j = 0; j < d.cboIn.size(); ++j) {
        const QFontMetrics metrics(d.cboIn[j]->font());
        // Measured in the combo's own font, with 20 pixels of its width kept out of the text's
        // reach.
        for (const std::string& entry : entries(d.cboIn[j]))
            EXPECT_LE(metrics.horizontalAdvance(FromAnsi(entry)), d.cboIn[j]->width() - 20) << entry;
    }
    // A child of a hidden window also reports itself as not visible, so these two checks mean
    // something only while the dialog is open. No scroll bar means that all rows and columns fit.
    EXPECT_EQ(d.grdIn->horizontalScrollBar()->isVisible(), false);
    EXPECT_EQ(d.grdIn->verticalScrollBar()->isVisible(), false);
}

} // namespace
} // namespace km391
