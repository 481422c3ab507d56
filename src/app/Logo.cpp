/*
 * Draws the program's logo with vector calls, so one routine serves different sizes, such as a
 * 64-pixel window icon and a 128-pixel file type icon. DrawKM391Logo paints back to front into the
 * box it gets: plate, dial, needle, then two lines of text, nearly all measures being shares of
 * the box. KM391LogoImage runs it on a transparent image of the wanted size.
 */
#include "app/Logo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace km391 {

void DrawKM391Logo(QPainter& painter, const QRectF& box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    // Background: a dark steel-blue plate with a light rim.
    const qreal unit = std::min(box.width(), box.height()) / 100.0;
    // unit is a hundredth of the shorter side, 0.64 for a box of 64 by 64. The rim would be 0.77
    // pixels wide there, so its lower limit of 1 takes over.
    QLinearGradient plate(box.topLeft(), box.bottomRight());
    plate.setColorAt(0.0, QColor(28, 58, 96));
    plate.setColorAt(1.0, QColor(10, 24, 44));
    painter.setPen(QPen(QColor(170, 190, 214), std::max<qreal>(1.0, unit * 1.2)));
    painter.setBrush(plate);
    painter.drawRoundedRect(box.adjusted(unit, unit, -unit, -unit), unit * 8, unit * 8);

    // A counter dial in the upper part: a scale arc with ticks and a needle.
    const qreal dialSize = std::min(box.width() * 0.55, box.height() * 0.55);
    const QRectF dial(box.center().x() - dialSize / 2, box.top() + box.height() * 0.08, dialSize, dialSize);
    const QPointF centre = dial.center();
    const qreal radius = dialSize / 2;
    painter.setPen(QPen(QColor(235, 240, 246), unit * 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock: this
    // arc runs from -30 degrees at the lower right over the top to 210 at the lower left.
    painter.drawArc(dial.adjusted(unit * 3, unit * 3, -unit * 3, -unit * 3), -30 * 16, 240 * 16);
    for (int i = 0; i <= 12; ++i) {
        // Tick 0 sits at 210 degrees and tick 12 at -30, the two ends of the arc. Every third tick
        // reaches 3 units further inward.
        const qreal angle = (210.0 - i * 20.0) * M_PI / 180.0;
        const qreal inner = radius - unit * (i % 3 == 0 ? 11 : 8);
        const qreal outer = radius - unit * 4;
        // The sine is subtracted because y grows downward in the painter.
        const QPointF a(centre.x() + inner * std::cos(angle), centre.y() - inner * std::sin(angle));
        const QPointF b(centre.x() + outer * std::cos(angle), centre.y() - outer * std::sin(angle));
        painter.drawLine(a, b);
    }
    // The last third of the scale in the preset colour.
    painter.setPen(QPen(QColor(232, 96, 48), unit * 2.4, Qt::SolidLine, Qt::FlatCap));
    painter.drawArc(dial.adjusted(unit * 6, unit * 6, -unit * 6, -unit * 6), -30 * 16, 70 * 16);
    // The coloured arc ends at the same 40 degrees (-30 + 70), so the needle points to its start
    // on the scale.
    const qreal needleAngle = 40.0 * M_PI / 180.0;
    const QPointF tip(centre.x() + (radius - unit * 10) * std::cos(needleAngle),
                      centre.y() - (radius - unit * 10) * std::sin(needleAngle));
    painter.setPen(QPen(QColor(255, 204, 64), unit * 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, tip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 204, 64));
    painter.drawEllipse(centre, unit * 3.5, unit * 3.5);

    // The name and the model below the dial.
    QFont name(QStringLiteral("Liberation Sans"));
    name.setBold(true);
    // 12 pixels for a box 64 high. The lower limit keeps the size above zero, as Qt requires, in a
    // tiny box.
    name.setPixelSize(std::max(6, static_cast<int>(box.height() * 0.2)));
    painter.setFont(name);
    painter.setPen(QColor(245, 247, 250));
    const QRectF nameBox(box.left(), box.top() + box.height() * 0.6, box.width(), box.height() * 0.22);
    painter.drawText(nameBox, Qt::AlignCenter, QStringLiteral("KM391"));
    QFont model(name);
    model.setBold(false);
    model.setPixelSize(std::max(5, static_cast<int>(box.height() * 0.085)));
    painter.setFont(model);
    painter.setPen(QColor(170, 190, 214));
    const QRectF modelBox(box.left(), box.top() + box.height() * 0.81, box.width(), box.height() * 0.12);
    painter.drawText(modelBox, Qt::AlignCenter, QStringLiteral("3318M-200 CONFIGURATION"));
    painter.restore();
}

QImage KM391LogoImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, and the corners outside the rounded plate are not painted
    // later.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    DrawKM391Logo(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

} // namespace km391
