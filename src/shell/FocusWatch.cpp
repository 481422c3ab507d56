/*
 * Calls a pair of handlers when a control gains or loses the focus. WatchFocus creates the
 * watcher, which installs itself as the control's event filter; WatchFocusHelp builds on it to
 * show and clear status help.
 */
#include "shell/FocusWatch.h"

#include "shell/StatusHelp.h"

#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QWidget>

#include <string>

namespace km391 {
namespace {

class FocusWatcher : public QObject {
public:
    // The control is the parent, so the watcher needs no other owner and goes when the control
    // goes.
    FocusWatcher(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
        : QObject(control), m_got(std::move(gotFocus)), m_lost(std::move(lostFocus))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Window switches and popups do not count as gaining or losing the focus.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                const auto& handler = type == QEvent::FocusIn ? m_got : m_lost;
                // Either handler may be empty.
                if (handler)
                    handler();
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_got;
    std::function<void()> m_lost;
};

} // namespace

void WatchFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    if (control)
        new FocusWatcher(control, std::move(gotFocus), std::move(lostFocus));
}

void WatchFocusHelp(QWidget* control, int helpId, std::function<std::string()> text)
{
    // text is called anew at each focus gain, so the help can follow the current state.
    WatchFocus(
        control, [helpId, text = std::move(text)] { ShowStatusHelp(helpId, text ? text() : std::string()); },
        [] { ShowStatusHelp(0); });
}

} // namespace km391
