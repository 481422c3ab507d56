#pragma once
// The look every window of the program shares, set in one place at start-up (the program and the
// widget tests alike):
// - one application font, an 8-point Liberation Sans: the windows' positions and sizes in twips were
//   measured for a small 8-point sans-serif of these metrics, so every caption fits where it is put;
// - the Fusion style, so paddings and frames are the same on every desktop;
// - drop-down lists that open with all their entries shown, up to DropDownVisibleItems.
#include <QFont>
#include <QString>

class QApplication;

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

} // namespace km391
