// Text dragged with the mouse from one box of the program onto another, under X, where Qt runs a drag in an event
// loop of its own on what the X server sends: the pointer and the keys here are the X server's own (XTest), as a
// user's. The drag ends at the release (the text dropped by the paste rule, or nowhere) or at Esc, and the next key
// is typed at once. Offscreen Qt drags nothing: these tests skip there, and ctest runs them again under X (the test
// "app_x11"), where they fail rather than skip.
#include "XServerInput.h"
#include "XServerSelection.h"
#include "editor/DocumentWindowFixture.h"
#include "editor/GeneralPage.h"
#include "editor/MessagesScreensPage.h"
#include "messages/MessagesScreensTab.h"
#include "monitor/frmDataDebug.h"
#include "platform/PrimarySelection.h"
#include "widgets/ApplicationFilters.h"
#include "widgets/DragRelease.h"

#include <QAction>
#include <QClipboard>
#include <QDrag>
#include <QDragMoveEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace km391 {
namespace {

bool UnderX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// One step of a gesture: what the program must have finished first, and what the user then does.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

// Runs the steps in order, each as soon as the program has finished what the step before asked, at the turns of
// whatever event loop runs then: a drag runs Qt's own, which the test's wait does not leave until the drag is over.
// False when a step was still waiting at test::HangLimitMs; a drag that never ends holds the wait inside its loop,
// so then giveUp ends it from there.
bool RunGesture(const std::vector<Step>& steps, const std::function<void()>& giveUp = {})
{
    std::size_t next = 0;
    bool gaveUp = false;
    QElapsedTimer clock;
    clock.start();
    QTimer turn;
    turn.setInterval(1);
    QObject::connect(&turn, &QTimer::timeout, [&] {
        while (next < steps.size() && steps[next].ready()) {
            steps[next].act();
            ++next;
        }
        if (next < steps.size() && clock.elapsed() > test::HangLimitMs) {
            gaveUp = true;
            if (giveUp)
                giveUp();
        }
    });
    turn.start();
    return QTest::qWaitFor([&] { return next == steps.size() || gaveUp; }, 2 * test::HangLimitMs) &&
           next == steps.size();
}

// The point of a drag event, on the screen.
QPoint GlobalOf(const QObject* receiver, QPoint at)
{
    if (const auto* window = qobject_cast<const QWindow*>(receiver))
        return window->mapToGlobal(at);
    if (const auto* widget = qobject_cast<const QWidget*>(receiver))
        return widget->mapToGlobal(at);
    return {};
}

class DesktopDrag : public test::DocumentWindowFixture {
protected:
    void SetUp() override
    {
        if (!UnderX())
            GTEST_SKIP() << "Qt drags nothing on this platform (run under X: the ctest test app_x11)";
        DocumentWindowFixture::SetUp();
        ASSERT_TRUE(x.ready()) << "no X server with XTest at $DISPLAY";
        New();
        ASSERT_TRUE(WindowOpen());
        test::settle();
        // What the program has seen, each event once, as the first filter sees it.
        const std::string_view first = ApplicationFilterOrder().front();
        WatchApplicationFilters([this, first](const char* filter, const QObject* receiver, const QEvent* event) {
            if (std::string_view(filter) == first)
                seen(receiver, event);
        });
    }
    void TearDown() override
    {
        if (!UnderX())
            return;
        WatchApplicationFilters({});
        DocumentWindowFixture::TearDown();
    }

    struct Seen {
        int moves = 0;           // of the pointer over the dragged text
        bool pressed = false;    // on the dragged text
        bool dragging = false;   // a drag over a window of the program
        bool overTarget = false;  // the drag over the box it is to be dropped on
        bool left = false;       // the drag has left the program's windows (Esc ends it so)
        bool windowLeft = false;  // the drag has left a window of the program
        bool released = false;   // the box dragged from has heard its button let go
    };

    void seen(const QObject* receiver, const QEvent* event)
    {
        const QWidget* text = m_source != nullptr ? m_source->viewport() : nullptr;
        switch (event->type()) {
        case QEvent::MouseMove:
            m_seen.moves += receiver == text ? 1 : 0;
            break;
        case QEvent::MouseButtonPress:
            m_seen.pressed = m_seen.pressed || receiver == text;
            break;
        case QEvent::MouseButtonRelease:
            m_seen.released = m_seen.released || (m_seen.pressed && receiver == text);
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            m_seen.dragging = true;
            const QPoint at = GlobalOf(receiver, static_cast<const QDragMoveEvent*>(event)->position().toPoint());
            m_seen.overTarget = m_seen.overTarget || (m_target && m_target->rect().contains(m_target->mapFromGlobal(at)));
            break;
        }
        case QEvent::DragLeave:
            m_seen.left = m_seen.left || m_seen.overTarget;
            m_seen.windowLeft = m_seen.windowLeft || receiver->isWindowType();
            break;
        default:
            break;
        }
    }

    SummaryInfoPage& summary() const { return *Window()->pageSummary; }

    // Comments holding text, selected by keys, with the focus there; Application empty.
    void selectComments(const QString& text)
    {
        Window()->document().AppComments = ToAnsi(text);
        Window()->document().Application.clear();
        summary().LoadSummary();
        test::ClickThroughWindow(summary().txtComments->viewport());
        test::KeyThroughWindow(Qt::Key_Home, Qt::NoModifier, summary().txtComments);
        test::KeyThroughWindow(Qt::Key_End, Qt::ShiftModifier, summary().txtComments);
        test::settle();
    }

