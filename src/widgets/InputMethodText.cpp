#include "widgets/InputMethodText.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <QTextCursor>
#include <QWidget>

#include <algorithm>

namespace km391 {
namespace {

// Selects what the input method replaces, counted from the caret.
void SelectReplaced(QWidget* box, const QInputMethodEvent* event)
{
    if (event->replacementLength() <= 0)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        const int from = std::max(0, line->cursorPosition() + event->replacementStart());
        line->setSelection(from, event->replacementLength());
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) {
        QTextCursor cursor = text->textCursor();
        const int from = std::max(0, cursor.position() + event->replacementStart());
        cursor.setPosition(from);
        cursor.setPosition(from + event->replacementLength(), QTextCursor::KeepAnchor);
        text->setTextCursor(cursor);
    }
}

class CommittedAsKeys : public QObject {
public:
    explicit CommittedAsKeys(QWidget* box) : QObject(box), m_box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_box || event->type() != QEvent::InputMethod)
            return false;
        auto* committed = static_cast<QInputMethodEvent*>(event);
        if (committed->commitString().isEmpty())
            return false;  // only composing: the box shows it as it does
        // What the input method was composing (a dead key's accent) gives way to what it committed.
        QInputMethodEvent composed;
        QCoreApplication::sendEvent(m_box, &composed);
        SelectReplaced(m_box, committed);
        // One key press a character, a character beyond the first 65536 whole, as the keyboard sends it.
        for (const char32_t c : committed->commitString().toUcs4()) {
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
            QCoreApplication::sendEvent(m_box, &key);
        }
        if (!committed->preeditString().isEmpty() || !committed->attributes().isEmpty()) {
            QInputMethodEvent composing(committed->preeditString(), committed->attributes());
            QCoreApplication::sendEvent(m_box, &composing);
        }
        committed->accept();
        return true;
    }

private:
    QWidget* m_box;
};

} // namespace

void TypesInputMethodText(QWidget* box)
{
    if (box != nullptr)
        new CommittedAsKeys(box);
}

} // namespace km391
