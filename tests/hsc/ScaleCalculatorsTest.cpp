// The count and rate scale calculators: their openings, the worked calculations, the entry checks,
// and what Save and Cancel write.
#include "hsc/HscDialogTestSupport.h"

#include "base/Regional.h"
#include "hsc/frmCntScaleCalc.h"
#include "hsc/frmHSCMainCnt.h"
#include "hsc/frmHSCRate.h"
#include "hsc/frmRateScaleCalc.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace km391 {
namespace {

// Drives the count and rate scale calculators with key and mouse events and compares the texts
// they show, and what they write, with values worked out by hand. A test first opens the parent
// dialog, then builds a calculator over the shared doc with openCalculator, fills it with choose
// and enter, and reads the output boxes after the typing, without any button to calculate. Save is
// checked in the document, the parent dialog and, for the rate time units, the remembered
// settings; Cancel must leave them alone. One calculator exists at a time, so a reference to it is
// dead after the next openCalculator call.
class ScaleCalculators : public test::HscDialogTest {
protected:
    // The calculator goes first, while the inherited document and dialog it was built on still
    // exist. The empty source then removes the separator a test may have installed, so that it
    // does not carry over into the next test.
    ~ScaleCalculators() override
    {
        calculator.reset();
        SetLocaleInfoSource({});
    }
    // Calculator is named by the caller and Parent is deduced from the dialog passed in. The check
    // on showing is an EXPECT because gtest's ASSERT macros return without a value and so cannot
    // stand in a function that returns a reference.
    template <class Calculator, class Parent>
    Calculator& openCalculator(Parent& parent)
    {
        // The previous calculator is destroyed before the new one is constructed, so two never
        // compete for the focus.
        calculator.reset();
        auto* created = new Calculator(doc, &parent, nullptr);
        calculator.reset(created);
        EXPECT_TRUE(test::ShowActive(created));
        return *created;
    }
    static std::string text(const QLineEdit* box) { return ToAnsi(box->text()); }
    // Types text over the whole text of the box (an empty text deletes it) without leaving it.
    static void enter(QLineEdit* box, const char* typed)
    {
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        // Typing an empty string sends no key at all, so the selected text has to be deleted
        // explicitly.
        if (*typed == 0)
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::fromLatin1(typed));
    }

    // The output area as loaded: the stored scale, its PPI, nothing calculated, Save enabled.
    static void expectAsLoaded(const ScaleCalculator& c, const char* scale, const char* factor, const char* ppi)
    {
        EXPECT_EQ(text(c.txtScale), scale);
        EXPECT_EQ(text(c.txtDPF), factor);
        EXPECT_EQ(text(c.txtPPI), ppi);
        EXPECT_EQ(text(c.txtError), "Not Calculated");
        EXPECT_TRUE(c.cmdSave->isEnabled());
        EXPECT_FALSE(c.lblOutofRange->isVisible());
    }

    // Owns whichever calculator is open. The tests hold plain references into it.
    std::unique_ptr<ScaleCalculator> calculator;
};

TEST_F(ScaleCalculators, CountCalculatorOpensOnTheStoredScaleAndSaveWritesItBack)
{
    auto& main = open<frmHSCMainCnt>();
    auto& c = openCalculator<frmCntScaleCalc>(main);
    expectAsLoaded(c, "1.00000", "1", "1.0000");
    const c3318m200 before = doc;
    QTest::mouseClick(c.cmdSave, Qt::LeftButton);
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(doc == before);

    // 800000 is shown as 8.00000 and five decimals give the factor 100000, so the PPI is 100000 /
    // 8 = 12500. The calculator is built after the change because it is the opening that loads
    // these values.
    doc.CountDP = 5;
    doc.CountScale = "800000";
    auto& d = openCalculator<frmCntScaleCalc>(main);
    EXPECT_EQ(text(d.txtPPI), "12500.");
    EXPECT_EQ(text(d.txtDPF), "100000");
}

