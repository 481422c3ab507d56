#include "widgets/PasteRule.h"

#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/PrimarySelection.h"
#include "platform/TypedKeys.h"
#include "widgets/InputMethodText.h"

#include <QAction>
#include <QChar>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QString>

#include <algorithm>
#include <string_view>
#include <utility>

namespace km391 {
namespace {

QString ClipboardText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text(QClipboard::Clipboard) : QString();
}

// The Paste of a line edit's own edit menu: named "edit-paste" by newer Qt, and by its caption, which the line edit
// words as here, by any Qt.
bool IsEditMenuPaste(const QAction* action)
{
    return action->objectName() == QLatin1String("edit-paste") || action->text().startsWith(QLineEdit::tr("&Paste"));
}

// How much of a paste a box took.
enum class Kept : unsigned char { None, Part, Whole };

// The rule a box follows, and the gestures that bring a paste to it.
class PasteGestures : public QObject {
public:
    PasteGestures(QLineEdit* box, std::function<ValuePasteRule()> value, HoldsChar holds, DroppedKey dropped)
        : QObject(box), m_box(box), m_value(std::move(value)), m_holds(std::move(holds)), m_dropped(std::move(dropped))
    {
        box->installEventFilter(this);
    }

    // Puts text into the box as a paste of the user's, over its selection or at its caret.
    Kept paste(const QString& text)
    {
        if (m_box->isReadOnly() || text.isEmpty())
            return Kept::None;  // nothing to paste: the value and its selection stay
        return m_value ? pasteValue(text) : pasteText(text);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Kept pasteValue(const QString& text);
    Kept pasteText(const QString& text);
    void showEditMenu(const QContextMenuEvent* event);
    bool takeDrop(QDropEvent* drop);

    QLineEdit* m_box;
    std::function<ValuePasteRule()> m_value;  // a number, time or date field
    HoldsChar m_holds;                        // a text
    DroppedKey m_dropped;                     // keys the box drops, whose shortcuts its edit menu does not show
};

// A number, time or date: whole, as the field's keys could have typed it, or refused with one box.
Kept PasteGestures::pasteValue(const QString& text)
{
    const QString value = text.trimmed();  // the blanks, tabs and line ends a sheet's cell brings
    if (value.isEmpty())
        return Kept::None;
    const ValuePasteRule rule = m_value();
    // A number is digits and at most one point: a comma is the point only as a typed key, for a pasted "1,250" is a
    // thousand and more to the sheet it came from.
    const bool readable = rule.kind != PasteKind::Number || EntryValue(ToAnsi(value)).has_value();
    EntryText entry;
    entry.text = ToAnsi(m_box->text());
    entry.selStart = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
    entry.selLength = m_box->hasSelectedText() ? m_box->selectionLength() : 0;
    entry.maxLength = m_box->maxLength();
    const auto start = static_cast<std::size_t>(entry.selStart);
    const std::size_t after = entry.text.size() - start - static_cast<std::size_t>(entry.selLength);  // behind it
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(value.utf16()),
                                    static_cast<std::size_t>(value.size()));
    if (!readable || !TypeWholeThroughFilter(entry, typed, rule.keys)) {
        // Refused whole: the value stays, and so does its selection, whatever the box's closing does to it.
        const int caret = m_box->cursorPosition();
        const int selStart = m_box->selectionStart();
        const int selLength = m_box->selectionLength();
        QPointer<QLineEdit> box(m_box);
        MsgBox(rule.refusal, MsgOkOnly | MsgExclamation,
               rule.refusalTitle.empty() ? EntryErrorTitle() : rule.refusalTitle);
        if (box) {
            if (selLength > 0)
                box->setSelection(caret == selStart ? selStart + selLength : selStart,
                                  caret == selStart ? -selLength : selLength);
            else
                box->setCursorPosition(caret);
        }
        return Kept::None;
    }
    // What the keys made goes in over the selection, once, and the line edit's undo takes it back. The keys type at
    // the caret (a point into an empty number makes "0." of the empty text), so the text before and behind the
    // selection is as it was.
    const QString made = FromAnsi(entry.text.substr(start, entry.text.size() - start - after));
    if (rule.insert)
        rule.insert(made);
    else
        m_box->insert(made);
    return value == text ? Kept::Whole : Kept::Part;
}

// A text: what the box can hold of it, within its length.
Kept PasteGestures::pasteText(const QString& text)
{
    QString kept = TextKeptOfPaste(text, m_holds);
    const int room = std::max(0, m_box->maxLength() - static_cast<int>(m_box->text().size()) +
                                     (m_box->hasSelectedText() ? m_box->selectionLength() : 0));
    if (kept.size() > room) {
        kept.truncate(room);
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);  // never half a character
    }
    if (kept.isEmpty())
        return Kept::None;
    m_box->insert(kept);
    return kept == text ? Kept::Whole : Kept::Part;
}

