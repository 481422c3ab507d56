// The rate dialog: the three number fields and their shapes, the mode and preset lists with their
// cascades, and the two preset rows.
#include "hsc/HscDialogTestSupport.h"

#include "base/Regional.h"
#include "hsc/frmHSCRate.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

// Each test leaves the locale source as it found it. The first one ends with the comma set, and
// the destructor clears that even when a test stops early.
class RateDialog : public test::HscDialogTest {
protected:
    ~RateDialog() override { SetLocaleInfoSource({}); }
};

// The three fields store differently. The rate scale is kept with its point, exactly as shown,
// while the update and zero times are kept as digits without it.
TEST_F(RateDialog, FieldsAreCompletedAndStoredInTheirShapesWhateverTheDecimalSeparator)
{
    struct Case {
        int field;
        const char* typed;
        const char* shownAfter;
        const char* stored;
    };
    // The scale moves its point to keep four digits: 5 gives "5.000", 60 gives "60.00" and 9999
    // gives "9999.". The update time has one decimal, so "9.99" rounds to "10.0" and is stored as
    // "100".
    const std::vector<Case> cases = {
        {0, "5", "5.000", "5.000"},    {0, "60", "60.00", "60.00"},     {0, "9999", "9999.", "9999."},
        {0, "123.4", "123.4", "123.4"}, {0, "0,5", "0.500", "0.500"},
        {1, "1", "01.0", "010"},        {1, "9.99", "10.0", "100"},     {1, "99.9", "99.9", "999"},
        {2, "5", "005.0", "0050"},      {2, "999.9", "999.9", "9999"},
    };
    for (const char* separator : {".", ","}) {
        SetLocaleInfoSource([separator](std::int32_t) { return std::string(separator); });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(separator) + " " + c.typed);
            auto& d = open<frmHSCRate>();
            typeAndLeave(d.txtRate[static_cast<std::size_t>(c.field)], c.typed);
            EXPECT_EQ(ToAnsi(d.txtRate[static_cast<std::size_t>(c.field)]->text()), c.shownAfter);
            // Picks the document member that belongs to the field: 0 is the scale, 1 the update
            // time and 2 the zero time.
            const std::string stored = c.field == 0 ? doc.RateScale : c.field == 1 ? doc.RateUpdate : doc.RateZero;
            EXPECT_EQ(stored, c.stored);
            EXPECT_TRUE(sandbox.boxes->shown.empty());
        }
    }
}

