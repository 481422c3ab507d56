#pragma once
// The release after a drag: a drag of text (or anything else a control drags) ends where the user ends it, at the
// release of the button that started it, dropped there, or at Esc, dropped nowhere; the control it started from then
// hears its button let go, once, as after any press, keeps its text and selection as the drag left them, and starts
// no drag of its own again. (The other buttons during a drag: widgets/DragButtons.h.)
//
// Qt stops following the press as a drag starts from it: the release that ends the drag, which Qt hands back to
// the window once its drag has run, reaches no control, and neither does any event of that press after Esc. The
// control the drag started from never hears its button let go. A text box whose drag started with the pointer
// outside its text keeps scrolling after the pointer (a timer of its own, every tenth of a second, standing in for
// a press still held), and the next tick starts a second drag with the button already up: that drag waits for a
// release that never comes, takes every key and click, and drops the text at the next click, wherever it lands.
// So, for every control of the program: once the drag is over (Qt's drag image hidden, at a drop or at Esc), the
// control pressed gets the release of its button, with the release Qt hands the window after its drag, or at the
// first tick of the control's own timer, whichever comes first, and that tick is left out. A press of another button
// while the press followed is held is no new press. A text box keeps its caret and selection through that release
// (as a click's it would put the caret at the pointer): after a drag cancelled or one that moved nothing, its text
// stays selected, as in any window. A box whose text was dropped back into itself (moved inside one box) hears the
// release only at such a tick, so that its caret stays after the text it moved, as Qt leaves it.
class QObject;

namespace km391 {

// The application-wide filter that does this for every control of the program. Made once, on the first call;
// InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place. It follows Qt's drag image, and
// tells the drag's buttons (widgets/DragButtons.h) as a drag starts and ends.
QObject* DragReleaseFilter();

// Whether a drag runs: Qt's drag image shows.
bool DragRuns();

} // namespace km391