// The rate calculator opens with the focus in its time units, the whole text selected, so the first
// key typed replaces it (the count calculator opens on its decimal-point list); each input selects its
// whole text again when the focus comes back to it.
TEST_F(ScaleCalculators, TheInputsSelectTheirWholeTextOnOpeningAndOnComingBack)
{
    auto& main = open<frmHSCMainCnt>();
    auto& rate = open<frmHSCRate>();
    // The rows hold functions and not references, since opening one row's calculator destroys that
    // of the row before. The cast in the last row relies on its own open having built a rate
    // calculator.
    struct Case {
        const char* name;
        std::function<ScaleCalculator&()> open;
        std::function<QLineEdit*(ScaleCalculator&)> input;
        bool opensInInput;
    };
    const Case cases[] = {
        {"count PPI", [&]() -> ScaleCalculator& { return openCalculator<frmCntScaleCalc>(main); },
         [](ScaleCalculator& c) { return c.txtPPI; }, false},
        {"rate PPI", [&]() -> ScaleCalculator& { return openCalculator<frmRateScaleCalc>(rate); },
         [](ScaleCalculator& c) { return c.txtPPI; }, false},
        {"rate time units", [&]() -> ScaleCalculator& { return openCalculator<frmRateScaleCalc>(rate); },
         [](ScaleCalculator& c) { return static_cast<frmRateScaleCalc&>(c).txtRateTimeUnits; }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ScaleCalculator& c = k.open();
        test::settle();
        QLineEdit* input = k.input(c);
        if (k.opensInInput) {
            ASSERT_EQ(QApplication::focusWidget(), input);
            EXPECT_FALSE(input->text().isEmpty());
            EXPECT_EQ(input->selectedText(), input->text());
            QTest::keyClick(input, Qt::Key_7);
            EXPECT_EQ(text(input), "7");
        } else {
            EXPECT_NE(QApplication::focusWidget(), input);
        }

        // The focus is parked on the list first, so that the click really brings it back to the
        // input. The values typed here, 7 and 8, are above 0, so leaving the input raises no
        // message that would hold the focus.
        c.cboDP->setFocus(Qt::TabFocusReason);
        test::settle();
        // A plain click near the left edge would only place the caret, so a full selection
        // afterwards can come only from the input gaining the focus.
        QTest::mouseClick(input, Qt::LeftButton, {}, QPoint(4, input->height() / 2));
        test::settle();
        ASSERT_TRUE(input->hasFocus());
        EXPECT_EQ(input->selectedText(), input->text());
        QTest::keyClick(input, Qt::Key_8);
        EXPECT_EQ(text(input), "8");
        // Back by Tab from the control before it.
        QTest::keyClick(input, Qt::Key_Backtab);
        test::settle();
        // The key goes to whatever control Backtab reached, so the test does not depend on which
        // one comes before the input.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::settle();
        ASSERT_TRUE(input->hasFocus());
        EXPECT_EQ(input->selectedText(), input->text());
    }
}

TEST_F(ScaleCalculators, CountCalculationsShowScaleErrorAndRange)
{
    struct Case {
        const char* dp;
        const char* ppi;
        const char* scale;
        const char* error;
        bool inRange;
    };
    // The scale is 10^decimals / PPI, kept to five decimals: 1 / 3 gives 0.33333, and 0.33333 * 3
    // = 0.99999 is 0.0010% low; 100 / 80 gives 1.25000. At 10 or more the scale no longer fits. 1
    // / 0.10000009 = 9.999991 is refused too although its text reads 9.99999, so the shown digits
    // alone do not decide the range.
    const std::vector<Case> cases = {
        {"000000", "3", "0.33333", "-0.0010%", true},
        {"000000", "0.5", "2.00000", "0.0000%", true},
        {"000000", "0.1", "10.0000", "Invalid", false},
        {"0.00000", "1", "100000", "Invalid", false},
        {"000000", "0.100000090", "9.99999", "Invalid", false},
        {"0000.00", "80", "1.25000", "0.0000%", true},
    };
    // The expected texts keep the point under both separators. The lambda copies the separator
    // because the source stays installed after the loop variable is gone.
    for (const char* separator : {".", ","}) {
        SetLocaleInfoSource([separator](std::int32_t) { return std::string(separator); });
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(separator) + " " + k.dp + " " + k.ppi);
            auto& main = open<frmHSCMainCnt>();
            auto& c = openCalculator<frmCntScaleCalc>(main);
            choose(c.cboDP, k.dp);
            enter(c.txtPPI, k.ppi);
            EXPECT_EQ(text(c.txtScale), k.scale);
            EXPECT_EQ(text(c.txtError), k.error);
            EXPECT_EQ(c.lblOutofRange->isVisible(), !k.inRange);
            EXPECT_EQ(c.cmdSave->isEnabled(), k.inRange);
        }
    }
}

