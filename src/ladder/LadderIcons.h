#pragma once
// The pictures of the ladder tool buttons, drawn by the program with the ladder's own drawing routines
// (symbols and wires) or plain shapes (the edit tools).
#include <QCursor>
#include <QIcon>
#include <QString>

namespace km391 {

// The picture of a tool button by its image key ("ContactNO", "WireLU", "WiresTL", "Pointer", ...).
// "DeleteAll" is the Delete tool's pointer. An unknown key gives an empty icon.
QIcon LadderToolIcon(const QString& imageKey);
// The window's pointer for a LadderPointer value and, for a custom pointer, its picture's key.
QCursor LadderCursor(int pointer, const QString& iconKey);

} // namespace km391
