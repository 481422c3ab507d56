#pragma once
// The Tab key follows what the window shows: frame by frame in reading order, top to bottom and left to
// right, and inside a frame the same way. The order is worked out from the places of the controls shown
// at the moment the key is pressed, so a panel shown later or a control that moved is taken as it stands.
//
//     TabFollowsScreen();            // once, as the main window starts; every window of the program follows it
//     KeepGivenTabOrder(calculator); // a window whose own setTabOrder calls give the order
//
// A frame is a group box, a tab control or a framed panel; controls in a container without a frame of
// its own belong to the frame around it. Two controls on one line (side by side for more than half the
// height of the shorter one) go left first; otherwise the higher goes first. The program's own windows (and
// the document window inside the main window) are ordered; Qt's standard dialogs keep their order.
class QRect;
class QWidget;

namespace km391 {

void TabFollowsScreen();

// The window keeps the order of its focus chain as its code set it.
void KeepGivenTabOrder(QWidget* window);

// The parts of the rule:
// a control the Tab key stops at now (shown, enabled, taking the focus by Tab, not through another control);
bool IsTabStop(const QWidget* widget);
// a frame whose controls the Tab key takes one after another;
bool IsTabFrame(const QWidget* widget);
// whether what stands at a is read before what stands at b (places in one window's coordinates).
bool ReadsBefore(const QRect& a, const QRect& b);

} // namespace km391
