#include "widgets/EntryChecks.h"

#include "platform/Ansi.h"
#include "platform/ApplicationLook.h"
#include "platform/FocusMoves.h"
#include "platform/MessageBox.h"
#include "platform/PrimarySelection.h"
#include "platform/TypedKeys.h"
#include "widgets/FlexGrid.h"
#include "widgets/FocusHelp.h"
#include "widgets/OwnWindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <vector>
#include <optional>
#include <utility>

namespace km391 {
namespace {

constexpr const char* FieldProperty = "km391EntryField";
constexpr const char* TypedStoreProperty = "km391StoresAsTyped";

// The store of a box that is no entry field (EntryField::StoresAsTyped); a child of the box.
class TypedStore : public QObject {
public:
    TypedStore(QObject* box, std::function<void()> store) : QObject(box), m_store(std::move(store)) {}
    void store() const
    {
        if (m_store)
            m_store();
    }

private:
    std::function<void()> m_store;
};

EntryText entryTextOf(const QLineEdit* box)
{
    EntryText entry;
    entry.text = ToAnsi(box->text());
    if (box->hasSelectedText()) {
        entry.selStart = box->selectionStart();
        entry.selLength = box->selectionLength();
    } else {
        entry.selStart = box->cursorPosition();
    }
    entry.maxLength = box->maxLength();
    return entry;
}

// Writes back what a key filter changed.
void applyEntryText(QLineEdit* box, const EntryText& before, const EntryText& after)
{
    if (after.text == before.text && after.selStart == before.selStart && after.selLength == before.selLength)
        return;
    if (after.text != before.text)
        box->setText(FromAnsi(after.text));
    if (after.selLength > 0)
        box->setSelection(after.selStart, after.selLength);
    else
        box->setCursorPosition(after.selStart);
}

// Shows the field's verdict: the completed text, and for a refusal the box, the focus and the selection.
// True when refused.
bool applyVerdict(QLineEdit* box, const EntryVerdict& verdict)
{
    const QString text = FromAnsi(verdict.text);
    if (box->text() != text)
        box->setText(text);
    if (!verdict.refused())
        return false;
    const EntryRefusal& refusal = *verdict.refusal;
    QPointer<QLineEdit> guard(box);
    // A field its window has hidden cannot take the focus: the keys would go to a box nobody sees.
    if (box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
    if (refusal.selectBeforeBox)
        box->setSelection(refusal.selStart, refusal.selLength);
    MsgBox(refusal.message, MsgOkOnly | MsgExclamation, refusal.title.empty() ? EntryErrorTitle() : refusal.title);
    if (guard && guard->isVisible()) {
        guard->setFocus(Qt::OtherFocusReason);
        guard->setSelection(refusal.selStart, refusal.selLength);
    }
    return true;
}

constexpr const char* ActsWithoutCheckProperty = "km391ActsWithoutEntryCheck";

// The control, or what holds it, acts without the entry check (a Cancel).
bool actsWithoutCheck(const QObject* control)
{
    for (const QObject* object = control; object != nullptr; object = object->parent()) {
        if (object->property(ActsWithoutCheckProperty).toBool())
            return true;
        if (const auto* widget = qobject_cast<const QWidget*>(object); widget && widget->isWindow())
            break;
    }
    return false;
}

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

// The keys by which a tab control turns its page: Ctrl+Tab and Ctrl+PageDown to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the one before. 0 for any other key.
int pageTurnOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::ControlModifier) == 0 || (modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0)
        return 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Tab:
        return shift ? -1 : 1;
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_PageDown:
        return shift ? 0 : 1;
    case Qt::Key_PageUp:
        return shift ? 0 : -1;
    default:
        return 0;
    }
}

// The tab control whose page the keys of a control turn: the one that holds it, or the one a document window
// holds when the window itself has the focus.
QTabWidget* tabControlOf(QWidget* control)
{
    for (QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            return tabs;
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget))
            return qobject_cast<QTabWidget*>(window->widget());
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// The next enabled page from the current one in direction step (1 or -1), round the end; -1 when there is none.
int nextPage(const QTabWidget* tabs, int step)
{
    const int count = tabs->count();
    int page = tabs->currentIndex();
    for (int pass = 1; pass < count; ++pass) {
        page = (page + step + count) % count;
        if (tabs->isTabEnabled(page))
            return page;
    }
    return -1;
}

} // namespace

// ---- The selection as the focus comes ----

