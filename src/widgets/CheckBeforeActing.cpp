#include "widgets/CheckBeforeActing.h"

#include "platform/ApplicationLook.h"
#include "platform/FocusMoves.h"
#include "widgets/FlexGrid.h"
#include "widgets/FocusHelp.h"
#include "widgets/OwnWindow.h"
#include "widgets/PageKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace km391 {
namespace {

constexpr const char* ActsWithoutCheckProperty = "km391ActsWithoutEntryCheck";
constexpr const char* FieldProperty = "km391EntryField";

} // namespace

bool ActsWithoutEntryCheck(const QObject* control)
{
    for (const QObject* object = control; object != nullptr; object = object->parent()) {
        if (object->property(ActsWithoutCheckProperty).toBool())
            return true;
        if (const auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
            break;
    }
    return false;
}

void MarkActsWithoutEntryCheck(QWidget* control)
{
    if (control)
        control->setProperty(ActsWithoutCheckProperty, true);
}

// ---- The fields as the check sees them ----

CheckedField::CheckedField(QLineEdit* box) : QObject(box)
{
    box->setProperty(FieldProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

// The box is still the parent here, also while it deletes its children.
CheckedField::~CheckedField()
{
    if (QObject* box = parent(); box && box->property(FieldProperty).value<QObject*>() == this)
        box->setProperty(FieldProperty, QVariant());
}

CheckedField* CheckedField::of(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return qobject_cast<CheckedField*>(widget->property(FieldProperty).value<QObject*>());
}

namespace {

// What a press or a turn of the wheel reaches: Qt hands what a greyed control does not take to what holds
// it, so the decision starts at the first enabled widget from the one under the mouse up. Nothing when none
// (a window greyed as a whole). `at` stays in the coordinates of `under`.
const QWidget* reachedBy(const QWidget* under)
{
    const QWidget* widget = under;
    while (widget != nullptr && !widget->isEnabled() && !widget->isWindow())
        widget = widget->parentWidget();
    return widget != nullptr && widget->isEnabled() ? widget : nullptr;
}

// The scroll area whose own scroll bar bar is (it scrolls what the area shows), or nullptr: a scroll bar of its
// own (the ladder's) is a control whose change the window acts on.
const QAbstractScrollArea* areaScrolledBy(const QScrollBar* bar)
{
    for (const QWidget* widget = bar->parentWidget(); widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(widget))
            return area->verticalScrollBar() == bar || area->horizontalScrollBar() == bar ? area : nullptr;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// A press on the scroll bar of a text box or a grid only moves the lines it shows. (The main window's
// background scrolls a document window, and its fields, out of sight: that bar acts.)
bool onlyScrollsItsBox(const QScrollBar* bar)
{
    const QAbstractScrollArea* area = areaScrolledBy(bar);
    return qobject_cast<const QPlainTextEdit*>(area) || qobject_cast<const QTextEdit*>(area) ||
           qobject_cast<const FlexGrid*>(area) || qobject_cast<const QAbstractItemView*>(area);
}

// What a press reaches.
enum class Reach : unsigned char {
    Acts,    // a control that acts
    Beside,  // nothing that acts: a place beside the field
    Frame,   // the document window's frame or the main window's background, which handle their own presses
};

// A press at `at` (in the coordinates of `under`, the widget under the mouse) reaches a control that acts: one
// that takes the focus by a click, a button, an enabled tab, the menu bar, a list or an enabled item of a
// list, a slider or a scroll bar of its own, a grid that a click selects in (on a row that is not greyed) or
// the ladder picture. Labels, frames, pages, a window's background, a grid that only shows and the scroll bar
// of a text box or a grid do nothing, and neither does a greyed control: what cannot be used is a place beside
// the field.
Reach pressOn(const QWidget* under, QPoint at)
{
    for (const QWidget* widget = reachedBy(under); widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
        if (qobject_cast<const QMdiSubWindow*>(widget) || qobject_cast<const QMdiArea*>(widget))
            return Reach::Frame;
        if (const auto* grid = qobject_cast<const FlexGrid*>(widget))
            return grid->actsAt(grid->viewport()->mapFrom(under, at)) ? Reach::Acts : Reach::Beside;
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
            return onlyScrollsItsBox(bar) ? Reach::Beside : Reach::Acts;
        if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            const int tab = tabs->tabAt(tabs->mapFrom(under, at));
            return tab >= 0 && tabs->isTabEnabled(tab) ? Reach::Acts : Reach::Beside;
        }
        if (const auto* list = qobject_cast<const QAbstractItemView*>(widget)) {
            const QModelIndex item = list->indexAt(list->viewport()->mapFrom(under, at));
            if (item.isValid() && !(item.flags() & Qt::ItemIsEnabled))
                return Reach::Beside;
        }
        if ((widget->focusPolicy() & Qt::ClickFocus) != 0 || qobject_cast<const QAbstractButton*>(widget) ||
            qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QComboBox*>(widget) ||
            qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget))
            return Reach::Acts;
    }
    return Reach::Beside;
}

bool actsOnPress(const QWidget* under, QPoint at)
{
    return pressOn(under, at) == Reach::Acts;
}

// A turn of the wheel over the widget acts where it moves something the window acts on: a list, a spin box or
// a tab strip that takes the wheel (TakesTheWheel), a slider or a scroll bar of its own (the ladder's, whose
// scroll hides the element panels), a grid that a click selects in. Over a text box, or over the scroll bar of
// a text box or a grid, it only moves what is shown; over anything else (a button, a field, the ladder
// picture, a grid that only shows, a list the user is not in) it moves nothing.
bool actsOnWheel(const QWidget* under, QPoint at)
{
    for (const QWidget* widget = reachedBy(under); widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
        if (qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
            qobject_cast<const QMdiSubWindow*>(widget) || qobject_cast<const QMdiArea*>(widget))
            return false;
        if (const auto* bar = qobject_cast<const QScrollBar*>(widget))
            return areaScrolledBy(bar) == nullptr;  // a scroll area hands the wheel on to its own bar
        if (const auto* grid = qobject_cast<const FlexGrid*>(widget))
            return grid->actsAt(grid->viewport()->mapFrom(under, at));
        if (ChangesAValueByTheWheel(widget))
            return TakesTheWheel(widget);
        if (qobject_cast<const QAbstractSlider*>(widget))
            return true;
    }
    return false;
}

// Checks the field being edited before target acts; true when the entry was refused (or the check
// took target away).
bool refusedBefore(QWidget* target)
{
    CheckedField* field = EntryGuard::editing(target);
    if (field == nullptr || ActsWithoutEntryCheck(target))
        return false;
    QLineEdit* edit = field->edit();
    if (target == edit || edit->isAncestorOf(target) || target->window() != edit->window())
        return false;
    QPointer<QWidget> guard(target);
    const bool accepted = field->checkBeforeActing();
    return !accepted || !guard;
}

// Where a press on one of the program's windows falls.
struct Pressed {
    QWidget* top = nullptr;    // the window
    QWidget* under = nullptr;  // the widget under the mouse (nullptr on the window's own background)
    QPoint at;                 // in under's coordinates
};

Pressed widgetUnder(const QWindow* window, const QMouseEvent* event)
{
    Pressed pressed;
    pressed.top = WidgetOfWindow(window);
    if (pressed.top == nullptr)
        return pressed;
    const QPoint inTop = event->position().toPoint();
    pressed.under = pressed.top->childAt(inTop);
    if (pressed.under != nullptr)
        pressed.at = pressed.under->mapFrom(pressed.top, inTop);
    return pressed;
}

bool key(QObject* receiver, QKeyEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr)
        return false;
    switch (event->key()) {
    case Qt::Key_Escape:  // a dialog's own Esc: Done for the HSC dialogs, Cancel for the calculators
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (qobject_cast<QMenuBar*>(widget))
            return false;  // moving along the menu bar opens nothing
        break;
    default:
        break;
    }
    // A key the field leaves travels up to what holds it, where no control acts on it (the page keys are
    // taken first; Enter the field has accepted reaches the window's default button). Any other control a key
    // reaches has the focus while the field's check waits or has not run yet (keys typed straight after Tab, the
    // menu bar reached with Alt): Enter there would press a button with the value unchecked.
    const CheckedField* field = EntryGuard::editing(widget);
    if (field == nullptr || widget->isAncestorOf(field->edit()))
        return false;
    return refusedBefore(widget);
}

bool shortcut(QObject* receiver)
{
    QWidget* focus = QApplication::focusWidget();
    CheckedField* field = EntryGuard::editing(focus);
    if (field == nullptr || ActsWithoutEntryCheck(receiver))
        return false;
    QLineEdit* edit = field->edit();
    if (auto* widget = qobject_cast<QWidget*>(receiver)) {
        if (widget == edit || edit->isAncestorOf(widget))
            return false;
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy() == edit)
            return false;  // the field's own caption
    }
    return !field->checkBeforeActing();
}

} // namespace

