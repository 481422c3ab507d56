#pragma once
// The program's logo, drawn rather than loaded: a counter dial with the program's name.
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

namespace km391 {

void DrawKM391Logo(QPainter& painter, const QRectF& box);
QImage KM391LogoImage(const QSize& size);

} // namespace km391
