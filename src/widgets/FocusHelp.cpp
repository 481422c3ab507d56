#include "widgets/FocusHelp.h"

#include "widgets/StatusHelp.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

namespace km391 {
namespace {

// The control whose got-focus actions ran last and whose lost-focus actions have not run yet.
QPointer<QWidget>& focusOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

const char* const kWatcherName = "km391FocusWatcher";

// The menu bar and a popup hold the focus for a while; the control the focus came from is still the user's.
bool holdsTheFocusForAWhile(const QWidget* widget)
{
    return qobject_cast<const QMenuBar*>(widget) != nullptr ||
           (widget != nullptr && widget->window()->windowType() == Qt::Popup);
}

// The control, watched or not, that the menu bar or a popup holds the focus for.
QPointer<QWidget>& controlAway()
{
    static QPointer<QWidget> away;
    return away;
}

void followControlsAway()
{
    static const QMetaObject::Connection changes =
        QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget* old, QWidget* now) {
            if (holdsTheFocusForAWhile(now)) {
                if (old != nullptr && !holdsTheFocusForAWhile(old))
                    controlAway() = old;
            } else if (now != nullptr) {
                controlAway() = nullptr;
            }
        });
    Q_UNUSED(changes);
}

class FocusWatcher;

// The control that gave the focus to the menu bar (Alt, or Esc out of one of its menus) and whose lost-focus
// actions wait: the menu bar holds the focus for a while, and gives it back to that control unless the user
// goes on to another one.
QPointer<FocusWatcher>& awayAtMenuBar()
{
    static QPointer<FocusWatcher> away;
    return away;
}

// Clicking a drop-down list gives it the focus and at once hands it to the open list (a second focus
// loss, for "other" reasons, while the list is up); closing the list gives it back for the popup's
// reason. So the arrival is the first focus-in of a control that is not the owner already, whatever its
// reason, and a loss counts only when no popup is open and no box or window took the focus.
// One watcher per control holds all its actions, so that a control watched twice runs both.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(kWatcherName));
        control->installEventFilter(this);
    }

    void add(std::function<void()> gotFocus, std::function<void()> lostFocus)
    {
        m_actions.push_back({std::move(gotFocus), std::move(lostFocus)});
    }

    // The focus has arrived at now: a control that waits at the menu bar is left once the focus goes on to
    // another control (the lost-focus actions run before the new control's got-focus actions), and is back
    // when it returns to it.
    static void focusArrived(const QWidget* now)
    {
        FocusWatcher* away = awayAtMenuBar();
        if (away == nullptr || now == nullptr || qobject_cast<const QMenuBar*>(now) != nullptr ||
            QApplication::activePopupWidget() != nullptr)
            return;
        awayAtMenuBar() = nullptr;
        if (now != away->m_control && focusOwner() == away->m_control) {
            focusOwner() = nullptr;
            away->run(&Actions::lostFocus);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control)
            return false;
        if (event->type() == QEvent::FocusIn) {
            focusArrived(m_control);
            if (focusOwner() != m_control) {
                focusOwner() = m_control;
                run(&Actions::gotFocus);
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::MenuBarFocusReason && focusOwner() == m_control) {
                waitAtMenuBar();
                return false;
            }
            const bool forAWhile = reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
                                   QApplication::activePopupWidget() != nullptr;
            if (!forAWhile && focusOwner() == m_control) {
                focusOwner() = nullptr;
                run(&Actions::lostFocus);
            }
        } else if (event->type() == QEvent::Hide && focusOwner() == m_control && !m_control->window()->isVisible()) {
            // Its window closed while it had the focus (a dialog's Save, Cancel or Esc): the focus goes to
            // another window, where it may reach a control that shows no help, so the line is cleared now.
            // Only the line: the window may be on its way out, and its own actions with it.
            focusOwner() = nullptr;
            ShowStatusHelp(0);
        }
        return false;
    }

private:
    struct Actions {
        std::function<void()> gotFocus;
        std::function<void()> lostFocus;
    };

    void waitAtMenuBar()
    {
        awayAtMenuBar() = this;
        // A control that is watched sees the focus arrive itself; this sees it arrive at any other.
        static const QMetaObject::Connection arrivals = QObject::connect(
            qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) { focusArrived(now); });
        Q_UNUSED(arrivals);
    }

    void run(std::function<void()> Actions::*which)
    {
        // An action may watch more controls; copy so that adding to the list cannot disturb the loop.
        const std::vector<Actions> actions = m_actions;
        for (const Actions& action : actions)
            if (action.*which)
                (action.*which)();
    }

    QWidget* m_control;
    std::vector<Actions> m_actions;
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

void WatchFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    if (!control)
        return;
    followControlsAway();
    auto* watcher = static_cast<FocusWatcher*>(
        control->findChild<QObject*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly));
    if (!watcher)
        watcher = new FocusWatcher(control);
    watcher->add(std::move(gotFocus), std::move(lostFocus));
}

void WatchFocusHelp(QWidget* control, int helpId, std::function<std::string()> text)
{
    WatchFocus(
        control, [helpId, text = std::move(text)] { ShowStatusHelp(helpId, text ? text() : std::string()); },
        [] { ShowStatusHelp(0); });
}

void WatchFocusHelp(QWidget* control, std::function<void()> showHelp)
{
    WatchFocus(control, std::move(showHelp), [] { ShowStatusHelp(0); });
}

void FocusOnRightPress(QWidget* control)
{
    control->installEventFilter(new RightPressFocus(control));
}

QWidget* ControlTheUserIsIn(QWidget* focus)
{
    if (holdsTheFocusForAWhile(focus) && controlAway() != nullptr)
        return controlAway();
    return focus;
}

} // namespace km391
