// The wheel goes where the user put the focus. In every window of the program, a turn of the wheel over a
// drop-down list, a spin box or a tab strip changes nothing and takes no focus while the focus is where the
// window put it as it opened (or as its page turned), and while the user is typing in another field; once the
// user has clicked into the list or the spin box, the wheel turns its value. The document's tab strip takes no
// wheel at all.
#include "layout/ProgramWindows.h"

#include "editor/frm3318m200.h"
#include "platform/ApplicationLook.h"
#include "support/TestSupport.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace km391 {
namespace {

bool usable(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible() && widget->isEnabled();
}

// The lists, spin boxes and tab strips of root that the user can reach now.
std::vector<QPointer<QWidget>> wheelControlsOf(QWidget* root)
{
    std::vector<QPointer<QWidget>> controls;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (ChangesAValueByTheWheel(widget) && usable(widget) && widget->window() == root->window())
            controls.emplace_back(widget);
    return controls;
}

// A one-line box of root to type in (not the box inside a list or a spin box).
QLineEdit* fieldOf(QWidget* root)
{
    for (QLineEdit* box : root->findChildren<QLineEdit*>())
        if (usable(box) && !box->isReadOnly() && box->window() == root->window() &&
            !ChangesAValueByTheWheel(box->parentWidget()) && box->focusPolicy() != Qt::NoFocus)
            return box;
    return nullptr;
}

// What the window shows of its values: every list, spin box, tab strip and one-line box.
std::string valuesOf(const QWidget* root)
{
    std::string values;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (const auto* list = qobject_cast<const QComboBox*>(widget))
            values += " L" + std::to_string(list->currentIndex());
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
            values += " S" + spin->text().toStdString();  // a spin box of any kind shows its value as text
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget))
            values += " T" + std::to_string(tabs->currentIndex());
        else if (const auto* box = qobject_cast<const QLineEdit*>(widget))
            values += " B" + box->text().toStdString();
    }
    return values;
}

// Where a control that the wheel moves stands between its first and last value: how far from each end.
struct Span {
    double fromFirst = 0;
    double toLast = 0;
};
Span spanOf(const QWidget* control)
{
    if (const auto* list = qobject_cast<const QComboBox*>(control))
        return {double(std::max(list->currentIndex(), 0)), double(list->count() - 1 - std::max(list->currentIndex(), 0))};
    if (const auto* spin = qobject_cast<const QSpinBox*>(control))
        return {double(spin->value() - spin->minimum()), double(spin->maximum() - spin->value())};
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(control))
        return {spin->value() - spin->minimum(), spin->maximum() - spin->value()};
    if (const auto* edit = qobject_cast<const QDateTimeEdit*>(control))
        return {double(edit->minimumDateTime().secsTo(edit->dateTime())),
                double(edit->dateTime().secsTo(edit->maximumDateTime()))};
    if (const auto* tabs = qobject_cast<const QTabBar*>(control))
        return {double(tabs->currentIndex()), double(tabs->count() - 1 - tabs->currentIndex())};
    ADD_FAILURE() << "a control the wheel moves that the walk does not know: " << control->metaObject()->className();
    return {};
}

// One notch towards the next value, or back where the value is the last. A list and a tab strip go to the next
// entry with the wheel turned down, a spin box to the next value with it turned up.
int notchThatMoves(const QWidget* control)
{
    const int towardsNext = qobject_cast<const QAbstractSpinBox*>(control) != nullptr ? 1 : -1;
    return spanOf(control).toLast > 0 ? towardsNext : -towardsNext;
}

bool canMove(const QWidget* control)
{
    const Span span = spanOf(control);
    return span.fromFirst + span.toLast > 0;
}

std::string nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? std::string(widget->metaObject()->className())
                                          : widget->objectName().toStdString();
}

