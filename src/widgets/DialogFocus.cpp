#include "widgets/DialogFocus.h"

#include "platform/OneForTheApplication.h"
#include "widgets/FocusHelp.h"
#include "widgets/OwnWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace km391 {
namespace {

class DialogFocusReturn : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ShortcutOverride || type == QEvent::KeyPress) {
            activateByKey(watched);
            return false;
        }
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

    // The window system handed a key to a window of the program while the program knows no active window: the
    // window has the input focus, and becomes the active window before the key is offered as a shortcut. (A
    // window blocked by a modal dialog takes no keys and is not activated.)
    static void activateByKey(QObject* receiver)
    {
        if (QApplication::activeWindow() != nullptr || QApplication::activePopupWidget() != nullptr)
            return;
        QWidget* window = nullptr;
        if (auto* widget = qobject_cast<QWidget*>(receiver))
            window = widget->window();
        else if (auto* handle = qobject_cast<QWindow*>(receiver))
            window = WidgetOfWindow(handle);
        if (window == nullptr || !window->isVisible() || !window->isEnabled())
            return;
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != window)
            return;
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        QApplication::setActiveWindow(window);
        QT_WARNING_POP
    }

    QHash<QDialog*, QPointer<QWidget>> m_before;
};

} // namespace

QObject* DialogFocusFilter()
{
    return OneForTheApplication<DialogFocusReturn>();
}

} // namespace km391
