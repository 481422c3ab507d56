/*
 * Works one parameter set page over a document through focus changes, keys and clicks, and checks
 * that the stored digits, the grid and the value boxes agree. The page is filled with the loading
 * flag raised and then shown, so the values a test needs at opening are put in the document first.
 * Fakes record message boxes and status texts, which lets refusals and help be read back. Later
 * changes made straight in the document show only after a refresh; the last test checks that
 * selecting the tab again in the real window brings one about.
 */
#include "base/Clock.h"
#include "document/c3318m200.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/ParameterSetsPage.h"
#include "platform/MessageBox.h"
#include "support/ListKeys.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"
#include "widgets/FlexGrid.h"
#include "widgets/Globals.h"
#include "widgets/StatusHelp.h"
#include "platform/ProgramColor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace km391;

namespace {

using test::settle;

// Holds the document, the page over it and the recorders. Sets are counted from 1 in the document
// and the grid, but options, buttons and value boxes are indexed from 0.
class ParameterSetsPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The date and the message boxes are replaced before the document gets its defaults and
        // before a page exists, so neither meets the real ones.
        SetTodaySource([] { return CivilDate{2007, 4, 5}; });
        SetMessageBoxes(boxes);
        doc.DefaultAll();
    }

    void TearDown() override
    {
        // The page goes first, while the fakes are still installed, so whatever it does on
        // destruction still meets them.
        tab.reset();
        SetMessageBoxes(nullptr);
        SetTodaySource({});
    }

    // Builds the tab over the document as it stands, filled while "loading", then shown.
    void open()
    {
        TabHost host;
        // The flag is read at each call, not copied, so a test can raise loading again after the
        // page is open.
        host.loading = [this] { return loading; };
        host.bringToFront = [this] { ++broughtToFront; };
        // Opening again replaces the earlier page, which lets one test run several cases over the
        // same document.
        tab = std::make_unique<ParameterSetsPage>(doc, host);
        loading = true;
        tab->LoadParaSets();
        loading = false;
        // A failure here returns from open() only, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE; otherwise they would go on with a page that is not active.
        ASSERT_TRUE(test::ShowActive(tab.get()));
    }

    QLineEdit* box(int field) const { return tab->txtPS.at(static_cast<std::size_t>(field)); }
    // Row 0 holds the headings, so the row equals the set number; column 0 holds the set number,
    // so field k stands in column k + 1.
    QString cell(int row, int column) const { return tab->grdPS->textMatrix(row, column); }

    // Types into a value box as the user does: into the box, the whole text selected, then the keys.
    void typeInto(int field, const QString& keys)
    {
        // Qt selects all the text of a line edit that gains the focus by the Tab key, so the keys
        // replace the old value instead of adding to it. The assertions below stop the typing if
        // that did not happen.
        box(field)->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), box(field));
        ASSERT_TRUE(box(field)->hasSelectedText());
        QTest::keyClicks(box(field), keys);
    }

    void leave(int field)
    {
        // Tab makes the page check and store the value. A refused value keeps the focus in the
        // box, so the focus has not always moved when this returns.
        QTest::keyClick(box(field), Qt::Key_Tab);
        settle();
    }

    void clickOption(int index)
    {
        QRadioButton* option = tab->optParaSet.at(static_cast<std::size_t>(index));
        // Clicks close to the left edge, on the indicator, because the empty part of a wide option
        // button does not react.
        QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
        settle();
    }

    void clickButton(int index)
    {
        // A real click also moves the focus, so an edit still open in a value box is confirmed on
        // the way, and a disabled button ignores it.
        QTest::mouseClick(tab->cmdPSCopy.at(static_cast<std::size_t>(index)), Qt::LeftButton);
        settle();
    }

    // Picks an item of a list with the arrow keys, as the user does.
    static void choose(QComboBox* list, int index)
    {
        ASSERT_TRUE(test::ChooseByKeys(list, index));
        settle();
    }

    // The look is "selected", "in use" or "grey". One call checks both places that show a set's
    // state: its option button and its whole grid row.
    void expectLook(int set, const char* look)
    {
        SCOPED_TRACE(std::string("set ") + std::to_string(set) + " " + look);
        const std::string wanted = look;
        QRadioButton* option = tab->optParaSet.at(static_cast<std::size_t>(set - 1));
        const QColor text = tab->palette().color(QPalette::Active, QPalette::WindowText);
        // Read at each call, so after a change of HighlightColor the same check expects the new
        // colour.
        const QColor highlight = ColorFromRGB(HighlightColor);
        if (wanted == "selected") {
            EXPECT_TRUE(option->font().bold());
            EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), highlight);
            EXPECT_TRUE(option->isEnabled());
        } else {
            EXPECT_FALSE(option->font().bold());
            EXPECT_EQ(option->palette().color(QPalette::Active, QPalette::WindowText), text);
            // Only a grey set has its option disabled, so sets beyond the number in use cannot be
            // selected by a click.
            EXPECT_EQ(option->isEnabled(), wanted == "in use");
        }
        const QColor back = wanted == "grey" ? ColorFromRGB(GrayCellBackColor) : tab->palette().color(QPalette::Base);
        const QColor fore = wanted == "selected" ? highlight
                            : wanted == "grey"   ? ColorFromRGB(GrayCellForeColor)
                                                 : tab->palette().color(QPalette::Text);
        FlexGrid* grid = tab->grdPS;
        // The bound is inclusive: column 0 is the set number and the columns 1 to Fields are the
        // values.
        for (int column = 0; column <= ParameterSetsPage::Fields; ++column) {
            EXPECT_EQ(grid->cellFontBold(set, column), wanted == "selected") << column;
            EXPECT_EQ(grid->cellForeColor(set, column), fore) << column;
            // The set numbers keep the headings' colour.
            EXPECT_EQ(grid->cellBackColor(set, column), column > 0 ? back : tab->palette().color(QPalette::Button)) << column;
        }
    }

    // Reads the document and not the grid, so copying is checked where it counts, in the stored
    // digits.
    std::vector<std::string> setValues(int set) const
    {
        std::vector<std::string> values;
        for (int k = 0; k < ParameterSetsPage::Fields; ++k)
            values.push_back(ParameterSetsPage::StoredValue(doc, k, set));
        return values;
    }

    std::shared_ptr<test::FakeMessageBoxes> boxes = std::make_shared<test::FakeMessageBoxes>();
    c3318m200 doc;
    bool loading = false;
    int broughtToFront = 0;
    std::vector<std::string> help;  // the status line, as it was shown
    // Declared after help, which its callback fills, and before the page, so members are destroyed
    // in an order that leaves the callback a live list.
    test::StatusLineFrame statusFrame{[this](const std::string& text) { help.push_back(text); }};
    std::unique_ptr<ParameterSetsPage> tab;
};

