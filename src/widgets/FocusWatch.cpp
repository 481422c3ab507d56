#include "widgets/FocusWatch.h"

#include "widgets/StatusHelp.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>

namespace km391 {
namespace {

// The control whose got-focus handler ran last and whose lost-focus handler has not run yet.
QPointer<QWidget>& focusOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// Clicking a drop-down list gives it the focus and at once hands it to the open list (a second focus
// loss, for "other" reasons, while the list is up); closing the list gives it back for the popup's
// reason. So the arrival is the first focus-in of a control that is not the owner already, whatever its
// reason, and a loss counts only when no popup is open and no box or window took the focus.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
        : QObject(control), m_control(control), m_got(std::move(gotFocus)), m_lost(std::move(lostFocus))
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (focusOwner() != m_control) {
                focusOwner() = m_control;
                if (m_got)
                    m_got();
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool forAWhile = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                                   QApplication::activePopupWidget() != nullptr;
            if (!forAWhile && focusOwner() == m_control) {
                focusOwner() = nullptr;
                if (m_lost)
                    m_lost();
            }
        }
        return false;
    }

private:
    QWidget* m_control;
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
    WatchFocus(
        control, [helpId, text = std::move(text)] { ShowStatusHelp(helpId, text ? text() : std::string()); },
        [] { ShowStatusHelp(0); });
}

} // namespace km391
