// The program's application-wide filters stand in one place, in the order written there, for the program and
// every test program alike, and a key meets them at the control it is for. Where a gesture meets two of them on
// one event (Alt's keyboard mode and the entry check, the window activated by a key and the keyboard mode, a Tab
// and the check that is due), it comes out as the rules say.
#include "platform/MessageBox.h"
#include "widgets/ApplicationFilters.h"
#include "widgets/EntryField.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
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
    const std::vector<std::string> expected = {"tab keys",     "dialog focus",      "keyboard menu",
                                               "entry check",  "tab order",         "enter on button",
                                               "focus record", "drag behind a box", "drag release"};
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

namespace {

// ---- Gestures where two filters meet ----

const NumberRule RtuAddress{"000", "Modbus RTU Address", "000", "247"};  // refuses 300

// A main window with a menu bar (File, with Save on Ctrl+S) over a number field, a button, a slider and a list,
// in that Tab order; the field has the focus by a click.
class FiltersMeet : public ::testing::Test {
protected:
    struct Window {
        QMainWindow main;
        QLineEdit* field = nullptr;
        QPushButton* button = nullptr;
        QSlider* slider = nullptr;
        QComboBox* list = nullptr;
        std::vector<std::string> stored;
        int clicks = 0;
        int saves = 0;

        Window()
        {
            QAction* save = main.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("&Save"));
            save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
            QObject::connect(save, &QAction::triggered, [this] { ++saves; });
            auto* central = new QWidget;
            auto* layout = new QVBoxLayout(central);
            field = new QLineEdit(central);
            button = new QPushButton(QStringLiteral("Go"), central);
            slider = new QSlider(Qt::Horizontal, central);
            list = new QComboBox(central);
            list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
            for (QWidget* control : std::initializer_list<QWidget*>{field, button, slider, list})
                layout->addWidget(control);
            main.setCentralWidget(central);
            QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
            new EntryField(field, RtuAddress, [this](const std::string& text) { stored.push_back(text); });
        }
    };

    void SetUp() override { SetMessageBoxes(boxes); }
    void TearDown() override { SetMessageBoxes(nullptr); }

    // A new window, active, with the focus in the field.
    Window& open()
    {
        w = std::make_unique<Window>();
        boxes->shown.clear();
        EXPECT_TRUE(test::ShowActive(&w->main));
        test::ClickThroughWindow(w->field);
        EXPECT_EQ(QApplication::focusWidget(), w->field);
        return *w;
    }
    void type(const QString& text) { test::TypeThroughWindow(text, &w->main); }
    // Alt pressed and released alone: the menu bar's keyboard mode.
    void altAlone()
    {
        test::KeyThroughWindow(Qt::Key_Alt, Qt::NoModifier, &w->main);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), w->main.menuBar());
    }
    // No window is active, as after a box closed without a window manager to activate the window again.
    static void noActiveWindow()
    {
        test::SetActiveWindow(nullptr);
        test::settle();
        ASSERT_EQ(QApplication::focusWidget(), nullptr);
    }
    // Keys typed straight after each other, faster than the program runs what the first leaves to do: the window
    // system has them all before the program turns to its queue.
    void keysAtOnce(std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys)
    {
        QWindow* window = w->main.windowHandle();
        for (const auto& [key, modifiers] : keys) {
            const QString text = key == Qt::Key_Tab ? QStringLiteral("\t") : QTest::keyToAscii(key) ? QString(QChar(QTest::keyToAscii(key))) : QString();
            qt_handleKeyEvent(window, QEvent::KeyPress, key, modifiers, text);
            qt_handleKeyEvent(window, QEvent::KeyRelease, key, modifiers, text);
        }
        test::settle();
    }

    std::shared_ptr<test::FakeMessageBoxes> boxes = std::make_shared<test::FakeMessageBoxes>();
    std::unique_ptr<Window> w;
};