// The edit menu of the box, as the line edit's own, its Paste through the rule.
void PasteGestures::showEditMenu(const QContextMenuEvent* event)
{
    QMenu* menu = m_box->createStandardContextMenu();
    if (menu == nullptr)
        return;
    ShowNoShortcutsDropped(menu, m_dropped);
    for (QAction* action : menu->actions()) {
        if (!IsEditMenuPaste(action))
            continue;
        QObject::disconnect(action, &QAction::triggered, m_box, nullptr);
        QObject::connect(action, &QAction::triggered, this, [this] { paste(ClipboardText()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Text dropped from elsewhere goes in where it is dropped, as a paste there. A move inside the box brings no
// character the box has not taken already: the line edit does it. The source gives up the text only when the box
// took it whole: a part taken is a copy, and a text refused or holding nothing the box takes is no drop at all.
// Taken whole, the text moves whatever keys are held as it is let go: Qt would make Alt (a window manager's Alt+Tab
// or Alt+F4 during the drag leaves it held) a link, and a source that offers no link a copy.
bool PasteGestures::takeDrop(QDropEvent* drop)
{
    if (drop->source() == m_box || m_box->isReadOnly() || !drop->mimeData()->hasText())
        return false;
    m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
    const Kept kept = paste(drop->mimeData()->text());
    if (kept == Kept::Whole && (drop->possibleActions() & Qt::MoveAction) != 0) {
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
    } else if (kept == Kept::Whole) {
        drop->acceptProposedAction();
    } else if (kept == Kept::Part && (drop->possibleActions() & Qt::CopyAction) != 0) {
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
    } else {
        drop->setDropAction(Qt::IgnoreAction);
        drop->ignore();
    }
    return true;
}

bool PasteGestures::eventFilter(QObject* watched, QEvent* event)
{
    // A dying box is no QLineEdit any more when its destructor takes the focus away.
    if (watched != m_box || qobject_cast<QLineEdit*>(watched) == nullptr)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste(TextOfPasteKey(key));
            return true;
        }
        // A typed key that brings a character the text cannot hold (an "é" where only 32-126 go, a Greek keymap's
        // "α", an emoji key) types nothing and leaves the selection as it is.
        if (!m_holds)
            return false;
        const auto typed = TypedText(key).toUcs4();
        return std::any_of(typed.begin(), typed.end(), [this](auto c) { return !m_holds(static_cast<char32_t>(c)); });
    }
    case QEvent::MouseButtonRelease:
        // The press placed the caret, or selected the whole text as it entered the box.
        if (static_cast<const QMouseEvent*>(event)->button() != Qt::MiddleButton)
            return false;
        paste(PrimarySelectionText());
        return true;
    case QEvent::ContextMenu:
        showEditMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    case QEvent::Drop:
        return takeDrop(static_cast<QDropEvent*>(event));
    default:
        return false;
    }
}

} // namespace

QString TextOfPasteKey(const QKeyEvent* key)
{
    const bool selection =
        key->key() == Qt::Key_Insert && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    return selection ? PrimarySelectionText() : ClipboardText();
}

void PastesByTheRule(QLineEdit* box, std::function<ValuePasteRule()> rule)
{
    if (box == nullptr || !rule)
        return;
    new PasteGestures(box, std::move(rule), {}, {});
    TypesInputMethodText(box);
}

void PastesByTheRule(QLineEdit* box, HoldsChar holds, DroppedKey dropped)
{
    if (box == nullptr || !holds)
        return;
    new PasteGestures(box, {}, std::move(holds), std::move(dropped));
    TypesInputMethodText(box);
}

QString TextKeptOfPaste(const QString& pasted, const HoldsChar& holds)
{
    QString kept;
    const QString composed = pasted.normalized(QString::NormalizationForm_C);
    kept.reserve(composed.size());
    for (const char32_t c : composed.toUcs4()) {
        if (!holds(c))
            continue;
        if (QChar::requiresSurrogates(c)) {
            kept.append(QChar(QChar::highSurrogate(c)));
            kept.append(QChar(QChar::lowSurrogate(c)));
        } else {
            kept.append(QChar(c));
        }
    }
    return kept;
}

} // namespace km391
