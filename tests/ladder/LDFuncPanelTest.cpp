// The special-function frame: its layout and fill for each function, and the entry, check and store of
// what the user types or chooses, driven through the real fields and lists of the Ladder Diagram tab.
#include "document/LadderCells.h"
#include "document/LadderCodec.h"
#include "ladder/ElementPanels.h"
#include "ladder/LDFuncPanel.h"
#include "ladder/LadderTabSupport.h"
#include "widgets/Twips.h"
#include "ladder/LadderWidgets.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>

namespace km391 {
namespace {

class LDFuncTab : public test::LadderTabFixture {
protected:
    LDFuncPanel& func() const { return *page().panels->ldFunc; }
    QLineEdit* Box(int i) const { return func().txtLDFunc[static_cast<std::size_t>(i)]; }
    QComboBox* List(int i) const { return func().cboLDFunc[static_cast<std::size_t>(i)]; }
    QLabel* Label(int i) const { return func().lblLDFunc[static_cast<std::size_t>(i)]; }

    void Select(const std::string& letter, const std::string& number, bool coil = false)
    {
        test::SelectElement(page(), doc(), letter, number, coil);
    }
    // Types text into field i (its whole text replaced) and presses Enter.
    void Enter(int i, const QString& text)
    {
        QLineEdit* box = Box(i);
        box->setFocus(Qt::MouseFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The user picks entry of list i.
    void Choose(int i, int entry)
    {
        QComboBox* list = List(i);
        list->setFocus(Qt::MouseFocusReason);
        list->setCurrentIndex(entry);
        emit list->activated(entry);
    }
    const std::vector<MsgBoxRequest>& Shown() const { return sandbox.boxes->shown; }
};

TEST_F(LDFuncTab, LayoutAndPlaceFollowTheFunctionAndKind)
{
    doc().SetLD_RTC(1, 5, "0");
    struct Case {
        const char* letter;
        bool coil;
        const char* caption;
        int top;
        int height;
    };
    for (const Case c : {Case{"C", false, "LD Counter", 3420, 615}, Case{"C", true, "LD Counter", 4020, 615},
                         Case{"D", false, "LD Display", 3900, 615}, Case{"D", true, "LD Display", 4500, 615},
                         Case{"T", true, "LD Timer", 4020, 1335}, Case{"A", false, "LD Comparator", 3420, 1695},
                         Case{"R", false, "LD RTC", 3420, 1625}}) {
        Select(c.letter, "1", c.coil);
        ASSERT_TRUE(func().fraLDFunc->isVisible()) << c.letter;
        EXPECT_EQ(func().fraLDFunc->title(), c.caption);
        EXPECT_EQ(func().fraLDFunc->y(), Twips(c.top - 360)) << c.letter << c.coil;
        EXPECT_EQ(func().fraLDFunc->height(), Twips(c.height)) << c.letter;
    }
    // An output hides the frame; the timer shown before shows it again.
    Select("K", "1");
    EXPECT_FALSE(func().fraLDFunc->isVisible());
    Select("T", "1", true);
    EXPECT_TRUE(func().fraLDFunc->isVisible());
    EXPECT_EQ(Label(1)->text(), "Time Units:");
    // A redraw hides it.
    page().RedrawLadder();
    EXPECT_FALSE(func().fraLDFunc->isVisible());
}

TEST_F(LDFuncTab, FillShowsTheDocumentAndStoresNothing)
{
    doc().SetLD_Timer(2, 1, "3");
    doc().SetLD_Timer(2, 2, "0");
    doc().SetLD_Timer(2, 3, "0150");
    Select("T", "2");
    const std::string before = doc().FileText();
    EXPECT_EQ(List(0)->currentText(), "One-shot");
    EXPECT_EQ(List(1)->currentText(), "Seconds");
    EXPECT_EQ(Box(2)->text(), "01.50");
    doc().SetLD_Timer(2, 2, "2");
    Select("T", "2");
    EXPECT_EQ(List(1)->currentText(), "Hours:Minutes");
    EXPECT_EQ(Box(2)->text(), "01:50");

    // A preset whose second pair is above 59, filled under minutes: shown and kept as it is stored.
    doc().SetLD_Timer(2, 3, "1275");
    const std::string withPreset = doc().FileText();
    Select("T", "2");
    EXPECT_EQ(Box(2)->text(), "12:75");
    EXPECT_EQ(doc().FileText(), withPreset);
    EXPECT_TRUE(Shown().empty());

    doc().SetLD_Comparator(3, 1, "2");
    doc().SetLD_Comparator(3, 2, "1");
    doc().SetLD_Comparator(3, 3, "4");
    doc().SetLD_Comparator(3, 4, "42");
    Select("A", "3");
    EXPECT_EQ(List(0)->currentText(), "Analog Input 13 (4-20mA)");
    EXPECT_EQ(List(1)->currentText(), "<=");
    EXPECT_EQ(List(2)->currentText(), "Constant");
    EXPECT_EQ(Box(3)->text(), "42");
    EXPECT_TRUE(Box(3)->isEnabled());
    EXPECT_TRUE(Label(3)->isEnabled());
    EXPECT_EQ(Box(3)->maxLength(), 2);

    // The counter after a display: its box is the plain font again, enabled, four characters.
    Select("D", "5");
    EXPECT_FALSE(Box(0)->isEnabled());
    EXPECT_TRUE(Box(0)->font().family().contains("Courier") || QFontInfo(Box(0)->font()).fixedPitch());
    EXPECT_LE(Box(0)->text().size(), 21);
    doc().SetLD_Counter(1, 1, "0250");
    Select("C", "1");
    EXPECT_TRUE(Box(0)->isEnabled());
    EXPECT_EQ(Box(0)->font(), Label(0)->font());
    EXPECT_EQ(Box(0)->maxLength(), 4);
    EXPECT_EQ(Box(0)->text(), "0250");
    EXPECT_EQ(Box(0)->width(), Twips(500));
}

TEST_F(LDFuncTab, ClockFillByRangeType)
{
    struct Time {
        const char* stored;
        const char* shown;
        const char* half;
    };
    for (const Time t : {Time{"0000", "12:00", "A"}, Time{"1200", "12:00", "P"}, Time{"1305", "01:05", "P"},
                         Time{"0930", "09:30", "A"}}) {
        doc().SetLD_RTC(1, 2, t.stored);
        Select("R", "1");
        EXPECT_EQ(Box(1)->text(), t.shown);
        EXPECT_EQ(List(1)->currentText(), t.half);
    }
    doc().SetLD_RTC(1, 5, "3");
    Select("R", "1");
    EXPECT_EQ(func().fraLDFunc->height(), Twips(1225));
    EXPECT_FALSE(List(0)->isVisible());
    EXPECT_FALSE(List(2)->isVisible());
    EXPECT_EQ(List(0)->count(), 8);
    EXPECT_EQ(List(0)->currentText(), "--");
    EXPECT_EQ(List(2)->currentText(), "--");
    EXPECT_EQ(Box(1)->y(), Twips(760));
    EXPECT_EQ(Label(3)->y(), Twips(820));

    doc().SetLD_RTC(2, 5, "0");
    doc().SetLD_RTC(2, 1, "2");
    doc().SetLD_RTC(2, 3, "4");
    Select("R", "2");
    EXPECT_EQ(List(0)->count(), 7);
    EXPECT_EQ(List(2)->count(), 7);
    EXPECT_EQ(Label(0)->text(), "From Day:");
    EXPECT_EQ(Label(2)->text(), "To Day:");
    EXPECT_EQ(List(0)->currentText(), "TU");
    EXPECT_EQ(List(2)->currentText(), "TH");
}

TEST_F(LDFuncTab, NumberEntriesAreFilteredCheckedAndCompleted)
{
    doc().SetLD_Comparator(1, 3, "4");
    Select("A", "1");
    Enter(3, "7x.");
    EXPECT_EQ(Box(3)->text(), "07");
    EXPECT_EQ(doc().LD_Comparator(1, 4), "07");
    EXPECT_EQ(mdi->txtStatus->text(), "Enter Constant for A1");
    // Source 2 set to an input disables the constant and keeps it.
    Choose(2, 1);
    EXPECT_EQ(doc().LD_Comparator(1, 3), "1");
    EXPECT_FALSE(Box(3)->isEnabled());
    EXPECT_EQ(doc().LD_Comparator(1, 4), "07");
    Choose(1, 1);
    EXPECT_EQ(doc().LD_Comparator(1, 2), "1");

    Select("C", "3");
    Enter(0, "5");
    EXPECT_EQ(doc().LD_Counter(3, 1), "0005");
    Enter(0, "123456");
    EXPECT_EQ(doc().LD_Counter(3, 1), "1234");
    const std::string stored = doc().LD_Counter(3, 1);
    Enter(0, "");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].title, "Entry Error");
    EXPECT_EQ(Shown()[0].text, "Counter Preset MUST be in range\r\nof 0000 to 9999.");
    EXPECT_EQ(doc().LD_Counter(3, 1), stored);
    EXPECT_TRUE(Box(0)->hasFocus());
}

TEST_F(LDFuncTab, TimerPresetFollowsTheUnits)
{
    doc().SetLD_Timer(4, 2, "0");
    Select("T", "4");
    Box(2)->setFocus(Qt::MouseFocusReason);
    Box(2)->selectAll();
    QTest::keyClick(Box(2), Qt::Key_Backspace);
    QTest::keyClicks(Box(2), ".");
    EXPECT_EQ(Box(2)->text(), "0.");
    QTest::keyClicks(Box(2), "5.");
    EXPECT_EQ(Box(2)->text(), "0.5");
    Enter(2, "5.5");
    EXPECT_EQ(Box(2)->text(), "05.50");
    EXPECT_EQ(doc().LD_Timer(4, 3), "0550");

    Choose(1, 1); // Minutes:Seconds
    EXPECT_EQ(doc().LD_Timer(4, 2), "1");
    EXPECT_EQ(Box(2)->text(), "05:50");
    Enter(2, "1:30");
    EXPECT_EQ(doc().LD_Timer(4, 3), "0130");
    Enter(2, "1:75");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("seconds"), std::string::npos);
    EXPECT_EQ(doc().LD_Timer(4, 3), "0130");
    EXPECT_EQ(Box(2)->selectedText(), "75");

