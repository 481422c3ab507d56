/*
 * Pairs the two ends of a selection with the text they were taken in, because the positions mean
 * nothing in another text. SetMaxLengthKeepingSelection wraps the length change in such a pair.
 */
#include "widgets/KeptSelection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace km391 {

KeptSelection KeptSelection::of(const QLineEdit* box)
{
    const int cursor = box->cursorPosition();
    if (!box->hasSelectedText())
        return {box->text(), cursor, cursor};
    const int start = box->selectionStart();
    // The anchor is the end without the caret: selection 2 to 5 with the caret at 2 gives 5.
    return {box->text(), cursor == start ? box->selectionEnd() : start, cursor};
}

void KeptSelection::restore(QLineEdit* box) const
{
    if (box->text() != text)
        return;
    // A leftward selection has a negative length: anchor 5, caret 2 gives -3.
    if (anchor == cursor)
        box->setCursorPosition(cursor);
    else
        box->setSelection(anchor, cursor - anchor);
}

KeptSelection KeptSelection::of(const QPlainTextEdit* box)
{
    const QTextCursor caret = box->textCursor();
    return {box->toPlainText(), caret.anchor(), caret.position()};
}

void KeptSelection::restore(QPlainTextEdit* box) const
{
    if (box->toPlainText() != text)
        return;
    QTextCursor caret = box->textCursor();
    // This move drops the old selection, so the next one selects from anchor.
    caret.setPosition(anchor);
    caret.setPosition(cursor, QTextCursor::KeepAnchor);
    box->setTextCursor(caret);
}

void SetMaxLengthKeepingSelection(QLineEdit* box, int length)
{
    if (box->maxLength() == length)
        return;
    const KeptSelection kept = KeptSelection::of(box);
    const bool modified = box->isModified();
    box->setMaxLength(length);
    // Does nothing if the new length cut the text.
    kept.restore(box);
    box->setModified(modified);
}

} // namespace km391
