#pragma once
// The look every window of the program shares, set in one place at start-up (the program and the
// widget tests alike):
// - one application font, an 8-point Liberation Sans: the windows' positions and sizes in twips were
//   measured for a small 8-point sans-serif of these metrics, so every caption fits where it is put;
// - the Fusion style, so paddings and frames are the same on every desktop;
// - drop-down lists that open with all their entries shown, up to DropDownVisibleItems, and take the wheel
//   only while they have the focus (a turn over another list changes nothing and takes no focus);
// - Enter presses a push button only where the window names a default button (setDefault) or where the
//   button itself has the focus, as on the platform the program comes from. (Qt makes every button of a
//   dialog a default button in waiting and presses the first one wherever the focus is.) A window marked with
//   EnterPressesNoButton takes Enter on no button at all.
#include <QFont>
#include <QString>

class QApplication;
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

// Enter presses no button of window, not even the one with the focus (the Print dialog).
void EnterPressesNoButton(QWidget* window);

} // namespace km391
