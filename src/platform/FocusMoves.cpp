#include "platform/FocusMoves.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

namespace km391 {
namespace {

// Sees every key before its receiver: a Tab or Shift+Tab key is being handled from its press until the events
// queued meanwhile have run, so the focus it moves is the user's and a focus the program moves "as by Tab"
// later is not.
class FocusKeys : public QObject {
public:
    using QObject::QObject;

    bool tabKeyBeingHandled() const { return m_tabKey; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !event->spontaneous())
            return false;
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !m_tabKey) {
            m_tabKey = true;
            QMetaObject::invokeMethod(this, [this] { m_tabKey = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool m_tabKey = false;
};

QPointer<FocusKeys>& focusKeys()
{
    static QPointer<FocusKeys> keys;
    return keys;
}

} // namespace

bool FocusMovesBetweenControls(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:  // a box, a dialog or another window
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        // A drop-down list's own list takes the focus a second time as it opens, for "other" reasons.
        return QApplication::activePopupWidget() == nullptr;
    }
}

bool FocusGivenByTheUser(const QFocusEvent* event)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::ShortcutFocusReason:
        return true;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        return focusKeys() && focusKeys()->tabKeyBeingHandled();
    default:
        return false;
    }
}

QObject* TabKeysFilter()
{
    if (!focusKeys() && qApp != nullptr)
        focusKeys() = new FocusKeys(qApp);
    return focusKeys();
}

} // namespace km391
