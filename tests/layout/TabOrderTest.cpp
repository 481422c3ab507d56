// The Tab key through every window of the program (the list in ProgramWindows.h) and every tab of it: it
// reaches the controls shown frame by frame in reading order, top to bottom and left to right, and inside
// a frame the same way; Shift+Tab goes the same way back; every control it stops at shows that it has the
// focus. The scale calculators keep their own given order, the Parameter Sets tab its field order, and the message
// editor's frame the order of its controls from the message (messages/MessageEditorWindowTest.cpp walks it). An
// option group takes Tab at its chosen option. An HSC dialog opens with the focus shown on its first control.
// The walks judge by the rule as layout/TabRule.h writes it out, not by the program's own functions.
#include "layout/ProgramWindows.h"
#include "layout/TabRule.h"

#include "editor/ParameterSetsPage.h"
#include "hsc/HscDialog.h"
#include "hsc/frmHSCOutputs.h"
#include "ladder/frmElemNames.h"
#include "messages/VarSelectionPanel.h"
#include "messages/frmMsgEdit.h"
#include "monitor/frmData.h"
#include "support/TestSupport.h"
#include "widgets/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace km391 {
namespace {

using test::WindowEntry;

// A row: a window of the list, or one opened on a document prepared for it.
struct TabWalk {
    WindowEntry window;
    // Object names in the order the window gives itself, from the control the focus starts in; empty:
    // reading order.
    QStringList given = {};
};

void PrintTo(const TabWalk& walk, std::ostream* out)
{
    *out << walk.window.name;
}

const std::map<std::string, QStringList>& GivenOrders()
{
    static const std::map<std::string, QStringList> orders = {
        {"CountScaleCalculator", {"cboDP", "txtPPI", "cmdSave", "cmdCancel"}},
        {"RateScaleCalculator",
         {"txtRateTimeUnits", "cmdRTU0", "cmdRTU1", "cmdRTU2", "cmdRTU3", "txtPPI", "cboDP", "cmdSave", "cmdCancel"}},
    };
    return orders;
}

// Controls of a tab that Tab takes in the order the tab gives them (its field order), one after another.
const std::map<std::string, std::vector<QStringList>>& FieldOrders()
{
    static const std::map<std::string, std::vector<QStringList>> orders = [] {
        QStringList values;
        QStringList sources;
        for (int k = 0; k < ParameterSetsPage::Fields; ++k) {
            values << QStringLiteral("txtPS(%1)").arg(k);
            sources << QStringLiteral("cboParaSel(%1)").arg(k);
        }
        return std::map<std::string, std::vector<QStringList>>{{"Document/HSC Parameter Sets", {values, sources}}};
    }();
    return orders;
}

std::vector<TabWalk> Walks()
{
    std::vector<TabWalk> walks;
    for (const WindowEntry& window : test::Windows()) {
        if (std::string(window.name) == "MainWindow")
            continue;  // its keys go to the document window, walked on its own
        const auto given = GivenOrders().find(window.name);
        walks.push_back({window, given == GivenOrders().end() ? QStringList() : given->second});
    }
    // The control outputs' Timeout box is shown enabled only while the output's timer is.
    walks.push_back({{"HscOutputsTimed", [](frmMDI& mdi) -> QWidget* {
                          CurrentDocument->SetOutputEnab(1, 1);
                          return new frmHSCOutputs(*CurrentDocument, &mdi);
                      }}});
    return walks;
}

QString Describe(const QWidget* widget)
{
    QString name = widget->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(widget->metaObject()->className());
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget); button && !button->text().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(button->text());
    return name;
}

// A control the Tab key stopped at, with the frames around it inside the window, outermost first.
struct Stop {
    QWidget* widget;
    std::vector<QWidget*> frames;
};

Stop StopOf(QWidget* widget, const QWidget* window)
{
    Stop stop{widget, {}};
    for (QWidget* w = widget->parentWidget(); w != nullptr && w != window; w = w->parentWidget())
        if (test::RuleIsFrame(w) || KeepsGivenTabOrder(w))
            stop.frames.insert(stop.frames.begin(), w);
    return stop;
}

