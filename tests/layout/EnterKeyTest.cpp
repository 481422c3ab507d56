// Enter presses a button only where a window names a default button (Comm Setup's Save, Setup Options' and
// About's OK, a box's default answer) or where the button itself has the focus. In every dialog of the
// program, Enter on a check box, an option, a list or a one-line box presses nothing and changes nothing; in a
// window with a default button it presses that one.
#include "layout/ProgramWindows.h"

#include "serial/frmCommSend.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <set>
#include <string>

namespace km391 {
namespace {

using test::WindowEntry;

// What a window shows of its choices: every check box, option and list.
std::string choicesOf(const QWidget* window)
{
    std::string state;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->isCheckable())
            state += button->isChecked() ? '1' : '0';
    for (const QComboBox* list : window->findChildren<QComboBox*>())
        state += " " + std::to_string(list->currentIndex());
    return state;
}

// The dialogs of the list, with the windows that name a default button.
struct EnterCase {
    const char* window;
    bool namesADefault = false;  // Enter presses the default button, wherever the focus is
};

void PrintTo(const EnterCase& c, std::ostream* out)
{
    *out << c.window;
}

class EnterKey : public test::ProgramWindowFixture, public ::testing::WithParamInterface<EnterCase> {
protected:
    QWidget* open(const char* name) { return openShown(name); }
};

// Tab through the window; at each check box, option, list or one-line box Enter is pressed: the window stays
// open with its choices and the document as they were, and the focus stays (an entry field checks its value
// and keeps the focus); where the window names a default button, Enter presses it instead.
TEST_P(EnterKey, PressesOnlyTheDefaultOrTheButtonWithTheFocus)
{
    QWidget* dialog = open(GetParam().window);
    ASSERT_NE(dialog, nullptr);
    std::set<QWidget*> seen;
    int tried = 0;
    for (int step = 0; step < 80 && dialog->isVisible(); ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);

        if (!seen.insert(focus).second)
            break;  // round the window once
        // A one-line box but the command box of Manual Comm, where Enter sends.
        const bool box = qobject_cast<QLineEdit*>(focus) != nullptr && focus->objectName() != QLatin1String("txtSerialCmd");
        const bool choice = box || qobject_cast<QComboBox*>(focus) != nullptr ||
                            (qobject_cast<QAbstractButton*>(focus) != nullptr && qobject_cast<QPushButton*>(focus) == nullptr);
        if (choice) {
            SCOPED_TRACE(focus->objectName().toStdString());
            ++tried;
            const std::string document = CurrentDocument->FileText();
            const std::string choices = choicesOf(dialog);
            QTest::keyClick(focus, Qt::Key_Return);
            test::settle();
            if (GetParam().namesADefault) {
                EXPECT_FALSE(dialog->isVisible()) << "Enter did not press the default button";
                break;
            }
            ASSERT_TRUE(dialog->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), focus);
            EXPECT_EQ(choicesOf(dialog), choices);
            EXPECT_EQ(CurrentDocument->FileText(), document);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::settle();
    }
    EXPECT_GT(tried, 0) << "no check box, option or list reached";
    closeOpened(dialog);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EnterKey,
                         ::testing::Values(EnterCase{"CommSend"}, EnterCase{"CommReceive"}, EnterCase{"CommManual"},
                                           EnterCase{"SetupOptions", true},
                                           EnterCase{"ElementNames"}, EnterCase{"MessageEditor"},
                                           EnterCase{"CountScaleCalculator"}, EnterCase{"RateScaleCalculator"},
                                           EnterCase{"HscMainCounter"}, EnterCase{"HscRate"}, EnterCase{"HscOutputs"},
                                           EnterCase{"HscIOOverview"}, EnterCase{"HscMainPresets"},
                                           EnterCase{"HscTotalizerBatch"}, EnterCase{"HscInputs"}, EnterCase{"Print"},
                                           EnterCase{"DataDebug"}),
                         [](const ::testing::TestParamInfo<EnterCase>& info) { return std::string(info.param.window); });

// Send: a section unticked with Space stays unticked on Enter (before, Enter pressed Select All, the first
// button, and the next Send sent every section); Enter on a button with the focus presses it.
TEST_F(EnterKey, SendKeepsTheSectionsChosenAndTakesEnterOnTheButtonWithTheFocus)
{
    auto* send = static_cast<frmCommSend*>(open("CommSend"));
    ASSERT_NE(send, nullptr);
    QCheckBox* section = send->chkHSC;
    for (int step = 0; step < 40 && QApplication::focusWidget() != section; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), section);
    ASSERT_TRUE(section->isChecked());
    QTest::keyClick(section, Qt::Key_Space);
    ASSERT_FALSE(section->isChecked());
    QTest::keyClick(section, Qt::Key_Return);
    test::settle();
    EXPECT_FALSE(section->isChecked());
    EXPECT_TRUE(send->isVisible());

    QPushButton* selectAll = send->cmdSelect[1];
    for (int step = 0; step < 40 && QApplication::focusWidget() != selectAll; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), selectAll);
    QTest::keyClick(selectAll, Qt::Key_Return);
    test::settle();
    EXPECT_TRUE(section->isChecked());
    EXPECT_TRUE(send->isVisible());
    closeOpened(send);
}

} // namespace
} // namespace km391
