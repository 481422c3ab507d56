#include "widgets/KeyboardMenu.h"

#include "platform/OneForTheApplication.h"
#include "platform/TypedKeys.h"
#include "widgets/FocusHelp.h"
#include "widgets/OwnWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace km391 {
namespace {

constexpr const char* AltKeysProperty = "km391AltKeys";

// The menu bar in its keyboard mode (Alt alone): it holds the focus and none of its menus is open.
QMenuBar* menuBarInKeyboardMode()
{
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    return bar != nullptr && QApplication::activePopupWidget() == nullptr ? bar : nullptr;
}

// The menu bar's own Esc: it leaves its keyboard mode and gives the focus back to the control it came from.
// With none (no document open), the menu bar keeps no focus either: the keys typed next reach no title.
void escapeMenuBar(QMenuBar* bar)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(bar, &escape);
    if (QApplication::focusWidget() == bar)
        bar->clearFocus();
}

// A press or a turn of the wheel anywhere in any window of the program but on the menu bar itself (or a window
// manager's close button) ends the mode before the gesture does what it does there.
void endKeyboardModeAt(const QWidget* pressed)
{
    QMenuBar* bar = menuBarInKeyboardMode();
    if (bar != nullptr && pressed != nullptr && pressed != bar && !bar->isAncestorOf(pressed))
        escapeMenuBar(bar);
}

// The keys the menu bar's keyboard mode takes as its own: the arrows, Enter, Esc, a modifier pressed alone, and
// the letter of a title (alone or with Alt, as the menu bar reads it).
bool menuBarsOwnKey(const QMenuBar* bar, const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return modifiers == Qt::NoModifier;
    default:
        break;
    }
    const bool withAlt = (modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0;
    if (event->text().size() != 1 || (modifiers != Qt::NoModifier && !withAlt))
        return false;
    // A title's letter as Qt reads a caption's Alt+letter ("&&" is an ampersand, no letter).
    const auto typed = static_cast<Qt::Key>(event->text().at(0).toUpper().unicode());
    for (const QAction* title : bar->actions()) {
        const QKeySequence letter = QKeySequence::mnemonic(title->text());
        if (title->isVisible() && !letter.isEmpty() && letter[0].key() == typed)
            return true;
    }
    return false;
}

// Any key that is not the mode's own (Tab, a shortcut, a letter that is no title's) ends it, and then does in the
// control what it does without Alt. The window system offers every key as a shortcut first (ShortcutOverride,
// to the focus), so the mode ends there, before a shortcut acts or the key goes to the focus; a key that still
// reaches the menu bar after that goes on to the control. True when the key went on.
bool keyAtTheMenuBar(QObject* receiver, const QKeyEvent* event)
{
    auto* bar = qobject_cast<QMenuBar*>(receiver);
    if (bar == nullptr)
        return false;
    if (bar == menuBarInKeyboardMode() && !menuBarsOwnKey(bar, event))
        escapeMenuBar(bar);
    QWidget* focus = QApplication::focusWidget();
    if (event->type() != QEvent::KeyPress || focus == nullptr || focus == bar || QApplication::activePopupWidget())
        return false;
    QKeyEvent again(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                    event->nativeVirtualKey(), event->nativeModifiers(), event->text(), event->isAutoRepeat(),
                    event->count());
    QApplication::sendEvent(focus, &again);
    return true;
}

// Qt's own end of the mode (Esc, Alt again) leaves the menu bar the focus when it holds it for no control, and a
// title's letter typed next would open its menu: it lets go of the focus, at the latest as the next key comes.
void letGoOfMenuBarOutOfItsMode()
{
    auto* bar = qobject_cast<QMenuBar*>(QApplication::focusWidget());
    if (bar != nullptr && QApplication::activePopupWidget() == nullptr && bar->activeAction() == nullptr &&
        ControlAtMenuBar() == nullptr)
        bar->clearFocus();
}

// A key sent to a menu bar that has let go of the focus opens nothing.
bool reachesMenuBarThatLetGo(const QObject* receiver)
{
    return qobject_cast<const QMenuBar*>(receiver) != nullptr && QApplication::focusWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
}

// Esc in a menu of the menu bar closes it and gives the focus back to the control the user was in, so what is
// typed next goes on there. (Qt would leave the menu bar in its keyboard mode, where the keys typed next go
// nowhere.) A submenu's Esc only closes the submenu.
bool escapeToTheControl(QObject* receiver, const QKeyEvent* event)
{
    auto* menu = qobject_cast<QMenu*>(receiver);
    if (menu == nullptr || event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier)
        return false;
    auto* bar = qobject_cast<QMenuBar*>(menu->parentWidget());
    if (bar == nullptr)
        return false;
    menu->hide();
    if (QApplication::focusWidget() == bar)
        escapeMenuBar(bar);  // the menu came with Alt+F, or Alt then Down: the menu bar holds the focus
    return true;
}

