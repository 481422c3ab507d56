// Who gave a control its focus, as the wheel rule reads it: a click, a Tab key or a caption's letter is the
// user's; the program's focus (given from code, Qt moving it on from a control it hid or greyed, a list given
// back its focus after it was left) is not, and a visit of another window keeps what the focus was.
#include "platform/ApplicationLook.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace km391 {
namespace {

// A field, then a list, then another field, in that Tab order, in an active window.
struct Window {
    std::unique_ptr<QWidget> top = std::make_unique<QWidget>();
    QLineEdit* field = new QLineEdit(top.get());
    QComboBox* list = new QComboBox(top.get());
    QLineEdit* other = new QLineEdit(top.get());

    Window()
    {
        auto* column = new QVBoxLayout(top.get());
        column->addWidget(field);
        column->addWidget(list);
        column->addWidget(other);
        list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        list->setCurrentIndex(1);
        EXPECT_TRUE(test::ShowActive(top.get()));
    }
};

TEST(FocusMoves, TheWheelMovesAListOnlyUnderTheFocusTheUserGave)
{
    struct Case {
        std::string name;
        std::function<void(Window&)> steps;
        bool moves;
    };
    // A click on the list opens its list of entries too: Esc closes it.
    const auto click = [](QWidget* control) {
        test::ClickThroughWindow(control);
        test::settle();
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        test::settle();
    };
    const auto key = [](Window& w, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        test::KeyThroughWindow(pressed, modifiers, w.top.get());
        test::settle();
    };
    const std::vector<Case> cases = {
        {"a click on the list", [&](Window& w) { click(w.list); }, true},
        {"Tab from the field", [&](Window& w) { click(w.field); key(w, Qt::Key_Tab); }, true},
        {"Shift+Tab from the other field", [&](Window& w) { click(w.other); key(w, Qt::Key_Backtab, Qt::ShiftModifier); },
         true},
        {"the field hidden under the focus (Qt moves it on as by Tab)",
         [&](Window& w) {
             click(w.field);
             w.field->hide();
             test::settle();
         },
         false},
        {"the field greyed under the focus (Qt moves it on as by Tab)",
         [&](Window& w) {
             click(w.field);
             w.field->setEnabled(false);
             test::settle();
         },
         false},
        {"the focus given from code as by Tab (a window opening on the list)",
         [&](Window& w) {
             click(w.field);
             w.list->setFocus(Qt::TabFocusReason);
             test::settle();
         },
         false},
        {"clicked, left by Tab and given back from code",
         [&](Window& w) {
             click(w.list);
             key(w, Qt::Key_Tab);
             w.list->setFocus(Qt::OtherFocusReason);
             test::settle();
         },
         false},
        {"clicked, another window activated and this one again",
         [&](Window& w) {
             click(w.list);
             QWidget elsewhere;
             ASSERT_TRUE(test::ShowActive(&elsewhere));
             test::settle();
             ASSERT_TRUE(test::ShowActive(w.top.get()));
             test::settle();
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window w;
        c.steps(w);
        ASSERT_EQ(QApplication::focusWidget(), w.list);
        test::WheelThroughWindow(w.list, -1);
        test::settle();
        EXPECT_EQ(w.list->currentIndex(), c.moves ? 2 : 1);
        EXPECT_EQ(TakesTheWheel(w.list), c.moves);
    }
}

} // namespace
} // namespace km391
