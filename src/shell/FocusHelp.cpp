/*
 * Shows a control's help in the status line while it has the focus. ShowHelpWhileFocused attaches
 * a filter that watches the control's focus events.
 */
#include "shell/FocusHelp.h"

#include "shell/StatusHelp.h"

#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

namespace km391 {
namespace {

class FocusHelpFilter : public QObject {
public:
    // The control owns the filter, so both are destroyed together.
    FocusHelpFilter(QWidget* control, int helpId) : QObject(control), m_helpId(helpId) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Switching windows or opening a popup leaves the help as it is.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ShowStatusHelp(event->type() == QEvent::FocusIn ? m_helpId : 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_helpId;
};

} // namespace

void ShowHelpWhileFocused(QWidget* control, int helpId)
{
    control->installEventFilter(new FocusHelpFilter(control, helpId));
}

} // namespace km391
