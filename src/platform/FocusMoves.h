#pragma once
// Where the focus goes and who moved it: the one answer the rules of the focus read (the focus help of the
// status line, the wheel rule, the entry field's check). One rule reads the focus reason itself: the selection
// as a box is entered (SelectOnEntry, widgets/SelectOnEntry.h) selects the whole text for a focus that comes as by
// Tab, whoever gave it (the user's Tab, a dialog opening on its first field, a page turned back to), since the
// next key typed is to replace the value either way; it asks only whether the focus came back from a visit,
// where the caret and selection stay.
//
// A control is left when the focus goes on to another control: by a click, Tab or Shift+Tab, a caption's
// letter, or the program (a page turned, a field given back its focus, Qt moving the focus on from a control it
// hid or greyed). A box, a dialog or another window taking the focus, a popup (a menu, an open drop-down list,
// which takes the focus a second time as it opens) and the menu bar (Alt) only hold it for a while: the user is
// still in the control, and the focus comes back to it.
//
// The user gave a control its focus by a click on it, by a Tab or Shift+Tab key pressed, or by a caption's
// Alt+letter; any other arrival is the program's (a window opening, a page turned back to, a box or a menu
// giving the focus back, Qt moving the focus on "as by Tab" from a control it hid or greyed).
#include <QtGlobal>

class QFocusEvent;
class QObject;

namespace km391 {

// For a focus-in or focus-out event: the focus moves from one control to another (not a visit of a box, a
// window, a popup or the menu bar, nor the end of one).
bool FocusMovesBetweenControls(const QFocusEvent* event);

// For a focus-in event: the user put the focus here.
bool FocusGivenByTheUser(const QFocusEvent* event);

// The application-wide filter that follows the keys that move the focus (Tab, Shift+Tab) for
// FocusGivenByTheUser. Made once, on the first call; InstallApplicationFilters (widgets/ApplicationFilters.h)
// puts it in its place among the program's filters.
QObject* TabKeysFilter();

} // namespace km391
