#pragma once
// Status-line help for a dialog's controls: while the control has the focus the main window's status
// line shows the sentence of its help id; leaving the control clears the line. A box or another
// window taking the focus for a while is no leaving.
class QWidget;

namespace km391 {

void ShowHelpWhileFocused(QWidget* control, int helpId);

// A press of the right mouse button on the control gives it the focus (so its help shows) without
// clicking it.
void FocusOnRightPress(QWidget* control);

} // namespace km391