// What the user sees after each gesture: the boxes, the field (its text, whether it has the focus, what was
// stored from it) and whether the button or the menu's command ran.
TEST_F(FiltersMeet, EachGestureComesOutAsTheRulesSay)
{
    struct Case {
        const char* name;
        QString typed;
        std::function<void()> gesture;
        std::size_t boxes;
        QString text;
        std::vector<std::string> stored;
        int clicks = 0;
        int saves = 0;
        bool focusInField = true;
    };
    const std::vector<Case> cases = {
        {"Alt, then a digit: the mode ends, and the digit goes on in the field, unchecked", "12",
         [this] { altAlone(); type(QStringLiteral("3")); }, 0, "123", {}},
        {"Alt, then a digit after a value the check would refuse: no check", "30",
         [this] { altAlone(); type(QStringLiteral("0")); }, 0, "300", {}},
        {"Alt, then the wheel over the slider, a value refused: one box, the slider stays", "300",
         [this] {
             altAlone();
             const int before = w->slider->value();
             test::WheelThroughWindow(w->slider, 1);
             test::settle();
             EXPECT_EQ(w->slider->value(), before);
             EXPECT_EQ(w->field->selectedText(), QStringLiteral("300"));
         },
         1, "300", {}},
        {"Alt, then the wheel over the slider, a value accepted: stored as typed, and the slider moves", "12",
         [this] {
             altAlone();
             const int before = w->slider->value();
             test::WheelThroughWindow(w->slider, 1);
             test::settle();
             EXPECT_NE(w->slider->value(), before);
         },
         0, "12", {"012"}},
        {"Alt, then a click on the button, a value refused: one box, the button not pressed", "300",
         [this] {
             altAlone();
             test::ClickThroughWindow(w->button);
             test::settle();
         },
         1, "300", {}},
        {"Alt, then a click into the field after its text: the typing goes on", "12",
         [this] {
             altAlone();
             test::ClickThroughWindow(w->field, QPoint(w->field->width() - 4, w->field->height() / 2));
             type(QStringLiteral("3"));
         },
         0, "123", {}},
        {"Alt, then Ctrl+S, a value refused: one box, Save not run", "300",
         [this] {
             altAlone();
             test::KeyThroughWindow(Qt::Key_S, Qt::ControlModifier, &w->main);
             test::settle();
         },
         1, "300", {}},
        {"no active window, a digit: the window is activated, and the digit goes on in the field", "12",
         [this] {
             noActiveWindow();
             test::KeyThroughWindow(Qt::Key_3, QStringLiteral("3"), Qt::NoModifier, &w->main);
             EXPECT_EQ(QApplication::activeWindow(), &w->main);
         },
         0, "123", {}},
        {"no active window, Alt alone: the keyboard mode, and a digit then goes on in the field", "12",
         [this] {
             noActiveWindow();
             altAlone();
             type(QStringLiteral("3"));
         },
         0, "123", {}},
        {"no active window, Alt+3: nothing", "12",
         [this] {
             noActiveWindow();
             test::KeyThroughWindow(Qt::Key_3, QStringLiteral("3"), Qt::AltModifier, &w->main);
             test::settle();
         },
         0, "12", {}},
        {"Tab and Tab at once, a value refused: one box, the focus back in the field", "300",
         [this] { keysAtOnce({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}}); }, 1, "300", {}},
        {"Tab and Alt+X at once, a value refused: one box, the focus back in the field", "300",
         [this] { keysAtOnce({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_X, Qt::AltModifier}}); }, 1, "300", {}},
        {"Tab and Tab at once, a value accepted: stored once, the focus on the slider", "12",
         [this] {
             keysAtOnce({{Qt::Key_Tab, Qt::NoModifier}, {Qt::Key_Tab, Qt::NoModifier}});
             EXPECT_EQ(QApplication::focusWidget(), w->slider);
         },
         0, "012", {"012"}, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        type(c.typed);
        c.gesture();
        EXPECT_EQ(boxes->shown.size(), c.boxes);
        EXPECT_EQ(w->field->text(), c.text);
        EXPECT_EQ(w->stored, c.stored);
        EXPECT_EQ(w->clicks, c.clicks);
        EXPECT_EQ(w->saves, c.saves);
        if (c.focusInField) {
            EXPECT_EQ(QApplication::focusWidget(), w->field);
        }
    }
}

// A key that activates the window the window system handed it to is read at the focus as it then is: Alt+F opens
// the File menu, and a Tab gives the list a focus the user gave, under which the wheel turns it.
TEST_F(FiltersMeet, AKeyThatActivatesTheWindowIsReadAtItsFocus)
{
    open();
    noActiveWindow();
    test::KeyThroughWindow(Qt::Key_F, QStringLiteral("f"), Qt::AltModifier, &w->main);
    test::settle();
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->parentWidget(), w->main.menuBar());
    test::KeyThroughWindow(Qt::Key_Escape, Qt::NoModifier, menu);
    test::settle();
    ASSERT_EQ(QApplication::activePopupWidget(), nullptr);

    open();
    test::ClickThroughWindow(w->slider);
    ASSERT_EQ(QApplication::focusWidget(), w->slider);
    noActiveWindow();
    test::KeyThroughWindow(Qt::Key_Tab, Qt::NoModifier, &w->main);
    test::settle();
    ASSERT_EQ(QApplication::focusWidget(), w->list);
    test::WheelThroughWindow(w->list, -1);
    EXPECT_EQ(w->list->currentIndex(), 1);
}

// Under X, Qt 6.8 hands the clicks that come after a drag cancelled by Esc (its button still held) to the drag
// image's window, gone from the screen. Such a click goes on to the program's window under the pointer and acts
// there: a click of the back button on Go takes the focus to it. While the image shows (the drag runs), Qt's drag
// hears the click where Qt gave it, and a window of the program's own that has gone (a menu closed) keeps what
// comes to it: neither moves the focus. (The image's window is made here, as Qt makes it, shown and hidden: the
// program follows a drag by it.)
TEST_F(FiltersMeet, AClickQtGivesTheGoneDragImageActsInTheWindowUnderThePointer)
{
    struct Case {
        const char* name;
        std::function<QWindow*()> receiver;
        bool acts;
    };
    QWindow image;
    image.setFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    QMenu menu;
    menu.addAction(QStringLiteral("Delete"));
    const std::vector<Case> cases = {
        {"the drag image gone", [&] { image.show(); test::settle(); image.hide(); return &image; }, true},
        {"the drag image shown", [&] { image.show(); return &image; }, false},
        {"a menu gone",
         [&] {
             menu.popup(w->main.geometry().center());
             test::settle();
             menu.hide();
             return menu.windowHandle();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const QPoint onGo = w->button->mapToGlobal(w->button->rect().center());
        image.setGeometry(QRect(onGo - QPoint(8, 8), QSize(16, 16)));
        QWindow* receiver = c.receiver();
        test::settle();
        ASSERT_NE(receiver, nullptr);
        const QPointF at = receiver->mapFromGlobal(QPointF(onGo));
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent click(type, at, at, QPointF(onGo), Qt::BackButton,
                              type == QEvent::MouseButtonPress ? Qt::BackButton : Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(receiver, &click);
        }
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), c.acts ? static_cast<QWidget*>(w->button) : w->field);
        EXPECT_EQ(w->clicks, 0);
        image.hide();
        test::settle();
    }
}

} // namespace
