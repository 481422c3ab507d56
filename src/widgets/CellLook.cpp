/*
 * Swaps two display codes for box characters in a copy of the text.
 */
#include "widgets/CellLook.h"

namespace km391 {

QString MessageTextShown(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(0x7F), QChar(0x2592));
    shown.replace(QChar(0x81), QChar(0x2588));
    return shown;
}

} // namespace km391