TEST_F(ParameterSetsPageTest, ANewDocumentShowsOneSetInUseAndTheOthersGreyed)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(tab->cboPSUsed->currentText(), "1");
    EXPECT_EQ(tab->selectedParaSet(), 0);
    EXPECT_TRUE(tab->optParaSet[0]->isChecked());
    expectLook(1, "selected");
    for (int set = 2; set <= 10; ++set)
        expectLook(set, "grey");
    for (QComboBox* list : tab->cboParaSel)
        EXPECT_EQ(list->currentText(), "Para. Set 1 Only");

    const QStringList headings = {"Para Set", "Preset 1", "Preset 2", "Preset 3", "Preset 4", "Preset 5",
                                  "Prewarn", "Batch Preset", "Totalizer Preset", "Main Cnt Offset",
                                  "Totalizer Offset", "RH Preset", "RL Preset"};
    // The first entry is the set number, so box k is compared with entry k + 1. The defaults are
    // not all zero: RH Preset starts at 99999.
    const QStringList values = {"1",      "000000", "000000",   "000000", "000000",   "000000", "00000",
                                "000000", "00000000", "000000", "00000000", "99999", "00000"};
    ASSERT_EQ(tab->grdPS->rows(), 11);
    ASSERT_EQ(tab->grdPS->cols(), 13);
    for (int column = 0; column <= 12; ++column) {
        EXPECT_EQ(cell(0, column), headings[column]);
        EXPECT_EQ(cell(1, column), values[column]);
        EXPECT_EQ(tab->grdPS->effectiveAlignment(5, column), Qt::AlignCenter);
    }
    for (int k = 0; k < ParameterSetsPage::Fields; ++k)
        EXPECT_EQ(box(k)->text(), values[k + 1]);
    EXPECT_EQ(tab->lblPS[0]->text(), "   Value   (Para. Set 1)");
    EXPECT_EQ(tab->lblPS[2]->text(), "   Value   (Para. Set 1)");
    EXPECT_EQ(tab->cmdPSCopy[0]->text(), "Copy");
    EXPECT_TRUE(tab->cmdPSCopy[0]->isEnabled());
    // Only the selected set offers Copy. The Paste buttons stay disabled until a Copy has been
    // clicked.
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(tab->cmdPSCopy[i]->text(), "Paste");
        EXPECT_FALSE(tab->cmdPSCopy[i]->isEnabled());
    }
    // Every button stands beside its grid row.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(tab->cmdPSCopy[i]->geometry().top(), tab->grdPS->geometry().top() + tab->grdPS->cellRect(i + 1, 0).top());
}

