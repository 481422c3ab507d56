#include "widgets/TabOrder.h"

#include <QApplication>
#include <QByteArray>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>
#include <QTabWidget>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

namespace km391 {
namespace {

const char* const kGivenOrder = "km391GivenTabOrder";

// What the Tab key keeps to: a window, or the document window inside the main window.
QWidget* tabScope(QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget())
        if (widget->isWindow() || qobject_cast<QMdiSubWindow*>(widget))
            return widget;
    return nullptr;
}

// Windows of the program (their classes are in its namespace) that do not give their own order.
bool ordersByPlace(const QWidget* scope)
{
    return scope != nullptr && !scope->property(kGivenOrder).toBool() &&
           QByteArray(scope->metaObject()->className()).startsWith("km391::");
}

// A control, or a frame with its controls in order, and where it stands in the window.
struct Unit {
    QRect place;
    std::vector<QWidget*> stops;
};

bool higherThenLeft(const Unit& a, const Unit& b)
{
    return a.place.top() != b.place.top() ? a.place.top() < b.place.top() : a.place.left() < b.place.left();
}

std::vector<QWidget*> stopsIn(QWidget* container, QWidget* scope);

// The units directly in container: its stops and frames, and those of its containers without a frame.
void collectUnits(QWidget* container, QWidget* scope, std::vector<Unit>& units)
{
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || !child->isVisible())
            continue;
        const QRect place(child->mapTo(scope, QPoint(0, 0)), child->size());
        if (IsTabStop(child)) {
            units.push_back({place, {child}});
        } else if (IsTabFrame(child)) {
            if (std::vector<QWidget*> inside = stopsIn(child, scope); !inside.empty())
                units.push_back({place, std::move(inside)});
        } else {
            collectUnits(child, scope, units);
        }
    }
}

// The stops in container in reading order, frame by frame.
std::vector<QWidget*> stopsIn(QWidget* container, QWidget* scope)
{
    std::vector<QWidget*> stops;
    std::vector<Unit> units;
    collectUnits(container, scope, units);
    std::sort(units.begin(), units.end(), higherThenLeft);
    // Each time, the highest unit that no other unit left reads before; where the places contradict each
    // other (none is first), the highest.
    while (!units.empty()) {
        auto first = std::find_if(units.begin(), units.end(), [&units](const Unit& candidate) {
            return std::none_of(units.begin(), units.end(), [&candidate](const Unit& other) {
                return &other != &candidate && ReadsBefore(other.place, candidate.place);
            });
        });
        if (first == units.end())
            first = units.begin();
        stops.insert(stops.end(), first->stops.begin(), first->stops.end());
        units.erase(first);
    }
    return stops;
}

void orderByPlace(QWidget* scope)
{
    const std::vector<QWidget*> stops = stopsIn(scope, scope);
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// Puts the focus chain of the window in order as Tab or Shift+Tab is pressed, before the key moves the focus.
class TabOrderByPlace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
            return false;
        QWidget* scope = tabScope(static_cast<QWidget*>(watched));
        if (ordersByPlace(scope))
            orderByPlace(scope);
        return false;
    }
};

} // namespace

bool IsTabStop(const QWidget* widget)
{
    return widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) != 0 &&
           widget->focusProxy() == nullptr;
}

bool IsTabFrame(const QWidget* widget)
{
    if (qobject_cast<const QGroupBox*>(widget) || qobject_cast<const QTabWidget*>(widget))
        return true;
    const auto* frame = qobject_cast<const QFrame*>(widget);
    return frame != nullptr && frame->frameShape() != QFrame::NoFrame;
}

bool ReadsBefore(const QRect& a, const QRect& b)
{
    const int overlap = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
    if (2 * overlap > std::min(a.height(), b.height()))
        return a.left() != b.left() ? a.left() < b.left() : a.top() < b.top();
    return a.top() < b.top();
}

void TabFollowsScreen()
{
    static QPointer<TabOrderByPlace> filter;
    if (!filter && qApp) {
        filter = new TabOrderByPlace(qApp);
        qApp->installEventFilter(filter);
    }
}

void KeepGivenTabOrder(QWidget* window)
{
    window->setProperty(kGivenOrder, true);
}

} // namespace km391
