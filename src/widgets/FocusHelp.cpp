#include "widgets/FocusHelp.h"

#include "widgets/StatusHelp.h"

#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

namespace km391 {
namespace {

class FocusHelpFilter : public QObject {
public:
    FocusHelpFilter(QWidget* control, int helpId) : QObject(control), m_helpId(helpId) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                ShowStatusHelp(event->type() == QEvent::FocusIn ? m_helpId : 0);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_helpId;
};

class RightPressFocus : public QObject {
public:
    explicit RightPressFocus(QWidget* control) : QObject(control), m_control(control) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick) &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress)
                m_control->setFocus(Qt::MouseFocusReason);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_control;
};

} // namespace

void FocusOnRightPress(QWidget* control)
{
    control->installEventFilter(new RightPressFocus(control));
}

void ShowHelpWhileFocused(QWidget* control, int helpId)
{
    control->installEventFilter(new FocusHelpFilter(control, helpId));
}

} // namespace km391
