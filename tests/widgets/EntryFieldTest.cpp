#include "base/Clock.h"
#include "platform/MessageBox.h"
#include "widgets/EntryField.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace km391;

namespace {

using test::settle;

class EntryFieldTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTodaySource([] { return CivilDate{2007, 4, 5}; });
        SetMessageBoxes(boxes);
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        next = new QLineEdit(&window);
        button = new QPushButton("OK", &window);
        layout->addWidget(field);
        layout->addWidget(next);
        layout->addWidget(button);
        ASSERT_TRUE(test::ShowActive(&window));
        field->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), field);
    }

    void TearDown() override
    {
        SetMessageBoxes(nullptr);
        SetTodaySource({});
    }

    EntryField* attach(EntryRule rule)
    {
        return new EntryField(field, std::move(rule), [this](const std::string& text) { stored.push_back(text); });
    }

    void type(const QString& keys) { QTest::keyClicks(field, keys); }

    void tabAway()
    {
        QTest::keyClick(field, Qt::Key_Tab);
        settle();
    }

    void expectRefusedAndKept(const std::string& message, const QString& selected)
    {
        ASSERT_EQ(boxes->shown.size(), 1u);
        const MsgBoxRequest& box = boxes->shown.back().request;
        EXPECT_EQ(box.text, message);
        EXPECT_EQ(box.title, "Entry Error");
        EXPECT_EQ(box.buttons(), MsgOkOnly);
        EXPECT_EQ(box.icon(), MsgExclamation);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->selectedText(), selected);
        EXPECT_TRUE(stored.empty());
    }

    std::shared_ptr<test::FocusRecordingBoxes> boxes = std::make_shared<test::FocusRecordingBoxes>();
    QWidget window;
    QLineEdit* field = nullptr;
    QLineEdit* next = nullptr;
    QPushButton* button = nullptr;
    std::vector<std::string> stored;
};

const NumberRule RtuAddressRule{"000", "Modbus RTU Address", "000", "247"};
const NumberRule CountScale{"0.00000", "Count Scale", "0.00001", "9.99999"};
const NumberRule TimerPreset{"00.00", "Timer Preset", "00.00", "99.99"};
const TimeRule RtcOnTime{"HH:MM", "RTC On Time", "12", "59"};
const TimeRule MinSecPreset{"MM:SS", "Timer Preset", "99", "59"};
const std::string RtuMessage = "Modbus RTU Address MUST be in range\r\nof 000 to 247.";

// ---- Refusals: the focus and the selection around the box ----

// A refused number is selected whole once its box has closed; the field has the focus while it is open.
TEST_F(EntryFieldTest, ARefusedNumberIsSelectedWholeOnceTheBoxHasClosed)
{
    attach(RtuAddressRule);
    type("248");
    field->setCursorPosition(1);
    tabAway();
    ASSERT_NO_FATAL_FAILURE(expectRefusedAndKept(RtuMessage, "248"));
    EXPECT_EQ(boxes->shown.back().focus, field);
    EXPECT_EQ(boxes->shown.back().selectedWhileOpen, "");
    EXPECT_EQ(field->text(), "248");
}

// A date or time refused for one of its parts shows its completed text with that part selected before the box
// opens; the date's general error selects the whole text only after the box.
TEST_F(EntryFieldTest, DateAndTimeRefusalsSelectTheOffendingPartBeforeTheBoxOpens)
{
    struct Case {
        EntryRule rule;
        QString typed;
        QString after;
        std::string message;
        QString selected;
        QString selectedWhileOpen;
    };
    const std::vector<Case> cases = {
        {DateRule{}, "31", "04/31/07", "Day is out of Range.", "31", "31"},
        {DateRule{}, "13/5", "13/05/07", "Month Range Error.  Month Range: 01 to 12", "13", "13"},
        {DateRule{}, "0", "0", "Date Entry Error", "0", ""},
        {RtcOnTime, "1375", "13:75", "RTC On Time hours are out\r\nof range.  Range: 01 to 12.", "13", "13"},
        {MinSecPreset, "575", "05:75", "Timer Preset seconds are out\r\nof range.  Range: 00 to 59.", "75", "75"},
        {RtcOnTime, "0", "0", "Invalid entry for RTC On Time.\r\n\r\nFormat HH:MM", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        delete EntryField::of(field);
        boxes->shown.clear();
        attach(c.rule);
        field->clear();
        type(c.typed);
        tabAway();
        EXPECT_EQ(field->text(), c.after);
        ASSERT_NO_FATAL_FAILURE(expectRefusedAndKept(c.message, c.selected));
        EXPECT_EQ(boxes->shown.back().focus, field);
        EXPECT_EQ(boxes->shown.back().selectedWhileOpen, c.selectedWhileOpen);
    }
}

// ---- Typing ----

TEST_F(EntryFieldTest, TypedKeysGoThroughTheFieldsFilter)
{
    attach(TimerPreset);
    type("1a2,5.9");
    EXPECT_EQ(field->text(), "12.59");
    field->clear();
    type(",");
    EXPECT_EQ(field->text(), "0.");
    EXPECT_EQ(field->cursorPosition(), 2);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "");
    type("45");
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(field->text(), "4");  // an ordinary Backspace
    field->setText("12");
    field->selectAll();
    type(".");  // a point typed over the whole text starts a new number
    EXPECT_EQ(field->text(), "0.");
    EXPECT_EQ(field->cursorPosition(), 2);
    EXPECT_TRUE(stored.empty());  // typing stores nothing
}

