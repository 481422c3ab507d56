// The output mode dialog: control output timers, analog output modes and values, and the offset and
// full scale shown in the followed quantity's digits.
#include "hsc/HscDialogTestSupport.h"

#include "base/Regional.h"
#include "hsc/frmHSCOutputs.h"

#include <QLabel>
#include <QPushButton>

namespace km391 {
namespace {

// Accepted entries of the output dialog are stored on Enter as well as on leaving.
class OutputsDialog : public test::HscDialogTest {
protected:
    // Runs after every test, also when an ASSERT has ended it early, so that a replaced separator
    // cannot reach the next test.
    ~OutputsDialog() override { SetLocaleInfoSource({}); }
};

// A disabled timer still shows its time, but in grey, and the entry field cannot be used.
TEST_F(OutputsDialog, ANewDocumentShowsDisabledTimersWithGreyTimes)
{
    auto& d = open<frmHSCOutputs>();
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(d.grdCtrlOut->text(n, 1), "Disabled") << n;
        EXPECT_EQ(d.grdCtrlOut->text(n, 2), "01.00") << n;
        EXPECT_EQ(d.grdCtrlOut->cellBackColor(n, 2), grayBack()) << n;
        EXPECT_EQ(d.grdCtrlOut->cellForeColor(n, 2), grayFore()) << n;
    }
    EXPECT_FALSE(d.txtOut[0]->isEnabled());
    EXPECT_EQ(d.grdCtrlOut->cellForeColor(1, 0), highlight());
    // Analog: set point without timer; the time-out, offset and full scale grey.
    const std::vector<std::string> row{"Setpoint/No Timer", "01.00", "100", "000", "050", "00.00", "00.00",
                                       "00000000", "99999999"};
    for (int k = 1; k <= 2; ++k)
        for (int col = 1; col <= 9; ++col)
            EXPECT_EQ(d.grdAnOut->text(k, col), row[static_cast<std::size_t>(col - 1)]) << k << "," << col;
    for (int col : {2, 8, 9})
        EXPECT_EQ(d.grdAnOut->cellBackColor(2, col), grayBack()) << col;
    // The on value belongs to the set point modes, so its cell is not grey. This guards against a
    // row that is greyed as a whole.
    EXPECT_EQ(d.grdAnOut->cellBackColor(2, 3), d.grdAnOut->windowBackColor());
}

TEST_F(OutputsDialog, ControlOutputTimerAndTimeout)
{
    auto& d = open<frmHSCOutputs>();
    // Option 2 is control output 3, and the row and the document are both addressed by that
    // number.
    click(d.optCtrlOut[2]);
    choose(d.cboOut[0], "Enabled");
    EXPECT_EQ(doc.OutputEnab(3), 1);
    EXPECT_TRUE(d.txtOut[0]->isEnabled());
    EXPECT_EQ(d.grdCtrlOut->cellBackColor(3, 2), d.grdCtrlOut->windowBackColor());

    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    };
    // The time is completed to two digits, a point and two decimals, and stored without the point:
    // "5" shows as "05.00" and is kept as "0500".
    for (const Case& c : {Case{"5", "05.00", "0500"}, Case{"1.5", "01.50", "0150"}, Case{"99.99", "99.99", "9999"}}) {
        SCOPED_TRACE(c.typed);
        typeAndEnter(d.txtOut[0], c.typed);
        EXPECT_EQ(ToAnsi(d.txtOut[0]->text()), c.shown);
        EXPECT_EQ(d.grdCtrlOut->text(3, 2), c.shown);
        EXPECT_EQ(doc.OutputTime(3), c.stored);
        // Accepting with Enter must leave the focus in the field, unlike accepting by leaving it.
        EXPECT_TRUE(d.txtOut[0]->hasFocus());
    }
    for (const char* refused : {"0", "00.00", ""}) {
        SCOPED_TRACE(refused);
        // Emptied before each entry, so that the count of one belongs to this entry alone.
        sandbox.boxes->shown.clear();
        typeAndEnter(d.txtOut[0], refused);
        // An ASSERT, because the next line reads the first box and must not run if there is none.
        ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
        EXPECT_EQ(sandbox.boxes->shown[0].text, "Control Output Timeout MUST be in range\r\nof 00.01 to 99.99.");
        EXPECT_EQ(doc.OutputTime(3), "9999");
    }
    // Puts a valid time back before the focus goes to the combo. The empty text left by the loop
    // would otherwise be checked again on leaving the field.
    d.txtOut[0]->setText(QStringLiteral("99.99"));
    choose(d.cboOut[0], "Disabled");
    EXPECT_EQ(doc.OutputEnab(3), 0);
    // Switching the timer off keeps the time, which is just shown grey again.
    EXPECT_EQ(doc.OutputTime(3), "9999");
    EXPECT_EQ(d.grdCtrlOut->cellForeColor(3, 2), grayFore());
    // The neighbouring output was never selected, so it must not change.
    EXPECT_EQ(doc.OutputEnab(2), 0);
}