bool SelectOnEntry::wholeTextNow(QLineEdit* box, const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
        // The box's page turned to (or its window opened): the focus that a page turn hands on comes next,
        // before any other event of the box.
        if (!event->spontaneous())
            m_shownAgain = true;
        return false;
    case QEvent::Hide:
        m_shownAgain = false;
        return false;
    case QEvent::FocusIn: {
        const bool pageTurnedTo = std::exchange(m_shownAgain, false);
        m_middlePaste = false;
        switch (static_cast<const QFocusEvent*>(event)->reason()) {
        case Qt::MenuBarFocusReason:
            // Back from the menu bar, which the line edit's own handling cleared the selection for.
            if (const std::optional<KeptSelection> kept = SelectionAtMenuBar(box))
                kept->restore(box);
            return false;
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            return true;
        case Qt::MouseFocusReason:
            m_clickFocus = true;  // the press that gave the focus comes next: its button decides
            return false;
        case Qt::OtherFocusReason:
            // The page turned to hands the focus to the control that had it there: the user comes to the box
            // as by Tab. Given back by code with the page in view, the selection stays.
            return pageTurnedTo;
        default:
            return false;  // given back with the window, a box, a popup or the menu bar: the selection stays
        }
    }
    case QEvent::MouseButtonPress: {
        if (!m_clickFocus)
            return false;
        const Qt::MouseButton button = static_cast<const QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton)
            return false;  // the press places the caret; its release selects the text
        // The right button's edit menu, and the middle button's paste, act on the whole text.
        m_clickFocus = false;
        m_middlePaste = button == Qt::MiddleButton;
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!m_clickFocus || static_cast<const QMouseEvent*>(event)->button() != Qt::LeftButton)
            return false;
        m_clickFocus = false;
        return !box->hasSelectedText();
    case QEvent::FocusOut:
        m_clickFocus = false;
        m_middlePaste = false;
        return false;
    default:
        return false;
    }
}

bool SelectOnEntry::filter(QLineEdit* box, QEvent* event, CaretAt caret)
{
    if (wholeTextNow(box, event)) {
        const int length = static_cast<int>(box->text().size());
        if (caret == CaretAt::End)
            box->selectAll();
        else
            box->setSelection(length, -length);
    }
    const auto* mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
                            ? static_cast<const QMouseEvent*>(event)
                            : nullptr;
    if (mouse == nullptr || mouse->button() != Qt::MiddleButton || !m_middlePaste)
        return false;
    if (event->type() == QEvent::MouseButtonRelease) {
        // The line edit would drop the selection and paste at the caret; the paste replaces the whole text
        // instead, as the box's Paste does.
        m_middlePaste = false;
        if (const QString pasted = PrimarySelectionText(); !box->isReadOnly() && !pasted.isEmpty())
            box->insert(pasted);
    }
    return true;  // the press would put the caret under the mouse and drop the selection
}

void SelectOnEntry::focusTakenByTheBox()
{
    m_clickFocus = false;
    m_middlePaste = false;
    m_shownAgain = false;
}

namespace {

class WholeTextOnEntry : public QObject {
public:
    explicit WholeTextOnEntry(QLineEdit* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dying box is no QLineEdit any more when its destructor takes the focus away.
        return watched == m_box && qobject_cast<QLineEdit*>(watched) != nullptr && m_rule.filter(m_box, event);
    }

private:
    QLineEdit* m_box;
    SelectOnEntry m_rule;
};

} // namespace

void SelectWholeTextOnEntry(QLineEdit* box)
{
    if (box != nullptr)
        new WholeTextOnEntry(box);
}

// ---- The check before another control acts ----

// Sees every event of the program before its receiver does. Before a control other than the field being
// edited acts on a press, a wheel turn, a shortcut, a key, a request for its context menu (by the mouse or
// the keyboard) or a drop, the field is checked; a refused entry swallows the event, and with a press the
// rest of its click: its moves, its release, the context menu that a right-click asks for, and the second
// press and double click of a double click. The receiver of a queued release (a quick click, or any click
// while the program was busy) would otherwise be clicked behind the box.
//
// It holds what the program's fields share: each window's field whose check is due or running, the field
// that lost the focus with its window, and the click a refusal swallows. Each field holds its own state.
class EntryField::Guard : public QObject {
public:
    // The one guard (nullptr before it is made).
    static Guard* instance() { return s_guard; }

    static Guard* make()
    {
        if (!s_guard && qApp) {
            s_guard = new Guard(qApp);
            WhenTheMenuBarLeavesControl([](QWidget* control) {
                if (EntryField* field = EntryField::of(control))
                    field->menuBarLeft();
            });
        }
        return s_guard;
    }