    // A preset of 12.75 s switched to minutes is clamped, stored and reported; back to seconds quietly.
    Enter(2, "1:30");
    Choose(1, 0);
    Enter(2, "12.75");
    ASSERT_EQ(doc().LD_Timer(4, 3), "1275");
    sandbox.boxes->shown.clear();
    Choose(1, 1);
    EXPECT_EQ(doc().LD_Timer(4, 3), "1259");
    EXPECT_EQ(Box(2)->text(), "12:59");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].title, "Range Error");
    EXPECT_EQ(Shown()[0].text, "Current value for Seconds is > 59.\r\nSeconds will be set to 59.");
    Choose(1, 0);
    EXPECT_EQ(Box(2)->text(), "12.59");
    EXPECT_EQ(Shown().size(), 1u);
    Choose(0, 2);
    EXPECT_EQ(doc().LD_Timer(4, 1), "2");
}

TEST_F(LDFuncTab, ClockTimesAndRangeTypes)
{
    doc().SetLD_RTC(5, 5, "1");
    doc().SetLD_RTC(5, 1, "6");
    doc().SetLD_RTC(5, 3, "0");
    Select("R", "5");
    Choose(1, 0);
    Enter(1, "12:00");
    EXPECT_EQ(doc().LD_RTC(5, 2), "0000");
    Choose(1, 1);
    EXPECT_EQ(doc().LD_RTC(5, 2), "1200");
    Enter(1, "9:5");
    EXPECT_EQ(Box(1)->text(), "09:05");
    EXPECT_EQ(doc().LD_RTC(5, 2), "2105");
    Enter(3, "9:30");
    Choose(3, 1);
    EXPECT_EQ(doc().LD_RTC(5, 4), "2130");
    Enter(1, "13:00");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].text.find("hours"), std::string::npos);
    EXPECT_EQ(doc().LD_RTC(5, 2), "2105");

    Choose(0, 3);
    EXPECT_EQ(doc().LD_RTC(5, 1), "3");
    // Single Day keeps the on day and sets the off day to none.
    Choose(4, 2);
    EXPECT_EQ(doc().LD_RTC(5, 5), "2");
    EXPECT_EQ(doc().LD_RTC(5, 1), "3");
    EXPECT_EQ(doc().LD_RTC(5, 3), "7");
    EXPECT_FALSE(List(2)->isVisible());
    // Every Day, then Daily Range: MO and FR.
    Choose(4, 3);
    EXPECT_EQ(doc().LD_RTC(5, 1), "7");
    EXPECT_EQ(doc().LD_RTC(5, 3), "7");
    EXPECT_EQ(func().fraLDFunc->height(), Twips(1225));
    Choose(4, 0);
    EXPECT_EQ(doc().LD_RTC(5, 1), "1");
    EXPECT_EQ(doc().LD_RTC(5, 3), "5");
    EXPECT_EQ(Label(0)->text(), "From Day:");
    EXPECT_EQ(List(0)->count(), 7);
    EXPECT_EQ(List(2)->count(), 7);
    EXPECT_EQ(List(0)->currentText(), "MO");
    EXPECT_EQ(mdi->txtStatus->text(), "Select Range Type for R5");
}

