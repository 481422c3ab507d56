#pragma once
// When a modal dialog or box closes, the keyboard focus goes back to the control that had it as the dialog
// opened, with its caret and selection as they were, and that control's window is active again, with or
// without a window manager to activate it. Code that runs after the dialog has closed may still move the
// focus elsewhere. A control that is gone, hidden or disabled by then gets nothing.
//
//     ReturnFocusAfterDialogs();  // once, as the main window starts; every later dialog follows it
namespace km391 {

void ReturnFocusAfterDialogs();

} // namespace km391