    // The fields whose check is due, waits or runs: at most one a window, so that what waits in one window
    // never holds back the checks of another.
    std::vector<QPointer<EntryField>> due;
    // The field of the window whose check is due, waits or runs; nullptr when there is none.
    EntryField* dueIn(const QWidget* window) const
    {
        for (const QPointer<EntryField>& field : due)
            if (field && field->m_edit->window() == window)
                return field;
        return nullptr;
    }
    // A field's check runs: its box may be open, and no other check starts until it has closed.
    bool checkRunning() const
    {
        return std::any_of(due.begin(), due.end(),
                           [](const QPointer<EntryField>& field) { return field && field->m_state.check == Check::Running; });
    }
    void setDue(EntryField* field)
    {
        clearDue(dueIn(field->m_edit->window()));
        due.emplace_back(field);
    }
    void clearDue(const EntryField* field)
    {
        due.erase(std::remove_if(due.begin(), due.end(),
                                 [field](const QPointer<EntryField>& other) { return !other || other == field; }),
                  due.end());
    }

    QPointer<EntryField> lostWithWindow;  // the field that had the focus when its window was deactivated
    std::vector<QPointer<EntryField>> hiddenRefused;  // fields hidden by their window with a refused change

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (auto* window = qobject_cast<QWindow*>(receiver)) {
                putBackClickFocus();
                // The press goes to a grabber or a popup, not to what is under the mouse.
                if (QWidget::mouseGrabber() != nullptr || QApplication::activePopupWidget() != nullptr)
                    return false;
                keepFocusOffWhatDoesNotAct(widgetUnder(window, static_cast<QMouseEvent*>(event)));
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
            auto* pressed = static_cast<QKeyEvent*>(event);
            return turnPage(receiver, pressed) || key(receiver, pressed);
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

private:
    using QObject::QObject;

    // Checks the field being edited before target acts; true when the entry was refused (or the check
    // took target away).
    static bool refusedBefore(QWidget* target)
    {
        EntryField* field = EntryField::editing(target);
        if (field == nullptr || actsWithoutCheck(target))
            return false;
        QLineEdit* edit = field->edit();
        if (target == edit || edit->isAncestorOf(target) || target->window() != edit->window())
            return false;
        QPointer<QWidget> guard(target);
        const bool accepted = field->commitIfChanged(Commit::Staying);
        return !accepted || !guard;
    }

    // Where a press on one of the program's windows falls.
    struct Pressed {
        QWidget* top = nullptr;    // the window
        QWidget* under = nullptr;  // the widget under the mouse (nullptr on the window's own background)
        QPoint at;                 // in under's coordinates
    };
    static Pressed widgetUnder(const QWindow* window, const QMouseEvent* event)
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

    // A press that reaches nothing that acts (the scroll bar of a text box or a grid, which only scrolls, a
    // greyed item of a list, a greyed control in a frame that takes the focus) leaves the focus where it is.
    // Qt gives the focus to the first widget up from the one pressed that takes it by a click (the text box, the
    // list, the frame) before the press reaches any filter of the widget; the window's own event comes first, so
    // for the length of this press those widgets take no focus by a click. The press itself puts them back.
    // QWidget::setFocusPolicy sets the policy of the widget's focus proxy too (a spin box's or an editable
    // list's line edit passes its own on to the box), so each change keeps the policies of the widget and of
    // the proxies it reaches as they were before it.
    void keepFocusOffWhatDoesNotAct(const Pressed& pressed)
    {
        QWidget* under = pressed.under;
        if (under == nullptr || pressOn(under, pressed.at) != Reach::Beside)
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
    void putBackClickFocus()
    {
        for (auto change = m_heldClickFocus.rbegin(); change != m_heldClickFocus.rend(); ++change)
            for (const auto& [widget, policy] : *change)
                if (widget)
                    widget->setFocusPolicy(policy);
        m_heldClickFocus.clear();
    }

    bool mouse(QObject* receiver, QMouseEvent* event)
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
        QPointer<EntryField> field = EntryField::editing(widget);
        if (!refusedBefore(widget))
            return false;
        m_refused = RefusedClick{field, widget->window(), event->button(), event->timestamp()};
        return true;
    }

    static bool key(QObject* receiver, QKeyEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (widget == nullptr)
            return false;
        switch (event->key()) {
        case Qt::Key_Escape:  // a dialog's own Esc: Done for the HSC dialogs, Cancel for the calculators
        case Qt::Key_Return:  // passed on only once the field has accepted it
        case Qt::Key_Enter:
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
        // taken first). Any other control a key reaches has the focus while the field's check waits or has not
        // run yet (keys typed straight after Tab, the menu bar reached with Alt).
        const EntryField* field = EntryField::editing(widget);
        if (field == nullptr || widget->isAncestorOf(field->edit()))
            return false;
        return refusedBefore(widget);
    }

    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PageDown and Ctrl+PageUp turn the page of the tab control the focus is in,
    // wherever it is there (a field, a list, a grid, the tab strip), as a click on the page's tab does: the
    // field being edited is checked first, and a refused value keeps the page. They are taken at the control
    // they are for, before it sees them, so a list or a spin box never reads Ctrl+PageDown as a move of its own;
    // in a window without pages they do nothing. True when the key was taken.
    static bool turnPage(QObject* receiver, const QKeyEvent* event)
    {
        const int step = pageTurnOf(event);
        if (step == 0 || !IsTheKeysControl(receiver))
            return false;
        QTabWidget* tabs = tabControlOf(static_cast<QWidget*>(receiver));
        if (tabs == nullptr || !tabs->isEnabled())
            return true;
        if (refusedBefore(tabs))
            return true;
        if (const int page = nextPage(tabs, step); page >= 0) {
            tabs->setCurrentIndex(page);
            // As the tab control's own keys: with the focus gone from the page turned away, the tab strip has it.
            if (QApplication::focusWidget() == nullptr || !QApplication::focusWidget()->isVisible())
                tabs->tabBar()->setFocus(Qt::TabFocusReason);
        }
        return true;
    }

    // The context menu a right-click asks for right after its press (or its release, on some systems) goes
    // with that click; the Menu key asks the control with the focus for its own.
    bool contextMenu(QObject* receiver, const QContextMenuEvent* event)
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

    static bool shortcut(QObject* receiver)
    {
        QWidget* focus = QApplication::focusWidget();
        EntryField* field = EntryField::editing(focus);
        if (field == nullptr || actsWithoutCheck(receiver))
            return false;
        QLineEdit* edit = field->edit();
        if (auto* widget = qobject_cast<QWidget*>(receiver)) {
            if (widget == edit || edit->isAncestorOf(widget))
                return false;
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy() == edit)
                return false;  // the field's own caption
        }
        return !field->commitIfChanged(Commit::Staying);
    }

    // A swallowed press gave the focus to the control under the mouse before it reached this filter.
    void keepFocusInField()
    {
        if (m_refused->field)
            m_refused->field->takeFocusBack();
    }

    // A check that waits (the focus went to the menu bar or to a Cancel) runs once the focus goes on to a
    // control of the window that checks.
    void focusArrived(QObject* receiver, const QFocusEvent* event)
    {
        auto* widget = qobject_cast<QWidget*>(receiver);
        if (lostWithWindow && widget && widget->window() == lostWithWindow->edit()->window())
            lostWithWindow = nullptr;  // its window has the focus again
        if (widget == nullptr || !FocusMovesBetweenControls(event))
            return;
        EntryField* field = dueIn(widget->window());
        if (field == nullptr || widget == field->edit() || actsWithoutCheck(widget))
            return;
        field->focusMovedOn();
    }

    static inline QPointer<Guard> s_guard;

    // A press whose check refused it: the rest of its click is swallowed, in its window.
    struct RefusedClick {
        QPointer<EntryField> field;
        QPointer<QWidget> window;
        Qt::MouseButton button = Qt::NoButton;
        quint64 time = 0;
    };
    std::optional<RefusedClick> m_refused;
    // The press last seen; the copies of it that travel up to the receiver's parents are not checked again.
    struct Press {
        QPointer<QWidget> receiver;
        quint64 time = 0;
        QEvent::Type type = QEvent::None;
    };
    Press m_lastPress;
    // The widgets that take no focus by a click for the length of a press on what does not act: for each change,
    // in the order made, the policies it set as they were (the widget's, then its focus proxy's and on).
    using Policies = std::vector<std::pair<QPointer<QWidget>, Qt::FocusPolicy>>;
    std::vector<Policies> m_heldClickFocus;
};

// ---- EntryField ----

EntryField::EntryField(QLineEdit* edit, EntryRule rule, Store store, Show show)
    : QObject(edit), m_edit(edit), m_rule(std::move(rule)), m_store(std::move(store)), m_show(std::move(show))
{
    m_state.lastText = ToAnsi(edit->text());
    applyMaxLength();
    m_edit->setProperty(FieldProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    m_edit->installEventFilter(this);
    // textEdited comes before textChanged, so lastText still holds the text before the user's change.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_state.editedSignal = true; });
    connect(m_edit, &QLineEdit::textEdited, this, &EntryField::filterInserted);
    connect(m_edit, &QLineEdit::textChanged, this, &EntryField::textChanged);
}

EntryField::~EntryField()
{
    if (m_edit->property(FieldProperty).value<QObject*>() == this)
        m_edit->setProperty(FieldProperty, QVariant());
}

void EntryField::setRule(EntryRule rule)
{
    m_rule = std::move(rule);
    applyMaxLength();
}

void EntryField::applyMaxLength()
{
    if (std::holds_alternative<DateRule>(m_rule))
        m_edit->setMaxLength(8);
    else if (std::holds_alternative<TimeRule>(m_rule))
        m_edit->setMaxLength(5);
}

EntryField* EntryField::of(const QWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    return qobject_cast<EntryField*>(widget->property(FieldProperty).value<QObject*>());
}

bool EntryField::commitFocused(const QWidget* window, Commit how)
{
    const QWidget* top = window != nullptr ? window->window() : nullptr;
    const auto ofTheWindow = [top](const EntryField* field) { return top == nullptr || field->m_edit->window() == top; };
    Guard* guard = Guard::instance();
    if (guard) {
        bool wasDue = false;
        const std::vector<QPointer<EntryField>> due = guard->due;  // each commit changes the list
        for (const QPointer<EntryField>& field : due) {
            if (!field || !ofTheWindow(field))
                continue;
            if (field->m_state.check == Check::Running)
                return false;  // its box is open: nothing else may happen until the entry is accepted
            wasDue = true;
            if (!field->commitIfChanged(how))
                return false;
        }
        if (wasDue)
            return true;
        // A field its window hid with a refused change: the check runs again, and until it accepts (or the
        // window shows another value in it) no command goes past it.
        auto& hidden = guard->hiddenRefused;
        hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                                    [](const QPointer<EntryField>& field) { return !field || !field->m_state.hiddenRefused; }),
                     hidden.end());
        const std::vector<QPointer<EntryField>> fields = hidden;
        for (const QPointer<EntryField>& field : fields)
            if (field && ofTheWindow(field) && !field->commitIfChanged(how))
                return false;
    }
    // The focus may wait at the menu bar or a popup: the user is still in the control it goes back to.
    QWidget* focus = ControlTheUserIsIn(QApplication::focusWidget());
    if (window != nullptr && (focus == nullptr || focus->window() != top))
        focus = ControlTheUserIsIn(window->focusWidget());  // the window is not active (yet: a box has just closed)
    if (EntryField* field = of(focus); field && ofTheWindow(field))
        return field->commitIfChanged(how);
    if (focus != nullptr && (top == nullptr || focus->window() == top))
        if (auto* store = dynamic_cast<TypedStore*>(focus->property(TypedStoreProperty).value<QObject*>()))
            store->store();
    return true;
}

