#pragma once
// When a modal dialog or box closes, the keyboard focus goes back to the control that had it as the dialog
// opened, with its caret and selection as they were, and that control's window is active again, with or
// without a window manager to activate it. Code that runs after the dialog has closed may still move the
// focus elsewhere. A control that is gone, hidden or disabled by then gets nothing.
//
// The window system may have handed its input focus to the main window while the dialog stood over it (a
// pointer passing over the window under a focus-follows-mouse window manager or bare X, a remote desktop): the
// program then hears of no window being activated as the dialog closes, and without an active window no
// shortcut or menu letter would act, while letters still reached the fields. A key the window system hands to
// one of the program's windows while the program knows no active window makes that window the active one, before
// the key is offered as a shortcut.
class QObject;

namespace km391 {

// The application-wide filter that does this for every dialog of the program. Made once, on the first call;
// InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place.
QObject* DialogFocusFilter();

} // namespace km391