    // Presses the left button on the third character of source's first line (m_pressAt), moves the pointer out of the text, up
    // over what is above it (so that the text box scrolls after it once the drag has run), onto target (at `at` of
    // it, its middle by default), and there lets go or presses Esc first. True when the drag came and ended, and the
    // box dragged from heard its button let go.
    // Whatever steps overTarget holds are done over target before the release or Esc, each as the one before is done.
    bool drag(QPlainTextEdit* source, QWidget* target, bool escape, const std::vector<Step>& overTarget = {},
              std::optional<QPoint> at = std::nullopt)
    {
        m_target = target;
        std::vector<Step> over = {{[this] { return m_seen.overTarget; }, [] {}}};
        over.insert(over.end(), overTarget.begin(), overTarget.end());
        return dragTo(source, target->mapToGlobal(at.value_or(target->rect().center())), over, escape);
    }
    // The same, let go at a point of the screen outside every window of the program.
    bool dragOutside(QPlainTextEdit* source, QPoint outside)
    {
        return dragTo(source, outside, {{[this] { return m_seen.windowLeft; }, [] {}}}, false);
    }

    // Drags the text to onTarget, and there does the steps of overTarget, then lets go or presses Esc first.
    bool dragTo(QPlainTextEdit* source, QPoint onTarget, const std::vector<Step>& overTarget, bool escape)
    {
        m_seen = {};
        m_source = source;
        QTextCursor onto = source->textCursor();
        onto.setPosition(m_pressAt);
        const QPoint inText = source->cursorRect(onto).center();
        const QPoint onText = source->viewport()->mapToGlobal(inText);
        const QPoint aboveText = source->viewport()->mapToGlobal(QPoint(inText.x(), -12));
        std::vector<Step> steps = {
            {[] { return true; }, [&] { x.moveTo(onText); }},
            {[&] { return m_seen.moves > 0; }, [&] { x.leftButton(true); }},
            {[&] { return m_seen.pressed; }, [&] { x.moveTo(aboveText); }},
            {[&] { return m_seen.dragging; }, [&] { x.moveTo(onTarget); }},
        };
        steps.insert(steps.end(), overTarget.begin(), overTarget.end());
        if (escape) {
            const std::vector<Step> esc = this->escape();
            steps.insert(steps.end(), esc.begin(), esc.end());
        }
        steps.push_back({[] { return true; }, [&] { x.leftButton(false); }});
        steps.push_back({[&] { return m_seen.released; }, [] {}});
        m_dragged = source;
        const bool ended = gesture(steps);
        // Watched no more: either box may go before the test ends.
        m_source = nullptr;
        m_target = nullptr;
        return ended;
    }

    // Runs the steps of a gesture. A drag that never ends takes every key and click: at the hang limit it is
    // cancelled, the left button let go, and the text box dragged from last told its button is up, so that it starts
    // no drag again and the test fails rather than hangs.
    bool gesture(const std::vector<Step>& steps)
    {
        return RunGesture(steps, [this] {
            QDrag::cancel();
            x.leftButton(false);
            if (!m_dragged)
                return;
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(), QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
            QApplication::sendEvent(m_dragged->viewport(), &up);
        });
    }

    // Types a key, through the X server, and waits until it has done what it should.
    bool typeKey(const char* name, const std::function<bool()>& done, bool ctrl = false)
    {
        return gesture({{[] { return true; }, [this, name, ctrl] { x.tap(name, ctrl); }}, {done, [] {}}});
    }

    // A button by its X number (2 middle, 3 right, 8 back, 9 forward) as Qt names it.
    static Qt::MouseButton ButtonOf(int button)
    {
        return button == 2 ? Qt::MiddleButton : button == 3 ? Qt::RightButton : button == 8 ? Qt::BackButton
                                                                                           : Qt::ForwardButton;
    }

    // Another button (by its X number) pressed, done once Qt has it held.
    std::vector<Step> pressOf(int button)
    {
        const Qt::MouseButton held = ButtonOf(button);
        return {{[] { return true; }, [this, button] { x.button(button, true); }},
                {[held] { return (QGuiApplication::mouseButtons() & held) != 0; }, [] {}}};
    }
    // Another button (by its X number) clicked: pressed, and let go once Qt has it held.
    std::vector<Step> clickOf(int button)
    {
        const Qt::MouseButton held = ButtonOf(button);
        std::vector<Step> click = pressOf(button);
        click.push_back({[] { return true; }, [this, button] { x.button(button, false); }});
        click.push_back({[held] { return (QGuiApplication::mouseButtons() & held) == 0; }, [] {}});
        return click;
    }

    // During a drag: Esc, done once the drag has left the program's windows (it is over).
    std::vector<Step> escape()
    {
        return {{[] { return true; }, [this] { x.tap("Escape"); }}, {[this] { return m_seen.left; }, [] {}}};
    }

    // During a drag: the pointer moved on to the middle of box, done once the drag is over it (the box it is over
    // from here on is box).
    std::vector<Step> onto(QWidget* box)
    {
        return {{[] { return true; },
                 [this, box] {
                     m_target = box;
                     m_seen.overTarget = false;
                     x.moveTo(box->mapToGlobal(box->rect().center()));
                 }},
                {[this] { return m_seen.overTarget; }, [] {}}};
    }

