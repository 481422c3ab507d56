#include "widgets/TabOrder.h"

#include "platform/ApplicationLook.h"
#include "platform/OneForTheApplication.h"
#include "platform/TypedKeys.h"
#include "widgets/OwnWindow.h"

#include <QApplication>
#include <QButtonGroup>
#include <QColorDialog>
#include <QErrorMessage>
#include <QFileDialog>
#include <QFontDialog>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRadioButton>
#include <QRect>
#include <QTabWidget>
#include <QVariant>
#include <QWizard>

#include <algorithm>
#include <utility>
#include <vector>

namespace km391 {
namespace {

const char* const kGivenOrder = "km391GivenTabOrder";

// What the Tab key keeps to is the control's own window (OwnWindowOf): a window, or the document window.

// Every window follows the rule but Qt's standard dialogs, which keep Qt's own order: what kind of dialog
// a window is decides, not the name of its class.
bool followsTheRule(const QWidget* scope)
{
    return scope != nullptr && !qobject_cast<const QMessageBox*>(scope) && !qobject_cast<const QFileDialog*>(scope) &&
           !qobject_cast<const QColorDialog*>(scope) && !qobject_cast<const QFontDialog*>(scope) &&
           !qobject_cast<const QInputDialog*>(scope) && !qobject_cast<const QProgressDialog*>(scope) &&
           !qobject_cast<const QErrorMessage*>(scope) && !qobject_cast<const QWizard*>(scope);
}

// Set on an option whose Tab stop the rule below took away, while it is not its group's chosen one. (Qt
// takes the Tab stop of the other options of a group away itself when one of them gets the focus; an option
// that takes the focus by a click keeps that.)
const char* const kOptionTabStop = "km391OptionTabStop";

// What an option belongs to: its exclusive button group, or the container of an auto-exclusive option;
// nullptr for a button of no option group.
const QObject* optionGroupOf(const QRadioButton* option)
{
    if (const QButtonGroup* group = option->group())
        return group->exclusive() ? group : nullptr;
    return option->autoExclusive() ? option->parentWidget() : nullptr;
}

// Each option group shown takes Tab at its chosen option only (at its first usable one while none is chosen
// or the chosen one cannot take the focus): as Qt does for a group once the focus has been in it, but by the
// choice, which code may have set.
void tabAtChosenOptions(QWidget* scope)
{
    std::vector<std::pair<const QObject*, std::vector<QRadioButton*>>> groups;
    for (QRadioButton* option : scope->findChildren<QRadioButton*>()) {
        const QObject* group = optionGroupOf(option);
        if (group == nullptr || !option->isVisible() || OwnWindowOf(option) != scope ||
            ((option->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)) == 0 && !option->property(kOptionTabStop).toBool()))
            continue;
        auto found = std::find_if(groups.begin(), groups.end(), [group](const auto& g) { return g.first == group; });
        if (found == groups.end())
            found = groups.insert(groups.end(), {group, {}});
        found->second.push_back(option);
    }
    for (const auto& [group, options] : groups) {
        auto chosen = std::find_if(options.begin(), options.end(),
                                   [](const QRadioButton* option) { return option->isChecked() && option->isEnabled(); });
        if (chosen == options.end())
            chosen = std::find_if(options.begin(), options.end(), [](const QRadioButton* option) { return option->isEnabled(); });
        for (auto option = options.begin(); option != options.end(); ++option) {
            const Qt::FocusPolicy policy = (*option)->focusPolicy();
            const bool stop = option == chosen;
            (*option)->setProperty(kOptionTabStop, stop ? QVariant() : QVariant(true));
            const auto wanted = static_cast<Qt::FocusPolicy>(stop ? policy | Qt::TabFocus : policy & ~Qt::TabFocus);
            if (wanted != policy)
                (*option)->setFocusPolicy(wanted);
        }
    }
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

std::vector<QWidget*> stopsIn(QWidget* container, QWidget* scope, const QWidget* from);

// The units directly in container, in the order they were made: its stops and frames, and those of its
// containers without a frame. A container that takes the focus itself (a group box with a check box, a
// scroll area) is a stop, and its controls follow it in their own order, in its place. from, a control the
// focus moves on from though it can no longer take it (greyed as it had it), keeps its place as a stop.
void collectUnits(QWidget* container, QWidget* scope, const QWidget* from, std::vector<Unit>& units)
{
    for (QObject* object : container->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || !child->isVisible())
            continue;
        const QRect place(child->mapTo(scope, QPoint(0, 0)), child->size());
        if (IsTabStop(child) || child == from) {
            Unit unit{place, {child}};
            const std::vector<QWidget*> inside = stopsIn(child, scope, from);
            unit.stops.insert(unit.stops.end(), inside.begin(), inside.end());
            units.push_back(std::move(unit));
        } else if (IsTabFrame(child) || KeepsGivenTabOrder(child)) {
            if (std::vector<QWidget*> inside = stopsIn(child, scope, from); !inside.empty())
                units.push_back({place, std::move(inside)});
        } else {
            collectUnits(child, scope, from, units);
        }
    }
}

// The stops in container in reading order, frame by frame; in a frame that keeps a given order, in the
// order they were made.
std::vector<QWidget*> stopsIn(QWidget* container, QWidget* scope, const QWidget* from = nullptr)
{
    std::vector<QWidget*> stops;
    std::vector<Unit> units;
    collectUnits(container, scope, from, units);
    if (KeepsGivenTabOrder(container)) {
        for (const Unit& unit : units)
            stops.insert(stops.end(), unit.stops.begin(), unit.stops.end());
        return stops;
    }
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

void orderByPlace(QWidget* scope, const QWidget* from)
{
    const std::vector<QWidget*> stops = stopsIn(scope, scope, from);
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
        if (event->type() != QEvent::KeyPress || !IsTheKeysControl(watched))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
            return false;
        OrderTabChain(OwnWindowOf(static_cast<QWidget*>(watched)));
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

void OrderTabChain(QWidget* window, const QWidget* from)
{
    if (!followsTheRule(window))
        return;
    tabAtChosenOptions(window);
    if (!KeepsGivenTabOrder(window))
        orderByPlace(window, from);
}

QObject* TabOrderFilter()
{
    return OneForTheApplication<TabOrderByPlace>();
}

QWidget* FirstTabStop(QWidget* window)
{
    tabAtChosenOptions(window);
    if (KeepsGivenTabOrder(window)) {
        for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain())
            if (IsTabStop(widget) && window->isAncestorOf(widget) && OwnWindowOf(widget) == window)
                return widget;
        return nullptr;
    }
    const std::vector<QWidget*> stops = stopsIn(window, window);
    return stops.empty() ? nullptr : stops.front();
}

void FocusFirstTabStop(QWidget* window)
{
    QWidget* first = FirstTabStop(window);
    if (first == nullptr)
        return;
    window->setAttribute(Qt::WA_KeyboardFocusChange);  // the focus frame shows as after Tab
    // The text selected as after Tab; a focus the program gives, so no wheel yet (FocusGivenByTheUser).
    first->setFocus(Qt::TabFocusReason);
}

void KeepGivenTabOrder(QWidget* windowOrFrame)
{
    windowOrFrame->setProperty(kGivenOrder, true);
}

bool KeepsGivenTabOrder(const QWidget* windowOrFrame)
{
    return windowOrFrame->property(kGivenOrder).toBool();
}

} // namespace km391