TEST_F(RateDialog, ValuesOutsideTheRangesAreRefusedWithTheirBoxes)
{
    struct Case {
        int field;
        const char* typed;
        const char* message;
    };
    // The scale's message ends in two points. The first belongs to the upper limit "9999.", the
    // second ends the sentence.
    const std::vector<Case> cases = {
        {0, "10000", "Rate Scale MUST be in range\r\nof 0.001 to 9999.."},
        {0, "0.", "Rate Scale MUST be in range\r\nof 0.001 to 9999.."},
        {0, "", "Rate Scale MUST be in range\r\nof 0.001 to 9999.."},
        {1, "100", "Rate Update MUST be in range\r\nof 00.1 to 99.9."},
        {1, "0", "Rate Update MUST be in range\r\nof 00.1 to 99.9."},
        {2, "0", "Rate Zero MUST be in range\r\nof 000.1 to 999.9."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken anew for each case, so that the comparison covers the whole document and not just
        // the refused field.
        const c3318m200 before = doc;
        auto& d = open<frmHSCRate>();
        expectRefusedOnLeaving(d.txtRate[static_cast<std::size_t>(c.field)], c.typed, c.message);
        EXPECT_TRUE(doc == before);
    }
}

// Switching the rate off also writes 0 to the preset setting. The earlier 3 is not remembered, so
// the presets have to be enabled again by hand.
TEST_F(RateDialog, RateModeDisabledSwitchesThePresetsOffAndDisablesTheOptions)
{
    doc.RateMode = 1;
    doc.RatePresetEnab = 3;
    auto& d = open<frmHSCRate>();
    choose(d.cboRate[0], "Disabled");
    EXPECT_EQ(doc.RateMode, 0);
    EXPECT_EQ(doc.RatePresetEnab, 0);
    EXPECT_EQ(shown(d.cboRate[1]), "Disabled");
    for (QWidget* w : {static_cast<QWidget*>(d.cboRate[1]), static_cast<QWidget*>(d.cboRate[2]),
                       static_cast<QWidget*>(d.txtRate[0]), static_cast<QWidget*>(d.txtRate[1]),
                       static_cast<QWidget*>(d.txtRate[2]), static_cast<QWidget*>(d.cmdScaleCalc)})
        EXPECT_FALSE(w->isEnabled());
    // Both preset rows turn grey, because the rate presets are off along with the rate itself.
    for (int row = 1; row <= 2; ++row)
        EXPECT_EQ(d.grdRate->cellBackColor(row, 3), grayBack()) << row;
    EXPECT_FALSE(d.cboRateOut[0]->isEnabled());

    // Back on: the controls work again, the rows stay grey until a preset is enabled.
    choose(d.cboRate[0], "Enabled");
    EXPECT_TRUE(d.txtRate[0]->isEnabled());
    EXPECT_TRUE(d.cboRate[1]->isEnabled());
    EXPECT_EQ(d.grdRate->cellForeColor(1, 0), grayFore());
    choose(d.cboRate[1], "RL Enabled");
    EXPECT_EQ(doc.RatePresetEnab, 1);
    // RL is row 2 and the second option. As it is the only preset enabled, the editing has to move
    // there from row 1, whose option is disabled.
    EXPECT_TRUE(d.optRateOut[1]->isChecked());
    EXPECT_FALSE(d.optRateOut[0]->isEnabled());
    EXPECT_EQ(d.grdRate->cellForeColor(2, 4), highlight());
    EXPECT_EQ(d.grdRate->cellBackColor(1, 4), grayBack());
    choose(d.cboRate[1], "RH Enabled");
    // The same in the other direction: RH is row 1, and the editing follows it.
    EXPECT_TRUE(d.optRateOut[0]->isChecked());
    EXPECT_FALSE(d.optRateOut[1]->isEnabled());
    EXPECT_EQ(d.grdRate->cellForeColor(1, 4), highlight());
}

TEST_F(RateDialog, BothPresetsKeepTheEditedRowAndAStoredFourIsShownAsBoth)
{
    // The list has four entries, with indexes 0 to 3, so 4 matches none by index and has to be
    // shown as "RL/RH Enabled" by a rule of its own.
    doc.RatePresetEnab = 4;
    doc.RLPresetAction = "C1-------";
    const c3318m200 before = doc;
    auto& d = open<frmHSCRate>();
    EXPECT_EQ(shown(d.cboRate[1]), "RL/RH Enabled");
    EXPECT_EQ(d.cboRate[1]->count(), 4);
    EXPECT_TRUE(d.optRateOut[0]->isChecked());
    EXPECT_TRUE(d.optRateOut[1]->isEnabled());
    EXPECT_EQ(d.grdRate->cellForeColor(1, 0), highlight());
    EXPECT_EQ(d.grdRate->cellForeColor(2, 0), d.grdRate->windowTextColor());
    // Row 1 is being edited, so the first combo must show RH's missing action and not the "C"
    // stored for RL.
    EXPECT_EQ(shown(d.cboRateOut[0]), "- NA");
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    // Showing 4 as the last entry must not turn it into 3 in the document.
    EXPECT_TRUE(doc == before);

    auto& again = open<frmHSCRate>();
    click(again.optRateOut[1]);
    EXPECT_EQ(shown(again.cboRateOut[0]), "C Compare");
    choose(again.cboRateOut[3], "1 On");
    // Combo 3 writes index 3 of RL's nine characters and leaves "C1" in front. RH is not touched
    // by it, since the second option selects RL.
    EXPECT_EQ(doc.RLPresetAction, "C1-1-----");
    EXPECT_EQ(again.grdRate->text(2, 4), "On");
    // Choosing the entry stores the value the unit takes.
    choose(again.cboRate[1], "RH Enabled");
    // Another entry is chosen first, so that this one is a real change of selection. The value
    // stored is then 3 and not the 4 from before.
    choose(again.cboRate[1], "RL/RH Enabled");
    EXPECT_EQ(doc.RatePresetEnab, 3);
}

// The rate decimals belong to the displayed rate. The scale carries its own point, so neither its
// text nor its stored value may be laid out again.
TEST_F(RateDialog, RateDPLeavesTheScaleAsItIs)
{
    doc.RateScale = "60.00";
    auto& d = open<frmHSCRate>();
    choose(d.cboRate[2], "0.0000");
    EXPECT_EQ(doc.RateDP, 4);
    EXPECT_EQ(doc.RateScale, "60.00");
    EXPECT_EQ(ToAnsi(d.txtRate[0]->text()), "60.00");
}

TEST_F(RateDialog, StatusHelpNamesTheOutputAndThePreset)
{
    doc.RatePresetEnab = 3;
    auto& d = open<frmHSCRate>();
    // The output number is the combo's index plus 1, so combo 8 is Output 9. The preset named
    // follows the selected option.
    d.cboRateOut[8]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 9 State at Rate High Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare");
    click(d.optRateOut[1]);
    d.cboRateOut[2]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Set Output 3 State at Rate Low Preset.  Selections: - = No Action, 0 = Off, 1 = On, C = Compare");
    d.txtRate[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Enter Rate Scale.  Range 0.001 to 9999.");
}

// A value that rounds up into the next shape (from the rate scale calculator; five characters typed
// cannot) takes that shape, so it always fits four digits and a point.
TEST(RateScaleShape, FollowsTheRoundedValue)
{
    // The shape is picked after rounding to its decimals: 9.9994 rounds to 9.999 and keeps three,
    // while 9.9995 would become 10.000 and so takes "00.00". 9999.5 would round to five digits,
    // fits no shape and gets "0.000", as do an empty text and one that is no number.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0.001", "0.000"}, {"9.9994", "0.000"}, {"9.9995", "00.00"}, {"10", "00.00"},    {"99.994", "00.00"},
        {"99.995", "000.0"}, {"999.94", "000.0"}, {"999.95", "0000."}, {"9999.4", "0000."}, {"9999.5", "0.000"},
        {"", "0.000"},       {"abc", "0.000"},
    };
    for (const auto& [text, mask] : cases)
        EXPECT_EQ(frmHSCRate::RateScaleMask(text), mask) << text;
}

} // namespace
} // namespace km391
