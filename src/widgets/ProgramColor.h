#pragma once
// The program's colours (HighlightColor, GrayCellBackColor, ...) are numbers red + 256*green +
// 65536*blue; these turn them into Qt colours and back.
#include <QColor>

#include <cstdint>

namespace km391 {

QColor ColorFromRGB(std::int32_t rgb);
std::int32_t RGBFromColor(const QColor& color);

} // namespace km391
