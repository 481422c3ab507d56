#pragma once
// A drag of text (or anything else a control drags) ends where the user ends it: at the release of the button that
// started it, dropped there, or at Esc, dropped nowhere, whatever other buttons, wheel turns or keys come during it;
// the control it started from then hears its button let go, once, as after any press, keeps its text and selection as
// the drag left them, and starts no drag of its own again.
//
// Qt's drag loop ends at the release of any button, and a press of another button reaches the window under the
// pointer as a press of its own. So from a drag's start to its end (its image shown, then gone) every press and
// release of a button not held as it started is taken before Qt's drag sees it (the drag's own button filter, below),
// and a press of another button while the press followed is held is no new press. Such a button held past the drag's
// end reaches nothing at its release either, while the mouse's events show it held; let go off the program's windows,
// where the program hears nothing of it, it is the user's again at the next event of the mouse: after any drag every
// press and release acts as with no drag before it.
//
// Qt stops following the press as a drag starts from it: the release that ends the drag, which Qt hands back to
// the window once its drag has run, reaches no control, and neither does any event of that press after Esc. The
// control the drag started from never hears its button let go. A text box whose drag started with the pointer
// outside its text keeps scrolling after the pointer (a timer of its own, every tenth of a second, standing in for
// a press still held), and the next tick starts a second drag with the button already up: that drag waits for a
// release that never comes, takes every key and click, and drops the text at the next click, wherever it lands.
// So, for every control of the program: once the drag is over (Qt's drag image hidden, at a drop or at Esc), the
// control pressed gets the release of its button, with the release Qt hands the window after its drag, or at the
// first tick of the control's own timer, whichever comes first, and that tick is left out. A text box keeps its caret
// and selection through that release (as a click's it would put the caret at the pointer): after a drag cancelled or
// one that moved nothing, its text stays selected, as in any window. A box whose text was dropped back into itself
// (moved inside one box) hears the release only at such a tick, so that its caret stays after the text it moved, as
// Qt leaves it.
//
// A box (a modal window) that comes while a drag runs ends the drag as cancelled, the text staying where it was; and
// while a box is up, the windows it blocks take no drop (a drag from another program over them is refused).
#include <functional>

class QObject;

namespace km391 {

// The application-wide filter that does this for every control of the program. Made once, on the first call;
// InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place.
QObject* DragEndFilter();

// Qt's drag ends at the release of any button, and puts a filter of its own before every other as it starts. The
// drag's own button filter takes every press and release of another button from a drag's start to its end, so that
// the drag ends at the release of its own button: it must see the mouse before Qt's drag does. Once each drag has
// started, putAhead is called with it, to put it there.
void KeepDragsToTheirButton(std::function<void(QObject* filter)> putAhead);

} // namespace km391