TEST_F(EntryFieldTest, DateAndTimeFieldsTakeTheirOwnCharactersAndLengths)
{
    EntryField* entry = attach(DateRule{});
    EXPECT_EQ(field->maxLength(), 8);
    type("4-5.x/07");
    EXPECT_EQ(field->text(), "4/5/07");

    field->clear();
    entry->setRule(RtcOnTime);
    EXPECT_EQ(field->maxLength(), 5);
    type("12:3:a4");
    EXPECT_EQ(field->text(), "12:34");
}

// ---- Pasting and other insertions ----

// A paste the field's keys could not have typed is refused whole: the value and its selection stay, and one box says
// what the field takes. Text inserted otherwise is filtered as typed keys.
TEST_F(EntryFieldTest, APasteTheKeysCouldNotTypeIsRefusedWholeOtherInsertionsAreFiltered)
{
    attach(CountScale);
    field->setText("2.5");
    field->selectAll();
    QApplication::clipboard()->setText("1.2.3abc");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "2.5");
    ASSERT_NO_FATAL_FAILURE(expectRefusedAndKept("Count Scale MUST be in range\r\nof 0.00001 to 9.99999.", "2.5"));

    field->selectAll();
    QApplication::clipboard()->setText(".5");
    field->paste();
    EXPECT_EQ(field->text(), "0.5");

    field->setText("19");
    field->setCursorPosition(1);
    field->insert("x2.,");
    EXPECT_EQ(field->text(), "12.9");
    EXPECT_EQ(field->cursorPosition(), 3);
}

TEST_F(EntryFieldTest, PastedTextGoesThroughTheSameChecks)
{
    attach(DateRule{});
    QApplication::clipboard()->setText("13-5");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "13/5");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "13/05/07");
    expectRefusedAndKept("Month Range Error.  Month Range: 01 to 12", "13");

    boxes->shown.clear();
    field->selectAll();
    QApplication::clipboard()->setText("Dec 25");  // only the digits get in
    field->paste();
    EXPECT_EQ(field->text(), "25");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "04/25/07");
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(stored, std::vector<std::string>{"04/25/07"});
}

TEST_F(EntryFieldTest, TextSetByTheWindowIsNeitherFilteredNorStored)
{
    attach(RtuAddressRule);
    field->setText("1.2.3");
    EXPECT_EQ(field->text(), "1.2.3");
    EXPECT_TRUE(stored.empty());
    // Enter and leaving the field keep a shown value the user has not touched as it is ...
    QTest::keyClick(field, Qt::Key_Return);
    tabAway();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(field->text(), "1.2.3");
    // ... but a check asked for refuses such a text with the field's range box rather than failing.
    field->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(EntryField::of(field)->commit());
    expectRefusedAndKept(RtuMessage, "1.2.3");
}

// ---- Enter and the focus leaving ----

TEST_F(EntryFieldTest, EnterStoresAnAcceptedEntryAndKeepsARefusedOne)
{
    attach(RtuAddressRule);
    type("5");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(field->text(), "005");
    EXPECT_EQ(stored, std::vector<std::string>{"005"});
    EXPECT_TRUE(boxes->shown.empty());

    stored.clear();
    field->clear();
    type("248");
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    expectRefusedAndKept(RtuMessage, "248");
}

