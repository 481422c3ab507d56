#include "widgets/EntryChecks.h"

#include "platform/Ansi.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace km391 {
namespace {

constexpr const char* FieldProperty = "km391EntryField";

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
    box->setFocus(Qt::OtherFocusReason);
    if (refusal.selectBeforeBox)
        box->setSelection(refusal.selStart, refusal.selLength);
    MsgBox(refusal.message, MsgOkOnly | MsgExclamation, EntryErrorTitle());
    if (guard) {
        guard->setFocus(Qt::OtherFocusReason);
        guard->setSelection(refusal.selStart, refusal.selLength);
    }
    return true;
}

// The focus leaves for another control of the window (not for another window, a menu or a popup).
bool leavesForAnotherControl(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

bool isTypedText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

// ---- The procedures ----

int FilterNumberKey(QLineEdit* EntryBox, std::string_view Mask, int KeyChar)
{
    const EntryText before = entryTextOf(EntryBox);
    EntryText entry = before;
    const int typed = FilterNumberKey(entry, Mask, KeyChar);
    applyEntryText(EntryBox, before, entry);
    return typed;
}

int FilterDateKey(QLineEdit* /*EntryBox*/, int KeyChar)
{
    return FilterDateKey(KeyChar);
}

int FilterTimeKey(QLineEdit* EntryBox, std::string_view Mask, int KeyChar)
{
    return FilterTimeKey(entryTextOf(EntryBox), Mask, KeyChar);
}

bool CheckEntryRange(QLineEdit* EntryBox, std::string_view Mask, std::string_view FieldName,
                     std::string_view MinText, std::string_view MaxText)
{
    return applyVerdict(EntryBox, CheckEntryRange(ToAnsi(EntryBox->text()), Mask, FieldName, MinText, MaxText));
}

bool CheckDateEntry(QLineEdit* DateBox)
{
    return applyVerdict(DateBox, CheckDateEntry(ToAnsi(DateBox->text())));
}

bool CheckTimeEntry(QLineEdit* EntryBox, std::string_view FormatName, std::string_view FieldName,
                    std::string_view FirstMax, std::string_view SecondMax)
{
    return applyVerdict(EntryBox,
                        CheckTimeEntry(ToAnsi(EntryBox->text()), FormatName, FieldName, FirstMax, SecondMax));
}

// ---- EntryField ----

QPointer<EntryField> EntryField::s_due;

EntryField::EntryField(QLineEdit* edit, EntryRule rule, Store store)
    : QObject(edit), m_edit(edit), m_rule(std::move(rule)), m_store(std::move(store)),
      m_lastText(ToAnsi(edit->text()))
{
    applyMaxLength();
    m_edit->setProperty(FieldProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    m_edit->installEventFilter(this);
    // textEdited comes before textChanged, so m_lastText still holds the text before the user's change.
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_editedSignal = true; });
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

bool EntryField::commitFocused(const QWidget* window)
{
    if (s_due && s_due->m_checking)
        return false;  // its box is open: nothing else may happen until the entry is accepted
    if (s_due && s_due->m_checkDue)
        return s_due->commitIfChanged();
    QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr && window != nullptr)
        focus = window->focusWidget();  // the window is not active yet (a box has just closed)
    if (EntryField* field = of(focus))
        return field->commitIfChanged();
    return true;
}

QLineEdit* EntryField::pendingField()
{
    if (s_due && (s_due->m_checking || (s_due->m_checkDue && s_due->m_userChanged && !s_due->m_edit->isReadOnly())))
        return s_due->m_edit;
    return nullptr;
}

bool EntryField::commit()
{
    m_checkDue = false;
    return runCheck();
}

// What the user does (Enter, leaving the field, a command): a text the window set and the user left alone
// is the document's own value, shown; it is neither checked nor stored again.
bool EntryField::commitIfChanged()
{
    if (m_userChanged)
        return commit();
    m_checkDue = false;
    if (s_due == this)
        s_due = nullptr;
    return true;
}

void EntryField::textChanged(const QString& text)
{
    m_lastText = ToAnsi(text);
    if (m_editedSignal || m_ownEdit || m_userEditing)
        m_userChanged = true;
    else if (!m_checking)
        m_userChanged = false;  // set by the window: the value shown is the stored one
    if (!m_ownEdit)
        m_editedSignal = false;
}

int EntryField::filterKey(int keyChar)
{
    if (const auto* number = std::get_if<NumberRule>(&m_rule))
        return FilterNumberKey(m_edit, number->mask, keyChar);
    if (std::holds_alternative<DateRule>(m_rule))
        return FilterDateKey(m_edit, keyChar);
    return FilterTimeKey(m_edit, "00:00", keyChar);
}