    // A point of the screen right of every window of the program, level with the main window.
    QPoint outsideEveryWindow() const
    {
        int right = 0;
        for (const QWidget* top : QApplication::topLevelWidgets())
            right = top->isVisible() ? std::max(right, top->frameGeometry().right()) : right;
        return {right + 40, mdi->frameGeometry().center().y()};
    }

    // A left click on a control, through the X server, done once focus has the focus and the button is up.
    bool clickOn(QWidget* control, QWidget* focus)
    {
        const QPoint on = control->mapToGlobal(control->rect().center());
        return gesture({{[] { return true; }, [this, on] { x.moveTo(on); }},
                        {[] { return true; }, [this] { x.leftButton(true); }},
                        {[focus] { return QApplication::focusWidget() == focus; }, [this] { x.leftButton(false); }},
                        {[] { return QGuiApplication::mouseButtons() == Qt::NoButton; }, [] {}}});
    }

    test::XServerInput x;
    int m_pressAt = 2;  // the character of the source's first line that a drag presses on
    Seen m_seen;
    QPlainTextEdit* m_source = nullptr;
    QWidget* m_target = nullptr;
    QPointer<QPlainTextEdit> m_dragged;  // the text box dragged from last
};

// A drag of selected text that leaves its box: the text dragged from Comments out over the box above it (the comments
// scroll after the pointer), let go on Application. Application takes it by the paste rule: whole, a move; in part
// (longer than its forty characters), a copy. Esc cancels the drag, and Date takes no drop: nothing moves. In each the
// drag is over at once, and the key typed next goes into Comments, which keep the focus, over what is still selected
// there. The last is saved by Ctrl+S.
TEST_F(DesktopDrag, EndsAtTheReleaseOrEscAndTheNextKeyIsTypedAtOnce)
{
    const QString longer = QStringLiteral("0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ01234");
    struct Case {
        std::string name;
        QString comments;
        std::function<QWidget*()> target;
        bool escape;
        std::string application;  // as shown and stored
        QString commentsAfter;    // as the drag leaves them
    };
    const std::vector<Case> cases = {
        {"onto Date, which takes no drop", "HELLO", [this] { return summary().txtDate; }, false, "", "HELLO"},
        {"Esc over Application", "HELLO", [this] { return summary().txtSummary[0]; }, true, "", "HELLO"},
        {"onto Application, a part taken", longer, [this] { return summary().txtSummary[0]; }, false,
         longer.left(40).toStdString(), longer},
        {"onto Application, taken whole", "HELLO", [this] { return summary().txtSummary[0]; }, false, "HELLO", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectComments(c.comments);
        ASSERT_EQ(summary().txtComments->textCursor().selectedText(), c.comments);
        const std::string date = summary().txtDate->text().toStdString();
        QPlainTextEdit* comments = summary().txtComments;
        ASSERT_TRUE(drag(comments, c.target(), c.escape)) << "the drag never ended";
        test::settle();
        EXPECT_EQ(comments->toPlainText(), c.commentsAfter);
        ASSERT_TRUE(typeKey("z", [comments] { return comments->toPlainText().contains(u'z'); }))
            << "the key typed after the drag never came";
        test::settle();
        EXPECT_EQ(summary().txtSummary[0]->text().toStdString(), c.application);
        EXPECT_EQ(Window()->document().Application, c.application);
        EXPECT_EQ(summary().txtDate->text().toStdString(), date);
        EXPECT_EQ(comments->toPlainText(), "z");
        EXPECT_TRUE(Boxes().empty());
    }

    // A shortcut acts at once too: Ctrl+S saves the document under the name chosen.
    const std::string path = FilePath("dragged.ztr");
    ChooseFile(path);
    ASSERT_TRUE(typeKey("s", [&] { return ReadRaw(path).find("\"HELLO\"") != std::string::npos; }, true))
        << "no save written";
    EXPECT_EQ(Window()->document().AppComments, "z");
}

// A read-only text a user can select drags too, as a copy: Data Debug's log, dragged from its own window onto
// Application in the main window, leaves its text as it was, and Data Debug's fields take a click and a key at once.
TEST_F(DesktopDrag, FromDataDebugsLogOntoApplicationACopyAndTheWindowActsAtOnce)
{
    std::unique_ptr<frmDataDebug> debug(ShowDataDebug(*mdi));
    ASSERT_NE(debug, nullptr);
    // Below Application, so that the box stays in sight.
    QLineEdit* application = summary().txtSummary[0];
    debug->move(debug->x(), application->mapToGlobal(QPoint(0, application->height())).y() + 40);
    ASSERT_TRUE(test::ShowActive(debug.get()));
    const QString log = QStringLiteral("HELLO from the unit");
    debug->txtData->setPlainText(log);
    test::ClickThroughWindow(debug->txtData->viewport());
    test::KeyThroughWindow(Qt::Key_Home, Qt::ControlModifier, debug.get());
    test::KeyThroughWindow(Qt::Key_Right, Qt::ShiftModifier, debug.get());
    for (int i = 1; i < 5; ++i)
        test::KeyThroughWindow(Qt::Key_Right, Qt::ShiftModifier, debug.get());
    test::settle();
    ASSERT_EQ(debug->txtData->textCursor().selectedText(), "HELLO");

    ASSERT_TRUE(drag(debug->txtData, application, false)) << "the drag never ended";
    test::settle();
    EXPECT_EQ(application->text(), "HELLO");
    EXPECT_EQ(Window()->document().Application, "HELLO");
    EXPECT_EQ(debug->txtData->toPlainText(), log);

    QLineEdit* rung = debug->txtRung[0];
    const QPoint onRung = rung->mapToGlobal(rung->rect().center());
    ASSERT_TRUE(gesture({{[] { return true; }, [&] { x.moveTo(onRung); }},
                         {[] { return true; }, [&] { x.leftButton(true); }},
                         {[&] { return QApplication::focusWidget() == rung; }, [&] { x.leftButton(false); }}}))
        << "the click after the drag never came";
    ASSERT_TRUE(typeKey("7", [rung] { return rung->text().contains(u'7'); })) << "the key after the drag never came";
    EXPECT_TRUE(Boxes().empty());
}

// A drop from Data Debug's log into a box of the main window the user is not in is that box's edit, held by the
// document at once: the close would ask about it, and Save writes what the box shows. Bit On stores its text as it
// is left, and the box is left at once; Modbus RTU Addr. checks the value as when it is typed and left, so "1"
// dropped after its "000" is 001, and "9" before it is refused with one box, the box and the file as they were.
class DesktopDragIntoABox : public DesktopDrag {
protected:
    // Data Debug, its log holding log with the characters [from, from + count) selected by keys, placed beside box
    // so that both are in sight; the document saved first, so that the file holds what the document holds.
    std::unique_ptr<frmDataDebug> dataDebugBeside(QLineEdit* box, const QString& log, int from, int count)
    {
        SaveAs(path);
        std::unique_ptr<frmDataDebug> debug(ShowDataDebug(*mdi));
        const QPoint boxAt = box->mapToGlobal(QPoint(0, 0));
        const QRect screen = box->screen()->availableGeometry();
        debug->move(screen.left(), boxAt.y() + box->height() + debug->frameGeometry().height() + 40 < screen.bottom()
                                       ? boxAt.y() + box->height() + 40
                                       : std::max(screen.top(), boxAt.y() - debug->frameGeometry().height() - 40));
        EXPECT_TRUE(test::ShowActive(debug.get()));
        debug->txtData->setPlainText(log);
        test::ClickThroughWindow(debug->txtData->viewport());
        test::KeyThroughWindow(Qt::Key_Home, Qt::ControlModifier, debug.get());
        for (int i = 0; i < from + count; ++i)
            test::KeyThroughWindow(Qt::Key_Right, i < from ? Qt::NoModifier : Qt::ShiftModifier, debug.get());
        test::settle();
        EXPECT_EQ(debug->txtData->textCursor().selectedText(), log.mid(from, count));
        EXPECT_NE(mdi->focusWidget(), box) << "the user is in another control";
        return debug;
    }

    const std::string path = FilePath("dropped.ztr");
};

TEST_F(DesktopDragIntoABox, BitOnHoldsTheDropAtOnceAndSaveWritesIt)
{
    Window()->document().BitOnMsg = "ON ";
    Window()->pageMessages->LoadMessages();
    ClickTab(frm3318m200::TabMessages);
    QLineEdit* bitOn = Window()->pageMessages->messages->txtBitMsg[0];
    ASSERT_EQ(bitOn->text(), "ON");
    std::unique_ptr<frmDataDebug> debug = dataDebugBeside(bitOn, QStringLiteral("HSC Main Cnt"), 0, 3);
    ASSERT_FALSE(Window()->document().CheckFile(path));

    ASSERT_TRUE(drag(debug->txtData, bitOn, false)) << "the drag never ended";
    test::settle();
    EXPECT_EQ(bitOn->text(), "OHN");  // a part taken between its letters: a copy
    EXPECT_EQ(debug->txtData->toPlainText(), "HSC Main Cnt");
    EXPECT_EQ(Window()->document().BitOnMsg, "OHN");

    // A close asks about the drop (and stays, answered Cancel); Save writes it, and a close then asks nothing.
    Answer(MsgResult::Cancel);
    Close();
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].text.rfind("Data has changed.", 0), 0U) << Boxes()[0].text;
    ASSERT_TRUE(WindowOpen());
    Save();
    EXPECT_NE(ReadRaw(path).find("\"OHN\""), std::string::npos);
    Close();
    EXPECT_FALSE(DocumentOpen());
    EXPECT_EQ(Boxes().size(), 1U);
}

