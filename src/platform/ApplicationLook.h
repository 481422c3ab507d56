#pragma once
// The look every window of the program shares, set in one place at start-up (the program and the
// widget tests alike):
// - one application font, an 8-point Liberation Sans: the windows' positions and sizes in twips were
//   measured for a small 8-point sans-serif of these metrics, so every caption fits where it is put;
// - the Fusion style, so paddings and frames are the same on every desktop;
// - drop-down lists that open with all their entries shown, up to DropDownVisibleItems;
// - the wheel rule (TakesTheWheel): a control that changes a value takes the wheel only while it holds a
//   focus the user gave it;
// - the menu bar's keyboard mode (Alt alone) shown as a menu: the title that holds the keys is drawn
//   highlighted, as while its menu is open;
// - Enter presses a push button only where the window names a default button (setDefault) or where the
//   button itself has the focus, so that Enter typed to end a value in a field never sends, closes or clears
//   anything the user did not point at. (Qt makes every button of a dialog a default button in waiting and
//   presses the first one wherever the focus is.) A window that names no default button (the Print dialog) takes
//   Enter only on the button with the focus.
#include <QFont>
#include <QString>
#include <Qt>

class QApplication;
class QObject;
class QWidget;

namespace km391 {

inline constexpr const char* ApplicationFontFamily = "Liberation Sans";
inline constexpr int ApplicationFontPoints = 8;
inline constexpr int DropDownVisibleItems = 13;

// The font the windows are laid out for.
QFont ApplicationFont();

// Installs the font, the style and the list behaviour in the running application. Returns an empty
// text when the font was found; otherwise what went wrong (the family the system gave instead), and the
// program runs on with the substitute.
QString InstallApplicationLook();

// The application-wide filter by which Enter presses the push button that has the focus (see above). Made
// once, on the first call; InstallApplicationFilters (widgets/ApplicationFilters.h) puts it in its place.
QObject* EnterOnFocusedButtonFilter();

// The controls whose value a turn of the wheel changes: a drop-down list, a spin box, a tab strip.
bool ChangesAValueByTheWheel(const QWidget* control);

// The wheel rule. A control that changes a value takes the wheel only while it holds a focus the user gave it: a
// click on it, Tab or Shift+Tab, its Alt+letter (FocusGivenByTheUser). The focus the program gives (a window
// opening, a page turned back to, Qt moving the focus on from a control it hid or greyed) does not count, and
// the focus coming back after a box, a dialog, a menu or a popup keeps what it was; once the focus goes on to
// another control it is forgotten. Over such a control without that focus the wheel changes nothing and takes
// no focus. True when a turn of the wheel over control moves its value now; any other widget takes the wheel as
// it always does.
bool TakesTheWheel(const QWidget* control);

// control takes no wheel at all, whatever its focus (the document window's tab strip).
void TakesNoWheel(QWidget* control);

} // namespace km391