TEST_F(EntryFieldTest, AnEmptyOrLonePointEntryNeverFails)
{
    attach(RtuAddressRule);
    type("5");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Return);
    expectRefusedAndKept(RtuMessage, "");
    EXPECT_EQ(field->text(), "");

    EntryField::of(field)->setRule(TimerPreset);
    boxes->shown.clear();
    field->setText(".");
    EntryField::of(field)->commit();
    EXPECT_EQ(field->text(), "00.00");  // a lone point is worth 0
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(EntryFieldTest, LeavingTheFieldStoresAnAcceptedEntry)
{
    attach(CountScale);
    type("1");
    tabAway();
    EXPECT_EQ(field->text(), "1.00000");
    EXPECT_EQ(stored, std::vector<std::string>{"1.00000"});
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(EntryFieldTest, ARefusedEntryKeepsTheFocusWhenTabbingOrClickingAway)
{
    attach(RtuAddressRule);
    type("300");
    tabAway();
    expectRefusedAndKept(RtuMessage, "300");

    boxes->shown.clear();
    QTest::mouseClick(next, Qt::LeftButton);
    settle();
    expectRefusedAndKept(RtuMessage, "300");

    boxes->shown.clear();
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    type("7");
    tabAway();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(stored, std::vector<std::string>{"007"});
    EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST_F(EntryFieldTest, ATimeFieldRefusedOnLeavingShowsItsCompletedText)
{
    attach(MinSecPreset);
    type("575");
    tabAway();
    EXPECT_EQ(field->text(), "05:75");
    expectRefusedAndKept("Timer Preset seconds are out\r\nof range.  Range: 00 to 59.", "75");
}

// While one field refuses and takes the focus back, the field the focus had moved to is not checked.
TEST_F(EntryFieldTest, OnlyTheFieldBeingLeftIsChecked)
{
    std::vector<std::string> nextStored;
    new EntryField(next, DateRule{}, [&](const std::string& text) { nextStored.push_back(text); });
    next->setText("99");  // a value the other field would refuse
    attach(RtuAddressRule);
    type("300");
    tabAway();
    expectRefusedAndKept(RtuMessage, "300");
    EXPECT_TRUE(nextStored.empty());
    EXPECT_EQ(next->text(), "99");
}

TEST_F(EntryFieldTest, FocusLeavingForAnotherWindowChecksNothing)
{
    attach(RtuAddressRule);
    type("300");
    QWidget other;
    ASSERT_TRUE(test::ShowActive(&other));
    settle();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_EQ(field->text(), "300");
}

TEST_F(EntryFieldTest, CommitFocusedChecksTheFieldBeingEdited)
{
    attach(RtuAddressRule);
    type("300");
    EXPECT_FALSE(EntryField::commitFocused());
    expectRefusedAndKept(RtuMessage, "300");

    boxes->shown.clear();
    field->selectAll();
    type("12");
    EXPECT_TRUE(EntryField::commitFocused());
    EXPECT_EQ(stored, std::vector<std::string>{"012"});

    next->setFocus(Qt::OtherFocusReason);
    settle();
    stored.clear();
    EXPECT_TRUE(EntryField::commitFocused());  // a plain field has nothing to check
    EXPECT_TRUE(stored.empty());
}

// A command whose button takes the focus finds the check of the field just left still due, and runs it.
TEST_F(EntryFieldTest, CommitFocusedRunsACheckThatIsStillDue)
{
    attach(RtuAddressRule);
    type("300");
    button->setFocus(Qt::MouseFocusReason);  // no events processed yet: the check is due
    EXPECT_FALSE(EntryField::commitFocused());
    expectRefusedAndKept(RtuMessage, "300");
    settle();
    EXPECT_EQ(boxes->shown.size(), 1u);  // not checked a second time
}

// A window commits its own fields only: the check still due in another window neither runs nor holds it
// back, as the check before a control acts looks at that control's window only.
TEST_F(EntryFieldTest, CommitFocusedOfAWindowCommitsThatWindowsFieldOnly)
{
    QWidget other;
    auto* otherField = new QLineEdit(&other);
    new QVBoxLayout(&other);
    other.layout()->addWidget(otherField);
    other.show();
    attach(RtuAddressRule);
    type("300");
    button->setFocus(Qt::MouseFocusReason);  // no events processed yet: the check is due
    EXPECT_TRUE(EntryField::commitFocused(&other));
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_FALSE(EntryField::commitFocused(&window));
    expectRefusedAndKept(RtuMessage, "300");
}

// What a press reaches is decided as Qt passes it on: a greyed child of a button hands the press to the
// button, which acts, so the refused entry's box comes and the button does nothing; a greyed tab or a greyed
// item of a list is a place beside the field, where the press checks nothing and takes no focus.
TEST_F(EntryFieldTest, WhatAPressReachesDecidesWhetherTheFieldIsChecked)
{
    auto* withChild = new QPushButton(QStringLiteral("Button with a caption of its own"), &window);
    auto* caption = new QLabel(QStringLiteral("greyed caption"), withChild);
    caption->setGeometry(4, 2, 90, 16);
    caption->setEnabled(false);
    auto* tabs = new QTabBar(&window);
    tabs->addTab(QStringLiteral("First"));
    tabs->addTab(QStringLiteral("Greyed"));
    tabs->addTab(QStringLiteral("Third"));
    tabs->setTabEnabled(1, false);
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("one"), QStringLiteral("greyed"), QStringLiteral("three")});
    list->item(1)->setFlags(list->item(1)->flags() & ~Qt::ItemIsEnabled);
    list->setCurrentRow(0);
    for (QWidget* control : std::initializer_list<QWidget*>{withChild, tabs, list})
        window.layout()->addWidget(control);
    settle();
    attach(RtuAddressRule);
    field->setFocus(Qt::OtherFocusReason);
    type("300");
    int clicks = 0;
    QObject::connect(withChild, &QPushButton::clicked, [&clicks] { ++clicks; });

    struct Case {
        const char* name;
        QWidget* widget;
        QPoint at;
        bool checks;
    };
    const std::vector<Case> cases = {
        {"a greyed tab", tabs, tabs->tabRect(1).center(), false},
        {"a greyed item of a list", list->viewport(), list->visualItemRect(list->item(1)).center(), false},
        {"the greyed caption of a button", caption, caption->rect().center(), true},
        {"a tab", tabs, tabs->tabRect(2).center(), true},
        {"an item of a list", list->viewport(), list->visualItemRect(list->item(2)).center(), true},
    };
    std::size_t expectedBoxes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ClickThroughWindow(c.widget, c.at);
        settle();
        expectedBoxes += c.checks ? 1 : 0;
        EXPECT_EQ(boxes->shown.size(), expectedBoxes);
        EXPECT_EQ(QApplication::focusWidget(), field);
        EXPECT_EQ(field->text(), "300");
    }
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_TRUE(stored.empty());
}

