#pragma once
// The menu bar's keyboard mode and the keys typed with Alt, for every window of the program.
//
// Alt pressed and released alone puts the menu bar in its keyboard mode: it holds the keys, and the style draws
// the title that holds them highlighted. The mode is a menu: the arrows, Enter, Esc, a modifier alone and a
// title's letter are its own keys; a press or a turn of the wheel anywhere but on the menu bar, a window
// manager's close button, and any other key end it. The focus is then back in the control it came from, with
// its caret and selection, and the gesture does there what it does without Alt (Tab moves on, Ctrl+S saves, a
// letter is typed, a click acts after the field's check). With no control to give the focus back to (no
// document open), the menu bar keeps no focus once the mode is over, whichever way it ended: a title's letter
// typed next opens nothing. Esc in a menu of the menu bar closes it and gives the focus back to the control.
//
// A key with Alt, Ctrl+Alt included (not AltGr, which types a keymap's third characters: platform/TypedKeys.h), that
// no menu title, caption's letter or shortcut takes does nothing in any control, whatever the key: a letter typed
// by a slip of the Alt key would otherwise land in the field, and Alt+Backspace or Alt+Enter would act as the
// key alone. The rule is judged at the control the key is for, so a control that takes such a chord as a key of
// its own gets it; it says so:
//
//     TakesAltKey(txtMsg, Qt::Key_1);  // the message editor's block character
//
// The field-being-edited record of the focus away at the menu bar is FocusHelp's (ControlAtMenuBar,
// SelectionAtMenuBar).
#include <Qt>

class QObject;
class QWidget;

namespace km391 {

// The application-wide filter that does this for every window of the program. Made once, on the first call;
// InstallApplicationFilters (widgets/ApplicationFilters.h) puts it before the fields' check, so that the mode
// ends before a press, a key or a turn of the wheel reaches the check.
QObject* KeyboardMenuFilter();

// control takes Alt with key (Alt alone, not Ctrl+Alt) as a key of its own.
void TakesAltKey(QWidget* control, Qt::Key key);

} // namespace km391