// A key with Alt (Ctrl+Alt included; not AltGr) that no menu title, caption's letter or shortcut took reaches the
// control it is for as a key press: it does nothing there, whatever the key (a letter, a digit, Backspace, Enter,
// Delete), unless the control takes it as its own. It is judged at that control only: the window system hands
// the key to the top-level window first, where the control's own keys are not known. What Alt keeps: a menu or
// the menu bar reads its letters with or without Alt, and a drop-down list opens and closes by Alt+Down (and by
// Alt+Up, which altUpAsAltDown has made Alt+Down before it comes here).
bool altChordDoesNothing(const QObject* receiver, const QKeyEvent* event)
{
    if (!IsAltChord(event) || !IsTheKeysControl(receiver))
        return false;
    if (qobject_cast<const QMenuBar*>(receiver) || qobject_cast<const QMenu*>(receiver))
        return false;
    if (qobject_cast<const QComboBox*>(receiver) && event->key() == Qt::Key_Down)
        return false;
    // A control's own Alt key comes with Alt alone: Ctrl+Alt with it is a chord like any other.
    const QVariant own = receiver->property(AltKeysProperty);
    return !own.isValid() || !own.value<QList<int>>().contains(event->key()) ||
           (event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier;
}

// The drop-down list a key is for: the list itself while it is closed, or the list whose open list (its popup, a
// child of the list) holds the keys.
QComboBox* listTheKeyIsFor(QObject* receiver)
{
    for (QObject* object = receiver; object != nullptr; object = object->parent()) {
        if (auto* list = qobject_cast<QComboBox*>(object))
            return list;
        if (const auto* widget = qobject_cast<const QWidget*>(object);
            widget != nullptr && widget->isWindow() && widget->windowType() != Qt::Popup)
            return nullptr;  // a window of its own, no list's popup
    }
    return nullptr;
}

// Alt+Up opens and closes a drop-down list as Alt+Down does, whichever of the two opened it. (Qt closes an open list
// by Alt+Down only, and would move a closed list to the entry above by Alt+Up.) The key goes on as Alt+Down, so both
// keys do one and the same thing.
bool altUpAsAltDown(QObject* receiver, const QKeyEvent* event)
{
    if (event->key() != Qt::Key_Up || (event->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier ||
        !IsAltChord(event) || !IsTheKeysControl(receiver) || listTheKeyIsFor(receiver) == nullptr)
        return false;
    QKeyEvent down(event->type(), Qt::Key_Down, event->modifiers(), event->nativeScanCode(), event->nativeVirtualKey(),
                   event->nativeModifiers(), QString(), event->isAutoRepeat(), event->count());
    QApplication::sendEvent(receiver, &down);
    return true;
}

// Where a press on one of the program's windows falls: the widget under the mouse, or the window itself.
const QWidget* pressedIn(const QWindow* window, const QMouseEvent* event)
{
    const QWidget* top = WidgetOfWindow(window);
    if (top == nullptr)
        return nullptr;
    const QWidget* under = top->childAt(event->position().toPoint());
    return under != nullptr ? under : top;
}

// Sees every event of the program before the fields' check does.
class KeyboardMode : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            // The press goes to a grabber or a popup, not to what is under the mouse.
            if (auto* window = qobject_cast<QWindow*>(receiver);
                window != nullptr && QWidget::mouseGrabber() == nullptr && QApplication::activePopupWidget() == nullptr)
                endKeyboardModeAt(pressedIn(window, static_cast<QMouseEvent*>(event)));
            return false;
        case QEvent::Wheel:
            if (auto* widget = qobject_cast<QWidget*>(receiver))
                endKeyboardModeAt(widget);
            return false;
        case QEvent::Close:
            // A window manager's close button is a click too.
            if (auto* window = qobject_cast<QWidget*>(receiver); window != nullptr && event->spontaneous())
                endKeyboardModeAt(window);
            return false;
        case QEvent::ShortcutOverride:
            letGoOfMenuBarOutOfItsMode();
            keyAtTheMenuBar(receiver, static_cast<QKeyEvent*>(event));
            return false;
        case QEvent::KeyPress: {
            const auto* pressed = static_cast<QKeyEvent*>(event);
            letGoOfMenuBarOutOfItsMode();
            return escapeToTheControl(receiver, pressed) || keyAtTheMenuBar(receiver, pressed) ||
                   reachesMenuBarThatLetGo(receiver) || altUpAsAltDown(receiver, pressed) ||
                   altChordDoesNothing(receiver, pressed);
        }
        case QEvent::KeyRelease:
            // Qt ends the mode by the menu bar's own keys (Esc, Alt again) and, with no control to give the focus
            // back to, leaves it with the menu bar: it lets go once the key has been handled.
            if (qobject_cast<QMenuBar*>(QApplication::focusWidget()) != nullptr)
                QMetaObject::invokeMethod(this, [] { letGoOfMenuBarOutOfItsMode(); }, Qt::QueuedConnection);
            return false;
        default:
            return false;
        }
    }
};

} // namespace

QObject* KeyboardMenuFilter()
{
    return OneForTheApplication<KeyboardMode>();
}

void TakesAltKey(QWidget* control, Qt::Key key)
{
    if (control == nullptr)
        return;
    QList<int> keys = control->property(AltKeysProperty).value<QList<int>>();
    keys.append(key);
    control->setProperty(AltKeysProperty, QVariant::fromValue(keys));
}

} // namespace km391