TEST_F(ParameterSetsPageTest, ControlsCarryTheirNames)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The lookup goes by object name, with the index in brackets for control arrays; comparing
    // pointers shows that name and array place belong to the same control.
    EXPECT_EQ(tab->findChild<FlexGrid*>("grdPS"), tab->grdPS);
    EXPECT_EQ(tab->findChild<QComboBox*>("cboPSUsed"), tab->cboPSUsed);
    EXPECT_EQ(tab->findChild<QLineEdit*>("txtPS(11)"), box(11));
    EXPECT_EQ(tab->findChild<QRadioButton*>("optParaSet(9)"), tab->optParaSet[9]);
    EXPECT_EQ(tab->findChild<QComboBox*>("cboParaSel(4)"), tab->cboParaSel[4]);
    EXPECT_EQ(tab->findChild<QPushButton*>("cmdPSCopy(3)"), tab->cmdPSCopy[3]);
    EXPECT_EQ(tab->findChild<QLabel*>("lblRunData(7)")->text(), "Totalizer Preset:");
    EXPECT_EQ(tab->findChild<QLabel*>("lblRunData(19)")->text(), "Totalizer Preset:");
}

// A typed value is completed to the field's shape, shown in the box and the grid, and stored as its digits.
TEST_F(ParameterSetsPageTest, ATypedValueIsStoredAsFixedWidthDigits)
{
    struct Case {
        int countDP, rateDP, totalMode, field;
        QString typed, shown;
        std::string stored;
    };
    // A value is filled up to its field's shape and stored without the point: with CountDP 2, 12.3
    // in field 4 shows as 0012.30 and is stored as 001230. RateDP shapes fields 10 and 11 instead,
    // so 0.5 with RateDP 4 becomes 0.5000 and 05000. Field 6 shows no decimals even with CountDP
    // 3, and field 7 shows none with CountDP 2 once TotalMode is 3.
    const std::vector<Case> cases = {
        {2, 0, 0, 0, "5", "0005.00", "000500"},
        {2, 0, 0, 4, "12.3", "0012.30", "001230"},
        {5, 0, 0, 5, ".12345", ".12345", "12345"},  // the point typed first becomes "0."
        {4, 0, 0, 5, "9.9999", "9.9999", "99999"},
        {5, 0, 0, 1, "9.5", "9.50000", "950000"},
        {2, 0, 3, 7, "12345678", "12345678", "12345678"},
        {2, 0, 0, 9, "7", "000007.00", "00000700"},
        {3, 0, 0, 6, "42", "000042", "000042"},
        {0, 1, 0, 10, "5", "0005.0", "00050"},
        {0, 4, 0, 11, "0.5", "0.5000", "05000"},
        {0, 0, 0, 8, "77", "000077", "000077"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " into " + std::to_string(c.field));
        // Defaults come back for each case, then the decimals are set before the page is built,
        // because the boxes take their shape from the document when filled.
        doc.DefaultAll();
        doc.CountDP = static_cast<std::uint8_t>(c.countDP);
        doc.RateDP = static_cast<std::uint8_t>(c.rateDP);
        doc.TotalMode = static_cast<std::uint8_t>(c.totalMode);
        ASSERT_NO_FATAL_FAILURE(open());
        typeInto(c.field, c.typed);
        leave(c.field);
        EXPECT_TRUE(boxes->shown.empty());
        EXPECT_EQ(box(c.field)->text(), c.shown);
        EXPECT_EQ(cell(1, c.field + 1), c.shown);
        EXPECT_EQ(ParameterSetsPage::StoredValue(doc, c.field, 1), c.stored);
    }
}