QRect PlaceIn(const QWidget* widget, const QWidget* window)
{
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// What the screen shows of the window once everything due is painted (not what it would paint now).
QImage Shown(QWidget* window)
{
    test::settle();
    QWidget* top = window->window();
    const QPoint at = window->mapTo(top, QPoint(0, 0));
    return top->screen()->grabWindow(top->winId(), at.x(), at.y(), window->width(), window->height()).toImage();
}

// What is wrong with the order of the stops, the first of them taken as the window's first. Inside a frame
// that keeps a given order, that order is checked on its own.
QStringList OrderProblems(const std::vector<Stop>& stops, const QWidget* window)
{
    QStringList problems;
    // Each frame's controls one after another.
    std::map<QWidget*, std::vector<std::size_t>> inFrame;
    for (std::size_t i = 0; i < stops.size(); ++i)
        for (QWidget* frame : stops[i].frames)
            inFrame[frame].push_back(i);
    for (const auto& [frame, positions] : inFrame)
        if (positions.back() - positions.front() + 1 != positions.size())
            problems << QStringLiteral("the Tab key leaves %1 and comes back to it").arg(Describe(frame));
    // In their innermost common frame, a later control (or the frame holding it) never reads before an
    // earlier one.
    for (std::size_t i = 0; i < stops.size(); ++i) {
        for (std::size_t j = i + 1; j < stops.size(); ++j) {
            const Stop& a = stops[i];
            const Stop& b = stops[j];
            std::size_t common = 0;
            while (common < a.frames.size() && common < b.frames.size() && a.frames[common] == b.frames[common])
                ++common;
            if (common > 0 && KeepsGivenTabOrder(a.frames[common - 1]))
                continue;
            const QWidget* unitA = common < a.frames.size() ? a.frames[common] : a.widget;
            const QWidget* unitB = common < b.frames.size() ? b.frames[common] : b.widget;
            if (unitA != unitB && test::RuleReadsBefore(PlaceIn(unitB, window), PlaceIn(unitA, window)))
                problems << QStringLiteral("%1 comes after %2 but stands before it").arg(Describe(unitB), Describe(unitA));
        }
    }
    problems.removeDuplicates();
    return problems;
}

class TabOrder : public test::ProgramWindowFixture, public ::testing::WithParamInterface<TabWalk> {
protected:
    // Tab from the focus until it is back where it started: the controls reached, the start first. A key
    // that goes nowhere new is a failure, and so is one that changes nothing on the screen where it takes
    // the focus (checkLook).
    std::vector<QWidget*> walk(QWidget* window, Qt::Key key, bool checkLook)
    {
        std::vector<QWidget*> reached{QApplication::focusWidget()};
        for (int step = 0; step < 400; ++step) {
            QWidget* from = QApplication::focusWidget();
            const QImage before = checkLook ? Shown(window) : QImage();
            QTest::keyClick(from, key);
            QWidget* to = QApplication::focusWidget();
            if (to == nullptr || !window->isAncestorOf(to)) {
                ADD_FAILURE() << "the key takes the focus out of the window from " << Describe(from).toStdString();
                break;
            }
            if (checkLook && to != from) {
                const QRect place = PlaceIn(to, window);
                if (Shown(window).copy(place) == before.copy(place))
                    ADD_FAILURE() << "Tab to " << Describe(to).toStdString() << " shows nothing of its focus";
            }
            if (to == reached.front())
                return reached;
            if (std::find(reached.begin(), reached.end(), to) != reached.end()) {
                ADD_FAILURE() << "the key goes round without coming back to " << Describe(reached.front()).toStdString()
                              << "; it stays at or comes back to " << Describe(to).toStdString();
                break;
            }
            reached.push_back(to);
        }
        return reached;
    }

    // Walks the tab shown now, forward and back.
    void walkShown(QWidget* window, const QString& where)
    {
        SCOPED_TRACE(where.toStdString());
        const QStringList& given = GetParam().given;
        QList<QWidget*> stops;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (IsTabStop(child) && child->window() == window->window())
                stops << child;
        if (stops.isEmpty())
            return;  // nothing takes the focus
        QWidget* start = stops.front();
        if (!given.isEmpty()) {
            start = QApplication::focusWidget();  // where the window puts the focus itself
            ASSERT_NE(start, nullptr);
        } else {
            // The top left stop; an option group is one at its chosen option only.
            const auto otherOption = [](const QWidget* stop) {
                const auto* option = qobject_cast<const QRadioButton*>(stop);
                return option != nullptr && !option->isChecked();
            };
            const auto firstStop = std::find_if(stops.begin(), stops.end(), [&](QWidget* stop) { return !otherOption(stop); });
            if (firstStop != stops.end())
                start = *firstStop;
            for (QWidget* stop : stops) {
                if (otherOption(stop))
                    continue;
                const QRect place = PlaceIn(stop, window);
                const QRect first = PlaceIn(start, window);
                if (place.top() < first.top() || (place.top() == first.top() && place.left() < first.left()))
                    start = stop;
            }
            start->setFocus(Qt::OtherFocusReason);
        }
        const std::vector<QWidget*> forward = walk(window, Qt::Key_Tab, given.isEmpty());
        std::vector<QWidget*> back = walk(window, Qt::Key_Backtab, false);
        std::reverse(back.begin() + 1, back.end());
        EXPECT_EQ(back, forward) << "Shift+Tab goes another way back";

        if (!given.isEmpty()) {
            QStringList expected;
            for (const QString& name : given)
                if (QWidget* control = window->findChild<QWidget*>(name); control && IsTabStop(control))
                    expected << name;
            QStringList reached;
            for (QWidget* control : forward)
                reached << control->objectName();
            EXPECT_EQ(reached.join(QLatin1Char(' ')).toStdString(), expected.join(QLatin1Char(' ')).toStdString());
            return;
        }
        // The tab's own order: each list in it, one after another.
        const auto fieldOrders = FieldOrders().find(std::string(GetParam().window.name) + "/" + where.toStdString());
        if (fieldOrders != FieldOrders().end()) {
            QStringList reached;
            for (QWidget* control : forward)
                reached << control->objectName();
            for (const QStringList& order : fieldOrders->second) {
                const auto first = reached.indexOf(order.front());
                ASSERT_GE(first, 0) << "Tab never reaches " << order.front().toStdString();
                EXPECT_EQ(reached.mid(first, order.size()).join(QLatin1Char(' ')).toStdString(),
                          order.join(QLatin1Char(' ')).toStdString());
            }
        }
        // Of a group of options Tab reaches one.
        for (QWidget* stop : stops)
            if (!qobject_cast<QRadioButton*>(stop) && std::find(forward.begin(), forward.end(), stop) == forward.end())
                ADD_FAILURE() << "Tab never reaches " << Describe(stop).toStdString();
        // The window's first control is the one whose order has the fewest faults.
        std::vector<Stop> cycle;
        for (QWidget* control : forward)
            cycle.push_back(StopOf(control, window));
        QStringList fewest;
        for (std::size_t turn = 0; turn < cycle.size(); ++turn) {
            const QStringList problems = OrderProblems(cycle, window);
            if (turn == 0 || problems.size() < fewest.size())
                fewest = problems;
            if (fewest.isEmpty())
                break;
            std::rotate(cycle.begin(), cycle.begin() + 1, cycle.end());
        }
        EXPECT_TRUE(fewest.isEmpty()) << fewest.join(QLatin1Char('\n')).toStdString();
    }
};

TEST_P(TabOrder, FollowsTheScreen)
{
    QWidget* opened = GetParam().window.open(*mdi);
    ASSERT_NE(opened, nullptr);
    QWidget* window = opened->isWindow() || qobject_cast<QMdiSubWindow*>(opened) ? opened : opened->window();
    ASSERT_TRUE(test::ShowActive(opened));
    test::settle();
    const QList<QTabWidget*> tabControls = window->findChildren<QTabWidget*>();
    if (tabControls.isEmpty())
        walkShown(window, QStringLiteral("the window"));
    for (QTabWidget* tabs : tabControls) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            test::settle();
            walkShown(window, tabs->tabText(i));
        }
    }
    closeOpened(opened);
}

