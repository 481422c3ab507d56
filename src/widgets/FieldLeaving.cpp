// How a field is left and its check handed on: the focus goes on by a click, Tab or the menu bar (Alt), and the
// check runs once the focus change is complete, waits for the focus to reach a control of the field's window that
// checks, or is dropped when the user comes back to the field before it ran. Part of EntryField, above the check
// before another control acts (widgets/CheckBeforeActing.h): it keeps the field's check due with the guard, and the
// guard calls menuBarLeft, focusMovedOn and takeFocusBack through CheckedField.
#include "widgets/EntryField.h"

#include "platform/FocusMoves.h"
#include "widgets/CheckBeforeActing.h"
#include "widgets/OwnWindow.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace km391 {

void EntryField::focusLeft(const QFocusEvent* event)
{
    if (!FocusMovesBetweenControls(event))
        return;  // another window, a box, a popup or the menu bar has the focus for a while (menuBarLeft)
    // A press on a control that acts without the check (Cancel: its click goes ahead) holds the focus for
    // now: the check runs before anything there acts, or when the focus goes on to a control that checks.
    // Tab to such a control checks at once.
    left(event->reason() == Qt::MouseFocusReason && ActsWithoutEntryCheck(QApplication::focusWidget()));
}

// The focus the menu bar held for the field has gone on to another control: the field is left. Where that
// control is in another window or acts without the check, the check waits for the focus to go on to a control
// of the field's window that checks.
void EntryField::menuBarLeft()
{
    const QWidget* now = QApplication::focusWidget();
    left(now == nullptr || now->window() != m_edit->window() || ActsWithoutEntryCheck(now));
}

// The field has been left: its check runs next, or waits for the focus to go on to a control that checks.
void EntryField::left(bool checkWaits)
{
    EntryGuard* guard = EntryGuard::instance();
    if (guard == nullptr || m_state.check != Check::None || m_edit->isReadOnly())
        return;
    if (const CheckedField* other = guard->dueIn(m_edit->window()); other != nullptr && other != this)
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
    if (EntryGuard* guard = EntryGuard::instance(); guard && m_state.check == Check::None)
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
            if (EntryGuard* guard = EntryGuard::instance())
                guard->hiddenRefused.push_back(this);
        }
        return;
    }
    commitIfChanged();
}

} // namespace km391
