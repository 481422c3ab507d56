#include "widgets/EntryField.h"

#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/TypedKeys.h"
#include "widgets/CheckBeforeActing.h"
#include "widgets/FocusHelp.h"
#include "widgets/PasteRule.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

namespace km391 {
namespace {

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

// The drop's edit of a line that stores as typed (EntryField::StoresAsTyped): it takes every text, and the drop
// leaves the line, stored and shown as stored; a child of the line.
class TypedStoreDrop : public QObject, public DropEditor {
public:
    TypedStoreDrop(QLineEdit* line, std::function<void()> left)
        : QObject(line), DropEditor(line, this), m_left(std::move(left))
    {
    }
    std::optional<PasteRefusal> refusalOfDrop(const QString& /*text*/) const override { return std::nullopt; }
    void leftAfterDrop() override { m_left(); }

private:
    std::function<void()> m_left;
};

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

// The fields the guard keeps are entry fields, the one kind of CheckedField.
EntryField* entryField(CheckedField* field)
{
    return qobject_cast<EntryField*>(field);
}

} // namespace

// ---- EntryField ----

EntryField::EntryField(QLineEdit* edit, EntryRule rule, Store store, Show show)
    : CheckedField(edit),
      DropEditor(edit, this),
      m_edit(edit),
      m_rule(std::move(rule)),
      m_store(std::move(store)),
      m_show(std::move(show))
{
    m_state.lastText = ToAnsi(edit->text());
    applyMaxLength();
    // The paste rule comes after the field's own filter, which sees every event first.
    PastesByTheRule(m_edit, [this] { return pasteRule(); });
    m_edit->installEventFilter(this);
    // textEdited comes before textChanged, so lastText still holds the text before the user's change.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_state.editedSignal = true; });
    connect(m_edit, &QLineEdit::textEdited, this, &EntryField::filterInserted);
    connect(m_edit, &QLineEdit::textChanged, this, &EntryField::textChanged);
}

EntryField::~EntryField() = default;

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
    return entryField(CheckedField::of(widget));
}

bool EntryField::commitFocused(const QWidget* window, Commit how)
{
    const QWidget* top = window != nullptr ? window->window() : nullptr;
    const auto ofTheWindow = [top](const EntryField* field) { return top == nullptr || field->m_edit->window() == top; };
    EntryGuard* guard = EntryGuard::instance();
    if (guard) {
        bool wasDue = false;
        const std::vector<QPointer<CheckedField>> due = guard->due;  // each commit changes the list
        for (const QPointer<CheckedField>& checked : due) {
            EntryField* field = entryField(checked);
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
                                    [](const QPointer<CheckedField>& checked) {
                                        const EntryField* field = entryField(checked);
                                        return !field || !field->m_state.hiddenRefused;
                                    }),
                     hidden.end());
        const std::vector<QPointer<CheckedField>> fields = hidden;
        for (const QPointer<CheckedField>& checked : fields)
            if (EntryField* field = entryField(checked); field && ofTheWindow(field) && !field->commitIfChanged(how))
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
    // visit of the menu bar, a popup or another window. A drop while the user is elsewhere is such a leaving.
    const auto left = [typed, shown = std::move(shownAsStored)] {
        typed->store();
        if (shown)
            shown();
    };
    if (auto* line = qobject_cast<QLineEdit*>(box))
        new TypedStoreDrop(line, left);
    WatchFocus(box, {}, left);
}

EntryField* EntryField::editing(const QWidget* control)
{
    return entryField(EntryGuard::editing(control));
}

bool EntryField::changedByUser() const
{
    return m_state.userChanged && !m_edit->isReadOnly();
}

void EntryField::ActsWithoutCheck(QWidget* control)
{
    MarkActsWithoutEntryCheck(control);
}

QObject* EntryField::CheckFilter()
{
    return EntryGuard::make();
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

void EntryField::textChanged()
{
    // The text as the box holds it now, not as the signal reports it: when the field's filter has rewritten an
    // insertion, the line edit reports the text it began with after the filtered one,
    // and the next insertion would be measured against a text the box no longer holds.
    m_state.lastText = ToAnsi(m_edit->text());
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

// What a paste into the field follows: its key filter, and the refusal of a text the field cannot read. What the keys
// made of the paste goes in as the field's own edit: the filter has typed it already.
ValuePasteRule EntryField::pasteRule()
{
    ValuePasteRule rule;
    if (const auto* number = std::get_if<NumberRule>(&m_rule)) {
        rule = {PasteKind::Number, keyFilter(), EntryRangeMessage(number->fieldName, number->minText, number->maxText)};
    } else if (std::holds_alternative<DateRule>(m_rule)) {
        rule = {PasteKind::Date, keyFilter(), DateEntryMessage()};
    } else if (const auto* time = std::get_if<TimeRule>(&m_rule)) {
        rule = {PasteKind::Time, keyFilter(), InvalidTimeMessage(time->fieldName, time->formatName)};
    } else {
        rule = {PasteKind::Number, keyFilter(), std::get<AboveZeroRule>(m_rule).message, DataEntryErrorTitle()};
    }
    rule.insert = [this](const QString& made) { insertFiltered(made); };
    return rule;
}

// A drop into the field while the user is elsewhere: the text it would hold is checked as the field checks a value
// typed. Its refusal is the check's; the paste rule shows it, and nothing of the field changes.
std::optional<PasteRefusal> EntryField::refusalOfDrop(const QString& text) const
{
    const EntryVerdict verdict = verdictOf(ToAnsi(text));
    if (!verdict.refused())
        return std::nullopt;
    return PasteRefusal{verdict.refusal->message, verdict.refusal->title};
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
    const EntryText before = EntryTextOf(m_edit);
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
        if (key != 0)
            insertFiltered(QString(QChar(key)));
    }
    return true;
}

// Puts text the filter has let through in place of the selection, as the field's own edit (not filtered again).
void EntryField::insertFiltered(const QString& text)
{
    m_state.ownEdit = true;
    m_edit->insert(text);
    m_state.ownEdit = false;
    m_state.editedSignal = false;
}

// Text that reached the field without a key press of its own and past its paste rule (the line edit's undo and redo,
// anything else that edits it): the inserted characters are typed again through the filter, into the text as it was
// without the part they replaced.
void EntryField::filterInserted(const QString& newText)
{
    if (m_state.ownEdit)
        return;
    const std::string before = m_state.lastText;
    const std::string after = ToAnsi(newText);
    // The insertion ends at the caret: where the text after it matches the text before ("2.5" selected, ".5" put in
    // its place), the match must not swallow what was inserted.
    const int afterLength = static_cast<int>(after.size());
    const auto caret = static_cast<std::size_t>(std::clamp(m_edit->cursorPosition(), 0, afterLength));
    std::size_t prefix = 0;
    const std::size_t shorter = std::min(before.size(), after.size());
    while (prefix < shorter && prefix < caret && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix && suffix < after.size() - caret &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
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
        return m_selection.filter(m_edit, event);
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
        return doubleClicked(static_cast<QMouseEvent*>(event)) || m_selection.filter(m_edit, event);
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
        if (EntryGuard* guard = EntryGuard::instance(); guard && out->reason() == Qt::ActiveWindowFocusReason)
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
    QPointer<EntryGuard> guard = EntryGuard::instance();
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
