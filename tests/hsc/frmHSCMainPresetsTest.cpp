// The main presets dialog: the final preset and the rows it greys, the prewarn row, the actions,
// and the max preset entry.
#include "hsc/HscDialogTestSupport.h"

#include "base/Zintar.h"
#include "hsc/frmHSCMainPresets.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

using MainPresetsDialog = test::HscDialogTest;

// The row being edited is one of those that become unavailable, so the dialog has to move the
// editing elsewhere as well as grey the rows.
TEST_F(MainPresetsDialog, FinalPresetP3GreysPresets4And5AndKeepsTheirActions)
{
    doc.FinalPreset = 5;
    // Gives preset 5 a row with many different characters, so that a reset during the greying
    // would be noticed.
    doc.SetMainPresetAction(5, "111-01--0-1P");
    const c3318m200 before = doc;
    auto& d = open<frmHSCMainPresets>();
    // Option 3 is preset 4, which lies beyond the final preset chosen next.
    click(d.optMP[3]);
    choose(d.cboFinalPreset[0], "P3");

    EXPECT_EQ(doc.FinalPreset, 3);
    // With its row gone, the editing goes back to preset 1, and the highlight moves with it.
    EXPECT_TRUE(d.optMP[0]->isChecked());
    EXPECT_EQ(d.grdMP->cellForeColor(1, 0), highlight());
    // Options 0 to 2 are presets up to the final one. Option 5 is the prewarn row, which stays
    // usable although it stands below the greyed rows.
    for (int option : {0, 1, 2, 5})
        EXPECT_TRUE(d.optMP[static_cast<std::size_t>(option)]->isEnabled()) << option;
    for (int row : {4, 5}) {
        EXPECT_FALSE(d.optMP[static_cast<std::size_t>(row - 1)]->isEnabled()) << row;
        EXPECT_EQ(d.grdMP->cellBackColor(row, 1), grayBack()) << row;
        EXPECT_EQ(d.grdMP->cellForeColor(row, 0), grayFore()) << row;
        EXPECT_EQ(d.grdMP->cellForeColor(row, 12), grayFore()) << row;
    }
    // Preset 4 was the edited row: it is normal grey now, not highlighted.
    EXPECT_FALSE(d.grdMP->cellFontBold(4, 5));
    // A row inside the final preset that is not edited keeps the normal background.
    EXPECT_EQ(d.grdMP->cellBackColor(2, 1), d.grdMP->windowBackColor());
    // Greying is a matter of display: the actions of an unused preset stay in the document.
    EXPECT_EQ(doc.MainPresetAction(5), before.MainPresetAction(5));
}

TEST_F(MainPresetsDialog, PresetsDisabledGreysEverythingAndDisablesTheListsBeside)
{
    doc.FinalPreset = 2;
    const c3318m200 before = doc;
    auto& d = open<frmHSCMainPresets>();
    EXPECT_TRUE(d.cboFinalPreset[1]->isEnabled());
    choose(d.cboFinalPreset[0], "Presets Disabled");

    EXPECT_EQ(doc.FinalPreset, 0);
    // Here the prewarn option is disabled too, unlike with a final preset of P3.
    for (std::size_t i = 0; i < d.optMP.size(); ++i)
        EXPECT_FALSE(d.optMP[i]->isEnabled()) << i;
    for (std::size_t j = 0; j < d.cboMP.size(); ++j) {
        EXPECT_FALSE(d.cboMP[j]->isEnabled()) << j;
        EXPECT_FALSE(d.lblMP[j]->isEnabled()) << j;
    }
    for (int row = 1; row <= 6; ++row)
        EXPECT_EQ(d.grdMP->cellForeColor(row, 6), grayFore()) << row;
    // The list mixes combos and labels, so each pointer is cast to the common base to give the
    // list one element type.
    for (QWidget* w : {static_cast<QWidget*>(d.cboFinalPreset[1]), static_cast<QWidget*>(d.cboPSChange),
                       static_cast<QWidget*>(d.lblFinalPreset[1]), static_cast<QWidget*>(d.lblPSChange)})
        EXPECT_FALSE(w->isEnabled());
    // Number 6 is the prewarn row, so its actions are covered along with those of the five
    // presets.
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(doc.MainPresetAction(n), before.MainPresetAction(n));

    // Back to two presets: the first is edited, its combos are usable again.
    choose(d.cboFinalPreset[0], "P2");
    // No option is clicked after the choice. The dialog has to pick a row and enable its combos by
    // itself.
    EXPECT_TRUE(d.cboMP[0]->isEnabled());
    EXPECT_TRUE(d.optMP[1]->isEnabled());
    EXPECT_FALSE(d.optMP[2]->isEnabled());
    EXPECT_EQ(d.grdMP->cellForeColor(1, 3), highlight());
}