TEST_F(DesktopDragIntoABox, ModbusRtuAddressChecksTheDropAsATypedValue)
{
    struct Case {
        std::string name;
        QString log;  // its third character dropped
        bool atTheEnd;  // else at the start
        std::string shown;  // and stored
        std::size_t boxes;
    };
    const std::vector<Case> cases = {
        {"1 after 000", QStringLiteral("001 rung"), true, "001", 0},
        {"9 before 000: 9000, out of range", QStringLiteral("009 rung"), false, "000", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Window()->document().RS485RTUAddr = "000";
        Window()->pageGeneral->LoadGeneral();
        ClickTab(frm3318m200::TabGeneral);
        QLineEdit* address = Window()->pageGeneral->txtRTUAddr;
        std::unique_ptr<frmDataDebug> debug = dataDebugBeside(address, c.log, 2, 1);
        sandbox.boxes->shown.clear();

        const QPoint at(c.atTheEnd ? address->width() - 3 : 3, address->height() / 2);
        ASSERT_TRUE(drag(debug->txtData, address, false, {}, at)) << "the drag never ended";
        test::settle();
        EXPECT_EQ(address->text().toStdString(), c.shown);
        EXPECT_EQ(Window()->document().RS485RTUAddr, c.shown);
        EXPECT_EQ(Boxes().size(), c.boxes);
        EXPECT_EQ(Window()->document().CheckFile(path), c.boxes == 0) << "a close asks about the drop taken";
        Save();
        EXPECT_NE(ReadRaw(path).find("\"" + c.shown + "\""), std::string::npos);
        EXPECT_FALSE(Window()->document().CheckFile(path));
    }
}

// Another button clicked during a drag (the right, the middle, the back or the forward button) reaches nothing: clicked
// over Prepared for, it ends no drag there (Qt's own drag would drop at its release), shows no menu and pastes nothing;
// the drag goes on to Application and ends at the release of its own button there, with one drop, from Comments as
// from Data Debug's read-only log. The box dragged from starts no drag again: a click on By then gives it the focus at
// once and drops nothing there, the key typed goes into it, and Ctrl+S writes the file.
TEST_F(DesktopDrag, AnotherButtonDuringADragReachesNothingAndTheDragEndsAtItsOwnRelease)
{
    std::unique_ptr<frmDataDebug> debug(ShowDataDebug(*mdi));
    ASSERT_NE(debug, nullptr);
    // Below the main window, so that Summary Info stays in sight.
    debug->move(debug->x(), mdi->frameGeometry().bottom() + 20);
    // Active by the X server's focus, which an X server without a window manager gives it only once it is mapped:
    // so that no activation of it comes after the first click into the main window.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == debug->windowHandle(); },
                                test::HangLimitMs));
    test::settle();
    QLineEdit* application = summary().txtSummary[0];
    QLineEdit* by = summary().txtSummary[1];
    QLineEdit* forWhom = summary().txtSummary[2];
    const QString log = QStringLiteral("HELLO from the unit");
    const std::string path = FilePath("buttons.ztr");
    ChooseFile(path);
    struct Case {
        std::string name;
        bool fromLog;
        int button;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"Comments, right", false, 3, "a"}, {"Comments, middle", false, 2, "b"}, {"Comments, back", false, 8, "c"},
        {"Comments, forward", false, 9, "d"}, {"log, right", true, 3, "e"},      {"log, middle", true, 2, "f"},
        {"log, back", true, 8, "g"},          {"log, forward", true, 9, "h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPlainTextEdit* source = c.fromLog ? debug->txtData : summary().txtComments;
        // The window dragged from active, as the user's click leaves it.
        ASSERT_TRUE(clickOn(source->viewport(), source));
        if (c.fromLog) {
            Window()->document().Application.clear();
            summary().LoadSummary();
            debug->txtData->setPlainText(log);
            test::ClickThroughWindow(debug->txtData->viewport());
            test::KeyThroughWindow(Qt::Key_Home, Qt::ControlModifier, debug.get());
            for (int i = 0; i < 5; ++i)
                test::KeyThroughWindow(Qt::Key_Right, Qt::ShiftModifier, debug.get());
            test::settle();
        } else {
            selectComments("HELLO");
        }
        ASSERT_EQ(source->textCursor().selectedText(), "HELLO");

        std::vector<Step> overForWhom = clickOf(c.button);
        const std::vector<Step> onToApplication = onto(application);
        overForWhom.insert(overForWhom.end(), onToApplication.begin(), onToApplication.end());
        ASSERT_TRUE(drag(source, forWhom, false, overForWhom))
            << "the drag did not go on to Application and end there";
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        ASSERT_TRUE(clickOn(by, by)) << "the click after the drag never came";
        ASSERT_TRUE(typeKey(c.key, [by, &c] { return by->text().endsWith(QLatin1String(c.key)); }))
            << "the key after the click never came";
        const std::string saved = "\"" + by->text().toStdString() + "\"";
        ASSERT_TRUE(typeKey("s", [&] { return ReadRaw(path).find(saved) != std::string::npos; }, true))
            << "no save written";
        test::settle();
        EXPECT_EQ(application->text(), "HELLO");
        EXPECT_EQ(Window()->document().Application, "HELLO");
        EXPECT_FALSE(by->text().contains(QLatin1String("HELLO"))) << by->text().toStdString();
        EXPECT_EQ(Window()->document().By, by->text().toStdString());
        EXPECT_EQ(forWhom->text(), "");
        EXPECT_EQ(Window()->document().For_, "");
        EXPECT_EQ(source->toPlainText(), c.fromLog ? log : QString());
        EXPECT_TRUE(Boxes().empty());
    }
}

