#pragma once
// Runs code when a control gets or loses the keyboard focus, by the mouse, the Tab key or code, as the
// status-line help and the entry boxes need. A box or another window taking the focus for a while
// (a message box, an open drop-down list) is no getting or leaving.
#include <functional>
#include <string>

class QWidget;

namespace km391 {

// The handlers live as long as the control; either may be empty.
void WatchFocus(QWidget* control, std::function<void()> gotFocus, std::function<void()> lostFocus = {});

// The usual pair: ShowStatusHelp(id, text()) on getting the focus and ShowStatusHelp(0) on leaving.
void WatchFocusHelp(QWidget* control, int helpId, std::function<std::string()> text = {});

} // namespace km391