// ---- What the program's fields share ----

EntryGuard* EntryGuard::make()
{
    if (!s_guard && qApp) {
        s_guard = new EntryGuard(qApp);
        WhenTheMenuBarLeavesControl([](QWidget* control) {
            if (CheckedField* field = CheckedField::of(control))
                field->menuBarLeft();
        });
    }
    return s_guard;
}

CheckedField* EntryGuard::dueIn(const QWidget* window) const
{
    for (const QPointer<CheckedField>& field : due)
        if (field && field->edit()->window() == window)
            return field;
    return nullptr;
}

bool EntryGuard::checkRunning() const
{
    return std::any_of(due.begin(), due.end(),
                       [](const QPointer<CheckedField>& field) { return field && field->checkRuns(); });
}

void EntryGuard::setDue(CheckedField* field)
{
    clearDue(dueIn(field->edit()->window()));
    due.emplace_back(field);
}

void EntryGuard::clearDue(const CheckedField* field)
{
    due.erase(std::remove_if(due.begin(), due.end(),
                             [field](const QPointer<CheckedField>& other) { return !other || other == field; }),
              due.end());
}

CheckedField* EntryGuard::editing(const QWidget* control)
{
    EntryGuard* guard = instance();
    if (guard == nullptr)
        return nullptr;  // no field yet
    if (guard->checkRunning())
        return nullptr;
    const QWidget* window = control != nullptr ? control->window() : QApplication::activeWindow();
    if (CheckedField* due = guard->dueIn(window))
        return due;
    QWidget* focus = ControlTheUserIsIn(QApplication::focusWidget());  // the menu bar (Alt) is no leaving
    CheckedField* field = CheckedField::of(focus);
    if (focus == nullptr && control != nullptr) {
        // The window is not active (a box has just closed and no window manager activates it again): the
        // field that had the focus when it was deactivated, although a click into the window may already
        // have handed the window's focus on.
        if (guard->lostWithWindow && guard->lostWithWindow->edit()->window() == window)
            field = guard->lostWithWindow;
        else
            field = CheckedField::of(window->focusWidget());
    }
    if (field && field->changedByUser())
        return field;
    return nullptr;
}

