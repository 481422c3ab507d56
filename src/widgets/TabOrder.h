#pragma once
// The Tab key follows what the window shows: frame by frame in reading order, top to bottom and left to
// right, and inside a frame the same way. The order is worked out from the places of the controls shown
// at the moment the key is pressed, so a panel shown later or a control that moved is taken as it stands.
//
//     KeepGivenTabOrder(calculator); // a window whose own setTabOrder calls give the order
//     KeepGivenTabOrder(frame);      // a frame whose controls go in the order they were made
//
// A frame is a group box, a tab control or a framed panel; controls in a container without a frame of
// its own belong to the frame around it. Two controls on one line (side by side for more than half the
// height of the shorter one) go left first; otherwise the higher goes first. A frame that keeps a given order
// still takes its place among the others; inside it the order is the one its controls were made in (a tab's
// field order), frames inside it included. A container that takes the focus itself (a group box with a
// check box, a scroll area) is a stop of its own, and its controls come right after it, ordered as those of
// a frame. Every window (and the document window inside the main window) is ordered, except Qt's standard
// dialogs (message boxes, file dialogs and their like), which keep Qt's order. An application-wide filter
// (TabOrderFilter) puts the chain in order as Tab or Shift+Tab reaches the control it is for.
//
// An option group (options of one button group, or auto-exclusive options of one container) takes Tab at its
// chosen option only; while none is chosen, or the chosen one cannot take the focus, at its first.
class QObject;
class QRect;
class QWidget;

namespace km391 {

// The filter. Made once, on the first call; InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in
// its place.
QObject* TabOrderFilter();

// A window keeps the order of its focus chain as its code set it; a frame inside a window keeps the order
// its controls were made in, while the window around it goes by place.
void KeepGivenTabOrder(QWidget* windowOrFrame);
// Whether the frame (or window) keeps a given order.
bool KeepsGivenTabOrder(const QWidget* windowOrFrame);

// Puts the window's focus chain in the order the Tab key follows, as the filter does as Tab is pressed: for a window
// that moves the focus on by the chain itself (Qt does so from a control greyed while it has the focus), so that the
// focus goes on as by Tab. from, the control the focus moves on from, keeps its place in the order though it can no
// longer take the focus.
void OrderTabChain(QWidget* window, const QWidget* from = nullptr);

// The control the Tab key starts the window at (its first stop); nullptr when nothing takes the focus.
QWidget* FirstTabStop(QWidget* window);
// Puts the focus on the window's first stop, shown as after Tab (a dialog that opens).
void FocusFirstTabStop(QWidget* window);

// The parts of the rule:
// a control the Tab key stops at now (shown, enabled, taking the focus by Tab, not through another control);
bool IsTabStop(const QWidget* widget);
// a frame whose controls the Tab key takes one after another;
bool IsTabFrame(const QWidget* widget);
// whether what stands at a is read before what stands at b (places in one window's coordinates).
bool ReadsBefore(const QRect& a, const QRect& b);

} // namespace km391