TEST_F(MainPresetsDialog, ThePrewarnRowHasNoFirstThreeColumns)
{
    doc.FinalPreset = 5;
    doc.SetMainPresetAction(2, "101---------");
    auto& d = open<frmHSCMainPresets>();
    click(d.optMP[5]);
    for (std::size_t j = 0; j < 3; ++j) {
        // The first three combos are emptied as well as disabled, so the entries of the row edited
        // before cannot be left showing.
        EXPECT_EQ(d.cboMP[j]->count(), 0) << j;
        EXPECT_FALSE(d.cboMP[j]->isEnabled()) << j;
        EXPECT_FALSE(d.lblMP[j]->isEnabled()) << j;
    }
    EXPECT_TRUE(d.cboMP[3]->isEnabled());
    // Its empty cells stay grey whatever the row's paint.
    EXPECT_EQ(d.grdMP->cellBackColor(6, 2), grayBack());
    EXPECT_EQ(d.grdMP->text(6, 2), "");

    click(d.optMP[1]);
    // Leaving the prewarn row must fill the emptied lists again before the stored "101" can be
    // selected in them.
    EXPECT_EQ(entries(d.cboMP[0]), (std::vector<std::string>{"0 Off", "1 On"}));
    EXPECT_EQ(shown(d.cboMP[0]), "1 On");
    EXPECT_EQ(shown(d.cboMP[1]), "0 Off");
    EXPECT_EQ(shown(d.cboMP[2]), "1 On");
    EXPECT_TRUE(d.cboMP[2]->isEnabled());
}

TEST_F(MainPresetsDialog, ActionsAreStoredAtTheirPositionsInPresetAndPrewarnRows)
{
    doc.FinalPreset = 5;
    // A saved "1" opens the dialog in the device format, which is why the cells below are compared
    // with single characters.
    saveSetting("MainPresets", "1");
    auto& d = open<frmHSCMainPresets>();
    click(d.optMP[1]);
    choose(d.cboMP[11], "P Prewarn");
    // Combo 11 writes index 11 of the twelve characters. The first three hold "0" and not a dash,
    // as their lists offer just Off and On.
    EXPECT_EQ(doc.MainPresetAction(2), "000--------P");
    EXPECT_EQ(d.grdMP->text(2, 12), "P");
    choose(d.cboMP[0], "1 On");
    EXPECT_EQ(doc.MainPresetAction(2), "100--------P");

    click(d.optMP[5]);
    choose(d.cboMP[11], "P Prewarn");
    // The prewarn string has nine characters, since it lacks the first three columns. The index is
    // therefore the combo's less 3, and combo 11 writes index 8.
    EXPECT_EQ(doc.MainPresetAction(6), "--------P");
    choose(d.cboMP[3], "1 On");
    // Combo 3 is the first that the prewarn row has, so it writes index 0. The grid column is
    // still 4, because the grid does not shift.
    EXPECT_EQ(doc.MainPresetAction(6), "1-------P");
    EXPECT_EQ(d.grdMP->text(6, 4), "1");

    // In the word format the same choice shows the word and stores the character.
    tick(d.chkDeviceDisplay);
    choose(d.cboMP[10], "0 Off");
    EXPECT_EQ(d.grdMP->text(6, 11), "Off");
    EXPECT_EQ(d.grdMP->text(6, 12), "Prewarn");
    EXPECT_EQ(doc.MainPresetAction(6), "1------0P");
}

