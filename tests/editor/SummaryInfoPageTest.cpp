#include "base/Clock.h"
#include "document/c3318m200.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/SummaryInfoPage.h"
#include "platform/MessageBox.h"
#include "support/StatusLineFrame.h"
#include "support/TestSupport.h"
#include "widgets/StatusHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace km391;

namespace {

using test::settle;

// The tab as the document window holds it: page 0 of a tab control, beside another page.
class SummaryInfoPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTodaySource([] { return CivilDate{2007, 4, 5}; });
        SetMessageBoxes(boxes);
        doc.DefaultAll();
        doc.Application = "Mixer line 2";
        doc.By = "J. Smith";
        doc.For_ = "Acme";
        doc.AppComments = "first line\r\nsecond line";
        doc.MakeDate = "03/14/06";

        auto* layout = new QVBoxLayout(&window);
        tabs = new QTabWidget(&window);
        layout->addWidget(tabs);
        TabHost host;
        host.loading = [this] { return loading; };
        host.bringToFront = [this] { tabs->setCurrentIndex(0); };
        tab = new SummaryInfoPage(doc, host);
        tabs->addTab(tab, "Summary Info");
        auto* other = new QWidget;
        otherField = new QLineEdit(other);
        tabs->addTab(other, "General");

        loading = true;
        tab->LoadSummary();
        loading = false;
        ASSERT_TRUE(test::ShowActive(&window));
    }

    void TearDown() override
    {
        SetMessageBoxes(nullptr);
        SetTodaySource({});
    }

    QLineEdit* line(int index) const { return tab->txtSummary.at(static_cast<std::size_t>(index)); }

    void focus(QWidget* widget)
    {
        widget->setFocus(Qt::TabFocusReason);
        settle();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }

    // The summary member of box index 0..3.
    std::string member(int index) const
    {
        switch (index) {
        case 0: return doc.Application;
        case 1: return doc.By;
        case 2: return doc.For_;
        default: return doc.AppComments;
        }
    }

    QString boxText(int index) const
    {
        return index < 3 ? line(index)->text() : tab->txtComments->toPlainText();
    }

    void clearBox(int index)
    {
        QWidget* box = index < 3 ? static_cast<QWidget*>(line(index)) : tab->txtComments;
        focus(box);
        if (index < 3) {
            line(index)->selectAll();
        } else {
            QTextCursor cursor = tab->txtComments->textCursor();
            cursor.select(QTextCursor::Document);
            tab->txtComments->setTextCursor(cursor);
        }
        QTest::keyClick(box, Qt::Key_Delete);
    }

    std::shared_ptr<test::FocusRecordingBoxes> boxes = std::make_shared<test::FocusRecordingBoxes>();
    c3318m200 doc;
    bool loading = false;
    std::vector<std::string> help;  // the status line, as it was shown
    test::StatusLineFrame statusFrame{[this](const std::string& text) { help.push_back(text); }};
    QWidget window;
    QTabWidget* tabs = nullptr;
    SummaryInfoPage* tab = nullptr;
    QLineEdit* otherField = nullptr;
};

TEST_F(SummaryInfoPageTest, ControlsCarryTheirNamesAndLimits)
{
    const int lineLimits[3] = {40, 30, 30};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("txtSummary(%1)").arg(i)), line(i));
        EXPECT_EQ(line(i)->maxLength(), lineLimits[i]);
    }
    EXPECT_EQ(tab->findChild<QPlainTextEdit*>(QStringLiteral("txtSummary(3)")), tab->txtComments);
    EXPECT_EQ(tab->findChild<QLineEdit*>(QStringLiteral("txtDate")), tab->txtDate);
    EXPECT_EQ(tab->txtDate->maxLength(), 8);
    // The status line's help for the comments box names the box's limit.
    help.clear();
    ShowStatusHelp(5);
    EXPECT_EQ(help, std::vector<std::string>{"Enter application comments.  Limit 16384 characters."});
}

TEST_F(SummaryInfoPageTest, LoadShowsTheDocumentAndStoresNothing)
{
    const c3318m200 before = doc;
    EXPECT_EQ(line(0)->text(), "Mixer line 2");
    EXPECT_EQ(line(1)->text(), "J. Smith");
    EXPECT_EQ(line(2)->text(), "Acme");
    EXPECT_EQ(tab->txtComments->toPlainText(), "first line\nsecond line");
    EXPECT_EQ(tab->txtDate->text(), "03/14/06");

    // Filled again while shown (after the summary defaults): the boxes follow, nothing else changes.
    doc.DefaultSummary();
    const c3318m200 defaults = doc;
    tab->LoadSummary();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(boxText(i), "");
    EXPECT_EQ(tab->txtDate->text(), "04/05/07");
    EXPECT_TRUE(doc == defaults);
    EXPECT_FALSE(doc == before);
}

