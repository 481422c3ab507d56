#include "platform/TypedKeys.h"

#include "base/Strings.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace km391 {
namespace {

// Every character printable, a character beyond the first 65536 (an emoji, a key of a keymap of such characters)
// counted whole, not as the two halves it is written with.
bool printable(const QString& text)
{
    const auto characters = text.toUcs4();
    const auto isPrint = [](auto c) { return QChar::isPrint(static_cast<char32_t>(c)); };
    return !characters.isEmpty() && std::all_of(characters.begin(), characters.end(), isPrint);
}

} // namespace

QString TypedText(const QKeyEvent* event)
{
    const QString text = event->text();
    if (!printable(text))
        return {};
    // Shift and AltGr choose the character; Ctrl, Alt or Meta make the key a command.
    const Qt::KeyboardModifiers modifiers =
        event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier | Qt::GroupSwitchModifier);
    return modifiers == Qt::NoModifier ? text : QString();
}

QString PrintableAsciiOnly(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (IsPrintableAscii(c.unicode()))
            kept.append(c);
    return kept;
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
    return (event->modifiers() & Qt::AltModifier) != 0 && (event->modifiers() & Qt::GroupSwitchModifier) == 0;
}

QWidget* ControlTheKeyIsFor(const QWidget* inWindow)
{
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() != nullptr ? popup->focusWidget() : popup;
    if (inWindow == nullptr)
        return QApplication::focusWidget();
    QWidget* window = inWindow->window();
    QWidget* focus = window->focusWidget();
    return focus != nullptr ? focus : window;
}

bool IsTheKeysControl(const QObject* receiver)
{
    if (receiver == nullptr || !receiver->isWidgetType())
        return false;  // the top-level window the window system hands the key to first
    const auto* widget = static_cast<const QWidget*>(receiver);
    return widget == ControlTheKeyIsFor(widget);
}

} // namespace km391
