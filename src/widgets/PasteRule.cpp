#include "widgets/PasteRule.h"

#include "platform/PrimarySelection.h"
#include "widgets/FocusHelp.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace km391 {
namespace {

// A line edit's length when nothing limits it.
constexpr int UnlimitedLength = 32767;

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

// The edit menu of the box, as the line edit's own, its Paste through the rule.
void ShowEditMenu(QLineEdit* box, const QContextMenuEvent* event, const DroppedKey& dropped)
{
    QMenu* menu = box->createStandardContextMenu();
    if (menu == nullptr)
        return;
    ShowNoShortcutsDropped(menu, dropped);
    for (QAction* paste : menu->actions()) {
        if (!IsEditMenuPaste(paste))
            continue;
        QObject::disconnect(paste, &QAction::triggered, box, nullptr);
        QObject::connect(paste, &QAction::triggered, box, [box] { PasteIntoBox(box, ClipboardText()); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// Text dropped from elsewhere goes in where it is dropped, as a paste there. A move inside the box brings no
// character the box has not taken already: the line edit does it.
bool TakeDrop(QLineEdit* box, QDropEvent* drop)
{
    if (drop->source() == box || box->isReadOnly() || !drop->mimeData()->hasText())
        return false;
    box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
    PasteIntoBox(box, drop->mimeData()->text());
    drop->acceptProposedAction();
    return true;
}

class PasteGestures : public QObject {
public:
    PasteGestures(QLineEdit* box, DroppedKey dropped) : QObject(box), m_box(box), m_dropped(std::move(dropped))
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A dying box is no QLineEdit any more when its destructor takes the focus away.
        if (watched != m_box || qobject_cast<QLineEdit*>(watched) == nullptr)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (!key->matches(QKeySequence::Paste))
                return false;
            // Ctrl+Shift+Insert pastes the desktop's selection, as under X it does in every line edit.
            const bool selection = key->key() == Qt::Key_Insert &&
                                   key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            PasteIntoBox(m_box, selection ? PrimarySelectionText() : ClipboardText());
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The press placed the caret, or selected the whole text as it entered the box.
            if (static_cast<const QMouseEvent*>(event)->button() != Qt::MiddleButton)
                return false;
            PasteIntoBox(m_box, PrimarySelectionText());
            return true;
        case QEvent::ContextMenu:
            ShowEditMenu(m_box, static_cast<QContextMenuEvent*>(event), m_dropped);
            return true;
        case QEvent::Drop:
            return TakeDrop(m_box, static_cast<QDropEvent*>(event));
        default:
            return false;
        }
    }

private:
    QLineEdit* m_box;
    DroppedKey m_dropped;
};

} // namespace

void PasteIntoBox(QLineEdit* box, const QString& text)
{
    if (box == nullptr || box->isReadOnly() || (text.isEmpty() && !box->hasSelectedText()))
        return;  // as the line edit's own Paste: nothing to put in
    const QString before = box->text();
    const int start = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    const int replaced = box->hasSelectedText() ? box->selectionLength() : 0;
    const int length = box->maxLength();
    const int room = std::max(0, length - static_cast<int>(before.size()) + replaced);

    // The whole text goes in as the user's change, with nothing cut: the box's own rule takes out what it refuses.
    SetMaxLengthKeepingSelection(box, UnlimitedLength);
    box->insert(text);

    // What stayed of the paste lies between what stayed of the text before it and of the text after it.
    const QString after = box->text();
    const auto common = [](auto first, auto firstEnd, auto second, auto secondEnd) {
        return static_cast<int>(std::mismatch(first, firstEnd, second, secondEnd).first - first);
    };
    const int prefix = std::min(start, common(before.cbegin(), before.cend(), after.cbegin(), after.cend()));
    const int suffix = std::min({common(before.crbegin(), before.crend(), after.crbegin(), after.crend()),
                                 static_cast<int>(before.size()) - start - replaced,
                                 static_cast<int>(after.size()) - prefix});
    const int pasted = static_cast<int>(after.size()) - prefix - suffix;
    if (pasted > room) {
        // Cut as the user's change, so that the box's handlers see the text it keeps.
        box->setSelection(prefix + room, pasted - room);
        box->del();
    }
    // The box's own handlers may have set a length of their own meanwhile; that one stands.
    if (box->maxLength() == UnlimitedLength)
        SetMaxLengthKeepingSelection(box, length);
}

void PastesByTheRule(QLineEdit* box, DroppedKey dropped)
{
    if (box != nullptr)
        new PasteGestures(box, std::move(dropped));
}

void ShowNoShortcutsDropped(QMenu* menu, const DroppedKey& dropped)
{
    if (menu == nullptr || !dropped)
        return;
    for (QAction* entry : menu->actions()) {
        // A standard edit menu writes an entry's shortcut after a tab in its caption ("Select All\tCtrl+A").
        const QString caption = entry->text();
        const qsizetype tab = caption.indexOf(QLatin1Char('\t'));
        if (tab >= 0) {
            const QKeySequence shown = QKeySequence::fromString(caption.mid(tab + 1), QKeySequence::NativeText);
            if (!shown.isEmpty() && dropped(shown[0]))
                entry->setText(caption.left(tab));
        }
        if (!entry->shortcut().isEmpty() && dropped(entry->shortcut()[0]))
            entry->setShortcut(QKeySequence());
    }
}

} // namespace km391