// ---- The check ----

bool EntryGuard::eventFilter(QObject* receiver, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (auto* window = qobject_cast<QWindow*>(receiver)) {
            putBackClickFocus();
            // The press goes to a grabber or a popup, not to what is under the mouse.
            if (QWidget::mouseGrabber() != nullptr || QApplication::activePopupWidget() != nullptr)
                return false;
            const Pressed pressed = widgetUnder(window, static_cast<QMouseEvent*>(event));
            keepFocusOffWhatDoesNotAct(pressed.under, pressed.at);
            return false;
        }
        return mouse(receiver, static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return mouse(receiver, static_cast<QMouseEvent*>(event));
    case QEvent::Wheel: {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr)
            return false;
        return actsOnWheel(widget, static_cast<QWheelEvent*>(event)->position().toPoint()) && refusedBefore(widget);
    }
    case QEvent::KeyPress: {
        // A page key is taken first; its page turns once the field being edited is checked, as for a click on the tab.
        auto* pressed = static_cast<QKeyEvent*>(event);
        return TakePageKey(receiver, pressed, refusedBefore) || key(receiver, pressed);
    }
    case QEvent::Shortcut:
        return shortcut(receiver);
    case QEvent::ContextMenu:
        return contextMenu(receiver, static_cast<QContextMenuEvent*>(event));
    case QEvent::Drop: {
        // Text or a file dragged from elsewhere; a refused drop is not taken.
        auto* widget = qobject_cast<QWidget*>(receiver);
        return widget && refusedBefore(widget);
    }
    case QEvent::FocusIn:
        focusArrived(receiver, static_cast<QFocusEvent*>(event));
        return false;
    default:
        return false;
    }
}