TEST_F(SummaryInfoPageTest, TypedTextGoesIntoTheDocumentAtOnceWithoutDoubleQuotes)
{
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        clearBox(i);
        QWidget* box = i < 3 ? static_cast<QWidget*>(line(i)) : tab->txtComments;
        QTest::keyClicks(box, "say \"hi\"");
        EXPECT_EQ(boxText(i), "say hi");
        EXPECT_EQ(member(i), "say hi");
    }
}

TEST_F(SummaryInfoPageTest, PastedDoubleQuotesDisappearAndTheRestKeepsItsOrder)
{
    QApplication::clipboard()->setText("\"A\" and \"B\"");
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        clearBox(i);
        QWidget* box = i < 3 ? static_cast<QWidget*>(line(i)) : tab->txtComments;
        QTest::keyClicks(box, "xy");
        QTest::keyClick(box, Qt::Key_Left);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(boxText(i), "xA and By");
        EXPECT_EQ(member(i), "xA and By");
        QTest::keyClicks(box, "z");  // the caret stands after the pasted text
        EXPECT_EQ(member(i), "xA and Bzy");
    }
    // The context menu's Paste of a single-line box goes the same way.
    line(0)->clear();
    line(0)->paste();
    EXPECT_EQ(line(0)->text(), "A and B");
    EXPECT_EQ(doc.Application, "A and B");
}