void EntryField::StoresAsTyped(QWidget* box, std::function<void()> store, std::function<void()> shownAsStored)
{
    if (box == nullptr)
        return;
    auto* typed = new TypedStore(box, std::move(store));
    box->setProperty(TypedStoreProperty, QVariant::fromValue(static_cast<QObject*>(typed)));
    // Leaving the box stores its text and shows it as stored; the focus watch tells a real leaving from a
    // visit of the menu bar, a popup or another window.
    WatchFocus(box, {}, [typed, shown = std::move(shownAsStored)] {
        typed->store();
        if (shown)
            shown();
    });
}

EntryField* EntryField::editing(const QWidget* control)
{
    Guard* guard = Guard::instance();
    if (guard == nullptr)
        return nullptr;  // no field yet
    if (guard->checkRunning())
        return nullptr;
    const QWidget* window = control != nullptr ? control->window() : QApplication::activeWindow();
    if (EntryField* due = guard->dueIn(window))
        return due;
    QWidget* focus = ControlTheUserIsIn(QApplication::focusWidget());  // the menu bar (Alt) is no leaving
    EntryField* field = of(focus);
    if (focus == nullptr && control != nullptr) {
        // The window is not active (a box has just closed and no window manager activates it again): the
        // field that had the focus when it was deactivated, although a click into the window may already
        // have handed the window's focus on.
        if (guard->lostWithWindow && guard->lostWithWindow->m_edit->window() == window)
            field = guard->lostWithWindow;
        else
            field = of(window->focusWidget());
    }
    if (field && field->m_state.userChanged && !field->m_edit->isReadOnly())
        return field;
    return nullptr;
}

