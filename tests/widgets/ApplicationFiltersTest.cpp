// The program's application-wide filters stand in one place, in the order written there, for the program and
// every test program alike, and a key meets them at the control it is for.
#include "widgets/ApplicationFilters.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace km391;

namespace {

std::vector<std::string> names(const std::vector<const char*>& written)
{
    return {written.begin(), written.end()};
}

} // namespace

// The order is the one the reasons in widgets/ApplicationFilters.cpp give; a change to it is a decision, made
// there and here together.
TEST(ApplicationFilters, StandInTheWrittenOrder)
{
    const std::vector<std::string> expected = {"tab keys",    "dialog focus", "keyboard menu",  "entry check",
                                               "tab order",   "enter on button", "focus record"};
    EXPECT_EQ(names(ApplicationFilterOrder()), expected);
}

// A key sent through the window, as the window system sends it, meets every filter once at the control it is
// for, in the written order, and then reaches the control. (The top-level window sees it first, and the
// filters' key rules leave it alone there.)
TEST(ApplicationFilters, AKeyMeetsEveryFilterOnceAtItsControlInTheWrittenOrder)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    ASSERT_TRUE(test::ShowActive(&window));
    test::ClickThroughWindow(box);
    ASSERT_EQ(QApplication::focusWidget(), box);

    std::vector<std::string> seen;
    WatchApplicationFilters([&](const char* filter, const QObject* receiver, const QEvent* event) {
        if (event->type() == QEvent::KeyPress && receiver == box)
            seen.emplace_back(filter);
    });
    test::KeyThroughWindow(Qt::Key_A, QStringLiteral("a"), Qt::NoModifier, box);
    WatchApplicationFilters({});
    EXPECT_EQ(seen, names(ApplicationFilterOrder()));
    EXPECT_EQ(box->text(), "a");
}