// A press on what does not act takes no focus: for its length the widgets it would give the focus to take none
// by a click. Afterwards every focus policy of the window is as it was, those of a spin box's or an editable
// list's own line edit (which pass a policy on to the box) included, also where the box's policy is not its
// line edit's, as when a page has taken the box's Tab stop away.
TEST_F(EntryFieldTest, APressOnWhatDoesNotActLeavesEveryFocusPolicyAsItWas)
{
    const auto greyed = [](auto* widget) {
        widget->setEnabled(false);
        return widget;
    };
    const auto editableList = [this] {
        auto* list = new QComboBox(&window);
        list->setEditable(true);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        return list;
    };
    auto* label = new QLabel(QStringLiteral("Caption"), &window);
    auto* spin = greyed(new QSpinBox(&window));
    auto* spinNoTab = greyed(new QSpinBox(&window));
    auto* list = greyed(editableList());
    auto* listNoTab = greyed(editableList());
    auto* frame = new QFrame(&window);
    frame->setFrameShape(QFrame::Box);
    auto* inFrame = greyed(new QLineEdit(frame));
    new QVBoxLayout(frame);
    frame->layout()->addWidget(inFrame);
    for (QWidget* control : std::initializer_list<QWidget*>{label, spin, spinNoTab, list, listNoTab, frame,
                                                             new QSpinBox(&window), editableList()})
        window.layout()->addWidget(control);
    settle();
    // As a page takes a control's Tab stop away, once the style has set its policy.
    for (QWidget* box : std::initializer_list<QWidget*>{spinNoTab, listNoTab})
        box->setFocusPolicy(static_cast<Qt::FocusPolicy>(box->focusPolicy() & ~Qt::TabFocus));
    attach(RtuAddressRule);
    field->setFocus(Qt::OtherFocusReason);

    std::map<QWidget*, Qt::FocusPolicy> before{{&window, window.focusPolicy()}};
    for (QWidget* widget : window.findChildren<QWidget*>())
        before[widget] = widget->focusPolicy();
    ASSERT_NE(spinNoTab->focusPolicy(), spinNoTab->findChild<QLineEdit*>()->focusPolicy());
    ASSERT_NE(listNoTab->focusPolicy(), listNoTab->lineEdit()->focusPolicy());

    struct Case {
        const char* name;
        QWidget* pressed;
    };
    const std::vector<Case> cases = {
        {"a label", label},
        {"the text of a greyed spin box", spin->findChild<QLineEdit*>()},
        {"the arrows of a greyed spin box", spin},
        {"a greyed spin box without a Tab stop", spinNoTab->findChild<QLineEdit*>()},
        {"the text of a greyed editable list", list->lineEdit()},
        {"the arrow of a greyed editable list", list},
        {"a greyed editable list without a Tab stop", listNoTab->lineEdit()},
        {"a greyed line edit in a frame", inFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On a box itself: at its arrows.
        const QPoint at = c.pressed == static_cast<QWidget*>(spin) || c.pressed == static_cast<QWidget*>(list)
                              ? QPoint(c.pressed->width() - 4, c.pressed->height() / 2)
                              : c.pressed->rect().center();
        test::ClickThroughWindow(c.pressed, at);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), field);
        for (const auto& [widget, policy] : before)
            EXPECT_EQ(widget->focusPolicy(), policy)
                << widget->metaObject()->className() << " in "
                << (widget->parentWidget() ? widget->parentWidget()->metaObject()->className() : "no parent");
    }
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(EntryFieldTest, DeletingTheFieldWithACheckDueIsSafe)
{
    attach(RtuAddressRule);
    type("300");
    next->setFocus(Qt::TabFocusReason);
    delete field;
    field = nullptr;
    settle();
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(EntryField::commitFocused());
}

