#include "widgets/PasteRule.h"

#include "platform/Ansi.h"
#include "platform/MessageBox.h"
#include "platform/PrimarySelection.h"
#include "platform/TypedKeys.h"
#include "widgets/FocusHelp.h"
#include "widgets/InputMethodText.h"
#include "widgets/KeptSelection.h"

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
#include <QStringView>

#include <algorithm>
#include <optional>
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

// The box's editor of drops; none when the user is in the box, where a drop is typing.
DropEditor* DropEditOf(const QLineEdit* box)
{
    if (ControlTheUserIsIn(box->window()->focusWidget()) == box)
        return nullptr;
    return DropEditor::of(box);
}

// What a paste would do to the box, worked out before anything changes: what goes in over the selection (or at the
// caret), or the refusal a box says.
struct PastePlan {
    Kept kept = Kept::None;
    QString made;
    std::function<void(const QString& made)> insert;  // the field's own edit; empty: the line edit's insert
    std::optional<PasteRefusal> refusal;
};

// The rule a box follows, and the gestures that bring a paste to it.
class PasteGestures : public QObject {
public:
    PasteGestures(QLineEdit* box, std::function<ValuePasteRule()> value, HoldsChar holds, DroppedKey dropped)
        : QObject(box), m_box(box), m_value(std::move(value)), m_holds(std::move(holds)), m_dropped(std::move(dropped))
    {
        box->installEventFilter(this);
    }

