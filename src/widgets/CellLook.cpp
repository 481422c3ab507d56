#include "widgets/CellLook.h"

namespace km391 {

QString MessageTextShown(const QString& text)
{
    QString shown = text;
    shown.replace(QChar(0x7F), QChar(0x2592));
    shown.replace(QChar(0x81), QChar(0x2588));
    return shown;
}

QColor ColorOf(std::int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace km391