// The field, its label and its grid cell have to agree in each mode, or the user would see a
// usable cell beside a disabled field.
TEST_F(OutputsDialog, EachModeEnablesItsFields)
{
    // txtOut(1-8): time-out, on, off, prewarn, ramp up, ramp down, offset, full scale.
    const std::vector<std::pair<const char*, std::string>> modes = {
        {"Setpoint/No Timer", "01111100"}, {"Setpoint/Timed", "11111100"}, {"Follows Main", "00000011"},
        {"Follows Total", "00000011"},     {"Follows Batch", "00000011"},  {"Follows Rate", "00000011"},
    };
    auto& d = open<frmHSCOutputs>();
    click(d.optAnOut[1]);
    int index = 0;
    for (const auto& [mode, enabled] : modes) {
        SCOPED_TRACE(mode);
        choose(d.cboOut[1], mode);
        // The mode is stored as its index in the list, from 0 for the first set point mode to 5
        // for Follows Rate.
        EXPECT_EQ(doc.AOMode(2), index++);
        for (int field = 1; field <= 8; ++field) {
            const bool on = enabled[static_cast<std::size_t>(field - 1)] == '1';
            EXPECT_EQ(d.txtOut[static_cast<std::size_t>(field)]->isEnabled(), on) << field;
            EXPECT_EQ(d.lblAnOut[static_cast<std::size_t>(field)]->isEnabled(), on) << field;
            // Column 1 holds the mode, so field n is shown in column n + 1.
            EXPECT_EQ(d.grdAnOut->cellBackColor(2, field + 1), on ? d.grdAnOut->windowBackColor() : grayBack()) << field;
        }
    }
    // Only the second analog output was selected, so the first keeps its mode through all six
    // choices.
    EXPECT_EQ(doc.AOMode(1), 0);
}

TEST_F(OutputsDialog, OffsetAndFullScaleFollowTheQuantitysDigits)
{
    SetLocaleInfoSource([](std::int32_t) { return std::string(","); });
    auto& d = open<frmHSCOutputs>();
    // Follows Main with no count decimals: the two leading digits go at once.
    choose(d.cboOut[1], "Follows Main");
    EXPECT_EQ(d.grdAnOut->text(1, 9), "999999");
    EXPECT_EQ(ToAnsi(d.txtOut[8]->text()), "999999");
    // Choosing the mode stores at once. The six digits that remain are filled up with zeros on the
    // left to the eight the document holds.
    EXPECT_EQ(doc.AOFullScale(1), "00999999");

    // Follows Rate with one rate decimal: 12.3 is shown 0012.3 and stored 00000123.
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    doc.RateDP = 1;
    auto& rate = open<frmHSCOutputs>();
    choose(rate.cboOut[1], "Follows Rate");
    typeAndEnter(rate.txtOut[7], "12,3");
    EXPECT_EQ(ToAnsi(rate.txtOut[7]->text()), "0012.3");
    EXPECT_EQ(doc.AOOffset(1), "00000123");
    // The rate shows five digits, so the 00999999 left by Follows Main loses one more from the
    // left.
    EXPECT_EQ(doc.AOFullScale(1), "00099999");
}

// Digits cut by a shorter mode are lost for good: 12345678 becomes 345678 under Follows Batch, and
// returning to Follows Total gives 00345678.
TEST_F(OutputsDialog, ChangingModeKeepsTheDigitsCountedFromTheRight)
{
    // Mode 3 is Follows Total, the mode that shows all eight digits.
    doc.SetAOMode(2, 3);
    doc.SetAOFullScale(2, "12345678");
    auto& d = open<frmHSCOutputs>();
    click(d.optAnOut[1]);
    EXPECT_EQ(d.grdAnOut->text(2, 9), "12345678");
    choose(d.cboOut[1], "Follows Batch");
    EXPECT_EQ(d.grdAnOut->text(2, 9), "345678");
    EXPECT_EQ(doc.AOFullScale(2), "00345678");
    choose(d.cboOut[1], "Follows Total");
    EXPECT_EQ(d.grdAnOut->text(2, 9), "00345678");

    // With the totalizer following the batch counter, Follows Total shows no decimals.
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    doc.CountDP = 2;
    doc.TotalMode = 3;
    auto& again = open<frmHSCOutputs>();
    EXPECT_EQ(again.grdAnOut->text(2, 9), "00345678");
    // In this totalizer mode the total uses the count decimals, so the same digits now show two
    // places after the point.
    doc.TotalMode = 1;
    auto& decimals = open<frmHSCOutputs>();
    EXPECT_EQ(decimals.grdAnOut->text(2, 9), "003456.78");
}

