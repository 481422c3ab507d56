#pragma once
// The window Qt shows a drag's image in, as against the program's own windows: telling the two apart, and the clicks
// that Qt hands the image's window once it has gone.
class QEvent;
class QObject;
class QWindow;

namespace km391 {

// A window of one of the program's own top-level widgets, as against the window Qt shows its drag image in.
bool IsWidgetsWindow(const QWindow* window);

// Under X, Qt holds the mouse in its drag image's window for the drag. With Qt 6.8, a drag cancelled by Esc while its
// button is still held leaves the presses of other buttons to that window, gone from the screen, where no control
// hears them. Such a press, and its release or double click, goes on here to the program's window under the pointer,
// as with no drag before it (a window a box blocks refuses it there, as ever): true when event was one, handed on.
// Called by the drag's own button filter (widgets/DragButtons.h), which sees the mouse before Qt's drag does.
bool HandOnFromAGoneDragImage(QObject* receiver, QEvent* event);

} // namespace km391
