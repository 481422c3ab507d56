// The I/O overview: the matrix as loaded from the document and the ladder, the columns each row
// may edit, and edits reaching the same members as the HSC dialogs and the General tab's keys.
#include "editor/DocumentWindowFixture.h"
#include "hsc/HscDialogTestSupport.h"

#include "editor/GeneralPage.h"
#include "hsc/frmHSC_IO.h"
#include "widgets/FlexGrid.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

using IOOverview = test::HscDialogTest;

// Grid rows 2 to 10 are outputs 1 to 9, followed by Parameter Set, Main Counter, Totalizer and
// Batch Counter in rows 11 to 14. Row option i selects row i + 2, and list j edits column j + 2 of
// the selected row. Columns 2 to 11 are the inputs, 12 and 13 the Reset and Run keys, and 14 to 23
// the counter events. The tests below use these offsets throughout.
TEST_F(IOOverview, ANewDocumentShowsNoActionsGreyMarksAndNoCoils)
{
    auto& d = open<frmHSC_IO>();
    for (int row = 2; row <= 10; ++row) {
        for (int col = 2; col <= 23; ++col)
            EXPECT_EQ(d.grdIO->text(row, col), "-") << row << "," << col;
        EXPECT_EQ(d.grdIO->text(row, frmHSC_IO::CoilColumn), "-") << row;
    }
    // In the preset columns, rows 12 and 14 hold marks rather than editable actions: an unset mark
    // is an empty grey cell, not a "-".
    for (int col = 14; col <= 18; ++col) {
        for (int row : {12, 14}) {
            EXPECT_EQ(d.grdIO->text(row, col), "") << row << "," << col;
            EXPECT_EQ(d.grdIO->cellBackColor(row, col), grayBack()) << row << "," << col;
        }
    }
    EXPECT_EQ(d.grdIO->text(14, 21), "");
    EXPECT_EQ(d.grdIO->cellBackColor(14, 21), grayBack());
    EXPECT_EQ(setting("IO"), "0");
}

