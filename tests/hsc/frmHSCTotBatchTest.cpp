// The totalizer and batch dialog: modes and preset enables with their cascades, the two rows and
// the lists each row offers, and where each action is stored.
#include "hsc/HscDialogTestSupport.h"

#include "hsc/frmHSCTotBatch.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

// Drives the dialog as a user would, picking list entries and clicking the row options, then
// compares the document, the grid and the enabled controls. Tests fill the fixture's document
// before opening the dialog, because opening reads the stored modes, enables and action strings.
// Grid row 1 is the totalizer and row 2 the batch counter, and one shared set of output lists
// edits whichever row is selected. List j edits grid column j + 1, so list 4 writes column 5.
class TotBatchDialog : public test::HscDialogTest {
protected:
    // Both counters on, both presets in use.
    void allInUse()
    {
        doc.TotalMode = 1;
        doc.TotalPresetEnab = 1;
        doc.BatchMode = 1;
        doc.BatchPresetEnab = 1;
    }
};

TEST_F(TotBatchDialog, TotalizerModeDisabledSwitchesItsPresetOffAndSelectsTheBatchRow)
{
    // With both presets on the dialog opens on the totalizer row, so the later move to the batch
    // row is a real change.
    allInUse();
    auto& d = open<frmHSCTotBatch>();
    EXPECT_TRUE(d.optTB[0]->isChecked());

    // One choice sets off the whole cascade: the mode and the preset enable go to 0, the preset
    // list shows "Disabled" and locks, and the selection moves to the row whose preset is still
    // on.
    choose(d.cboTotBat[0], "Disabled");
    EXPECT_EQ(doc.TotalMode, 0);
    EXPECT_EQ(doc.TotalPresetEnab, 0);
    EXPECT_EQ(shown(d.cboTotBat[1]), "Disabled");
    EXPECT_FALSE(d.cboTotBat[1]->isEnabled());
    EXPECT_FALSE(d.lblTotPresetEnab->isEnabled());
    EXPECT_TRUE(d.optTB[1]->isChecked());
    EXPECT_FALSE(d.optTB[0]->isEnabled());
    // Column 2 is checked because column 1 of the totalizer row is grey in any case and would
    // prove nothing.
    EXPECT_EQ(d.grdTB->cellBackColor(1, 2), grayBack());
    EXPECT_EQ(d.grdTB->cellForeColor(1, 0), grayFore());
    EXPECT_EQ(d.grdTB->cellForeColor(2, 5), highlight());
    EXPECT_TRUE(d.cboTB_Out[0]->isEnabled());

    // With the batch preset off too, nothing can be edited and both rows are grey.
    choose(d.cboTotBat[3], "Disabled");
    EXPECT_EQ(doc.BatchPresetEnab, 0);
    for (std::size_t j = 0; j < d.cboTB_Out.size(); ++j)
        EXPECT_FALSE(d.cboTB_Out[j]->isEnabled()) << j;
    EXPECT_EQ(d.grdTB->cellBackColor(2, 1), grayBack());
    EXPECT_FALSE(d.optTB[1]->isEnabled());

    // Enabling a preset selects and highlights its row.
    choose(d.cboTotBat[3], "Enabled");
    EXPECT_TRUE(d.optTB[1]->isChecked());
    EXPECT_EQ(d.grdTB->cellForeColor(2, 0), highlight());
}

TEST_F(TotBatchDialog, BatchModeDisabledSwitchesItsPresetOffAndSelectsTheTotalizerRow)
{
    allInUse();
    // Mode 2 replaces the 1 set by the helper, so the totalizer row must take over for this mode
    // too.
    doc.TotalMode = 2;
    auto& d = open<frmHSCTotBatch>();
    // The dialog opened on the totalizer row, so the batch row has to be selected first; otherwise
    // the check that the selection moves back would pass without any move.
    click(d.optTB[1]);
    choose(d.cboTotBat[2], "Disabled");
    EXPECT_EQ(doc.BatchMode, 0);
    EXPECT_EQ(doc.BatchPresetEnab, 0);
    EXPECT_EQ(shown(d.cboTotBat[3]), "Disabled");
    EXPECT_FALSE(d.cboTotBat[3]->isEnabled());
    EXPECT_TRUE(d.optTB[0]->isChecked());
    EXPECT_EQ(d.grdTB->cellForeColor(2, 3), grayFore());
}