// A button pressed during a drag and held past its drop (the middle, the right, the back or the forward button) is let
// go off every window of the program, where the program hears nothing of it, or over Prepared for, where its release
// reaches nothing. The next click of that button acts as with no drag before it: the middle button pastes into
// Prepared by what another program holds as the desktop's selection; the right button's edit menu, the button let go
// on its Delete, clears Prepared by; the back and forward buttons enter Prepared by, its text selected whole.
TEST_F(DesktopDrag, AButtonHeldPastTheDropActsAtItsNextClick)
{
    SetPrimarySelection(nullptr);  // the window system's own, in place of the sandbox's
    QPlainTextEdit* comments = summary().txtComments;
    QLineEdit* application = summary().txtSummary[0];
    QLineEdit* by = summary().txtSummary[1];
    QLineEdit* forWhom = summary().txtSummary[2];
    const QPoint outside = outsideEveryWindow();
    const QPoint onBy = by->mapToGlobal(by->rect().center());
    const QPoint onForWhom = forWhom->mapToGlobal(forWhom->rect().center());
    struct Case {
        std::string name;
        int button;
        bool offTheWindows;  // let go there, else over Prepared for
    };
    std::vector<Case> cases;
    for (const auto& [button, name] : {std::pair{2, "middle"}, {3, "right"}, {8, "back"}, {9, "forward"}}) {
        cases.push_back({std::string(name) + ", let go off every window", button, true});
        cases.push_back({std::string(name) + ", let go over Prepared for", button, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Qt::MouseButton button = ButtonOf(c.button);
        Window()->document().By = "Anna";
        Window()->document().For_ = "Ben";
        selectComments("HELLO");
        ASSERT_EQ(by->text(), "Anna");

        ASSERT_TRUE(drag(comments, application, false, pressOf(c.button))) << "the drag never ended";
        std::vector<Step> letGo = {{[] { return true; }, [&] { x.moveTo(c.offTheWindows ? outside : onForWhom); }},
                                   {[] { return true; }, [&] { x.button(c.button, false); }}};
        if (!c.offTheWindows)
            letGo.push_back({[button] { return (QGuiApplication::mouseButtons() & button) == 0; }, [] {}});
        ASSERT_TRUE(gesture(letGo)) << "the button was never let go";
        test::settle();
        EXPECT_EQ(application->text(), "HELLO");
        EXPECT_EQ(comments->toPlainText(), "");
        EXPECT_EQ(forWhom->text(), "Ben");
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

        std::vector<Step> click = {{[] { return true; }, [&] { x.moveTo(onBy); }},
                                   {[] { return true; }, [&] { x.button(c.button, true); }}};
        std::unique_ptr<test::XServerSelection> other;
        QPointer<QMenu> menu;
        QPointer<QAction> remove;
        switch (button) {
        case Qt::MiddleButton:
            other = std::make_unique<test::XServerSelection>("WORLD");
            ASSERT_TRUE(other->held()) << "no selection of another program's";
            ASSERT_TRUE(QTest::qWaitFor(
                [] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "WORLD"; },
                test::HangLimitMs));
            click.push_back({[by] { return QApplication::focusWidget() == by; }, [&] { x.button(c.button, false); }});
            click.push_back({[by] { return by->text() == "WORLD"; }, [] {}});
            break;
        case Qt::RightButton:
            // The edit menu comes at the press; the pointer goes on to its Delete, the button held, and lets go there.
            click.push_back({[&] {
                                 menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                                 return menu && menu->isVisible() && menu->windowHandle()->isExposed();
                             },
                             [&] {
                                 for (QAction* action : menu->actions()) {
                                     if (action->text().remove(u'&').startsWith(QLatin1String("Delete")))
                                         remove = action;
                                 }
                                 ASSERT_TRUE(remove) << "no Delete in the edit menu";
                                 x.moveTo(menu->mapToGlobal(menu->actionGeometry(remove).center()));
                             }});
            click.push_back({[&] { return menu && menu->activeAction() == remove; },
                             [&] { x.button(c.button, false); }});
            click.push_back(
                {[by] { return by->text().isEmpty() && QApplication::activePopupWidget() == nullptr; }, [] {}});
            break;
        default:
            click.push_back({[by] { return QApplication::focusWidget() == by; }, [&] { x.button(c.button, false); }});
            click.push_back({[button] { return (QGuiApplication::mouseButtons() & button) == 0; }, [] {}});
            break;
        }
        ASSERT_TRUE(gesture(click)) << "the click did not act";
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), by);
        if (button == Qt::BackButton || button == Qt::ForwardButton) {
            EXPECT_EQ(by->selectedText(), "Anna");
        }
        EXPECT_EQ(forWhom->text(), "Ben");
        EXPECT_EQ(application->text(), "HELLO");
        EXPECT_TRUE(Boxes().empty());
    }
}