INSTANTIATE_TEST_SUITE_P(AllWindows, TabOrder, ::testing::ValuesIn(Walks()),
                         [](const ::testing::TestParamInfo<TabWalk>& info) { return std::string(info.param.window.name); });

class WindowsOpened : public test::ProgramWindowFixture {
protected:
    QWidget* open(const char* name) { return openShown(name); }
};

// An option group takes Tab at its chosen option, whether the window chose it as it opened or the user
// clicked it: Tab from elsewhere in the window and Shift+Tab from the control after it both land there, never
// on another option, so Space there changes nothing.
TEST_F(WindowsOpened, AnOptionGroupTakesTabAtItsChosenOption)
{
    using Options = std::function<std::vector<QAbstractButton*>(QWidget*)>;
    const auto all = [](const auto& array) { return std::vector<QAbstractButton*>(array.begin(), array.end()); };
    const Options variableGroup = [&all](QWidget* window) {
        return all(static_cast<frmMsgEdit*>(window)->fraVarCurr->optVarGrp);
    };
    const Options elementNames = [&all](QWidget* window) { return all(static_cast<frmElemNames*>(window)->optName); };
    const Options dataDisplay = [&all](QWidget* window) { return all(static_cast<frmData*>(window)->optDisp); };
    struct Case {
        std::string name;
        const char* window;
        Options options;
        // The option chosen, by a click or as the window chooses it from code.
        int chosen;
        bool byClick;
    };
    const std::vector<Case> cases = {
        {"message editor: Variable Group, Rate clicked", "MessageEditor", variableGroup, 2, true},
        {"message editor: Variable Group, chosen by the window", "MessageEditorInputs", variableGroup, -1, false},
        {"Element Names, chosen by the window", "ElementNamesPara", elementNames, -1, false},
        {"Element Names, clicked", "ElementNames", elementNames, 3, true},
        {"Ladder Diagram Data Display, clicked", "LadderDataDisplay", dataDisplay, 2, true},
        {"Ladder Diagram Data Display, chosen from code", "LadderDataDisplay", dataDisplay, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* window = open(c.window);
        ASSERT_NE(window, nullptr);
        const std::vector<QAbstractButton*> options = c.options(window);
        if (c.chosen >= 0) {
            QAbstractButton* option = options[static_cast<std::size_t>(c.chosen)];
            ASSERT_TRUE(option->isEnabled());
            if (c.byClick)
                QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
            else
                option->setChecked(true);
            test::settle();
        }
        const auto chosen = std::find_if(options.begin(), options.end(), [](QAbstractButton* o) { return o->isChecked(); });
        ASSERT_NE(chosen, options.end());
        EXPECT_NE(chosen, options.begin()) << "the case does not tell the chosen option from the first";
        const auto inGroup = [&options](const QWidget* widget) {
            return std::find(options.begin(), options.end(), widget) != options.end();
        };
        // Elsewhere in the window, then Tab until the group takes the focus.
        QWidget* elsewhere = nullptr;
        for (QWidget* child : window->findChildren<QWidget*>())
            if (IsTabStop(child) && !inGroup(child) && qobject_cast<QLineEdit*>(child) == nullptr) {
                elsewhere = child;
                break;
            }
        ASSERT_NE(elsewhere, nullptr);
        elsewhere->setFocus(Qt::OtherFocusReason);
        for (int step = 0; step < 200 && !inGroup(QApplication::focusWidget()); ++step)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), *chosen) << "Tab lands on "
                                                        << Describe(QApplication::focusWidget()).toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_FALSE(inGroup(QApplication::focusWidget())) << "Tab goes on to " << Describe(QApplication::focusWidget()).toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), *chosen) << "Shift+Tab lands on "
                                                        << Describe(QApplication::focusWidget()).toStdString();
        EXPECT_TRUE((*chosen)->isChecked());
        closeOpened(window);
        test::settle();
    }
}