TEST_F(TotBatchDialog, EachRowOffersTheCharactersItTakes)
{
    allInUse();
    auto& d = open<frmHSCTotBatch>();
    const std::vector<std::string> totalizer{"- NA", "0 Off", "1 On", "C Compare"};
    // List 0 belongs to the auto-recycle column, which the totalizer does not have, so it is empty
    // and disabled while that row is edited.
    EXPECT_EQ(d.cboTB_Out[0]->count(), 0);
    EXPECT_FALSE(d.cboTB_Out[0]->isEnabled());
    EXPECT_FALSE(d.lblTB[0]->isEnabled());
    EXPECT_EQ(entries(d.cboTB_Out[4]), totalizer);
    EXPECT_EQ(entries(d.cboTB_Out[9]), totalizer);

    // Changing the row refills the same lists. For the batch row, list 0 gains two entries without
    // "- NA", and outputs 8 and 9 offer Prewarn while output 7 does not.
    click(d.optTB[1]);
    EXPECT_EQ(entries(d.cboTB_Out[0]), (std::vector<std::string>{"0 Off", "1 On"}));
    EXPECT_TRUE(d.cboTB_Out[0]->isEnabled());
    EXPECT_EQ(entries(d.cboTB_Out[7]), (std::vector<std::string>{"- NA", "0 Off", "1 On"}));
    EXPECT_EQ(entries(d.cboTB_Out[8]), (std::vector<std::string>{"- NA", "0 Off", "1 On", "P Prewarn"}));

    // Going back must drop Prewarn and bring Compare back, so no entries of the batch row may
    // linger.
    click(d.optTB[0]);
    EXPECT_EQ(entries(d.cboTB_Out[1]), totalizer);
    EXPECT_EQ(entries(d.cboTB_Out[8]), totalizer);
    // The totalizer's auto-recycle cell stays empty and grey in every state.
    EXPECT_EQ(d.grdTB->text(1, 1), "");
    EXPECT_EQ(d.grdTB->cellBackColor(1, 1), grayBack());
}

TEST_F(TotBatchDialog, ActionsAreStoredAtTheirPositions)
{
    allInUse();
    auto& d = open<frmHSCTotBatch>();
    choose(d.cboTB_Out[4], "C Compare");
    // The totalizer string has nine characters, one per output, so output 4 is at index 3 while
    // its grid cell is in column 5.
    EXPECT_EQ(doc.TotalPresetAction, "---C-----");
    EXPECT_EQ(d.grdTB->text(1, 5), "Compare");
    click(d.optTB[1]);
    choose(d.cboTB_Out[0], "1 On");
    // The batch string has ten characters: auto-recycle at index 0, then the outputs, so output 9
    // is at index 9 here but would be at index 8 in the totalizer string.
    EXPECT_EQ(doc.BatchPresetAction, "1---------");
    EXPECT_EQ(d.grdTB->text(2, 1), "On");
    choose(d.cboTB_Out[9], "P Prewarn");
    EXPECT_EQ(doc.BatchPresetAction, "1--------P");
    // The edits of the batch row must leave the totalizer's string as it was.
    EXPECT_EQ(doc.TotalPresetAction, "---C-----");
}

