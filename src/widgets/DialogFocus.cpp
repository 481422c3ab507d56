#include "widgets/DialogFocus.h"

#include "widgets/FocusHelp.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>

namespace km391 {
namespace {

class DialogFocusReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous())
            return false;  // a spontaneous show or hide is the window being restored or minimised
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || !dialog->isWindow() || !dialog->isModal())
            return false;
        if (type == QEvent::Show)
            opened(dialog);
        else
            closed(dialog);
        return false;
    }

private:
    void opened(QDialog* dialog)
    {
        if (m_before.contains(dialog))
            return;
        QWidget* focus = QApplication::focusWidget();
        if (focus != nullptr && focus->window() == dialog)
            focus = nullptr;
        if (focus == nullptr && dialog->parentWidget() != nullptr)
            focus = dialog->parentWidget()->window()->focusWidget();  // its window is not active (no window manager)
        // The menu bar or a menu holds the focus for a while (a command chosen there, Alt then a close box):
        // the focus goes back to the control the user was in.
        focus = ControlTheUserIsIn(focus);
        m_before.insert(dialog, focus);
        connect(dialog, &QObject::destroyed, this, [this, dialog] { m_before.remove(dialog); });
    }

    void closed(QDialog* dialog)
    {
        const QPointer<QWidget> focus = m_before.take(dialog);
        if (!focus || !focus->isVisible() || !focus->isEnabled())
            return;
        QWidget* window = focus->window();
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window)
            return;  // another dialog still stands over it
        if (QApplication::focusWidget() != focus)
            focus->setFocus(Qt::OtherFocusReason);  // neither a Tab nor a click: the selection stays
        // Without a window manager no window is active once the dialog has gone, and the keys would reach
        // none: the window is activated, and its focus is where the dialog or the code after it left it.
        QTimer::singleShot(0, window, [window] {
            if (QApplication::activeWindow() == nullptr && QApplication::activeModalWidget() == nullptr &&
                window->isVisible())
                window->activateWindow();
        });
    }

    QHash<QDialog*, QPointer<QWidget>> m_before;
};

} // namespace

void ReturnFocusAfterDialogs()
{
    static QPointer<DialogFocusReturn> filter;
    if (!filter && qApp) {
        filter = new DialogFocusReturn(qApp);
        qApp->installEventFilter(filter);
    }
}

} // namespace km391