QObject* EntryField::CheckFilter()
{
    return Guard::make();
}

void EntryField::ActsWithoutCheck(QWidget* control)
{
    if (control)
        control->setProperty(ActsWithoutCheckProperty, true);
}

bool EntryField::commit(Commit how)
{
    return runCheck(how);
}

// What the user does (Enter, leaving the field, a command): a text the window set and the user left alone
// is the document's own value, shown; it is neither checked nor stored again.
bool EntryField::commitIfChanged(Commit how)
{
    if (m_state.userChanged)
        return commit(how);
    if (how != Commit::Copying)
        dropDueCheck();
    return true;
}

void EntryField::textChanged(const QString& text)
{
    m_state.lastText = ToAnsi(text);
    if (m_state.editedSignal || m_state.ownEdit || m_state.userKey) {
        m_state.userChanged = true;
    } else if (m_state.check != Check::Running) {
        m_state.userChanged = false;  // set by the window: the value shown is the stored one
        m_state.hiddenRefused = false;
    }
    if (!m_state.ownEdit)
        m_state.editedSignal = false;
}

KeyFilter EntryField::keyFilter() const
{
    if (const auto* number = std::get_if<NumberRule>(&m_rule)) {
        const std::string mask = number->mask;
        return [mask](EntryText& box, int key) { return FilterNumberKey(box, mask, key); };
    }
    if (std::holds_alternative<DateRule>(m_rule))
        return [](EntryText&, int key) { return FilterDateKey(key); };
    if (const auto* aboveZero = std::get_if<AboveZeroRule>(&m_rule)) {
        const bool point = aboveZero->pointAllowed;
        return [point](EntryText&, int key) { return FilterAboveZeroKey(key, point); };
    }
    return [](EntryText& box, int key) { return FilterTimeKey(box, "00:00", key); };
}

