/*
 * Ties status help to keyboard focus: watch() installs this object as the control's event filter
 * and stores its actions in m_actions, where eventFilter() finds them on each focus change before
 * passing the event on.
 */
#include "hsc/FocusHelp.h"

#include "widgets/StatusHelp.h"

#include <QFocusEvent>
#include <QWidget>

namespace km391 {

FocusHelp::FocusHelp(QObject* parent) : QObject(parent) {}

void FocusHelp::watch(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    control->installEventFilter(this);
    // Watching a control again replaces both of its actions.
    m_actions[control] = Actions{std::move(gotFocus), std::move(lostFocus)};
    // Drops the entry with its control, so a new object at the same address cannot inherit the
    // actions.
    connect(control, &QObject::destroyed, this, [this, control] { m_actions.erase(control); });
}

void FocusHelp::watch(QWidget* control, int helpId)
{
    watch(control, [helpId] { ShowStatusHelp(helpId); });
}

bool FocusHelp::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        const auto found = m_actions.find(watched);
        // Skipped for gains as well as losses, so coming back from a box does not rerun gotFocus.
        if (found != m_actions.end() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (type == QEvent::FocusIn) {
                if (found->second.gotFocus)
                    found->second.gotFocus();
            } else if (found->second.lostFocus) {
                found->second.lostFocus();
            } else {
                ShowStatusHelp(0);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace km391
