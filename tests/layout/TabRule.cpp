/*
 * Decides reading order from two rectangles and frame status from a widget's class and shape,
 * keeping no state between calls.
 */
#include "layout/TabRule.h"

#include <QFrame>
#include <QGroupBox>
#include <QRect>
#include <QTabWidget>

#include <algorithm>

namespace km391::test {

bool RuleReadsBefore(const QRect& a, const QRect& b)
{
    // The rows each place covers, bottom edge excluded.
    const int aTop = a.y(), aEnd = a.y() + a.height();
    const int bTop = b.y(), bEnd = b.y() + b.height();
    const int shared = std::max(0, std::min(aEnd, bEnd) - std::max(aTop, bTop));
    // Doubling avoids rounding half an odd height: 20-high places sharing 11 rows give 22 > 20,
    // one line; sharing 10, stacked.
    const bool oneLine = 2 * shared > std::min(a.height(), b.height());
    if (oneLine && a.x() != b.x())
        return a.x() < b.x();
    return aTop < bTop;
}

bool RuleIsFrame(const QWidget* widget)
{
    if (widget->inherits("QGroupBox") || widget->inherits("QTabWidget"))
        return true;
    const auto* frame = qobject_cast<const QFrame*>(widget);
    // A QLabel is a QFrame too, so the shape must decide.
    return frame != nullptr && frame->frameShape() != QFrame::NoFrame;
}

} // namespace km391::test