TEST_F(ParameterSetsPageTest, EachFieldTakesItsLengthAndRange)
{
    struct Case {
        int countDP, rateDP, totalMode, field, maxLength;
        std::string minText, maxText;
    };
    // The length counts the point: six digits with CountDP 2 need 7. Field 5 with CountDP 5 shows
    // five digits behind a leading point, six characters, yet takes 7, which leaves room for the
    // zero that a typed point brings along. With TotalMode 3, fields 7 and 9 lose their decimals
    // but keep length 9, while field 8 still has its two.
    const std::vector<Case> cases = {
        {2, 0, 0, 0, 7, "0000.00", "9999.99"},     {2, 0, 3, 7, 9, "00000000", "99999999"},
        {2, 0, 3, 9, 9, "00000000", "99999999"},   {2, 0, 3, 8, 7, "0000.00", "9999.99"},
        {5, 0, 0, 5, 7, ".00000", ".99999"},       {5, 0, 0, 0, 7, "0.00000", "9.99999"},
        {5, 0, 0, 6, 6, "000000", "999999"},       {0, 1, 0, 10, 6, "0000.0", "9999.9"},
        {0, 0, 0, 7, 8, "00000000", "99999999"},   {2, 0, 1, 9, 9, "000000.00", "999999.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " with CountDP " + std::to_string(c.countDP));
        doc.CountDP = static_cast<std::uint8_t>(c.countDP);
        doc.RateDP = static_cast<std::uint8_t>(c.rateDP);
        doc.TotalMode = static_cast<std::uint8_t>(c.totalMode);
        // The form is worked out from the document alone, so no page is needed. The document is
        // not reset between cases, which is harmless as all three inputs are set each time.
        const ParameterSetsPage::FieldForm form = ParameterSetsPage::FormOf(doc, c.field);
        EXPECT_EQ(form.maxLength, c.maxLength);
        EXPECT_EQ(form.minText, c.minText);
        EXPECT_EQ(form.maxText, c.maxText);
    }

    doc.CountDP = 2;
    doc.TotalMode = 3;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(box(0)->maxLength(), 7);
    EXPECT_EQ(box(7)->maxLength(), 9);
    // Nine keys go into a box of length 7; the last two are dropped, and the value is not
    // confirmed.
    typeInto(0, "123456789");
    EXPECT_EQ(box(0)->text(), "1234567");
    // The help names the field, the set and the range.
    EXPECT_EQ(help.back(), "Enter Preset 1 for Parameter Set 1.  Range: 0000.00 to 9999.99.");
}

TEST_F(ParameterSetsPageTest, AValueOutOfRangeIsRefusedAndNothingChanges)
{
    doc.CountDP = 2;
    ASSERT_NO_FATAL_FAILURE(open());
    const c3318m200 before = doc;
    // Five characters fit the length of 7, but 99999 is above 9999.99, so the range check has to
    // catch this one.
    typeInto(0, "99999");
    QTest::keyClick(box(0), Qt::Key_Return);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].title, "Entry Error");
    EXPECT_EQ(boxes->shown[0].text, "Preset 1 MUST be in range\r\nof 0000.00 to 9999.99.");
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // The refused text stays, fully selected, so the next keys typed replace it.
    EXPECT_EQ(box(0)->selectedText(), box(0)->text());
    EXPECT_EQ(cell(1, 1), "0000.00");
    EXPECT_TRUE(doc == before);

    // Leaving is refused too; corrected and confirmed with Enter, the rewritten text is selected.
    leave(0);
    EXPECT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(QApplication::focusWidget(), box(0));
    // Selects explicitly, so the correction replaces the refused text whatever the second refusal
    // left selected.
    box(0)->selectAll();
    QTest::keyClicks(box(0), "99.9");
    QTest::keyClick(box(0), Qt::Key_Return);
    // The count is still two: 99.9 was accepted without a further box, shown as 0099.90 and stored
    // as 009990.
    EXPECT_EQ(boxes->shown.size(), 2u);
    EXPECT_EQ(box(0)->selectedText(), "0099.90");
    EXPECT_EQ(doc.Preset1(1), "009990");
}