// Esc ends a drag while its own button is still held. Another button clicked over Application before that button is
// let go acts as with no drag before it: the back and forward buttons enter Application, the right button shows its
// edit menu (left by Esc). The box dragged from still hears its own button let go as it comes, so that it starts no
// drag again: the key typed next goes into Application at once, and Comments keep their text, selected.
TEST_F(DesktopDrag, AnotherButtonAfterEscActsAndTheBoxDraggedFromStillHearsItsOwnRelease)
{
    QPlainTextEdit* comments = summary().txtComments;
    QLineEdit* application = summary().txtSummary[0];
    struct Case {
        std::string name;
        int button;
    };
    const std::vector<Case> cases = {{"back", 8}, {"forward", 9}, {"right", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectComments("HELLO");
        std::vector<Step> steps = escape();
        std::vector<Step> click = clickOf(c.button);
        const bool menu = ButtonOf(c.button) == Qt::RightButton;
        if (menu) {  // it comes as the button goes down
            click.insert(click.begin() + 2,
                         {[] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }, [] {}});
        }
        steps.insert(steps.end(), click.begin(), click.end());
        ASSERT_TRUE(drag(comments, application, false, steps)) << "the box dragged from never heard its button let go";
        if (menu) {
            ASSERT_TRUE(typeKey("Escape", [] { return QApplication::activePopupWidget() == nullptr; }));
        }
        test::settle();
        EXPECT_EQ(QApplication::focusWidget(), application);
        EXPECT_EQ(comments->toPlainText(), "HELLO");
        EXPECT_EQ(comments->textCursor().selectedText(), "HELLO");
        ASSERT_TRUE(typeKey("z", [application] { return application->text() == "z"; }))
            << "the key typed after the drag never came";
        EXPECT_EQ(Window()->document().AppComments, "HELLO");
        EXPECT_TRUE(Boxes().empty());
    }
}

