#include "widgets/KeptSelection.h"

#include <QLineEdit>

namespace km391 {

KeptSelection KeptSelection::of(const QLineEdit* box)
{
    const int cursor = box->cursorPosition();
    if (!box->hasSelectedText())
        return {box->text(), cursor, cursor};
    const int start = box->selectionStart();
    return {box->text(), cursor == start ? box->selectionEnd() : start, cursor};
}

void KeptSelection::restore(QLineEdit* box) const
{
    if (box->text() != text)
        return;
    if (anchor == cursor)
        box->setCursorPosition(cursor);
    else
        box->setSelection(anchor, cursor - anchor);
}

void SetMaxLengthKeepingSelection(QLineEdit* box, int length)
{
    if (box->maxLength() == length)
        return;
    const KeptSelection kept = KeptSelection::of(box);
    const bool modified = box->isModified();
    box->setMaxLength(length);
    kept.restore(box);
    box->setModified(modified);
}

} // namespace km391
