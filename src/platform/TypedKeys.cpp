#include "platform/TypedKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace km391 {
namespace {

bool printable(const QString& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

} // namespace

bool TypedWithAltGr(const QKeyEvent* event)
{
    if (!printable(event->text()))
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if ((modifiers & Qt::GroupSwitchModifier) != 0)
        return true;
    return (modifiers & (Qt::ControlModifier | Qt::AltModifier)) == (Qt::ControlModifier | Qt::AltModifier) &&
           (modifiers & Qt::MetaModifier) == 0;
}

QString TypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (!printable(text))
        return {};
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return modifiers == Qt::NoModifier || TypedWithAltGr(event) ? text : QString();
}

bool IsAltChord(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return false;
    default:
        break;
    }
    return (event->modifiers() & Qt::AltModifier) != 0 && !TypedWithAltGr(event) &&
           (event->modifiers() & Qt::GroupSwitchModifier) == 0;
}

QWidget* ControlTheKeyIsFor()
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    return QApplication::focusWidget();
}

bool IsTheKeysControl(const QObject* receiver)
{
    if (receiver == nullptr || !receiver->isWidgetType())
        return false;  // the top-level window the window system hands the key to first
    const QWidget* control = ControlTheKeyIsFor();
    if (control != nullptr)
        return receiver == control;
    return static_cast<const QWidget*>(receiver)->isWindow();
}

} // namespace km391