// Opening may show fewer digits than are stored without cutting the document. Accepting an entry
// writes all the fields from what is shown, so the hidden digits then go as well.
TEST_F(OutputsDialog, AcceptingAnyFieldStoresTheWholeOutput)
{
    // From a file: mode Follows Main with a full scale whose leading digits the mode does not show.
    doc.SetAOMode(1, 2);
    doc.SetAOFullScale(1, "12345678");
    const c3318m200 before = doc;
    auto& d = open<frmHSCOutputs>();
    EXPECT_EQ(d.grdAnOut->text(1, 9), "345678");
    EXPECT_TRUE(doc == before);
    // Only the offset is typed, yet the full scale changes too, from 12345678 to 00345678.
    typeAndEnter(d.txtOut[7], "42");
    EXPECT_EQ(doc.AOOffset(1), "00000042");
    EXPECT_EQ(doc.AOFullScale(1), "00345678");
}

TEST_F(OutputsDialog, PercentagesAndTimesAreCheckedAndStored)
{
    // The timed set point mode is needed because the time-out entered below is disabled in the
    // other modes.
    doc.SetAOMode(1, 1);
    auto& d = open<frmHSCOutputs>();
    typeAndEnter(d.txtOut[2], "5");
    EXPECT_EQ(ToAnsi(d.txtOut[2]->text()), "005");
    EXPECT_EQ(doc.AOOnValue(1), "005");
    // Percentages are whole numbers, so the point must be dropped as it is typed and not just
    // refused afterwards.
    QTest::keyClicks(d.txtOut[3], QStringLiteral("."));
    EXPECT_EQ(d.txtOut[3]->text().count(QLatin1Char('.')), 0);
    typeAndEnter(d.txtOut[4], "101");
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].text, "Analog Output Prewarn Value MUST be in range\r\nof 000 to 100.");
    // The refused 101 leaves the prewarn value at the 50 percent it had.
    EXPECT_EQ(doc.AOPWValue(1), "050");
    // Replaces the refused entry with a valid one before another field is used.
    typeAndEnter(d.txtOut[4], "75");
    typeAndEnter(d.txtOut[1], "2.5");
    EXPECT_EQ(doc.AOTimeout(1), "0250");
    typeAndEnter(d.txtOut[6], "0");
    // A ramp time may be zero, unlike the time-out of a control output, which starts at 00.01.
    EXPECT_EQ(doc.AORampDown(1), "0000");
}

TEST_F(OutputsDialog, StatusHelpNamesTheOutputAndTheModesRange)
{
    doc.CountDP = 2;
    // Mode 2 is Follows Main, so the ranges below are written with the two count decimals.
    doc.SetAOMode(2, 2);
    auto& d = open<frmHSCOutputs>();
    click(d.optAnOut[1]);
    d.txtOut[7]->setFocus(Qt::TabFocusReason);
    // The second analog output is called Output 9 in the help, not 2.
    EXPECT_EQ(statusLine, "Enter Analog Output 9 Offset.  Range: 0000.00 to 9999.99.");
    d.txtOut[8]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Enter Analog Output 9 Full Scale.  Range: 0000.00 to 9999.99.");
    d.cboOut[1]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Mode for Analog Output 9");
    click(d.optCtrlOut[4]);
    d.cboOut[0]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(statusLine, "Select Control Output 5 Timer Enable");
}

// Opens a document with values the lists do not have and visits the rows that hold them. Looking
// at such a row must not correct it.
TEST_F(OutputsDialog, OpeningAndDoneChangeNothing)
{
    doc.SetOutputEnab(2, 1);
    // The timer list has no entry for 7, nor the mode list for the 9 below, so the cell stays
    // empty and the combo selects nothing.
    doc.SetOutputEnab(4, 7);
    doc.SetAOMode(1, 5);
    doc.SetAOMode(2, 9);
    doc.SetAOOffset(1, "12345678");
    doc.RateDP = 2;
    const c3318m200 before = doc;
    auto& d = open<frmHSCOutputs>();
    EXPECT_EQ(d.grdCtrlOut->text(4, 1), "");
    // Mode 5 follows the rate and shows five digits. The last five of 12345678 with two decimals
    // give "456.78", while the document keeps all eight.
    EXPECT_EQ(d.grdAnOut->text(1, 8), "456.78");
    click(d.optCtrlOut[3]);
    EXPECT_EQ(d.cboOut[0]->currentIndex(), -1);
    click(d.optAnOut[1]);
    EXPECT_EQ(d.cboOut[1]->currentIndex(), -1);
    click(d.optAnOut[0]);
    QTest::mouseClick(d.cmdDone, Qt::LeftButton);
    EXPECT_TRUE(doc == before);
}

} // namespace
} // namespace km391