TEST_F(ScaleCalculators, CountSaveWritesTheDocumentAndTheMainCounterDialog)
{
    auto& main = open<frmHSCMainCnt>();
    auto& c = openCalculator<frmCntScaleCalc>(main);
    choose(c.cboDP, "0000.00");
    enter(c.txtPPI, "300");
    EXPECT_EQ(text(c.txtScale), "0.33333");
    QTest::mouseClick(c.cmdSave, Qt::LeftButton);
    // 100 / 300 shows as 0.33333 and is stored as its six digits without the point.
    EXPECT_EQ(doc.CountScale, "033333");
    EXPECT_EQ(doc.CountDP, 2);
    EXPECT_EQ(ToAnsi(main.txtCntScale->text()), "0.33333");
    EXPECT_EQ(main.cboMainCnt[3]->currentIndex(), 2);
    EXPECT_TRUE(sandbox.boxes->shown.empty());
}

TEST_F(ScaleCalculators, AnUnusablePpiIsRefusedNeverSavedAndCancelStillCloses)
{
    auto& main = open<frmHSCMainCnt>();
    auto& c = openCalculator<frmCntScaleCalc>(main);
    // 1 / 4 is exact, which leaves 0.0000% in the error box. The zero typed next keeps that text
    // and only the scale turns Invalid, while an empty PPI resets the error as well.
    enter(c.txtPPI, "4");
    EXPECT_EQ(text(c.txtError), "0.0000%");
    enter(c.txtPPI, "0");
    EXPECT_EQ(text(c.txtScale), "Invalid");
    EXPECT_EQ(text(c.txtError), "0.0000%");
    EXPECT_FALSE(c.cmdSave->isEnabled());
    enter(c.txtPPI, "");
    EXPECT_EQ(text(c.txtScale), "Invalid");
    EXPECT_EQ(text(c.txtError), "Not Calculated");

    // Leaving, or Enter, brings the message; the focus stays.
    c.cboDP->setFocus(Qt::TabFocusReason);
    test::settle();
    ASSERT_EQ(sandbox.boxes->shown.size(), 1u);
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Data Entry Error");
    EXPECT_EQ(sandbox.boxes->shown[0].text, "Pulses per Item (PPI) must be > 0.");
    EXPECT_TRUE(c.txtPPI->hasFocus());
    QTest::keyClick(c.txtPPI, Qt::Key_Return);
    EXPECT_EQ(sandbox.boxes->shown.size(), 2u);

    // A comma is the point; letters are dropped.
    enter(c.txtPPI, "1,5x");
    EXPECT_EQ(text(c.txtPPI), "1.5");
    enter(c.txtPPI, "1.2.3");
    EXPECT_EQ(text(c.txtScale), "Invalid");

    // Cancel closes without the check and writes nothing.
    const c3318m200 before = doc;
    // The PPI still holds the unusable 1.2.3, so a check made on the way out would show a box in
    // the emptied list.
    sandbox.boxes->shown.clear();
    QTest::mouseClick(c.cmdCancel, Qt::LeftButton);
    test::settle();
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(sandbox.boxes->shown.empty());
    EXPECT_TRUE(doc == before);
    EXPECT_EQ(ToAnsi(main.txtCntScale->text()), "1.00000");
}