// A press that reaches nothing that acts (the scroll bar of a text box or a grid, which only scrolls, a
// greyed item of a list, a greyed control in a frame that takes the focus) leaves the focus where it is.
// Qt gives the focus to the first widget up from the one pressed that takes it by a click (the text box, the
// list, the frame) before the press reaches any filter of the widget; the window's own event comes first, so
// for the length of this press those widgets take no focus by a click. The press itself puts them back.
// QWidget::setFocusPolicy sets the policy of the widget's focus proxy too (a spin box's or an editable
// list's line edit passes its own on to the box), so each change keeps the policies of the widget and of
// the proxies it reaches as they were before it.
void EntryGuard::keepFocusOffWhatDoesNotAct(QWidget* under, QPoint at)
{
    if (under == nullptr || pressOn(under, at) != Reach::Beside)
        return;
    for (QWidget* widget = under; widget != nullptr; widget = widget->parentWidget()) {
        if ((widget->focusPolicy() & Qt::ClickFocus) != 0) {
            Policies before;
            for (QWidget* reached = widget; reached != nullptr; reached = reached->focusProxy())
                before.emplace_back(reached, reached->focusPolicy());
            m_heldClickFocus.push_back(std::move(before));
            widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::ClickFocus));
        }
        if (widget->isWindow())
            break;
    }
    // Should the press never reach a widget (a box that a filter opens on the way), the next turn of the
    // event loop puts them back.
    if (!m_heldClickFocus.empty())
        QTimer::singleShot(0, this, [this] { putBackClickFocus(); });
}

// The changes undone last first, each widget before the proxies its policy reaches: every policy is back
// exactly as it was.
void EntryGuard::putBackClickFocus()
{
    for (auto change = m_heldClickFocus.rbegin(); change != m_heldClickFocus.rend(); ++change)
        for (const auto& [widget, policy] : *change)
            if (widget)
                widget->setFocusPolicy(policy);
    m_heldClickFocus.clear();
}

bool EntryGuard::mouse(QObject* receiver, QMouseEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
        putBackClickFocus();  // the press has been given its focus
    if (m_refused && widget->window() != m_refused->window)
        m_refused.reset();  // another window (the refusal box itself): the refused click is over
    if (m_refused) {
        switch (type) {
        case QEvent::MouseButtonRelease:
            return event->button() == m_refused->button || event->buttons() != Qt::NoButton;
        case QEvent::MouseMove:
            return (event->buttons() & m_refused->button) != 0;
        case QEvent::MouseButtonDblClick:
            keepFocusInField();
            return true;
        default:
            // The second press of a double click belongs to the refused one.
            if (event->button() == m_refused->button &&
                event->timestamp() - m_refused->time < static_cast<quint64>(QApplication::doubleClickInterval())) {
                keepFocusInField();
                return true;
            }
            m_refused.reset();
            break;
        }
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return false;
    // A press the receiver leaves travels up to its parents, each time as a copy: one check for all.
    if (m_lastPress.receiver && m_lastPress.receiver != widget && widget->isAncestorOf(m_lastPress.receiver) &&
        event->timestamp() == m_lastPress.time && type == m_lastPress.type)
        return false;
    m_lastPress = {widget, event->timestamp(), type};
    if (!actsOnPress(widget, event->position().toPoint()))
        return false;
    QPointer<CheckedField> field = EntryGuard::editing(widget);
    if (!refusedBefore(widget))
        return false;
    m_refused = RefusedClick{field, widget->window(), event->button(), event->timestamp()};
    return true;
}

// The context menu a right-click asks for right after its press (or its release, on some systems) goes
// with that click; the Menu key asks the control with the focus for its own.
bool EntryGuard::contextMenu(QObject* receiver, const QContextMenuEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (widget == nullptr)
        return false;
    if (event->reason() != QContextMenuEvent::Mouse)
        return refusedBefore(widget);
    if (m_refused && m_refused->window == widget->window() && m_refused->button == Qt::RightButton)
        return true;
    return actsOnPress(widget, event->pos()) && refusedBefore(widget);
}

// A swallowed press gave the focus to the control under the mouse before it reached this filter.
void EntryGuard::keepFocusInField()
{
    if (m_refused->field)
        m_refused->field->takeFocusBack();
}

// A check that waits (the focus went to the menu bar or to a Cancel) runs once the focus goes on to a
// control of the window that checks.
void EntryGuard::focusArrived(QObject* receiver, const QFocusEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(receiver);
    if (lostWithWindow && widget && widget->window() == lostWithWindow->edit()->window())
        lostWithWindow = nullptr;  // its window has the focus again
    if (widget == nullptr || !FocusMovesBetweenControls(event))
        return;
    CheckedField* field = dueIn(widget->window());
    if (field == nullptr || widget == field->edit() || ActsWithoutEntryCheck(widget))
        return;
    field->focusMovedOn();
}

} // namespace km391