TEST_F(IOOverview, CellsShowTheActionsMarksAndWordsOfTheirMembers)
{
    // A main preset string starts with three flag characters, then has one per output. The 1 at
    // index 1 gives the ARC mark in row 12, and the 1 at index 8 is output 6, shown in row 7.
    doc.SetMainPresetAction(2, "010-----1---");
    // An input string has four characters for the counter rows 11 to 14, then nine for the
    // outputs. Input 3 is column 4, so U at index 5 is output 2 in row 3.
    doc.SetInputAction(3, "IRIB-UL------");
    doc.FinalPreset = 5;
    auto& d = open<frmHSC_IO>();
    EXPECT_EQ(d.grdIO->text(12, 15), "ARC");
    EXPECT_EQ(d.grdIO->cellBackColor(12, 15), d.grdIO->windowBackColor());
    EXPECT_EQ(d.grdIO->text(14, 15), "");
    EXPECT_EQ(d.grdIO->cellBackColor(14, 15), grayBack());
    EXPECT_EQ(d.grdIO->text(7, 15), "On");
    const std::vector<std::string> words{"Inc", "Rst", "Inh", "R&I"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.grdIO->text(11 + i, 4), words[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(d.grdIO->text(2, 4), "-");
    EXPECT_EQ(d.grdIO->text(3, 4), "Unl");
    EXPECT_EQ(d.grdIO->text(4, 4), "Lat");

    tick(d.chkDeviceDisplay);
    EXPECT_EQ(setting("IO"), "1");
    EXPECT_EQ(d.grdIO->text(7, 15), "1");
    EXPECT_EQ(d.grdIO->text(13, 4), "I");
    EXPECT_EQ(d.grdIO->text(3, 4), "U");
    // The mark keeps its text in both formats, since it is not an action letter.
    EXPECT_EQ(d.grdIO->text(12, 15), "ARC");
    tick(d.chkDeviceDisplay);
    EXPECT_EQ(d.grdIO->text(11, 4), "Inc");
}

TEST_F(IOOverview, TheCoilColumnFollowsTheLadderUpToTheFirstNeverUsedRung)
{
    // Writes one coil into column 7 of a rung. Parts 4 and 5 carry the codes for its letter and
    // number; part 3 is the same in each call, even for the rung made unused below.
    auto coil = [this](int rung, const char* letterCode, const char* numberCode) {
        doc.SetElements(7, rung, 4, letterCode);
        doc.SetElements(7, rung, 5, numberCode);
        doc.SetElements(7, rung, 3, "20");
    };
    coil(1, "46", "61");  // K1
    coil(2, "4C", "61");  // U1
    coil(3, "46", "61");
    coil(4, "48", "62");  // M2: no output
    coil(5, "47", "62");  // L2
    auto& d = open<frmHSC_IO>();
    // Rungs 1 and 3 both hold K1, yet K is listed once.
    EXPECT_EQ(d.CoilsOf(1), "KU");
    EXPECT_EQ(d.grdIO->text(2, frmHSC_IO::CoilColumn), "KU");
    // M2 in rung 4 has the same number as L2 but drives no output, so only the L appears.
    EXPECT_EQ(d.CoilsOf(2), "L");
    EXPECT_EQ(d.CoilsOf(3), "-");

    coil(2, "00", "00");  // rung 2 never used: the ladder ends there
    // A dialog opened now scans the changed ladder. It stops at rung 2, so U1 is gone and L2 in
    // rung 5 is no longer reached.
    auto& again = open<frmHSC_IO>();
    EXPECT_EQ(again.CoilsOf(1), "K");
    EXPECT_EQ(again.CoilsOf(2), "-");
}

TEST_F(IOOverview, EditsReplaceExactlyOneCharacterOfTheColumnsMember)
{
    // The presets are switched on first because the event lists used below are enabled only
    // through these settings.
    doc.FinalPreset = 5;
    doc.BatchPresetEnab = 1;
    doc.RatePresetEnab = 3;
    doc.SetInputAction(2, "I--R--U------");
    auto& d = open<frmHSC_IO>();
    click(d.optIO[2]);  // Out 3
    choose(d.cboIO[1], "L Latch");
    EXPECT_EQ(d.grdIO->text(4, 3), "Lat");
    EXPECT_EQ(doc.InputAction(2), "I--R--L------");

    click(d.optIO[8]);  // Out 9
    choose(d.cboIO[19], "P Prewarn");
    // The same output 9 lands at a different index depending on the member: 9 here, after the
    // auto-recycle character, and 8 in preset 6 and the rate string, which have no leading
    // characters.
    EXPECT_EQ(doc.BatchPresetAction, "0--------P");
    choose(d.cboIO[17], "P Prewarn");
    EXPECT_EQ(doc.MainPresetAction(6), "--------P");
    choose(d.cboIO[21], "C Compare");
    EXPECT_EQ(doc.RLPresetAction, "--------C");
    choose(d.cboIO[12], "1 On");
    // Presets with the three leading flags put output 9 at index 3 + 8 = 11.
    EXPECT_EQ(doc.MainPresetAction(1), "000--------1");

    click(d.optIO[12]);  // Batch Counter
    choose(d.cboIO[9], "B Rst&Inh");
    // Batch Counter is the fourth counter row, hence index 3; list 9 is input 10, shown in column
    // 11.
    EXPECT_EQ(doc.InputAction(10), "---B---------");
    EXPECT_EQ(d.grdIO->text(14, 11), "R&I");
}

TEST_F(IOOverview, ListsFollowTheRowKindAndOddCellsSelectNothing)
{
    doc.FinalPreset = 5;
    doc.SetMainPresetAction(1, "000-P-------");  // a prewarn for output 2, which takes none
    auto& d = open<frmHSC_IO>();
    EXPECT_EQ(entries(d.cboIO[12]), (std::vector<std::string>{"- NA", "0 Off", "1 On"}));
    click(d.optIO[1]);  // Out 2
    EXPECT_EQ(d.grdIO->text(3, 14), "PW");
    // The stored P has no entry in this list, so nothing is selected, while the grid still shows
    // what the document holds.
    EXPECT_EQ(d.cboIO[12]->currentIndex(), -1);

    click(d.optIO[7]);  // Out 8
    EXPECT_EQ(entries(d.cboIO[12]), (std::vector<std::string>{"- NA", "0 Off", "1 On", "P Prewarn"}));
    EXPECT_EQ(entries(d.cboIO[18]), (std::vector<std::string>{"- NA", "0 Off", "1 On", "C Compare"}));
    click(d.optIO[9]);  // Parameter Set
    EXPECT_EQ(entries(d.cboIO[0]), (std::vector<std::string>{"- NA", "I Increm"}));
    EXPECT_EQ(entries(d.cboIO[10]), (std::vector<std::string>{"- NA", "I Increm"}));
    // Counter events do not act on the parameter set, so their lists are disabled even though all
    // five presets are in use.
    for (int j = 12; j <= 21; ++j)
        EXPECT_FALSE(d.cboIO[static_cast<std::size_t>(j)]->isEnabled()) << j;
    click(d.optIO[10]);  // Main Counter
    EXPECT_EQ(entries(d.cboIO[0]), (std::vector<std::string>{"- NA", "R Reset", "I Inhibit", "B Rst&Inh"}));
    // The Run key can only reset the main counter, while an input can also inhibit it. The entries
    // therefore depend on the column too, not just on the row.
    EXPECT_EQ(entries(d.cboIO[11]), (std::vector<std::string>{"- NA", "R Reset"}));
    click(d.optIO[0]);
    EXPECT_EQ(entries(d.cboIO[0]), (std::vector<std::string>{"- NA", "U Unlatch", "L Latch"}));
    // The highlight moved with the row.
    EXPECT_EQ(d.grdIO->cellForeColor(2, 5), highlight());
    EXPECT_TRUE(d.grdIO->cellFontBold(2, 5));
    // Main Counter was the row edited just before, so it must have lost both the colour and the
    // bold type.
    EXPECT_EQ(d.grdIO->cellForeColor(12, 5), d.grdIO->windowTextColor());
    EXPECT_FALSE(d.grdIO->cellFontBold(12, 5));
}

TEST_F(IOOverview, EventColumnsAreEnabledByTheHscSettings)
{
    struct Case {
        int finalPreset, totalEnab, batchEnab, rateEnab;
        // Character k stands for column 14 + k. A final preset of 2 turns on columns 14 and 15 and
        // also column 19, which goes with any non-zero count here. Columns 20 and 21 follow the
        // totalizer and batch enables; for the rate, 1 turns on column 23, 2 turns on column 22
        // and 4 turns on both.
        std::string on;  // columns 14-23
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, "0000000000"}, {2, 0, 0, 0, "1100010000"}, {5, 1, 0, 1, "1111111001"},
        {1, 0, 1, 2, "1000010110"}, {3, 0, 0, 4, "1110010011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.on);
        doc.FinalPreset = static_cast<std::uint8_t>(c.finalPreset);
        doc.TotalPresetEnab = static_cast<std::uint8_t>(c.totalEnab);
        doc.BatchPresetEnab = static_cast<std::uint8_t>(c.batchEnab);
        doc.RatePresetEnab = static_cast<std::uint8_t>(c.rateEnab);
        const c3318m200 before = doc;
        auto& d = open<frmHSC_IO>();
        for (int col = 14; col <= 23; ++col) {
            const bool on = c.on[static_cast<std::size_t>(col - 14)] == '1';
            // Lists are numbered from column 2, so column 14 is list 12.
            EXPECT_EQ(d.cboIO[static_cast<std::size_t>(col - 2)]->isEnabled(), on) << col;
            EXPECT_EQ(d.grdIO->cellBackColor(5, col), on ? d.grdIO->windowBackColor() : grayBack()) << col;
        }
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        // Disabling a column changes only the display: its stored actions must be unchanged after
        // Done.
        EXPECT_TRUE(doc == before);
    }
}

TEST_F(IOOverview, StatusHelpNamesOutputInputKeyAndEvent)
{
    doc.FinalPreset = 5;
    auto& d = open<frmHSC_IO>();
    click(d.optIO[2]);
    d.cboIO[4]->setFocus(Qt::TabFocusReason);
    // List 4 is input 5 and row option 2 is output 3; both numbers in the text are one more than
    // the index.
    EXPECT_EQ(statusLine, "Select Output 3 State when Input 5 is activated.  Selections: - = No Action, U = Unlatch, "
                          "L = Latch");
    d.cboIO[13]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Output 3 State when Preset 2 coincidence occurs.  Selections: - = No Action, 0 = Off, "
                          "1 = On");
    click(d.optIO[11]);
    d.cboIO[11]->setFocus(Qt::TabFocusReason);
    // For the totalizer the Run key also offers inhibit, unlike for the main counter, and the help
    // must list the letters of the selected row.
    EXPECT_EQ(statusLine, "Select the effect of the Run Key on the Totalizer.  Selections: - = No Action, R = Reset, "
                          "I = Inhibit, B = Reset & Inhibit");
}

// Key edits reach the General tab of the document window.
using IOOverviewInWindow = test::DocumentWindowFixture;

TEST_F(IOOverviewInWindow, AKeyEditIsMirroredIntoTheGeneralTab)
{
    New();
    GeneralPage* keys = CurrentDocWindow->pageGeneral;
    ASSERT_NE(keys, nullptr);
    // The General tab must be showing the Reset key, because the check of its list further down
    // holds only for the key on display.
    ASSERT_TRUE(keys->optKeys[0]->isChecked());
    // The callback is the dialog's link to the General tab: it passes on the key, the position and
    // the new letter of an edit.
    frmHSC_IO d(*CurrentDocument, [keys](int key, int position, char letter) { keys->ShowKeyAction(key, position, letter); });
    ASSERT_TRUE(test::ShowActive(&d));
    // The click is aimed near the left edge, at the button's indicator, rather than at the middle
    // of the control.
    QTest::mouseClick(d.optIO[11], Qt::LeftButton, {}, QPoint(6, d.optIO[11]->height() / 2));  // Totalizer
    d.cboIO[10]->setFocus(Qt::TabFocusReason);
    // Down moves the list from "- NA" to "R Reset", the same kind of change a user makes from the
    // keyboard.
    QTest::keyClick(d.cboIO[10], Qt::Key_Down);
    // Totalizer is the third counter row, so the letter goes to index 2, which is column 3 of the
    // General tab's grid and list 2 there.
    EXPECT_EQ(CurrentDocument->ResetKeyAction, "--R----------");
    EXPECT_EQ(keys->grdKeys->text(1, 3), "Reset");
    EXPECT_EQ(keys->cboKeys[2]->currentIndex(), 1);
    // The Run key is not the key shown in the General tab: only its grid cell follows.
    QTest::keyClick(d.cboIO[11], Qt::Key_Down);
    EXPECT_EQ(CurrentDocument->RunKeyAction, "--R----------");
    // Grid row 2 belongs to the Run key.
    EXPECT_EQ(keys->grdKeys->text(2, 3), "Reset");
}

} // namespace
} // namespace km391
