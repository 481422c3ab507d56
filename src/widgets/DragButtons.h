#pragma once
// The buttons of a drag: a drag of text (or anything else a control drags) ends at the release of the button that
// started it, whatever other buttons come during it.
//
// Qt's drag loop ends at the release of any button, and a press of another button reaches the window under the
// pointer as a press of its own. So from a drag's start to its end (its image shown, then gone) every press and
// release of a button not held as it started is taken before Qt's drag sees it. Such a button held past the drag's
// end reaches nothing at its release either, wherever it is let go; pressed again, it is the user's: after any drag
// every click acts as with no drag before it. (Under X, Qt 6.8 hands the clicks that come after a drag
// cancelled by Esc, its button still held, to the drag image's window, gone from the screen: they go on to the
// program's window under the pointer, widgets/DragImageWindow.h.)
#include <functional>

class QObject;

namespace km391 {

// Qt's drag ends at the release of any button, and puts a filter of its own before every other as it starts. The
// drag's own button filter takes every press and release of another button from a drag's start to its end, so that
// the drag ends at the release of its own button: it must see the mouse before Qt's drag does. Once each drag has
// started, putAhead is called with it, to put it there.
void KeepDragsToTheirButton(std::function<void(QObject* filter)> putAhead);

// Qt's drag image has shown (a drag has started, with the buttons held now as its own) or gone (the drag is over).
// Called by the drag's release (widgets/DragRelease.h), which follows the drag image.
void DragOfTheButtonsStarted();
void DragOfTheButtonsEnded();

} // namespace km391