TEST_F(SummaryInfoPageTest, TheLengthLimitsHoldForTypingAndPasting)
{
    const std::vector<std::pair<int, int>> limits = {{0, 40}, {1, 30}, {2, 30}};
    for (const auto& [index, limit] : limits) {
        SCOPED_TRACE(index);
        clearBox(index);
        QTest::keyClicks(line(index), QString(limit + 5, u'k'));
        EXPECT_EQ(member(index), std::string(static_cast<std::size_t>(limit), 'k'));
        clearBox(index);
        QApplication::clipboard()->setText(QString(limit + 5, u'p'));
        QTest::keyClick(line(index), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(member(index), std::string(static_cast<std::size_t>(limit), 'p'));
    }

    // The comments box counts a line break as the CR LF it is stored as.
    doc.AppComments = std::string(16382, 'c');
    tab->LoadSummary();
    focus(tab->txtComments);
    tab->txtComments->moveCursor(QTextCursor::End);
    QTest::keyClick(tab->txtComments, Qt::Key_Return);
    EXPECT_EQ(doc.AppComments, std::string(16382, 'c') + "\r\n");
    QTest::keyClicks(tab->txtComments, "de");
    EXPECT_EQ(doc.AppComments, std::string(16382, 'c') + "\r\n");

    tab->txtComments->setPlainText(QString(16380, u'c'));  // a fill: stores nothing
    tab->txtComments->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText("\"a\nbcd");
    QTest::keyClick(tab->txtComments, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(doc.AppComments, std::string(16380, 'c') + "a\r\nb");
    QTest::keyClicks(tab->txtComments, "x");
    EXPECT_EQ(doc.AppComments.size(), 16384u);
}

// A file may hold texts longer than the boxes take: each box shows its text whole, and stores nothing
// until the user changes it. Typing and pasting cannot make such a text longer; deleting shortens it,
// and once it is within the box's limit the limit holds as for any text.
TEST_F(SummaryInfoPageTest, TextsLongerThanTheBoxesShowWholeAndCanOnlyBeShortened)
{
    doc.Application = std::string(43, 'a');
    doc.By = std::string(31, 'b');
    doc.For_ = std::string(1024, 'f');
    doc.AppComments = std::string(20000, 'c') + "\r\nend";
    doc.MakeDate = "01/02/2003";
    loading = true;
    tab->LoadSummary();
    loading = false;
    const c3318m200 loaded = doc;
    EXPECT_EQ(line(0)->text(), QString(43, u'a'));
    EXPECT_EQ(line(1)->text(), QString(31, u'b'));
    EXPECT_EQ(line(2)->text(), QString(1024, u'f'));
    EXPECT_EQ(tab->txtComments->toPlainText(), QString(20000, u'c') + "\nend");
    EXPECT_EQ(tab->txtDate->text(), "01/02/2003");

    // Going through every box and leaving it changes nothing.
    for (QWidget* box : {static_cast<QWidget*>(line(0)), static_cast<QWidget*>(line(1)),
                         static_cast<QWidget*>(line(2)), static_cast<QWidget*>(tab->txtDate),
                         static_cast<QWidget*>(tab->txtComments)})
        focus(box);
    focus(otherField);
    EXPECT_TRUE(doc == loaded);
    EXPECT_TRUE(boxes->shown.empty());

    // Typed or pasted characters do not go in while the text is longer than the box's limit.
    focus(line(0));
    line(0)->end(false);
    QTest::keyClicks(line(0), "xy");
    QApplication::clipboard()->setText("pasted");
    QTest::keyClick(line(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(line(0)->text(), QString(43, u'a'));
    // Deleting works, in the middle too, and the caret stays where it was.
    line(0)->setCursorPosition(10);
    QTest::keyClick(line(0), Qt::Key_Backspace);
    EXPECT_EQ(doc.Application, std::string(42, 'a'));
    EXPECT_EQ(line(0)->cursorPosition(), 9);
    QTest::keyClicks(line(0), "x");
    EXPECT_EQ(doc.Application, std::string(42, 'a'));
    // Once deleting or replacing a selection has brought the text within the limit, the limit holds.
    line(0)->setSelection(0, 5);
    QTest::keyClicks(line(0), "12345678");
    EXPECT_EQ(doc.Application, "123" + std::string(37, 'a'));
    EXPECT_EQ(line(0)->maxLength(), 40);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(line(0), Qt::Key_Delete);
    QTest::keyClicks(line(0), "xyzw");
    EXPECT_EQ(doc.Application, "123xyz" + std::string(34, 'a'));

    // The comments box: no typing, pasting or new line while too long; deleting works.
    focus(tab->txtComments);
    tab->txtComments->moveCursor(QTextCursor::End);
    QTest::keyClicks(tab->txtComments, "x");
    QTest::keyClick(tab->txtComments, Qt::Key_Return);
    QTest::keyClick(tab->txtComments, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tab->txtComments->toPlainText(), QString(20000, u'c') + "\nend");
    QTest::keyClick(tab->txtComments, Qt::Key_Backspace);
    EXPECT_EQ(doc.AppComments, std::string(20000, 'c') + "\r\nen");
    EXPECT_EQ(doc.By, loaded.By) << "only the boxes the user changed are stored";
    EXPECT_EQ(doc.For_, loaded.For_);

    // The date box: nothing more can be typed; the check runs only on a date the user changed.
    focus(tab->txtDate);
    tab->txtDate->end(false);
    QTest::keyClicks(tab->txtDate, "4");
    EXPECT_EQ(tab->txtDate->text(), "01/02/2003");
    focus(otherField);
    EXPECT_EQ(doc.MakeDate, "01/02/2003");
    EXPECT_TRUE(boxes->shown.empty());
}

TEST_F(SummaryInfoPageTest, EnterStartsALineOnlyInTheComments)
{
    for (int i = 0; i < 3; ++i) {
        clearBox(i);
        QTest::keyClicks(line(i), "ab");
        QTest::keyClick(line(i), Qt::Key_Return);
        QTest::keyClicks(line(i), "cd");
        EXPECT_EQ(member(i), "abcd");
    }
    clearBox(3);
    QTest::keyClicks(tab->txtComments, "ab");
    QTest::keyClick(tab->txtComments, Qt::Key_Return);
    QTest::keyClicks(tab->txtComments, "cd");
    QTest::keyClick(tab->txtComments, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(tab->txtComments, "ef");
    EXPECT_EQ(doc.AppComments, "ab\r\ncd\r\nef");
}

TEST_F(SummaryInfoPageTest, KeysOtherThanTheTextAndClipboardOnesAreDropped)
{
    clearBox(0);
    QTest::keyClicks(line(0), "abc");
    QTest::keyClick(line(0), Qt::Key_A, Qt::ControlModifier);  // no select-all
    QTest::keyClicks(line(0), "d");
    QTest::keyClick(line(0), Qt::Key_Z, Qt::ControlModifier);  // no undo
    for (const QChar c : QString::fromUtf8("\xC3\xA9\xE2\x82\xAC")) {  // typed non-ASCII
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(line(0), &press);
    }
    EXPECT_EQ(doc.Application, "abcd");
    QTest::keyClick(line(0), Qt::Key_Backspace);
    EXPECT_EQ(doc.Application, "abc");

    // Cut and copy work; pasted text keeps its code-page characters and loses control characters.
    line(0)->selectAll();
    QTest::keyClick(line(0), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(doc.Application, "");
    QApplication::clipboard()->setText(QString::fromUtf8("caf\xC3\xA9\tbar\n"));
    QTest::keyClick(line(0), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(doc.Application, "caf\xE9" "bar");
}

TEST_F(SummaryInfoPageTest, FocusShowsTheBoxesHelpAndSelection)
{
    const std::vector<std::pair<QWidget*, std::string>> cases = {
        {line(0), "Enter name of the application.  Limit  40 characters."},
        {line(1), "Enter your name.  Limit 30 characters."},
        {line(2), "Enter name.  Limit 30 characters."},
        {tab->txtComments, "Enter application comments.  Limit 16384 characters."},
        {tab->txtDate, "Enter date prepared.  Format: MM/DD/YY."}};
    for (const auto& [box, expected] : cases) {
        SCOPED_TRACE(expected);
        help.clear();
        box->setFocus(Qt::OtherFocusReason);
        settle();
        ASSERT_FALSE(help.empty());
        EXPECT_EQ(help.back(), expected);
        tabs->tabBar()->setFocus(Qt::OtherFocusReason);
        settle();
        EXPECT_EQ(help.back(), "");
    }
    // Moved into by Tab, a single-line box is selected whole with the caret at the start; the comments show
    // no selection.
    line(0)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(line(0)->selectedText(), "Mixer line 2");
    EXPECT_EQ(line(0)->cursorPosition(), 0);
    // Given the focus back with the window, or by code as a dialog closes, it keeps its caret and selects
    // nothing.
    for (const Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::OtherFocusReason}) {
        tabs->tabBar()->setFocus(Qt::OtherFocusReason);
        line(0)->setCursorPosition(3);
        line(0)->setFocus(reason);
        EXPECT_FALSE(line(0)->hasSelectedText());
        EXPECT_EQ(line(0)->cursorPosition(), 3);
    }
    tab->txtComments->moveCursor(QTextCursor::End);
    tab->txtComments->setFocus(Qt::OtherFocusReason);
    EXPECT_FALSE(tab->txtComments->textCursor().hasSelection());
    EXPECT_EQ(tab->txtComments->textCursor().position(), 0);
}

// A click into a name box that does not have the focus selects its whole text, as Tab does, so what is typed
// replaces the name; a click into the box that has the focus only places the caret. A click into the comments
// selects nothing and leaves the caret where it lands.
TEST_F(SummaryInfoPageTest, AClickIntoANameBoxSelectsItsWholeText)
{
    const char* const names[3] = {"Mixer line 2", "J. Smith", "Acme"};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(names[index]);
        focus(tab->txtComments);
        QLineEdit* box = line(index);
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selectedText(), names[index]);
        EXPECT_EQ(box->cursorPosition(), 0);
        QTest::keyClicks(box, "Carl");
        EXPECT_EQ(box->text(), "Carl");
        EXPECT_EQ(member(index), "Carl");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
        EXPECT_FALSE(box->hasSelectedText());
        EXPECT_EQ(box->cursorPosition(), 4);
    }
    focus(line(0));
    QTest::mouseClick(tab->txtComments->viewport(), Qt::LeftButton, {}, QPoint(40, 6));
    EXPECT_EQ(QApplication::focusWidget(), tab->txtComments);
    EXPECT_FALSE(tab->txtComments->textCursor().hasSelection());
    EXPECT_GT(tab->txtComments->textCursor().position(), 0);
    EXPECT_EQ(doc.AppComments, "first line\r\nsecond line");
}

TEST_F(SummaryInfoPageTest, AShortDateIsCompletedAndStoredWhenTheFocusLeaves)
{
    focus(tab->txtDate);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "1-5-99");
    EXPECT_EQ(tab->txtDate->text(), "1/5/99");
    EXPECT_EQ(doc.MakeDate, "03/14/06");  // typing alone stores nothing
    QTest::keyClick(tab->txtDate, Qt::Key_Tab);
    settle();
    EXPECT_EQ(tab->txtDate->text(), "01/05/99");
    EXPECT_EQ(doc.MakeDate, "01/05/99");
    EXPECT_TRUE(boxes->shown.empty());
    EXPECT_NE(QApplication::focusWidget(), tab->txtDate);
}

TEST_F(SummaryInfoPageTest, EnterCompletesTheDateAndSelectsItWhole)
{
    focus(tab->txtDate);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "12a/2b5");  // letters are refused
    EXPECT_EQ(tab->txtDate->text(), "12/25");
    QTest::keyClick(tab->txtDate, Qt::Key_Return);
    EXPECT_EQ(doc.MakeDate, "12/25/07");
    EXPECT_EQ(tab->txtDate->selectedText(), "12/25/07");
    EXPECT_EQ(QApplication::focusWidget(), tab->txtDate);
}

TEST_F(SummaryInfoPageTest, ARefusedDateKeepsTheFocusAndTheOldValue)
{
    focus(tab->txtDate);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "13/5");
    QTest::keyClick(tab->txtDate, Qt::Key_Return);
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].request.title, "Entry Error");
    EXPECT_EQ(boxes->shown[0].request.text, "Month Range Error.  Month Range: 01 to 12");
    EXPECT_EQ(tab->txtDate->selectedText(), "13");  // the check's selection stays after Enter
    EXPECT_EQ(QApplication::focusWidget(), tab->txtDate);
    EXPECT_EQ(doc.MakeDate, "03/14/06");

    // Leaving for another box of the tab: refused again, the focus comes back.
    boxes->shown.clear();
    QTest::mouseClick(line(1), Qt::LeftButton);
    settle();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), tab->txtDate);
    EXPECT_EQ(doc.MakeDate, "03/14/06");
}