// Esc ends a drag while its own button is still held, and a box comes before that button is let go: a click of the
// back or right button over Application, behind the box, reaches nothing there, as with no drag before it.
TEST_F(DesktopDrag, AClickAfterEscBehindABoxReachesNothing)
{
    QPlainTextEdit* comments = summary().txtComments;
    QLineEdit* application = summary().txtSummary[0];
    for (const int button : {8, 3}) {
        SCOPED_TRACE(button);
        selectComments("HELLO");
        QMessageBox box(QMessageBox::Warning, QStringLiteral("KM391"), QStringLiteral("Data has not been saved"),
                        QMessageBox::Ok);
        box.setWindowModality(Qt::ApplicationModal);
        QWidget* focusAtTheClick = nullptr;
        QWidget* popupAtTheClick = nullptr;
        std::vector<Step> steps = escape();
        steps.push_back({[] { return true; },
                         [&] {
                             box.move(0, mdi->frameGeometry().bottom() + 20);  // away from the pointer
                             box.show();
                         }});
        steps.push_back(
            {[&] { return QGuiApplication::modalWindow() != nullptr && box.windowHandle()->isExposed(); }, [] {}});
        const std::vector<Step> click = clickOf(button);
        steps.insert(steps.end(), click.begin(), click.end());
        steps.push_back({[] { return true; },
                         [&] {
                             test::settle();
                             focusAtTheClick = QApplication::focusWidget();
                             popupAtTheClick = QApplication::activePopupWidget();
                             box.close();
                         }});
        steps.push_back({[&] { return QGuiApplication::modalWindow() == nullptr; }, [] {}});
        ASSERT_TRUE(drag(comments, application, false, steps)) << "the box dragged from never heard its button let go";
        test::settle();
        EXPECT_NE(focusAtTheClick, application);
        EXPECT_EQ(popupAtTheClick, nullptr);
        EXPECT_EQ(comments->toPlainText(), "HELLO");
        EXPECT_EQ(Window()->document().Application, "");
    }
}

