#pragma once
// The window a control belongs to, as the user sees it. The document window is a window of its own inside
// the main window; every other window is a top-level widget.
class QWidget;
class QWindow;

namespace km391 {

// The window the widget stands in: the nearest top-level widget or document window (QMdiSubWindow) up from
// it, the widget itself included; nullptr for none.
QWidget* OwnWindowOf(const QWidget* widget);

// The program's top-level widget that the window system's window shows; nullptr for none.
QWidget* WidgetOfWindow(const QWindow* window);

} // namespace km391