TEST_F(ParameterSetsPageTest, CopyAndPasteCopyAWholeSet)
{
    doc.ParaSetsMaxUsed = 4;
    ASSERT_NO_FATAL_FAILURE(open());
    for (int k = 0; k < ParameterSetsPage::Fields; ++k) {
        // Each field gets a different number, 1 to 12, so a value pasted into the wrong field
        // would show.
        typeInto(k, QString::number(k + 1));
        leave(k);
    }
    const std::vector<std::string> set1 = setValues(1);
    ASSERT_EQ(set1[0], "000001");
    ASSERT_EQ(set1[11], "00012");
    // Set 4 is in use but never pasted to, so it shows that a Paste changes only its own set.
    const std::vector<std::string> set4 = setValues(4);

    clickButton(0);  // Copy
    for (int i = 0; i < 10; ++i) {
        // Copy enables the buttons of the four sets in use and leaves those of sets 5 to 10
        // disabled.
        EXPECT_EQ(tab->cmdPSCopy[i]->isEnabled(), i < 4) << i;
        EXPECT_EQ(tab->cmdPSCopy[i]->text(), i == 0 ? "Copy" : "Paste");
    }
    clickButton(1);  // Paste
    // A second Paste needs no new Copy, as pasting leaves the copied set available.
    clickButton(2);
    EXPECT_EQ(setValues(2), set1);
    EXPECT_EQ(setValues(3), set1);
    EXPECT_EQ(setValues(4), set4);
    for (int column = 1; column <= 12; ++column) {
        EXPECT_EQ(cell(2, column), cell(1, column));
        EXPECT_EQ(cell(3, column), cell(1, column));
    }

    // Selecting another set turns every other button back into a disabled Paste.
    clickOption(2);
    // The index counts from 0, so 2 is set 3; its last box shows 00012, the value pasted from set
    // 1.
    EXPECT_EQ(tab->selectedParaSet(), 2);
    EXPECT_EQ(box(11)->text(), "00012");
    EXPECT_EQ(tab->lblPS[0]->text(), "   Value   (Para. Set 3)");
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(tab->cmdPSCopy[i]->text(), i == 2 ? "Copy" : "Paste");
        EXPECT_EQ(tab->cmdPSCopy[i]->isEnabled(), i == 2);
    }
    expectLook(3, "selected");
    expectLook(1, "in use");
}

// A Paste clicked while a value is still being edited confirms the edit; the accepted value turns the
// Paste buttons off, so nothing is pasted.
TEST_F(ParameterSetsPageTest, PasteWithAnUnconfirmedEditConfirmsTheEditOnly)
{
    doc.ParaSetsMaxUsed = 2;
    ASSERT_NO_FATAL_FAILURE(open());
    clickButton(0);
    // Without an enabled Paste the click below would do nothing, and the test would pass without
    // testing the edit.
    ASSERT_TRUE(tab->cmdPSCopy[1]->isEnabled());
    const std::vector<std::string> set2 = setValues(2);
    // Typed but neither confirmed nor left, so it is the click on Paste that takes the focus away
    // and ends the edit.
    typeInto(0, "7");
    clickButton(1);
    EXPECT_EQ(doc.Preset1(1), "000007");
    EXPECT_EQ(setValues(2), set2);
    EXPECT_FALSE(tab->cmdPSCopy[1]->isEnabled());
}

TEST_F(ParameterSetsPageTest, LoweringTheSetsInUseSelectsSetOneAndGreysTheRest)
{
    doc.ParaSetsMaxUsed = 5;
    doc.SetPreset1(4, "000044");
    doc.SetPreset1(5, "000055");
    ASSERT_NO_FATAL_FAILURE(open());
    // Selects set 5, which the lowering below puts out of use, so the page has to move its
    // selection.
    clickOption(4);
    ASSERT_EQ(tab->selectedParaSet(), 4);
    expectLook(5, "selected");

    // List items count from 0, so item 2 means three sets. The selection returns to set 1, whose
    // Preset 1 of 000000 replaces 000055 in the box.
    choose(tab->cboPSUsed, 2);
    EXPECT_EQ(doc.ParaSetsMaxUsed, 3);
    EXPECT_EQ(tab->selectedParaSet(), 0);
    EXPECT_EQ(box(0)->text(), "000000");
    expectLook(1, "selected");
    expectLook(2, "in use");
    expectLook(3, "in use");
    for (int set = 4; set <= 10; ++set)
        expectLook(set, "grey");
    // Greying a set keeps its values in the document, which is why raising the number again below
    // brings 000055 back into the grid.
    EXPECT_EQ(doc.Preset1(4), "000044");
    EXPECT_EQ(doc.Preset1(5), "000055");

    choose(tab->cboPSUsed, 4);
    EXPECT_EQ(doc.ParaSetsMaxUsed, 5);
    expectLook(5, "in use");
    EXPECT_EQ(cell(5, 1), "000055");
    clickOption(3);
    EXPECT_EQ(box(0)->text(), "000044");
}