TEST_F(ScaleCalculators, RateCalculatorOpensOnTheStoredScaleAndUnits)
{
    auto& rate = open<frmHSCRate>();
    auto& c = openCalculator<frmRateScaleCalc>(rate);
    EXPECT_EQ(text(c.txtRateTimeUnits), "60");
    expectAsLoaded(c, "60.00", "1", "1.0");
    const c3318m200 before = doc;
    QTest::mouseClick(c.cmdSave, Qt::LeftButton);
    EXPECT_TRUE(doc == before);
    EXPECT_EQ(sandbox.memory->get("KM391_Config", "Calculator", "RateTimeUnits", "<none>"), "60");
}

TEST_F(ScaleCalculators, RateCalculationsShowScaleErrorAndRange)
{
    struct Case {
        int units;  // cmdRTU index, or -1 to type "1"
        const char* dp;
        const char* ppi;
        const char* scale;
        const char* error;
        bool inRange;
    };
    // The scale is units * 10^decimals / PPI in at most four digits: 60 / 7 gives 8.571, and 3600
    // * 100 / 1000 gives 360.0. 1 / 5000 = 0.0002 rounds to 0.000 and is refused, as is 10000 with
    // its five digits. In the last row 1 / 0.100004 = 9.9996 rounds up to 10.00, and 10 * 0.100004
    // is 0.0040% high.
    const std::vector<Case> cases = {
        {1, "00000", "7", "8.571", "-0.0050%", true},
        {2, "000.00", "1000", "360.0", "0.0000%", true},
        {3, "00000", "86400", "1.000", "0.0000%", true},
        {1, "00000", "0.001", "60000", "Invalid", false},
        {-1, "00000", "5000", "0.000", "Invalid", false},
        {-1, "00000", "1000", "0.001", "0.0000%", true},
        {-1, "00000", "0.00011111", "9000.", "-0.0010%", true},
        {-1, "00000", "0.0001", "10000", "Invalid", false},
        // A scale that rounds up to the next shape is written in that shape.
        {-1, "00000", "0.100004", "10.00", "0.0040%", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.ppi);
        auto& rate = open<frmHSCRate>();
        auto& c = openCalculator<frmRateScaleCalc>(rate);
        // Typing 1 gives the same units as button 0, so the -1 rows cover the typed path and the
        // others the buttons.
        if (k.units >= 0)
            QTest::mouseClick(c.cmdRTU[static_cast<std::size_t>(k.units)], Qt::LeftButton);
        else
            enter(c.txtRateTimeUnits, "1");
        choose(c.cboDP, k.dp);
        enter(c.txtPPI, k.ppi);
        EXPECT_EQ(text(c.txtScale), k.scale);
        EXPECT_EQ(text(c.txtError), k.error);
        EXPECT_EQ(c.cmdSave->isEnabled(), k.inRange);
    }
}

