#include "widgets/FocusHelp.h"

#include "platform/FocusMoves.h"
#include "platform/OneForTheApplication.h"
#include "widgets/StatusHelp.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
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

// The one record of the focus away for a while: the control the menu bar or a popup holds the focus for.
struct Away {
    QPointer<QWidget> control;
    bool atMenuBar = false;                  // the menu bar holds it (Alt, or Esc out of one of its menus)
    std::optional<KeptSelection> selection;  // a one-line box's, as the menu bar took the focus
};

Away& away()
{
    static Away record;
    return record;
}

std::vector<std::function<void(QWidget*)>>& menuBarLeaveActions()
{
    static std::vector<std::function<void(QWidget*)>> actions;
    return actions;
}

// Clicking a drop-down list gives it the focus and at once hands it to the open list (a second focus
// loss, for "other" reasons, while the list is up); closing the list gives it back for the popup's
// reason. So the arrival is the first focus-in of a control that is not the owner already, whatever its
// reason, and a loss counts only when no popup is open and no box or window took the focus. The menu bar
// holds the focus for a while too: the control is left only once the focus goes on from there to another
// control (menuBarLeft). One watcher per control holds all its actions, so that a control watched twice runs
// both.
class FocusWatcher : public QObject {
public:
    explicit FocusWatcher(QWidget* control) : QObject(control), m_control(control)
    {
        setObjectName(QLatin1String(kWatcherName));
        control->installEventFilter(this);
    }

    static FocusWatcher* of(const QWidget* control)
    {
        return static_cast<FocusWatcher*>(
            control->findChild<QObject*>(QLatin1String(kWatcherName), Qt::FindDirectChildrenOnly));
    }

    void add(std::function<void()> gotFocus, std::function<void()> lostFocus)
    {
        m_actions.push_back({std::move(gotFocus), std::move(lostFocus)});
    }

    // The control is left, if its got-focus actions ran last.
    void left()
    {
        if (focusOwner() != m_control)
            return;
        focusOwner() = nullptr;
        run(&Actions::lostFocus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_control)
            return false;
        if (event->type() == QEvent::FocusIn) {
            if (focusOwner() != m_control) {
                focusOwner() = m_control;
                run(&Actions::gotFocus);
            }
        } else if (event->type() == QEvent::FocusOut) {
            if (FocusMovesBetweenControls(static_cast<QFocusEvent*>(event)))
                left();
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

// The focus the menu bar held for control has gone on to another control.
void menuBarLeft(QWidget* control)
{
    if (FocusWatcher* watcher = FocusWatcher::of(control))
        watcher->left();
    // An action may register more; copy so that adding to the list cannot disturb the loop.
    const std::vector<std::function<void(QWidget*)>> actions = menuBarLeaveActions();
    for (const auto& action : actions)
        action(control);
}

// Keeps the record: it sees every focus change of the program. A control's focus events reach it before the
// control's own filters and handlers, and the application's focusChanged comes after them all.
class FocusFollower : public QObject {
public:
    explicit FocusFollower(QObject* application) : QObject(application)
    {
        connect(qApp, &QApplication::focusChanged, this, &FocusFollower::focusChanged);
    }

    void focusChanged(QWidget* old, QWidget* now)
    {
        Away& record = away();
        if (holdsTheFocusForAWhile(now)) {
            if (old != nullptr && !holdsTheFocusForAWhile(old) && record.control != old)
                record = {old, false, std::nullopt};  // a popup (the menu bar's own visit is recorded as it starts)
        } else if (now != nullptr) {
            record = {};
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || holdsTheFocusForAWhile(widget))
            return false;
        Away& record = away();
        if (type == QEvent::FocusOut) {
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
                // Taken before the box itself clears its selection.
                auto* box = qobject_cast<QLineEdit*>(widget);
                record = {widget, true, std::nullopt};
                if (box != nullptr)
                    record.selection = KeptSelection::of(box);
            }
        } else if (widget->hasFocus() && record.atMenuBar && record.control != nullptr && record.control != widget &&
                   QApplication::activePopupWidget() == nullptr) {
            // The focus goes on from the menu bar to another control: the one it held the focus for is left,
            // before the other control's own got-focus actions.
            QWidget* left = record.control;
            record = {};
            menuBarLeft(left);
        }
        return false;
    }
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

QObject* FocusRecordFilter()
{
    return OneForTheApplication<FocusFollower>();
}

void WatchFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus)
{
    if (!control)
        return;
    FocusWatcher* watcher = FocusWatcher::of(control);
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
    if (holdsTheFocusForAWhile(focus) && away().control != nullptr)
        return away().control;
    return focus;
}

QWidget* ControlAtMenuBar()
{
    return away().atMenuBar ? away().control.data() : nullptr;
}

std::optional<KeptSelection> SelectionAtMenuBar(const QLineEdit* box)
{
    if (box == nullptr || !away().atMenuBar || away().control != box)
        return std::nullopt;
    return away().selection;
}

void WhenTheMenuBarLeavesControl(std::function<void(QWidget* control)> action)
{
    menuBarLeaveActions().push_back(std::move(action));
}

} // namespace km391
