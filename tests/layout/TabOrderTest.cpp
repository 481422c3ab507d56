// The Tab key through every window of the program (the list in ProgramWindows.h) and every tab of it: it
// reaches the controls shown frame by frame in reading order, top to bottom and left to right, and inside
// a frame the same way; Shift+Tab goes the same way back; every control it stops at shows that it has the
// focus. The scale calculators keep their own given order.
#include "layout/ProgramWindows.h"

#include "hsc/frmHSCOutputs.h"
#include "support/TestSupport.h"
#include "widgets/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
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
        if (IsTabFrame(w))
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

// What is wrong with the order of the stops, the first of them taken as the window's first.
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
            const QWidget* unitA = common < a.frames.size() ? a.frames[common] : a.widget;
            const QWidget* unitB = common < b.frames.size() ? b.frames[common] : b.widget;
            if (unitA != unitB && ReadsBefore(PlaceIn(unitB, window), PlaceIn(unitA, window)))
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
            for (QWidget* stop : stops) {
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
    if (!opened->isVisible())
        opened->show();
    QApplication::setActiveWindow(window->window());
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

} // namespace
} // namespace km391
