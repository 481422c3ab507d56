#include "widgets/DragImageWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace km391 {

bool IsWidgetsWindow(const QWindow* window)
{
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.begin(), tops.end(),
                       [window](const QWidget* top) { return top->windowHandle() == window; });
}

bool HandOnFromAGoneDragImage(QObject* receiver, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    auto* image = qobject_cast<QWindow*>(receiver);
    if (image == nullptr || image->isVisible() || IsWidgetsWindow(image))
        return false;
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    const QPointF global = mouse->globalPosition();
    QWidget* top = QApplication::topLevelAt(global.toPoint());
    QWindow* window = top != nullptr ? top->windowHandle() : nullptr;
    if (window == nullptr)
        return false;
    const QPointF at = window->mapFromGlobal(global);
    QMouseEvent copy(type, at, at, global, mouse->button(), mouse->buttons(), mouse->modifiers(),
                     mouse->pointingDevice());
    copy.setTimestamp(mouse->timestamp());
    QCoreApplication::sendEvent(window, &copy);
    event->setAccepted(copy.isAccepted());
    return true;
}

} // namespace km391
