#pragma once
// Status-line help and got/lost-focus actions for a window's controls, and the record of the focus away for a
// while. A watched control runs its "got focus" action when it gets the keyboard focus by any means (mouse,
// Tab key, code) and its "lost focus" action when it leaves. A box or another window taking the focus for a
// while (a message box, an open drop-down list, the menu bar reached with Alt) is no getting or leaving; from
// the menu bar, the control is left once the focus goes on to another control. When the control's window
// closes while it has the focus, the status line is cleared.
//
//     WatchFocusHelp(cmdDone, 5000);                               // ShowStatusHelp(5000) / (0)
//     WatchFocusHelp(cboIn[3], [this] { ShowStatusHelp(504, std::to_string(input())); });
//     WatchFocus(txtField, [this] { field_GotFocus(); }, [this] { field_LostFocus(); });
#include "widgets/KeptSelection.h"

#include <functional>
#include <optional>
#include <string>

class QLineEdit;
class QObject;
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

// ---- The focus away for a while ----
// The menu bar (Alt, or Esc out of one of its menus) and a popup (a menu, an open drop-down list) hold the
// focus for a while: the user is still in the control the focus came from and goes back to. This is the one
// record of it; everything that must tell such a visit from a leaving reads it. An application-wide filter keeps
// it (FocusRecordFilter), in its place among the program's filters (widgets/ApplicationFilters.h).

// The filter that keeps the record and runs the controls' actions as the menu bar leaves them. Made once, on the
// first call.
QObject* FocusRecordFilter();

// The control the user is in while focus has the focus: focus itself or, when focus is the menu bar or a popup,
// the control the focus came from and goes back to.
QWidget* ControlTheUserIsIn(QWidget* focus);

// The control whose focus the menu bar holds now, or nullptr.
QWidget* ControlAtMenuBar();

// The caret and selection box had as the menu bar took its focus (a line edit clears its selection as the focus
// goes); nothing when box is not the control the menu bar holds the focus for.
std::optional<KeptSelection> SelectionAtMenuBar(const QLineEdit* box);

// action(control) runs when the focus the menu bar held for control goes on to another control instead of
// coming back: control is left then, before the other control's got-focus actions. Actions live as long as the
// program.
void WhenTheMenuBarLeavesControl(std::function<void(QWidget* control)> action);

} // namespace km391