// Types a key's text through the filter; what the filter lets through is inserted at the caret.
bool EntryField::filterTyped(const QString& typed)
{
    for (const QChar c : typed) {
        const int key = filterKey(c.unicode());
        if (key == 0)
            continue;
        m_ownEdit = true;
        m_edit->insert(QString(QChar(key)));
        m_ownEdit = false;
        m_editedSignal = false;
    }
    return true;
}

// Text that reached the field without a key press (pasted, dropped, from an input method): the inserted
// characters are typed again through the filter, into the text as it was without the part they replaced.
void EntryField::filterInserted(const QString& newText)
{
    if (m_ownEdit)
        return;
    const std::string before = m_lastText;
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
    KeyFilter filter;
    if (const auto* number = std::get_if<NumberRule>(&m_rule)) {
        const std::string mask = number->mask;
        filter = [mask](EntryText& box, int key) { return FilterNumberKey(box, mask, key); };
    } else if (std::holds_alternative<DateRule>(m_rule)) {
        filter = [](EntryText&, int key) { return FilterDateKey(key); };
    } else {
        filter = [](EntryText& box, int key) { return FilterTimeKey(box, "00:00", key); };
    }
    TypeThroughFilter(entry, inserted, filter);
    if (entry.text == after)
        return;
    m_ownEdit = true;
    m_edit->setText(FromAnsi(entry.text));
    m_edit->setCursorPosition(entry.selStart);
    m_ownEdit = false;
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
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            QPointer<EntryField> self(this);
            const bool accepted = commitIfChanged();
            if (!self)
                return false;
            if (accepted)
                m_edit->selectAll();  // the next key typed replaces the accepted entry
            return !accepted;  // a refused entry keeps the key from the window's default button
        }
        const QScopedValueRollback<bool> editing(m_userEditing, true);
        if (key->key() == Qt::Key_Backspace && key->modifiers() == Qt::NoModifier)
            return filterKey(KeyBackspace) == 0;
        if (isTypedText(key))
            return filterTyped(key->text());
        return false;
    }
    case QEvent::FocusIn: {
        switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
            m_edit->selectAll();
            break;
        case Qt::MouseFocusReason:
            m_clickFocus = true;  // the press places the caret; its release selects the text
            break;
        default:
            break;  // given back by code (a refusal selects the part at fault): the selection stays
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // A click that gave the field the focus selects its whole text, unless the press dragged a
        // selection of its own; a click into a field that has the focus only places the caret.
        if (m_clickFocus && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_clickFocus = false;
            if (!m_edit->hasSelectedText())
                m_edit->selectAll();
        }
        return false;
    }
    case QEvent::FocusOut: {
        m_clickFocus = false;
        auto* focus = static_cast<QFocusEvent*>(event);
        if (m_checking || m_checkDue || !leavesForAnotherControl(focus) || m_edit->isReadOnly())
            return false;
        if (s_due && s_due != this)
            return false;  // another field is refusing and takes the focus back: no check of this one
        m_checkDue = true;
        s_due = this;
        // The focus has already moved on; the check runs once the focus change is complete, so that a
        // refusal can take the focus back.
        QTimer::singleShot(0, this, [this] {
            if (m_checkDue)
                checkAfterFocusLeft();
        });
        return false;
    }
    default:
        return false;
    }
}

void EntryField::checkAfterFocusLeft()
{
    commitIfChanged();
}

bool EntryField::runCheck()
{
    QPointer<EntryField> self(this);
    s_due = this;
    m_checking = true;
    bool refused = false;
    if (!m_edit->isReadOnly()) {
        if (const auto* number = std::get_if<NumberRule>(&m_rule))
            refused = CheckEntryRange(m_edit, number->mask, number->fieldName, number->minText, number->maxText);
        else if (std::holds_alternative<DateRule>(m_rule))
            refused = CheckDateEntry(m_edit);
        else if (const auto* time = std::get_if<TimeRule>(&m_rule))
            refused = CheckTimeEntry(m_edit, time->formatName, time->fieldName, time->firstMax, time->secondMax);
    }
    if (!self)
        return false;  // the field went away while its box was open
    m_checking = false;
    s_due = nullptr;
    if (refused)
        return false;
    if (m_store && !m_edit->isReadOnly())
        m_store(ToAnsi(m_edit->text()));
    return true;
}

} // namespace km391