TEST_F(ParameterSetsPageTest, TheValueSourceListsStoreTheirChoice)
{
    ASSERT_NO_FATAL_FAILURE(open());
    choose(tab->cboParaSel[3], 1);
    // List 3 belongs to value 4, as lists count from 0 and ParaSetSel from 1. Value 5 is checked
    // at the end to catch a choice stored one place off.
    EXPECT_EQ(doc.ParaSetSel(4), 1);
    EXPECT_EQ(help.back(), "Select Parameter Set for Preset 4");
    choose(tab->cboParaSel[3], 0);
    EXPECT_EQ(doc.ParaSetSel(4), 0);
    EXPECT_EQ(doc.ParaSetSel(5), 0);
}

TEST_F(ParameterSetsPageTest, AChangedCountDPRedrawsTheGridAndTheBoxes)
{
    doc.ParaSetsMaxUsed = 3;
    doc.SetPreset1(1, "001500");
    doc.SetTotalPreset(2, "12345678");
    doc.SetRHPreset(3, "12345");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(cell(1, 1), "001500");

    // Changed behind the page's back, so grid and boxes still show the old shape until the
    // refresh.
    doc.CountDP = 2;
    doc.RateDP = 1;
    tab->RefreshParaSets();
    EXPECT_EQ(cell(1, 1), "0015.00");
    EXPECT_EQ(box(0)->text(), "0015.00");
    // Only the point is placed anew, the digits stay: 12345678 with CountDP 2 reads 123456.78, and
    // 12345 with RateDP 1 reads 1234.5.
    EXPECT_EQ(cell(2, 8), "123456.78");
    EXPECT_EQ(cell(3, 11), "1234.5");
    EXPECT_EQ(doc.Preset1(1), "001500");

    // TotalMode 3 takes the decimals from the totalizer preset alone; Preset 1 keeps the two that
    // CountDP gives it.
    doc.TotalMode = 3;
    tab->RefreshParaSets();
    EXPECT_EQ(cell(2, 8), "12345678");
    EXPECT_EQ(cell(1, 1), "0015.00");

    // The boxes take the new shape at once.
    typeInto(0, "1.5");
    leave(0);
    // The box filled 1.5 up to 0001.50 and dropped the point; under the old shape without decimals
    // the digits would have differed.
    EXPECT_EQ(doc.Preset1(1), "000150");
    expectLook(1, "selected");
}

TEST_F(ParameterSetsPageTest, ANewHighlightColourIsPaintedOnRefresh)
{
    ASSERT_NO_FATAL_FAILURE(open());
    // The colour is a global shared with other tests, so it is put back below; the checks in
    // between do not end the test early, so that line is reached.
    const std::int32_t saved = HighlightColor;
    HighlightColor = RGBColor(0, 128, 0);
    tab->RefreshHighlight();
    expectLook(1, "selected");
    HighlightColor = saved;
    tab->RefreshHighlight();
    expectLook(1, "selected");
}

TEST_F(ParameterSetsPageTest, FillingStoresNothingAndCopesWithValuesTheListsLack)
{
    // No list item matches zero sets or a selection of 7, so both lists must show nothing selected
    // instead of storing the nearest choice.
    doc.ParaSetsMaxUsed = 0;
    doc.SetParaSetSel(2, 7.0);
    doc.SetPreset1(1, "5");  // not of the field's width
    doc.CountDP = 2;
    const c3318m200 before = doc;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(doc == before);
    EXPECT_EQ(tab->cboPSUsed->currentIndex(), -1);
    EXPECT_EQ(tab->cboParaSel[1]->currentIndex(), -1);
    // The short value is shown as it stands, with a point but no zeros filled in, and the document
    // keeps its "5".
    EXPECT_EQ(cell(1, 1), ".5");
    expectLook(1, "selected");
    expectLook(2, "grey");

    // Loading again while shown (after a defaults button) stores nothing either.
    doc.DefaultHSCParaData();
    // Taken after the defaults and before loading. This time the loading flag is down, so
    // LoadParaSets itself must keep the list changes it makes from being stored.
    const c3318m200 defaults = doc;
    tab->LoadParaSets();
    EXPECT_TRUE(doc == defaults);
    EXPECT_EQ(tab->cboPSUsed->currentText(), "1");
}