class Wheel : public test::ProgramWindowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // (a) and (b): the wheel over each control moves nothing, and the focus stays in focus.
    void expectNothingMoves(QWidget* root, const std::vector<QPointer<QWidget>>& controls, QWidget* focus)
    {
        for (const QPointer<QWidget>& control : controls) {
            if (!usable(control))
                continue;
            SCOPED_TRACE(nameOf(control));
            const std::string values = valuesOf(root);
            const std::string document = CurrentDocument->FileText();
            auto* box = qobject_cast<QLineEdit*>(focus);
            const int caret = box != nullptr ? box->cursorPosition() : 0;
            test::WheelThroughWindow(control, notchThatMoves(control));
            test::settle();
            EXPECT_EQ(valuesOf(root), values);
            EXPECT_TRUE(CurrentDocument->FileText() == document) << "the document changed";
            EXPECT_EQ(QApplication::focusWidget(), focus);
            if (box != nullptr) {
                EXPECT_EQ(box->cursorPosition(), caret);
            }
            EXPECT_TRUE(Boxes().empty());
        }
    }

    // (c): the user clicks into each list or spin box (a list's popup closed again with Esc); the wheel then
    // moves its value. A tab strip takes no focus by a click, and the document's takes no wheel at all.
    void expectMovesOnceChosen(QWidget* root, const std::vector<QPointer<QWidget>>& controls)
    {
        for (const QPointer<QWidget>& control : controls) {
            if (!usable(control))
                continue;
            SCOPED_TRACE(nameOf(control));
            auto* tabs = qobject_cast<QTabBar*>(control.data());
            if (tabs != nullptr) {
                test::ClickThroughWindow(tabs, tabs->tabRect(tabs->currentIndex()).center());
            } else {
                test::ClickThroughWindow(control);
                test::settle();
                if (QWidget* popup = QApplication::activePopupWidget())
                    QTest::keyClick(popup, Qt::Key_Escape);
            }
            test::settle();
            if (!usable(control))
                continue;
            const bool takes = tabs == nullptr;
            if (takes) {
                ASSERT_EQ(QApplication::focusWidget(), control.data()) << "the click gave no focus";
            }
            const std::string values = valuesOf(root);
            test::WheelThroughWindow(control, notchThatMoves(control));
            test::settle();
            if (takes && canMove(control)) {
                EXPECT_NE(valuesOf(root), values) << "the wheel did not move the value the user chose";
            } else {
                EXPECT_EQ(valuesOf(root), values);
            }
        }
    }

    // The three turns over every control root shows now.
    void walk(QWidget* root)
    {
        const std::vector<QPointer<QWidget>> controls = wheelControlsOf(root);
        if (controls.empty())
            return;
        ++walked;
        SCOPED_TRACE("(a) the focus where the window put it");
        expectNothingMoves(root, controls, QApplication::focusWidget());
        if (QLineEdit* field = fieldOf(root)) {
            SCOPED_TRACE("(b) typing in " + nameOf(field));
            test::ClickThroughWindow(field);
            test::settle();
            ASSERT_EQ(QApplication::focusWidget(), field);
            QTest::keyClick(field, Qt::Key_End);
            const QString before = field->text();
            QTest::keyClicks(field, QStringLiteral("1"));
            expectNothingMoves(root, controls, field);
            if (field->text() != before)
                QTest::keyClick(field, Qt::Key_Backspace);
            ASSERT_EQ(field->text(), before);
        }
        SCOPED_TRACE("(c) after the user's click into it");
        expectMovesOnceChosen(root, controls);
    }

    int walked = 0;
};

TEST_P(Wheel, MovesOnlyWhatTheUserPutTheFocusIn)
{
    QWidget* window = openShown(GetParam());
    ASSERT_NE(window, nullptr);
    if (window == CurrentDocWindow) {
        // Each page as a click on its tab shows it.
        QTabBar* tabs = CurrentDocWindow->sstDocTabs->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            SCOPED_TRACE(tabs->tabText(tab).toStdString());
            test::ClickThroughWindow(tabs, tabs->tabRect(tab).center());
            test::settle();
            ASSERT_EQ(tabs->currentIndex(), tab);
            walk(window);
        }
    } else {
        walk(window);
    }
    closeOpened(window);
    if (walked == 0)
        GTEST_SKIP() << "no list, spin box or tab strip";
}

// Every window with a list, a spin box or a tab strip; the main window's are the document's.
std::vector<const char*> windowNames()
{
    std::vector<const char*> names;
    for (const test::WindowEntry& entry : test::Windows())
        if (std::string(entry.name) != "MainWindow" && std::string(entry.name) != "Splash")
            names.push_back(entry.name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Windows, Wheel, ::testing::ValuesIn(windowNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace km391
