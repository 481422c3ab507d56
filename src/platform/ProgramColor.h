#pragma once
// The program's colours (HighlightColor, GrayCellBackColor, the ladder's and the printed report's
// colours) are numbers red + 256*green + 65536*blue: RGBColor packs one, the others turn them into Qt
// colours and back.
#include <QColor>

#include <cstdint>

namespace km391 {

constexpr std::int32_t RGBColor(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

inline QColor ColorFromRGB(std::int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

inline std::int32_t RGBFromColor(const QColor& color)
{
    return RGBColor(color.red(), color.green(), color.blue());
}

} // namespace km391