TEST_F(ParameterSetsPageTest, FocusShowsEachControlsHelp)
{
    doc.ParaSetsMaxUsed = 3;
    doc.CountDP = 2;
    ASSERT_NO_FATAL_FAILURE(open());
    // Selects set 3, so the help of the value boxes must name that set and not the first one.
    clickOption(2);
    EXPECT_EQ(help.back(), "Select Parameter Set to View/Edit");
    const std::vector<std::pair<QWidget*, std::string>> cases = {
        {box(0), "Enter Preset 1 for Parameter Set 3.  Range: 0000.00 to 9999.99."},
        {box(10), "Enter Rate High Preset for Parameter Set 3.  Range: 00000 to 99999."},
        {tab->cboPSUsed, "Select Maximum Parameter Sets Used."},
        {tab->cboParaSel[11], "Select Parameter Set for Rate Low Preset"},
        {tab->cmdPSCopy[2], "Click to Copy selected Parameter Set Data"},
    };
    for (const auto& [control, expected] : cases) {
        control->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(help.back(), expected);
        // Going back to the option between cases changes the status text, so the next help cannot
        // be a leftover of the previous case.
        tab->optParaSet[2]->setFocus(Qt::TabFocusReason);
        settle();
        EXPECT_EQ(help.back(), "Select Parameter Set to View/Edit");
    }
    EXPECT_GT(broughtToFront, 0);  // the value boxes bring their tab forward
}

TEST_F(ParameterSetsPageTest, NothingIsStoredWhileTheWindowLoads)
{
    doc.ParaSetsMaxUsed = 3;
    ASSERT_NO_FATAL_FAILURE(open());
    const c3318m200 before = doc;
    // Raised only after opening, so the page is fully shown and takes the input; the flag alone
    // must hold back the store, for the value box and for both kinds of list.
    loading = true;
    typeInto(0, "5");
    leave(0);
    choose(tab->cboParaSel[0], 1);
    choose(tab->cboPSUsed, 5);
    loading = false;
    EXPECT_TRUE(doc == before);
}

// ---- In the document window ----

using ParaSetsInDocumentWindow = test::DocumentWindowFixture;

// Uses the real window, since it is the switch between tabs that has to make the page read the
// decimals again.
TEST_F(ParaSetsInDocumentWindow, DecimalsChangedElsewhereShowWhenTheTabIsSelectedAgain)
{
    New();
    ASSERT_NE(Window(), nullptr);
    EXPECT_TRUE(*CurrentDocument == *FactoryDocument());  // the load stored nothing
    ParameterSetsPage* tab = Window()->pageParaSets;
    QTabWidget* tabs = Window()->sstDocTabs;
    tabs->setCurrentIndex(frm3318m200::TabParaSets);
    TypeInto(tab->txtPS[0], QStringLiteral("15"));
    // Confirmed while CountDP still has its factory value, so 15 is stored as 000015 before the
    // decimals change.
    QTest::keyClick(tab->txtPS[0], Qt::Key_Return);
    EXPECT_EQ(CurrentDocument->Preset1(1), "000015");

    tabs->setCurrentIndex(frm3318m200::TabHSC);
    CurrentDocument->CountDP = 2;  // as the main counter dialog does
    tabs->setCurrentIndex(frm3318m200::TabParaSets);
    EXPECT_EQ(tab->grdPS->textMatrix(1, 1), "0000.15");
    EXPECT_EQ(tab->txtPS[0]->text(), "0000.15");
    // The box was reshaped too: six digits and the point make 7 characters. The stored digits stay
    // 000015 and merely read as 0000.15.
    EXPECT_EQ(tab->txtPS[0]->maxLength(), 7);
    EXPECT_EQ(CurrentDocument->Preset1(1), "000015");
}

} // namespace
