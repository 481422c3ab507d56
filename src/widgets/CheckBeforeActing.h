#pragma once
// The check before another control acts, for every entry field (widgets/EntryField.h) of every window.
//
// Every control of every window takes part in the check. Before another control acts on a mouse press, a
// turn of the wheel, a shortcut, a key that reaches it, a request for its context menu (a right-click, the
// Menu key) or a drop (a button, an option, a check box, a list, a grid that a click selects in, a tab, the
// ladder picture, a text box, the menu bar), the field being edited is checked; a refused entry keeps that
// control from acting: the press, its release, the context menu of a right-click and a double click that
// follows do nothing, and the focus is back in the field with the part at fault selected, whatever the window
// system does as the box closes. An accepted entry is stored; its text is rewritten only once the focus has
// gone (to the control pressed, by Tab), so a menu, a shortcut or a control that takes no focus leaves the
// typing where it stopped.
// What a press reaches is decided once, as Qt passes it on: a greyed control hands it to what holds it, and
// a label, a frame, a title bar, a window's background, a greyed tab, list item or grid row, and a grid that
// only shows (a click on it selects nothing, opens nothing and takes no focus: the HSC dialogs' grids) do
// nothing and check nothing. A turn of the wheel checks only where it moves something (a list that takes the
// wheel, a slider, the ladder's scroll bar, a grid a click selects in); over a text box, or over the scroll
// bar of a text box or a grid, it only scrolls, and so does a click on such a scroll bar. A press that reaches
// nothing that acts leaves the focus where it is, also where Qt would give it to what holds the place (the
// text box of a scroll bar, the list of a greyed item). A scroll bar of its own (the ladder's) is a control
// that acts: its scroll hides what it scrolls away, so the check comes first. Only a control marked as acting
// without the check (a Cancel that discards what was typed) acts past a refused entry. One application-wide
// filter (EntryGuard, which EntryField::CheckFilter hands out) does this for every window, after the menu bar's
// keyboard mode (widgets/KeyboardMenu.h) has seen the event, in the order widgets/ApplicationFilters.h gives. The
// same filter takes the page keys (widgets/PageKeys.h) at the control they are for, with the field checked first
// as for a click on the tab. Each window's checks are its own: a check that waits in one window holds back
// nothing in another.
//
// This file stands below the entry field (widgets/EntryField.h, widgets/FieldLeaving.cpp) and never reaches up
// to it: the guard knows a field only as a CheckedField, the little the check needs of one, which the field
// implements. A field registers itself by being made on its box (CheckedField's constructor), and the guard
// reaches it through CheckedField's functions alone. PageKeys stands below the guard.
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <Qt>

#include <optional>
#include <utility>
#include <vector>

class QContextMenuEvent;
class QEvent;
class QFocusEvent;
class QLineEdit;
class QMouseEvent;
class QWidget;

namespace km391 {

// control, or what holds it, acts without the entry check (a Cancel that discards what was typed).
bool ActsWithoutEntryCheck(const QObject* control);
// Marks control, and everything in it, as acting without the entry check (EntryField::ActsWithoutCheck).
void MarkActsWithoutEntryCheck(QWidget* control);

// An entry field as the check sees it: what the guard needs of a field, no more. The entry field
// (widgets/EntryField.h) is the one kind; it becomes the child of its box, which knows it (of) while it lives.
class CheckedField : public QObject {
    Q_OBJECT

public:
    // The field of widget (its box), or nullptr.
    static CheckedField* of(const QWidget* widget);

    // The box the field checks.
    virtual QLineEdit* edit() const = 0;
    // The field's check runs: its box may be open.
    virtual bool checkRuns() const = 0;
    // The user has changed the text since the window last set it, and the box takes typing.
    virtual bool changedByUser() const = 0;
    // Another control is about to act: a change of the user's is checked and stored, the text left as typed. True
    // when there was none or it was accepted, false when it was refused (its box shown, the focus in the field).
    virtual bool checkBeforeActing() = 0;
    // A press the check refused gave the focus to the control under the mouse: the focus comes back to the field
    // and the check that focus change made due is dropped.
    virtual void takeFocusBack() = 0;
    // The focus has gone on to a control of the field's window that checks: a check that waited runs.
    virtual void focusMovedOn() = 0;
    // The focus the menu bar held for the field has gone on to another control: the field is left.
    virtual void menuBarLeft() = 0;

protected:
    // Becomes the child of box, which knows it from now on.
    explicit CheckedField(QLineEdit* box);
    ~CheckedField() override;
};

// Sees every event of the program before its receiver does. Before a control other than the field being
// edited acts on a press, a wheel turn, a shortcut, a key, a request for its context menu (by the mouse or
// the keyboard) or a drop, the field is checked; a refused entry swallows the event, and with a press the
// rest of its click: its moves, its release, the context menu that a right-click asks for, and the second
// press and double click of a double click. The receiver of a queued release (a quick click, or any click
// while the program was busy) would otherwise be clicked behind the box.
//
// It holds what the program's fields share: each window's field whose check is due or running, the field
// that lost the focus with its window, and the click a refusal swallows. Each field holds its own state.
class EntryGuard : public QObject {
public:
    // The one guard (nullptr before it is made).
    static EntryGuard* instance() { return s_guard; }
    // Made once, on the first call (EntryField::CheckFilter).
    static EntryGuard* make();

    // The field that is checked before control acts: the one of control's window whose check is due, or the
    // one with the focus (the focus of control's window while that window is not active) when the user has
    // changed its text; nullptr when there is none or a check is running.
    static CheckedField* editing(const QWidget* control);

    // The fields whose check is due, waits or runs: at most one a window, so that what waits in one window
    // never holds back the checks of another.
    std::vector<QPointer<CheckedField>> due;
    // The field of the window whose check is due, waits or runs; nullptr when there is none.
    CheckedField* dueIn(const QWidget* window) const;
    // A field's check runs: its box may be open, and no other check starts until it has closed.
    bool checkRunning() const;
    void setDue(CheckedField* field);
    void clearDue(const CheckedField* field);

    QPointer<CheckedField> lostWithWindow;  // the field that had the focus when its window was deactivated
    std::vector<QPointer<CheckedField>> hiddenRefused;  // fields hidden by their window with a refused change

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    using QObject::QObject;

    void keepFocusOffWhatDoesNotAct(QWidget* under, QPoint at);
    void putBackClickFocus();
    bool mouse(QObject* receiver, QMouseEvent* event);
    bool contextMenu(QObject* receiver, const QContextMenuEvent* event);
    void keepFocusInField();
    void focusArrived(QObject* receiver, const QFocusEvent* event);

    static inline QPointer<EntryGuard> s_guard;

    // A press whose check refused it: the rest of its click is swallowed, in its window.
    struct RefusedClick {
        QPointer<CheckedField> field;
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

} // namespace km391