EntryVerdict EntryField::verdictOf(const std::string& text) const
{
    if (const auto* number = std::get_if<NumberRule>(&m_rule))
        return CheckEntryRange(text, number->mask, number->fieldName, number->minText, number->maxText);
    if (std::holds_alternative<DateRule>(m_rule))
        return CheckDateEntry(text);
    if (const auto* time = std::get_if<TimeRule>(&m_rule))
        return CheckTimeEntry(text, time->formatName, time->fieldName, time->firstMax, time->secondMax);
    const auto& aboveZero = std::get<AboveZeroRule>(m_rule);
    return CheckAboveZero(text, aboveZero.message, aboveZero.fallback);
}

int EntryField::filterKey(int keyChar)
{
    const EntryText before = entryTextOf(m_edit);
    EntryText entry = before;
    const int typed = keyFilter()(entry, keyChar);
    applyEntryText(m_edit, before, entry);
    return typed;
}

// Types a key's text through the filter; what the filter lets through is inserted at the caret.
bool EntryField::filterTyped(const QString& typed)
{
    for (const QChar c : typed) {
        const int key = filterKey(c.unicode());
        if (key == 0)
            continue;
        m_state.ownEdit = true;
        m_edit->insert(QString(QChar(key)));
        m_state.ownEdit = false;
        m_state.editedSignal = false;
    }
    return true;
}

// Text that reached the field without a key press (pasted, dropped, from an input method): the inserted
// characters are typed again through the filter, into the text as it was without the part they replaced.
void EntryField::filterInserted(const QString& newText)
{
    if (m_state.ownEdit)
        return;
    const std::string before = m_state.lastText;
    const std::string after = ToAnsi(newText);
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string inserted = after.substr(prefix, after.size() - prefix - suffix);
    if (inserted.empty())
        return;  // only deleted: nothing to filter

    EntryText entry;
    entry.text = before.substr(0, prefix) + before.substr(before.size() - suffix);
    entry.selStart = static_cast<int>(prefix);
    entry.maxLength = m_edit->maxLength();
    TypeThroughFilter(entry, inserted, keyFilter());
    if (entry.text == after)
        return;
    m_state.ownEdit = true;
    m_edit->setText(FromAnsi(entry.text));
    m_edit->setCursorPosition(entry.selStart);
    m_state.ownEdit = false;
}

