#pragma once
// How grid cells show the program's message texts, shared by the Messages/Screens tab, its
// dialogs, the element names dialog and the ladder data display.
#include <QString>


namespace km391 {

// How a message text is drawn: each display cell of a variable (character 127) as a shaded box and
// the display's block character (0x81) as a full block. The text kept in a grid cell is unchanged.
QString MessageTextShown(const QString& text);

} // namespace km391
