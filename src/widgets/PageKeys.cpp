#include "widgets/PageKeys.h"

#include "platform/TypedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTabWidget>

namespace km391 {
namespace {

// The keys by which a tab control turns its page: Ctrl+Tab and Ctrl+PageDown to the next page, Ctrl+Shift+Tab and
// Ctrl+PageUp to the one before. 0 for any other key.
int PageTurnOf(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((modifiers & Qt::ControlModifier) == 0 || (modifiers & (Qt::AltModifier | Qt::MetaModifier)) != 0)
        return 0;
    const bool shift = (modifiers & Qt::ShiftModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Tab:
        return shift ? -1 : 1;
    case Qt::Key_Backtab:
        return -1;
    case Qt::Key_PageDown:
        return shift ? 0 : 1;
    case Qt::Key_PageUp:
        return shift ? 0 : -1;
    default:
        return 0;
    }
}

// The tab control whose page the keys of a control turn: the one that holds it, or the one a document window
// holds when the window itself has the focus.
QTabWidget* TabControlOf(QWidget* control)
{
    for (QWidget* widget = control; widget != nullptr; widget = widget->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            return tabs;
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget))
            return qobject_cast<QTabWidget*>(window->widget());
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

// The next enabled page from the current one in direction step (1 or -1), round the end; -1 when there is none.
int NextPage(const QTabWidget* tabs, int step)
{
    const int count = tabs->count();
    int page = tabs->currentIndex();
    for (int pass = 1; pass < count; ++pass) {
        page = (page + step + count) % count;
        if (tabs->isTabEnabled(page))
            return page;
    }
    return -1;
}

// Turns tabs to the next enabled page in direction step, as the tab control's own keys do: with the focus gone
// from the page turned away, the tab strip has it.
void TurnPage(QTabWidget* tabs, int step)
{
    const int page = NextPage(tabs, step);
    if (page < 0)
        return;
    tabs->setCurrentIndex(page);
    if (QApplication::focusWidget() == nullptr || !QApplication::focusWidget()->isVisible())
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

} // namespace

bool TakePageKey(QObject* receiver, const QKeyEvent* event, const std::function<bool(QWidget* tabs)>& refused)
{
    const int step = PageTurnOf(event);
    if (step == 0 || !IsTheKeysControl(receiver))
        return false;
    QTabWidget* tabs = TabControlOf(static_cast<QWidget*>(receiver));
    if (tabs == nullptr || !tabs->isEnabled())
        return true;
    if (!refused(tabs))
        TurnPage(tabs, step);
    return true;
}

} // namespace km391