bool EntryField::eventFilter(QObject* watched, QEvent* event)
{
    // QWidget's destructor takes the focus away from a dying line edit, when it is no QLineEdit any more:
    // nothing of the field may run on it then.
    if (watched != m_edit || qobject_cast<QLineEdit*>(watched) == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        if (m_edit->isReadOnly())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt)
            m_state.refusedStart = -1;  // the user takes over the selection
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QPointer<EntryField> self(this);
            const bool accepted = commitIfChanged();
            if (!self)
                return false;
            if (accepted)
                m_edit->selectAll();  // the next key typed replaces the accepted entry
            // A refused entry keeps the key from the window's default button; a calculator's input never
            // passes it on.
            return !accepted || std::holds_alternative<AboveZeroRule>(m_rule);
        }
        const QScopedValueRollback<bool> userKey(m_state.userKey, true);
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier)
            return filterKey(KeyBackspace) == 0;
        if (const QString typed = TypedText(key); !typed.isEmpty())
            return filterTyped(typed);
        return false;
    }
    case QEvent::FocusIn:
        // Back in the field before its check ran (a menu closed, Cancel left by Shift+Tab): it is being
        // edited again.
        dropDueCheck();
        if (m_state.refusedStart >= 0) {
            // After the other handlers of the focus (the window's own selection among them).
            m_selection.focusTakenByTheBox();
            QTimer::singleShot(0, this, &EntryField::reselectRefusal);
            return false;
        }
        m_selection.filter(m_edit, event);
        return false;
    case QEvent::MouseButtonPress:
        m_state.refusedStart = -1;
        return pressAfterDoubleClick(static_cast<QMouseEvent*>(event)) || m_selection.filter(m_edit, event);
    case QEvent::MouseButtonDblClick:
        m_state.refusedStart = -1;
        return doubleClicked(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove:
        // The button of a double click still down: the whole text stays selected, however the hand shakes.
        return m_state.wholeTextHeld && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton) != 0;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            m_state.wholeTextHeld = false;
        return m_selection.filter(m_edit, event);
    case QEvent::Show:
    case QEvent::Hide:
        m_selection.filter(m_edit, event);
        return false;
    case QEvent::FocusOut: {
        m_state.wholeTextHeld = false;
        m_selection.filter(m_edit, event);
        const auto* out = static_cast<QFocusEvent*>(event);
        if (Guard* guard = Guard::instance(); guard && out->reason() == Qt::ActiveWindowFocusReason)
            guard->lostWithWindow = this;
        focusLeft(out);
        return false;
    }
    default:
        return false;
    }
}

// A double click selects the whole text, not the word under the mouse: a number is one word, point and all,
// and so are a time and a date. What is typed next replaces the value, as after a click that enters the field.
bool EntryField::doubleClicked(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    m_edit->selectAll();
    m_state.wholeTextHeld = true;
    m_state.doubleClickTime = event->timestamp();
    m_state.doubleClickAt = event->position().toPoint();
    return true;
}

// The third press of a triple click keeps the whole text selected, as a line edit's triple click selects it.
bool EntryField::pressAfterDoubleClick(const QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_state.doubleClickTime)
        return false;
    const quint64 since = event->timestamp() - *m_state.doubleClickTime;
    const bool third = event->timestamp() >= *m_state.doubleClickTime &&
                       since < static_cast<quint64>(QApplication::doubleClickInterval()) &&
                       (event->position().toPoint() - m_state.doubleClickAt).manhattanLength() <
                           QApplication::startDragDistance();
    m_state.doubleClickTime.reset();
    if (!third)
        return false;
    m_edit->selectAll();
    m_state.wholeTextHeld = true;
    return true;
}

void EntryField::focusLeft(const QFocusEvent* event)
{
    if (!FocusMovesBetweenControls(event))
        return;  // another window, a box, a popup or the menu bar has the focus for a while (menuBarLeft)
    // A press on a control that acts without the check (Cancel: its click goes ahead) holds the focus for
    // now: the check runs before anything there acts, or when the focus goes on to a control that checks.
    // Tab to such a control checks at once.
    left(event->reason() == Qt::MouseFocusReason && actsWithoutCheck(QApplication::focusWidget()));
}

// The focus the menu bar held for the field has gone on to another control: the field is left. Where that
// control is in another window or acts without the check, the check waits for the focus to go on to a control
// of the field's window that checks.
void EntryField::menuBarLeft()
{
    const QWidget* now = QApplication::focusWidget();
    left(now == nullptr || now->window() != m_edit->window() || actsWithoutCheck(now));
}

// The field has been left: its check runs next, or waits for the focus to go on to a control that checks.
void EntryField::left(bool checkWaits)
{
    Guard* guard = Guard::instance();
    if (guard == nullptr || m_state.check != Check::None || m_edit->isReadOnly())
        return;
    if (const EntryField* other = guard->dueIn(m_edit->window()); other != nullptr && other != this)
        return;  // another field of the window is refusing and takes the focus back: no check of this one
    guard->setDue(this);
    if (checkWaits)
        m_state.check = Check::Waiting;
    else
        checkSoon();
}

// The focus has gone on to a control of the window that checks: a check that waited runs.
void EntryField::focusMovedOn()
{
    if (m_state.check == Check::Waiting)
        checkSoon();
}