TEST_F(SummaryInfoPageTest, ARefusedDateBringsTheSummaryTabBack)
{
    focus(tab->txtDate);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "2/30");
    // Another tab is clicked while the date is being edited.
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    settle();
    ASSERT_EQ(boxes->shown.size(), 1u);
    EXPECT_EQ(boxes->shown[0].request.text, "Day is out of Range.");
    EXPECT_EQ(boxes->shown[0].focus, tab->txtDate);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(tab->txtDate->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), tab->txtDate);
    EXPECT_EQ(tab->txtDate->selectedText(), "30");
    EXPECT_EQ(doc.MakeDate, "03/14/06");

    // Corrected, the user can leave.
    QTest::keyClicks(tab->txtDate, "28");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    settle();
    EXPECT_EQ(doc.MakeDate, "02/28/07");
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(boxes->shown.size(), 1u);
}

TEST_F(SummaryInfoPageTest, NothingIsStoredWhileTheWindowLoads)
{
    const c3318m200 before = doc;
    loading = true;
    focus(line(0));
    QTest::keyClicks(line(0), "x");
    focus(tab->txtDate);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "1/2/03");
    QTest::keyClick(tab->txtDate, Qt::Key_Return);
    loading = false;
    EXPECT_TRUE(doc == before);
}