// The document holds six digits without a point, and the count decimals say where the point is
// shown. With two decimals, "12.5" becomes "0012.50" and is stored as "001250".
TEST_F(MainPresetsDialog, MaxPresetIsShownAndStoredWithTheCountDecimals)
{
    struct Case {
        int countDP;
        const char* typed;
        const char* shownAfter;
        const char* stored;
    };
    const std::vector<Case> cases = {
        {2, "12.5", "0012.50", "001250"},
        {0, "42", "000042", "000042"},
        {3, "999,999", "999.999", "999999"},  // a typed comma is the point
        {5, ".5", "0.50000", "050000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Set before the dialog opens, because the first shown text must already have the point in
        // the right place.
        doc.CountDP = static_cast<std::uint8_t>(c.countDP);
        doc.PresetMax = "999999";
        auto& d = open<frmHSCMainPresets>();
        EXPECT_EQ(ToAnsi(d.txtMaxPreset->text()), InsertDecimalPoint(c.countDP, "999999"));
        typeAndLeave(d.txtMaxPreset, c.typed);
        EXPECT_EQ(ToAnsi(d.txtMaxPreset->text()), c.shownAfter);
        EXPECT_EQ(doc.PresetMax, c.stored);
        EXPECT_TRUE(sandbox.boxes->shown.empty());
    }
}

TEST_F(MainPresetsDialog, AnOutOfRangeOrEmptyMaxPresetIsRefusedAndNotStored)
{
    struct Case {
        int countDP;
        const char* typed;
        const char* message;
    };
    // With two decimals the largest value is 9999.99, so "99999.9" is too large although it has
    // just six digits. The limits in the message are written with the same decimals.
    const std::vector<Case> cases = {
        {2, "99999.9", "Max. Preset MUST be in range\r\nof 0000.00 to 9999.99."},
        {0, "", "Max. Preset MUST be in range\r\nof 000000 to 999999."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        doc.CountDP = static_cast<std::uint8_t>(c.countDP);
        doc.PresetMax = "123456";
        auto& d = open<frmHSCMainPresets>();
        expectRefusedOnLeaving(d.txtMaxPreset, c.typed, c.message);
        EXPECT_EQ(doc.PresetMax, "123456");
        // Done does not close over a refused entry.
        QTest::mouseClick(d.cmdDone, Qt::LeftButton);
        test::settle();
        EXPECT_TRUE(d.isVisible());
    }
}

TEST_F(MainPresetsDialog, StatusHelpNamesPresetOutputAndRange)
{
    doc.FinalPreset = 5;
    doc.CountDP = 3;
    auto& d = open<frmHSCMainPresets>();
    d.txtMaxPreset->setFocus(Qt::TabFocusReason);
    // The range in the help is built from the count decimals, here three.
    EXPECT_EQ(statusLine, "Enter Max Preset.  Range: 000.000 to 999.999.");
    click(d.optMP[2]);
    // The output number is the combo's index less 2: combo 11 is Output 9, and combo 4 further
    // down is Output 2. Output 9 alone of the two offers Prewarn.
    d.cboMP[11]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 9 State at Preset 3.  Selections: - = No Action, 0 = Off, 1 = On, P=Prewarn");
    d.cboMP[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Auto-Recycle On/Off for Preset 3.  Selections: 0 = Off, 1 = On");
    click(d.optMP[5]);
    d.cboMP[4]->setFocus(Qt::TabFocusReason);
    // The prewarn row has no preset number, so the text names the row itself.
    EXPECT_EQ(statusLine, "Set Output 2 State at Prewarn.  Selections: - = No Action, 0 = Off, 1 = On");
}

} // namespace
} // namespace km391