// The focus has already moved on; the check runs once the focus change is complete, so that a refusal can
// take the focus back.
void EntryField::checkSoon()
{
    m_state.check = Check::Due;
    QTimer::singleShot(0, this, [this] {
        if (m_state.check == Check::Due)
            checkAfterFocusLeft();
    });
}

// The one way a check that has not run yet is dropped: the field is edited again, its window has gone,
// or there is nothing to check.
void EntryField::dropDueCheck()
{
    if (m_state.check == Check::Due || m_state.check == Check::Waiting)
        m_state.check = Check::None;
    if (Guard* guard = Guard::instance(); guard && m_state.check == Check::None)
        guard->clearDue(this);
}

// A press refused by the check gave the focus to the control under the mouse before the check ran (the
// second press of a double click does so after it): the focus comes back, and the check that focus change
// made due is dropped.
void EntryField::takeFocusBack()
{
    if (QApplication::focusWidget() == m_edit)
        return;
    dropDueCheck();
    m_edit->setFocus(Qt::OtherFocusReason);
}

void EntryField::checkAfterFocusLeft()
{
    if (!m_edit->isVisible()) {
        const QWidget* window = OwnWindowOf(m_edit);
        if (window == nullptr || !window->isVisible()) {
            // The field's window closed before the check ran (Cancel, the document window's close box, the
            // program ending), and with it the field: nothing to check for.
            dropDueCheck();
            return;
        }
        // The window hid the field with the user's change in it (a scroll, a hidden panel, a page turned
        // from code) without checking it first. The check runs all the same: an accepted value is stored, a
        // refused one brings its box and holds back every command that commits the fields.
        QPointer<EntryField> self(this);
        if (!commitIfChanged() && self && m_state.userChanged) {
            m_state.hiddenRefused = true;
            if (Guard* guard = Guard::instance())
                guard->hiddenRefused.push_back(this);
        }
        return;
    }
    commitIfChanged();
}

bool EntryField::runCheck(Commit how)
{
    if (how == Commit::Staying && (m_state.check == Check::Due || !m_edit->isVisible()))
        how = Commit::Leaving;  // the focus has already gone, or the window hid the field: shown as stored
    if (m_edit->isReadOnly()) {
        if (how != Commit::Copying)
            dropDueCheck();
        return true;
    }
    const EntryVerdict verdict = verdictOf(ToAnsi(m_edit->text()));
    if (how == Commit::Closing || how == Commit::Copying) {
        // The window goes without a box (the save question covers an accepted value), or a copy takes the value
        // as it stands: a refused one is left out.
        if (verdict.refused())
            return false;
        storeAccepted(verdict.text, how);
        return true;
    }

    QPointer<EntryField> self(this);
    QPointer<Guard> guard = Guard::instance();
    const Check before = m_state.check;
    if (guard)
        guard->setDue(this);
    m_state.check = Check::Running;
    m_state.refusedStart = -1;
    // Staying, an accepted entry leaves the text as typed; a refusal shows itself either way.
    const bool refused = (how == Commit::Leaving || verdict.refused()) && applyVerdict(m_edit, verdict);
    if (!self)
        return false;  // the field went away while its box was open
    m_state.check = Check::None;
    if (guard)
        guard->clearDue(this);
    if (refused) {
        m_state.refusedStart = verdict.refusal->selStart;
        m_state.refusedLength = verdict.refusal->selLength;
        // The window system may hand the focus back (and a window its own selection) once the box has
        // closed: the part at fault is selected again after that.
        QTimer::singleShot(0, this, &EntryField::reselectRefusal);
        return false;
    }
    if (before == Check::Waiting && guard) {
        // The focus is still where the check waits: the check runs again, and rewrites the field, once the
        // focus goes on to a control of the window.
        m_state.check = Check::Waiting;
        guard->setDue(this);
    }
    m_state.hiddenRefused = false;
    storeAccepted(verdict.text, how);
    return true;
}

void EntryField::storeAccepted(const std::string& text, Commit how)
{
    // A copy takes the value into the document alone, whenever the field would store it: nothing is shown.
    if (how == Commit::Copying) {
        if (m_store)
            m_store(text);
        return;
    }
    if (m_storesNow && !m_storesNow())
        return;
    if (m_store)
        m_store(text);
    if (m_show)
        m_show(text);
}

void EntryField::setStoresOnlyWhen(std::function<bool()> storesNow)
{
    m_storesNow = std::move(storesNow);
}

void EntryField::reselectRefusal()
{
    if (m_state.refusedStart >= 0 && m_edit->hasFocus())
        m_edit->setSelection(m_state.refusedStart, m_state.refusedLength);
}

} // namespace km391