    // Puts text into the box as a paste of the user's, over its selection or at its caret; a drop's edit, when given,
    // may refuse the text the box would then hold.
    Kept paste(const QString& text, DropEditor* edit = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PastePlan plan(const QString& text, DropEditor* edit) const;
    void planValue(const QString& text, PastePlan& plan) const;
    void planText(const QString& text, PastePlan& plan) const;
    void showEditMenu(const QContextMenuEvent* event);
    bool answerDrag(QDragMoveEvent* drag);
    bool takeDrop(QDropEvent* drop);

    QLineEdit* m_box;
    std::function<ValuePasteRule()> m_value;  // a number, time or date field
    HoldsChar m_holds;                        // a text
    DroppedKey m_dropped;                     // keys the box drops, whose shortcuts its edit menu does not show
};

PastePlan PasteGestures::plan(const QString& text, DropEditor* edit) const
{
    PastePlan plan;
    if (m_box->isReadOnly() || text.isEmpty())
        return plan;  // nothing to paste: the value and its selection stay
    if (m_value)
        planValue(text, plan);
    else
        planText(text, plan);
    if (plan.kept == Kept::None || edit == nullptr)
        return plan;
    QString after = m_box->text();
    if (m_box->hasSelectedText())
        after.replace(m_box->selectionStart(), m_box->selectionLength(), plan.made);
    else
        after.insert(m_box->cursorPosition(), plan.made);
    if (std::optional<PasteRefusal> refusal = edit->refusalOfDrop(after))
        return {Kept::None, {}, {}, std::move(refusal)};
    return plan;
}

// A number, time or date: whole, as the field's keys could have typed it, or refused with one box.
void PasteGestures::planValue(const QString& text, PastePlan& plan) const
{
    const QString value = text.trimmed();  // the blanks, tabs and line ends a sheet's cell brings
    if (value.isEmpty())
        return;
    const ValuePasteRule rule = m_value();
    // A number is digits and at most one point: a comma is the point only as a typed key, for a pasted "1,250" is a
    // thousand and more to the sheet it came from.
    const bool readable = rule.kind != PasteKind::Number || EntryValue(ToAnsi(value)).has_value();
    EntryText entry = EntryTextOf(m_box);
    const auto start = static_cast<std::size_t>(entry.selStart);
    const std::size_t after = entry.text.size() - start - static_cast<std::size_t>(entry.selLength);  // behind it
    const std::u16string_view typed(reinterpret_cast<const char16_t*>(value.utf16()),
                                    static_cast<std::size_t>(value.size()));
    if (!readable || !TypeWholeThroughFilter(entry, typed, rule.keys)) {
        plan.refusal = PasteRefusal{rule.refusal, rule.refusalTitle};  // refused whole
        return;
    }
    // What the keys made goes in over the selection. The keys type at the caret (a point into an empty number makes
    // "0." of the empty text), so the text before and behind the selection is as it was.
    plan.kept = value == text ? Kept::Whole : Kept::Part;
    plan.made = FromAnsi(entry.text.substr(start, entry.text.size() - start - after));
    plan.insert = rule.insert;
}

// A text: what the box can hold of it, within its length.
void PasteGestures::planText(const QString& text, PastePlan& plan) const
{
    const int room = std::max(0, m_box->maxLength() - static_cast<int>(m_box->text().size()) +
                                     (m_box->hasSelectedText() ? m_box->selectionLength() : 0));
    TextTaken taken = TextTakenOfPaste(text, m_holds, room);
    plan.kept = taken.kept;
    plan.made = std::move(taken.text);
}

// What the plan makes goes in once, as one edit that the line edit's undo takes back; a refusal shows its box, and
// the value and its selection stay.
Kept PasteGestures::paste(const QString& text, DropEditor* edit)
{
    const PastePlan planned = plan(text, edit);
    if (const std::optional<PasteRefusal>& refusal = planned.refusal) {
        // The selection stays too, whatever the box's closing does to it.
        const KeptSelection kept = KeptSelection::of(m_box);
        QPointer<QLineEdit> box(m_box);
        MsgBox(refusal->message, MsgOkOnly | MsgExclamation,
               refusal->title.empty() ? EntryErrorTitle() : refusal->title);
        if (box)
            kept.restore(box);
        return Kept::None;
    }
    if (planned.kept == Kept::None)
        return Kept::None;
    if (planned.insert)
        planned.insert(planned.made);
    else
        m_box->insert(planned.made);
    return planned.kept;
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

// A drag over the box is told what a drop at its point would do: a move only where the box would take the text
// whole, else a copy. A drag from another program acts on this answer alone (the window system tells it nothing of
// the drop itself), so that a text the box would take in part, or refuse, stays where it came from.
bool PasteGestures::answerDrag(QDragMoveEvent* drag)
{
    if (drag->source() == m_box || m_box->isReadOnly() || !drag->mimeData()->hasText())
        return false;
    static_cast<QObject*>(m_box)->event(drag);  // the line edit's own answer: its caret follows the pointer
    if (drag->isAccepted())
        AnswerDragOver(drag, plan(drag->mimeData()->text(), DropEditOf(m_box)).kept);
    return true;
}

// Text dropped from elsewhere goes in where it is dropped, as a paste there. A move inside the box brings no
// character the box has not taken already: the line edit does it. Into a box the user is not in, the drop is the
// box's whole edit (DropEditor): checked before it goes in, then left.
bool PasteGestures::takeDrop(QDropEvent* drop)
{
    if (drop->source() == m_box || m_box->isReadOnly() || !drop->mimeData()->hasText())
        return false;
    m_box->setCursorPosition(m_box->cursorPositionAt(drop->position().toPoint()));
    DropEditor* const edit = DropEditOf(m_box);
    QPointer<QLineEdit> box(m_box);
    const Kept kept = paste(drop->mimeData()->text(), edit);
    if (kept != Kept::None && edit != nullptr && box)
        edit->leftAfterDrop();
    AnswerDrop(drop, kept);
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
    case QEvent::DragEnter:
    case QEvent::DragMove:
        return answerDrag(static_cast<QDragMoveEvent*>(event));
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

namespace {
constexpr const char* DropEditorProperty = "km391DropEditor";
} // namespace

DropEditor::DropEditor(QLineEdit* box, QObject* self) : m_box(box), m_self(self)
{
    box->setProperty(DropEditorProperty, QVariant::fromValue(self));
}

// A box that dies first forgets its editor with it; an editor that dies first is forgotten by its box.
DropEditor::~DropEditor()
{
    if (m_box && m_box->property(DropEditorProperty).value<QObject*>() == m_self)
        m_box->setProperty(DropEditorProperty, QVariant());
}

DropEditor* DropEditor::of(const QLineEdit* box)
{
    return box != nullptr ? dynamic_cast<DropEditor*>(box->property(DropEditorProperty).value<QObject*>()) : nullptr;
}

void AnswerDragOver(QDragMoveEvent* drag, Kept kept)
{
    if (kept == Kept::Whole)
        return;
    if ((drag->possibleActions() & Qt::CopyAction) != 0)
        drag->setDropAction(Qt::CopyAction);
    else
        drag->ignore();
}

void AnswerDrop(QDropEvent* drop, Kept kept)
{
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
}

TextTaken TextTakenOfPaste(const QString& pasted, const HoldsChar& holds, int room)
{
    const QString given = UnixLineBreaks(pasted);
    const QString kept = TextKeptOfPaste(given, holds);
    TextTaken taken;
    int length = 0;
    for (qsizetype i = 0; i < kept.size();) {
        const QChar c = kept.at(i);
        const qsizetype units = c.isHighSurrogate() && i + 1 < kept.size() ? 2 : 1;  // a character, never half
        const int size = c == u'\n' ? 2 : static_cast<int>(units);
        if (length + size > room)
            break;
        taken.text.append(QStringView(kept).mid(i, units));
        length += size;
        i += units;
    }
    taken.kept = taken.text.isEmpty() ? Kept::None : taken.text == given ? Kept::Whole : Kept::Part;
    return taken;
}

QString UnixLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.replace(QChar::ParagraphSeparator, u'\n');
    return text;
}

EntryText EntryTextOf(const QLineEdit* box)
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
