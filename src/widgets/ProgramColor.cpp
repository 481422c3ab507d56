#include "widgets/ProgramColor.h"

namespace km391 {

// Weak while the HSC dialogs' grid still carries its own copy of these two: the linker takes that one
// and the program has one definition either way.
[[gnu::weak]] QColor ColorFromRGB(std::int32_t rgb)
{
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

[[gnu::weak]] std::int32_t RGBFromColor(const QColor& color)
{
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

} // namespace km391
