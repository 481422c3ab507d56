#include "widgets/OwnWindow.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <QWindow>

namespace km391 {

QWidget* OwnWindowOf(const QWidget* widget)
{
    for (; widget != nullptr; widget = widget->parentWidget())
        if (widget->isWindow() || qobject_cast<const QMdiSubWindow*>(widget) != nullptr)
            return const_cast<QWidget*>(widget);
    return nullptr;
}

QWidget* WidgetOfWindow(const QWindow* window)
{
    if (window == nullptr)
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == window)
            return widget;
    return nullptr;
}

} // namespace km391