// ---- In the document window ----

using SummaryInDocumentWindow = test::DocumentWindowFixture;

TEST_F(SummaryInDocumentWindow, TheWindowFillsTheTabAndARefusedDateBringsItBack)
{
    New();
    ASSERT_NE(Window(), nullptr);
    const c3318m200 loaded = *CurrentDocument;
    SummaryInfoPage* tab = Window()->pageSummary;
    EXPECT_EQ(ToAnsi(tab->txtDate->text()), CurrentDocument->MakeDate);
    EXPECT_EQ(tab->txtSummary[0]->text(), "");

    TypeInto(tab->txtSummary[0], QStringLiteral("Bottling \"B\""));
    EXPECT_EQ(CurrentDocument->Application, "Bottling B");

    tab->txtDate->setFocus(Qt::MouseFocusReason);
    tab->txtDate->selectAll();
    QTest::keyClicks(tab->txtDate, "13/5");
    QTabBar* bar = Window()->sstDocTabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(frm3318m200::TabGeneral).center());
    // The check runs once the click's change of focus is complete.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Boxes().empty(); }, test::HangLimitMs));
    test::settle();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Month Range Error.  Month Range: 01 to 12");
    EXPECT_EQ(Window()->sstDocTabs->currentIndex(), frm3318m200::TabSummary);
    EXPECT_EQ(QApplication::focusWidget(), tab->txtDate);
    EXPECT_EQ(CurrentDocument->MakeDate, loaded.MakeDate);
}

} // namespace
