#pragma once
// Status-line help and got/lost-focus actions for a window's controls. A watched control runs its
// "got focus" action when it gets the keyboard focus by any means (mouse, Tab key, code) and its
// "lost focus" action when it leaves. A box or another window taking the focus for a while (a message
// box, an open drop-down list, the menu bar reached with Alt) is no getting or leaving; from the menu bar,
// the control is left once the focus goes on to another control. When the control's window closes while it has the
// focus, the status line is cleared.
//
//     WatchFocusHelp(cmdDone, 5000);                               // ShowStatusHelp(5000) / (0)
//     WatchFocusHelp(cboIn[3], [this] { ShowStatusHelp(504, std::to_string(input())); });
//     WatchFocus(txtField, [this] { field_GotFocus(); }, [this] { field_LostFocus(); });
#include <functional>
#include <string>

class QWidget;

namespace km391 {

// The actions live as long as the control; either may be empty. A control may be watched more than
// once: its actions run in the order they were added.
void WatchFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus = {});

// The usual pair: ShowStatusHelp(id, text()) on getting the focus and ShowStatusHelp(0) on leaving.
void WatchFocusHelp(QWidget* control, int helpId, std::function<std::string()> text = {});

// showHelp() on getting the focus (it calls ShowStatusHelp as it needs) and ShowStatusHelp(0) on leaving.
void WatchFocusHelp(QWidget* control, std::function<void()> showHelp);

// A press of the right mouse button on the control gives it the focus (so its help shows) without
// clicking it.
void FocusOnRightPress(QWidget* control);

// The control the user is in while focus has the focus: focus itself or, when focus is the menu bar (Alt) or a
// popup (a menu, an open drop-down list), which hold the focus for a while, the control the focus came from
// and goes back to.
QWidget* ControlTheUserIsIn(QWidget* focus);

} // namespace km391