// A clock time is stored only whole: with no A or P chosen nothing is written.
TEST_F(LDFuncTab, ClockTimeWithoutHalfOfDayKeepsTheStoredTime)
{
    doc().SetLD_RTC(6, 2, "0715");
    doc().SetLD_RTC(6, 5, "0");
    Select("R", "6");
    // A list left without a choice (as a stored time that is no time leaves it).
    List(1)->setCurrentIndex(-1);
    Enter(1, "08:15");
    EXPECT_EQ(doc().LD_RTC(6, 2), "0715");
    Choose(1, 0);
    EXPECT_EQ(doc().LD_RTC(6, 2), "0815");
}

// A command that needs the document (Save As here) stores the value typed so far, as leaving the box would
// store it, and leaves the text as typed: the clock times as much as the numbers.
TEST_F(LDFuncTab, ACommandStoresTheValueTypedSoFarInEveryBox)
{
    doc().SetLD_Comparator(1, 3, "4");
    doc().SetLD_Timer(1, 2, "0");
    doc().SetLD_RTC(1, 5, "0");
    struct Case {
        const char* letter;
        int box;
        const char* typed;
        std::function<std::string()> stored;
        const char* expected;
    };
    const Case cases[] = {
        {"R", 1, "930", [this] { return doc().LD_RTC(1, 2); }, "0930"},
        {"C", 0, "5", [this] { return doc().LD_Counter(1, 1); }, "0005"},
        {"A", 3, "7", [this] { return doc().LD_Comparator(1, 4); }, "07"},
        {"T", 2, "5", [this] { return doc().LD_Timer(1, 3); }, "0500"},
        {"R", 3, "5", [this] { return doc().LD_RTC(1, 4); }, "0500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + " box " + std::to_string(c.box));
        Window()->sstDocTabs->tabBar()->setFocus(Qt::OtherFocusReason);  // out of the last box
        Select(c.letter, "1");
        QLineEdit* box = Box(c.box);
        ASSERT_TRUE(box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        SaveAs(FilePath("functions.ztr"));
        EXPECT_EQ(c.stored(), c.expected);
        EXPECT_EQ(box->text().toStdString(), c.typed);
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(Shown().empty());
    }
}

// Every kind of parameter field: a click into it selects its whole text, so the first digit typed replaces
// it; after Enter has accepted the entry the completed text is selected again.
TEST_F(LDFuncTab, TheFirstDigitAfterAClickOrAfterEnterReplacesTheText)
{
    doc().SetLD_Comparator(1, 3, "4");
    doc().SetLD_Timer(1, 2, "0");
    doc().SetLD_Timer(2, 2, "1");
    doc().SetLD_RTC(1, 5, "0");
    struct Case {
        const char* letter;
        const char* number;
        int box;
        const char* typed;     // replaces the text after the click
        const char* accepted;  // shown after Enter
        const char* stored;
    };
    const Case cases[] = {
        {"C", "1", 0, "5", "0005", "0005"},    {"A", "1", 3, "7", "07", "07"},
        {"T", "1", 2, "5", "05.00", "0500"},   {"T", "2", 2, "130", "01:30", "0130"},
        {"R", "1", 1, "930", "09:30", "0930"}, {"R", "1", 3, "5", "05:00", "0500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + c.number + " box " + std::to_string(c.box));
        Select(c.letter, c.number);
        QLineEdit* box = Box(c.box);
        ASSERT_TRUE(box->isVisible());
        Window()->sstDocTabs->tabBar()->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        EXPECT_EQ(box->selectedText(), box->text());
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.typed);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text().toStdString(), c.accepted);
        EXPECT_EQ(box->selectedText(), box->text());
        QTest::keyClick(box, Qt::Key_1);
        EXPECT_EQ(box->text().toStdString(), "1");
        // A click into the field that has the focus only places the caret.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        EXPECT_FALSE(box->hasSelectedText());
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        QTest::keyClick(box, Qt::Key_Return);
    }
    EXPECT_EQ(doc().LD_Counter(1, 1), "0005");
    EXPECT_EQ(doc().LD_Comparator(1, 4), "07");
    EXPECT_EQ(doc().LD_Timer(1, 3), "0500");
    EXPECT_EQ(doc().LD_Timer(2, 3), "0130");
    EXPECT_TRUE(Shown().empty());
}

// While the counter preset holds a refused (empty) text, a click on the ladder picture and a click on
// another tab do nothing but bring the box once each, with the field and its text kept in view.
TEST_F(LDFuncTab, ARefusedEntryKeepsThePanelAndTheTabAgainstClicksElsewhere)
{
    doc().SetLD_Counter(1, 1, "0042");
    Select("C", "1");
    const std::string before = doc().FileText();
    QLineEdit* box = Box(0);
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Delete);
    ASSERT_EQ(box->text(), "");

    LadderPicture* pic = page().picLD;
    QTest::mouseClick(pic, Qt::LeftButton, {}, pic->toPixel(2424, 300));
    test::settle();
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].title, "Entry Error");
    EXPECT_TRUE(func().fraLDFunc->isVisible());
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->text(), "");

    QTabBar* tabs = Window()->sstDocTabs->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frm3318m200::TabHSC).center());
    test::settle();
    EXPECT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabLadder);
    EXPECT_TRUE(box->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + " " + QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(doc().FileText(), before);

    // Corrected, the same click goes to the other tab with the entry stored.
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(frm3318m200::TabHSC).center());
    test::settle();
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabHSC);
    EXPECT_EQ(doc().LD_Counter(1, 1), "0012");
    EXPECT_EQ(Shown().size(), 2u);
}

// A preset stored with seconds above 59 is shown as stored; passing through its field changes nothing.
TEST_F(LDFuncTab, APresetTheUnitsCannotHoldIsShownAndKeptAsStored)
{
    doc().SetLD_Timer(3, 2, "1");
    doc().SetLD_Timer(3, 3, "0175");
    Select("T", "3");
    const std::string before = doc().FileText();
    QLineEdit* box = Box(2);
    EXPECT_EQ(box->text(), "01:75");
    Window()->sstDocTabs->tabBar()->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Tab);
    test::settle();
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(box->text(), "01:75");
    EXPECT_EQ(doc().FileText(), before);
    EXPECT_TRUE(Shown().empty());
}

} // namespace
} // namespace km391