TEST_F(TotBatchDialog, OpeningFollowsTheStoredEnablesAndStoresNothing)
{
    struct Case {
        int totalMode, totalEnab, batchMode, batchEnab;
        // Index of the row option expected at opening: 1 when only the batch preset is on,
        // otherwise 0, also when neither is on.
        int editedOption;
        bool totalListEnabled;
    };
    const std::vector<Case> cases = {
        {1, 0, 1, 1, 1, true},
        {1, 1, 1, 1, 0, true},
        {0, 0, 0, 0, 0, false},
        // From a file: the preset list is disabled but shows "Enabled", and its row is edited.
        {0, 1, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Labels a failure with both enables as digits: 10 means totalizer on and batch off.
        SCOPED_TRACE(c.totalEnab * 10 + c.batchEnab);
        doc.TotalMode = static_cast<std::uint8_t>(c.totalMode);
        doc.TotalPresetEnab = static_cast<std::uint8_t>(c.totalEnab);
        doc.BatchMode = static_cast<std::uint8_t>(c.batchMode);
        doc.BatchPresetEnab = static_cast<std::uint8_t>(c.batchEnab);
        doc.TotalPresetAction = "01C------";
        doc.BatchPresetAction = "1-0P------";
        // Taken before opening, so that a cascade run while the lists are being filled would show
        // up. In the last case mode 0 must not clear the stored enable of 1.
        const c3318m200 before = doc;
        auto& d = open<frmHSCTotBatch>();
        EXPECT_TRUE(d.optTB[static_cast<std::size_t>(c.editedOption)]->isChecked());
        EXPECT_EQ(d.cboTotBat[1]->isEnabled(), c.totalListEnabled);
        EXPECT_EQ(shown(d.cboTotBat[1]), c.totalEnab ? "Enabled" : "Disabled");
        const bool anyPreset = c.totalEnab || c.batchEnab;
        // The row's own option is selected even with both presets off, but then its text is grey
        // rather than highlighted.
        EXPECT_EQ(d.grdTB->cellForeColor(c.editedOption + 1, 0), anyPreset ? highlight() : grayFore());
        // Two ticks bring the display format back to where it was, so the next case starts with
        // the same setting.
        tick(d.chkDeviceDisplay);
        tick(d.chkDeviceDisplay);
        // Done comes before the comparison, so a write made on closing would be caught as well.
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        EXPECT_TRUE(doc == before);
    }
}

TEST_F(TotBatchDialog, ToggledFormatIsSavedAndUsedNextTime)
{
    doc.TotalPresetAction = "01C------";
    auto& first = open<frmHSCTotBatch>();
    EXPECT_EQ(setting("TotalBatch"), "0");
    // Output 3 is the third character, C, and sits in column 4. The cell shows the word first and
    // the bare letter after the tick.
    EXPECT_EQ(first.grdTB->text(1, 4), "Compare");
    tick(first.chkDeviceDisplay);
    EXPECT_EQ(first.grdTB->text(1, 4), "C");
    EXPECT_EQ(first.grdTB->text(2, 1), "0");
    EXPECT_EQ(setting("TotalBatch"), "1");
    QTest::mouseClick(first.cmdDone, Qt::LeftButton);

    auto& second = open<frmHSCTotBatch>();
    EXPECT_TRUE(second.chkDeviceDisplay->isChecked());
    // The new dialog shows output 2 as the stored "1" instead of "On", so the saved format reaches
    // the cells and not just the check box.
    EXPECT_EQ(second.grdTB->text(1, 3), "1");
}

TEST_F(TotBatchDialog, StatusHelpFollowsTheEditedRow)
{
    allInUse();
    auto& d = open<frmHSCTotBatch>();
    d.cboTB_Out[9]->setFocus(Qt::TabFocusReason);
    // The number in the text is the list index, and the letters offered are those of the selected
    // row: Compare here, Prewarn for the same list once the batch row is chosen.
    EXPECT_EQ(statusLine, "Set Output 9 State at Totalizer Preset.  Selections: - = No Action, 0 = Off, 1 = On, "
                          "C = Compare");
    click(d.optTB[1]);
    d.cboTB_Out[0]->setFocus(Qt::TabFocusReason);
    // The expected text ends with a space, and the comparison is exact.
    EXPECT_EQ(statusLine, "Set Auto-Recycle On/Off for Batch Preset ");
    d.cboTB_Out[9]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 9 State at Batch Preset.  Selections: - = No Action, 0 = Off, 1 = On, "
                          "P = Prewarn");
    d.cboTotBat[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Batch Mode");
}

} // namespace
} // namespace km391