// Every HSC dialog opens with the focus on its first control (the first the Tab key reaches: the top left
// one), where it shows, so that a key pressed at once goes where the user sees it; Enter does not close it.
TEST_F(WindowsOpened, AnHscDialogOpensWithTheFocusShownOnItsFirstControl)
{
    for (const char* name :
         {"HscMainCounter", "HscMainPresets", "HscTotalizerBatch", "HscRate", "HscOutputs", "HscInputs", "HscIOOverview"}) {
        SCOPED_TRACE(name);
        QWidget* window = open(name);
        ASSERT_NE(window, nullptr);
        auto* dialog = qobject_cast<HscDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        QWidget* first = nullptr;
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (!IsTabStop(child))
                continue;
            const QRect place = PlaceIn(child, dialog);
            if (first == nullptr || test::RuleReadsBefore(place, PlaceIn(first, dialog)))
                first = child;
        }
        ASSERT_NE(first, nullptr);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, first) << "the focus is on " << (focus ? Describe(focus).toStdString() : "nothing")
                                << ", not on " << Describe(first).toStdString();
        if (focus == nullptr)
            continue;
        if (focus != dialog->cmdDone) {
            const QImage focused = Shown(focus);
            dialog->cmdDone->setFocus(Qt::OtherFocusReason);
            EXPECT_NE(Shown(focus), focused) << "the focus does not show on " << Describe(focus).toStdString();
            focus->setFocus(Qt::OtherFocusReason);
            test::settle();
            QTest::keyClick(focus, Qt::Key_Return);
            test::settle();
            EXPECT_TRUE(dialog->isVisible()) << "Enter closed the dialog";
        }
        closeOpened(window);
        test::settle();
    }
}

} // namespace
} // namespace km391