// A drag that moves nothing leaves the text it came from as it was, selected: cancelled by Esc, let go where nothing
// takes text (Date, a caption, outside every window of the program), or copied in part. The key typed next replaces
// the selection, as after a cancelled drag in any window.
TEST_F(DesktopDrag, ADragThatMovesNothingKeepsTheSelectionItCameFrom)
{
    const QString longer = QStringLiteral("0123456789ABCDEFGHIJ0123456789ABCDEFGHIJ01234");
    QPlainTextEdit* comments = summary().txtComments;
    const QPoint outside = outsideEveryWindow();
    struct Case {
        std::string name;
        QString comments;
        std::function<bool()> drag;
        std::string application;
    };
    const std::vector<Case> cases = {
        {"Esc over Application", "HELLO", [&] { return drag(comments, summary().txtSummary[0], true); }, ""},
        {"onto Date", "HELLO", [&] { return drag(comments, summary().txtDate, false); }, ""},
        {"onto Application's caption", "HELLO", [&] { return drag(comments, summary().lblSummary[0], false); }, ""},
        {"outside every window", "HELLO", [&] { return dragOutside(comments, outside); }, ""},
        {"onto Application, a part taken", longer, [&] { return drag(comments, summary().txtSummary[0], false); },
         longer.left(40).toStdString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectComments(c.comments);
        ASSERT_TRUE(c.drag()) << "the drag never ended";
        test::settle();
        EXPECT_EQ(comments->toPlainText(), c.comments);
        EXPECT_EQ(comments->textCursor().selectedText(), c.comments);
        EXPECT_EQ(Window()->document().Application, c.application);
        ASSERT_TRUE(typeKey("z", [comments] { return comments->toPlainText().contains(u'z'); }))
            << "the key typed after the drag never came";
        test::settle();
        EXPECT_EQ(comments->toPlainText(), "z");
        EXPECT_EQ(Window()->document().AppComments, "z");
        EXPECT_TRUE(Boxes().empty());
    }
}

// A box that comes during a drag cancels it, before its button is let go (a Qt that kept the release from the window
// the box blocks would leave the drag waiting for Esc), and while a box is up the window it blocks takes no drop: the
// text dragged from Comments and let go over Application behind the box stays where it was, selected; once the box
// has gone, the key typed replaces it.
TEST_F(DesktopDrag, ABoxCancelsADragAndTheWindowItBlocksTakesNoDrop)
{
    selectComments("DRAG");
    QPlainTextEdit* comments = summary().txtComments;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("KM391"), QStringLiteral("Data has not been saved"),
                    QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    const std::vector<Step> boxComes = {
        {[] { return true; },
         [&] {
             // Away from the pointer, which stays over Application.
             box.move(0, mdi->frameGeometry().bottom() + 20);
             box.show();
         }},
        {[&] { return QGuiApplication::modalWindow() != nullptr && box.windowHandle()->isExposed(); }, [] {}},
        {[] { return !DragRuns(); }, [] {}},  // its button still held: let go only after this step
    };
    ASSERT_TRUE(drag(comments, summary().txtSummary[0], false, boxComes)) << "the box did not end the drag";
    test::settle();
    EXPECT_EQ(summary().txtSummary[0]->text(), "");
    EXPECT_EQ(Window()->document().Application, "");
    EXPECT_EQ(comments->toPlainText(), "DRAG");
    EXPECT_EQ(comments->textCursor().selectedText(), "DRAG");
    box.close();
    test::settle();
    ASSERT_TRUE(test::ShowActive(mdi.get()));
    ASSERT_TRUE(typeKey("z", [comments] { return comments->toPlainText().contains(u'z'); }))
        << "the key typed after the drag never came";
    EXPECT_EQ(comments->toPlainText(), "z");
    EXPECT_EQ(Window()->document().Application, "");
}

// Alt held as the drag ends (as a window manager's Alt+Tab or Alt+F4 leaves it during a drag) changes nothing of the
// paste rule: Application takes the text whole, so it moves out of Comments.
TEST_F(DesktopDrag, TextTakenWholeMovesWithAltHeld)
{
    selectComments("HELLO");
    QPlainTextEdit* comments = summary().txtComments;
    const std::vector<Step> altDown = {{[] { return true; }, [this] { x.key("Alt_L", true); }}};
    const bool ended = drag(comments, summary().txtSummary[0], false, altDown);
    x.key("Alt_L", false);
    ASSERT_TRUE(ended) << "the drag never ended";
    test::settle();
    EXPECT_EQ(summary().txtSummary[0]->text(), "HELLO");
    EXPECT_EQ(Window()->document().Application, "HELLO");
    EXPECT_EQ(comments->toPlainText(), "");
    ASSERT_TRUE(typeKey("z", [comments] { return comments->toPlainText().contains(u'z'); }))
        << "the key typed after the drag never came";
    EXPECT_EQ(comments->toPlainText(), "z");
}

// The text selected in Comments while another window is active drags at the press that activates the main window: the
// window's activation leaves the caret and selection as they were.
TEST_F(DesktopDrag, ThePressThatActivatesTheWindowDragsTheTextSelected)
{
    selectComments("HELLO");
    std::unique_ptr<frmDataDebug> debug(ShowDataDebug(*mdi));
    ASSERT_NE(debug, nullptr);
    debug->move(debug->x(), mdi->frameGeometry().bottom() + 20);
    test::settle();
    ASSERT_TRUE(clickOn(debug->txtData->viewport(), debug->txtData));
    QPlainTextEdit* comments = summary().txtComments;
    ASSERT_EQ(comments->textCursor().selectedText(), "HELLO");

    ASSERT_TRUE(drag(comments, summary().txtSummary[0], false)) << "the drag never ended";
    test::settle();
    EXPECT_EQ(summary().txtSummary[0]->text(), "HELLO");
    EXPECT_EQ(Window()->document().Application, "HELLO");
    EXPECT_EQ(comments->toPlainText(), "");
}

// The text selected in a box the user has left still shows selected there, and drags as it shows: "WORLD" selected
// in Comments, the user clicks into Application, then presses on WORLD and drags it onto Application, which takes it
// whole. The press starts the drag, as it does in the box the user is in, rather than a selection of its own.
TEST_F(DesktopDrag, TheSelectionShownInABoxTheUserLeftDragsAsItShows)
{
    QPlainTextEdit* comments = summary().txtComments;
    QLineEdit* application = summary().txtSummary[0];
    selectComments("HELLO WORLD");
    test::KeyThroughWindow(Qt::Key_End, Qt::NoModifier, comments);
    for (int i = 0; i < 5; ++i)
        test::KeyThroughWindow(Qt::Key_Left, Qt::ShiftModifier, comments);
    test::settle();
    ASSERT_EQ(comments->textCursor().selectedText(), "WORLD");
    ASSERT_TRUE(clickOn(application, application));
    ASSERT_EQ(comments->textCursor().selectedText(), "WORLD") << "the selection left behind";

    m_pressAt = 8;  // the R of WORLD
    ASSERT_TRUE(drag(comments, application, false)) << "no drag came";
    test::settle();
    EXPECT_EQ(application->text(), "WORLD");
    EXPECT_EQ(Window()->document().Application, "WORLD");
    EXPECT_EQ(comments->toPlainText(), "HELLO ");
    EXPECT_EQ(QApplication::focusWidget(), comments);
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
} // namespace km391
