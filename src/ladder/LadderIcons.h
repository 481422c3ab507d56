#pragma once
// The pictures of the ladder tool buttons, drawn by the program with the ladder's own drawing routines
// (symbols and wires) or plain shapes (the edit tools).
#include <QIcon>
#include <QString>

namespace km391 {

// The picture of a tool button by its image key ("ContactNO", "WireLU", "WiresTL", "Pointer", ...).
// An unknown key gives an empty icon.
QIcon LadderToolIcon(const QString& imageKey);

} // namespace km391