// Every kind of field: the focus by Tab or Backtab, or by a click while the field has none, selects the whole
// text; so does Enter once it has accepted the entry. The next key typed replaces the text.
TEST_F(EntryFieldTest, TheFocusAndAnAcceptedEnterSelectTheWholeText)
{
    struct Case {
        const char* kind;
        EntryRule rule;
        const char* shown;
        const char* typed;
        const char* accepted;
    };
    const std::vector<Case> cases = {
        {"number", RtuAddressRule, "012", "5", "005"},
        {"number with a point", TimerPreset, "01.50", "5.5", "05.50"},
        {"date", DateRule{}, "01/02/07", "4/7/07", "04/07/07"},
        {"time", RtcOnTime, "09:30", "930", "09:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        delete EntryField::of(field);
        stored.clear();
        attach(c.rule);
        field->setText(c.shown);
        next->setFocus(Qt::OtherFocusReason);
        settle();
        QTest::keyClick(next, Qt::Key_Backtab);
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), c.shown);

        next->setFocus(Qt::OtherFocusReason);
        settle();
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), c.shown);
        type(c.typed);
        EXPECT_EQ(field->text(), c.typed);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(field->text(), c.accepted);
        EXPECT_EQ(field->selectedText(), c.accepted);
        EXPECT_EQ(stored, std::vector<std::string>{c.accepted});
        type("1");
        EXPECT_EQ(field->text(), "1");

        // A click into the field that has the focus places the caret and selects nothing.
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
        EXPECT_FALSE(field->hasSelectedText());
    }
    EXPECT_TRUE(boxes->shown.empty());
}

// A value the window shows and the user leaves alone is the document's own: passing through the field,
// Enter, and a command committing the field neither check it nor store it, even when the check would
// refuse it. Once the user changes it, the check applies as always.
TEST_F(EntryFieldTest, AShownValueTheUserLeavesAloneIsNeitherCheckedNorStored)
{
    attach(MinSecPreset);
    field->setText("01:75");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(EntryField::commitFocused());
    tabAway();
    QTest::keyClick(next, Qt::Key_Backtab);
    tabAway();
    EXPECT_EQ(QApplication::focusWidget(), next);
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(field->text(), "01:75");

    // Typed over and back to the same text, it is the user's entry: checked (and here refused).
    QTest::keyClick(next, Qt::Key_Backtab);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClick(field, Qt::Key_Backspace);
    type("5");
    tabAway();
    expectRefusedAndKept("Timer Preset seconds are out\r\nof range.  Range: 00 to 59.", "75");
}

} // namespace