TEST_F(ScaleCalculators, RateTimeUnitsButtonsAndEntryCheck)
{
    auto& rate = open<frmHSCRate>();
    auto& c = openCalculator<frmRateScaleCalc>(rate);
    enter(c.txtPPI, "60");
    const char* seconds[4] = {"1", "60", "3600", "86400"};
    for (int i = 0; i < 4; ++i) {
        QTest::mouseClick(c.cmdRTU[static_cast<std::size_t>(i)], Qt::LeftButton);
        EXPECT_EQ(text(c.txtRateTimeUnits), seconds[i]) << i;
    }
    EXPECT_EQ(text(c.txtScale), "1440.");  // 86400 / 60 PPI

    // The units take digits only, so the point is dropped along with the letter, unlike in the PPI
    // box.
    enter(c.txtRateTimeUnits, "1.5x");
    EXPECT_EQ(text(c.txtRateTimeUnits), "15");
    enter(c.txtRateTimeUnits, "");
    EXPECT_EQ(text(c.txtScale), "Invalid");
    EXPECT_EQ(text(c.txtError), "Not Calculated");
    EXPECT_FALSE(c.cmdSave->isEnabled());
    // Unlike an unusable PPI, empty units are replaced when the focus leaves: they become 60, and
    // with the PPI still at 60 the scale is recalculated to 60 / 60 = 1.000.
    c.cboDP->setFocus(Qt::TabFocusReason);
    test::settle();
    ASSERT_FALSE(sandbox.boxes->shown.empty());
    EXPECT_EQ(sandbox.boxes->shown[0].text, "Rate Time Units must be > 0.\r\nIt will be set to 60 seconds.");
    EXPECT_EQ(sandbox.boxes->shown[0].title, "Data Entry Error");
    EXPECT_EQ(text(c.txtRateTimeUnits), "60");
    EXPECT_EQ(text(c.txtScale), "1.000");
    EXPECT_TRUE(c.txtRateTimeUnits->hasFocus());
}

TEST_F(ScaleCalculators, RateSaveWritesTheDocumentTheRateDialogAndTheUnitsCancelNothing)
{
    auto& rate = open<frmHSCRate>();
    auto& first = openCalculator<frmRateScaleCalc>(rate);
    QTest::mouseClick(first.cmdRTU[2], Qt::LeftButton);
    enter(first.txtPPI, "10");
    QTest::mouseClick(first.cmdCancel, Qt::LeftButton);
    EXPECT_EQ(doc.RateScale, "60.00");
    EXPECT_FALSE(sandbox.memory->has("KM391_Config", "Calculator", "RateTimeUnits"));

    // This destroys the cancelled calculator, so first must not be used from here on. The new one
    // opens at 60 again because the cancelled 3600 was not remembered.
    auto& c = openCalculator<frmRateScaleCalc>(rate);
    EXPECT_EQ(text(c.txtRateTimeUnits), "60");
    QTest::mouseClick(c.cmdRTU[2], Qt::LeftButton);
    choose(c.cboDP, "000.00");
    enter(c.txtPPI, "1000");
    QTest::mouseClick(c.cmdSave, Qt::LeftButton);
    // 3600 * 100 / 1000 = 360.0. The rate scale is stored with its point, unlike the count scale.
    EXPECT_EQ(doc.RateScale, "360.0");
    EXPECT_EQ(doc.RateDP, 2);
    EXPECT_EQ(ToAnsi(rate.txtRate[0]->text()), "360.0");
    EXPECT_EQ(rate.cboRate[2]->currentIndex(), 2);
    EXPECT_EQ(sandbox.memory->get("KM391_Config", "Calculator", "RateTimeUnits", ""), "3600");
}

TEST_F(ScaleCalculators, TheDialogsButtonsOpenTheCalculators)
{
    // The class of the modal dialog that button opens (closed again with its Cancel).
    auto openedBy = [](QPushButton* button) {
        std::string opened;
        // The calculator opens modally from within the click below, which does not return until it
        // is closed. The timer is therefore queued beforehand and fires inside the calculator's
        // own event loop, where it notes the class and clicks Cancel to let the click return.
        QTimer::singleShot(0, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened = modal->metaObject()->className();
                QTest::mouseClick(modal->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            }
        });
        QTest::mouseClick(button, Qt::LeftButton);
        return opened;
    };
    EXPECT_EQ(openedBy(open<frmHSCMainCnt>().cmdScaleCalc), "km391::frmCntScaleCalc");
    EXPECT_EQ(openedBy(open<frmHSCRate>().cmdScaleCalc), "km391::frmRateScaleCalc");
}

} // namespace
} // namespace km391
