#include "platform/FileDialogNote.h"

#include "platform/TypedKeys.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPoint>

namespace km391 {
namespace {

// A key that types a name (a character, Backspace, Delete, a paste): the note, a text only to read, has no use for
// it, and the name box has. (Enter goes on from the note to the dialog's default button by itself.)
bool TypesAName(const QKeyEvent* key)
{
    if (!TypedText(key).isEmpty() || key->matches(QKeySequence::Paste))
        return true;
    const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    return plain && (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete);
}

// The text selected in a label as it shows (QLabel gives its line ends as paragraph separators).
QString SelectedAsShown(const QLabel& label)
{
    QString text = label.selectedText();
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text;
}

} // namespace

FileDialogNote::NameBoxState FileDialogNote::NameBoxState::Of(const QLineEdit& box)
{
    return {box.text(), box.cursorPosition(), box.selectionStart(), box.selectionLength()};
}

FileDialogNote::FileDialogNote(QFileDialog& dialog)
    : QLabel(&dialog), m_name(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
{
    setObjectName(QStringLiteral("unlistedNote"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    // The user copies its command to paste it into a terminal: selected by a drag, or by a click and Ctrl+A or Shift
    // with the arrows, then Ctrl+C or its menu's Copy. What the user types there goes on to the name (below).
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showMenu(at); });
    hide();
    if (m_name != nullptr)
        m_name->installEventFilter(this);
}

void FileDialogNote::say(const QString& text)
{
    setText(text);
    setVisible(!text.isEmpty());
}

bool FileDialogNote::event(QEvent* event)
{
    if ((event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) && m_name != nullptr &&
        m_name->isEnabled() && m_name->isVisible() && TypesAName(static_cast<QKeyEvent*>(event))) {
        // Such a key is for the name, as in the name box, never a shortcut of the dialog's (Delete there would
        // delete the file chosen in the list).
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        giveTheTypingBack();
        QCoreApplication::sendEvent(m_name, event);
        return true;
    }
    return QLabel::event(event);
}

bool FileDialogNote::eventFilter(QObject* watched, QEvent* event)
{
    // The focus going from the name box to the note (a click in it): where the user left the box, before the box
    // drops its selection.
    if (watched == m_name && event->type() == QEvent::FocusOut && QApplication::focusWidget() == this)
        m_nameLeft = NameBoxState::Of(*m_name);
    return QLabel::eventFilter(watched, event);
}

// A key that types came to the note, where the focus went with a click or a drag to select in it: the typing goes on
// in the name box, as the user left it (the name offered still selected, to be typed over). The note only shows; the
// name is what the dialog is for.
void FileDialogNote::giveTheTypingBack()
{
    m_name->setFocus(Qt::OtherFocusReason);
    const NameBoxState& left = m_nameLeft;
    if (m_name->text() != left.text)
        return;  // changed since (the list chosen from): the box as it stands
    if (left.selectionLength <= 0)
        m_name->setCursorPosition(left.caret);
    else if (left.caret == left.selectionStart)
        m_name->setSelection(left.selectionStart + left.selectionLength, -left.selectionLength);
    else
        m_name->setSelection(left.selectionStart, left.selectionLength);
}

// The note's menu, as a text's to read has: Copy what is selected, as shown, and Select All.
void FileDialogNote::showMenu(const QPoint& at)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("&Copy") + QChar('\t') +
                                    QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText));
    copy->setEnabled(hasSelectedText());
    connect(copy, &QAction::triggered, this, [this] { QGuiApplication::clipboard()->setText(SelectedAsShown(*this)); });
    QAction* all = menu->addAction(QStringLiteral("Select All") + QChar('\t') +
                                   QKeySequence(QKeySequence::SelectAll).toString(QKeySequence::NativeText));
    all->setEnabled(!text().isEmpty());
    connect(all, &QAction::triggered, this, [this] { setSelection(0, static_cast<int>(text().size())); });
    menu->popup(mapToGlobal(at));
}

} // namespace km391
