#include "widgets/PainterCanvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/LadderGeometry.h"
#include "platform/Ansi.h"
#include "platform/ProgramColor.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStringList>


namespace km391 {

namespace {

// The font families that stand for the ladder's fonts (metric-compatible ones first after the name).
QStringList familiesFor(std::string_view name)
{
    const QString family = FromAnsi(name);
    if (name == NameFontName) {
        return {family, QStringLiteral("Liberation Sans Narrow"), QStringLiteral("Liberation Sans")};
    }
    return {family, QStringLiteral("Liberation Sans")};
}

} // namespace

PainterCanvas::PainterCanvas(double scaleX, double scaleY, QPointF origin)
    : m_scaleX(scaleX), m_scaleY(scaleY), m_origin(origin)
{
    setFont(LabelFontName, LadderFontSize);
}

QPointF PainterCanvas::toDevice(double x, double y) const
{
    return {m_origin.x() + x * m_scaleX, m_origin.y() + y * m_scaleY};
}

void PainterCanvas::clear()
{
    const QRectF area = clearArea();
    if (!area.isEmpty()) {
        painter().fillRect(area, Qt::white);
    }
}

void PainterCanvas::line(double x1, double y1, double x2, double y2, LadderColor color)
{
    // As with the usual line-to drawing, the end point itself is not set: an erase that ends on a
    // rail leaves the rail whole.
    const QPoint from = toDevice(x1, y1).toPoint();
    const QPoint to = toDevice(x2, y2).toPoint();
    const QPoint step = to - from;
    const int steps = std::max(std::abs(step.x()), std::abs(step.y()));
    if (steps == 0)
        return;
    const QPoint last = to - QPoint(static_cast<int>(std::lround(static_cast<double>(step.x()) / steps)),
                                    static_cast<int>(std::lround(static_cast<double>(step.y()) / steps)));
    usePen(color).drawLine(from, last);
}

void PainterCanvas::fillBox(double x1, double y1, double x2, double y2, LadderColor color)
{
    // Both corners belong to the box, as with a filled box drawn from corner to corner.
    painter().fillRect(QRect(toDevice(x1, y1).toPoint(), toDevice(x2, y2).toPoint()).normalized(), ColorFromRGB(color));
}

void PainterCanvas::circle(double x, double y, double radius, LadderColor color)
{
    QPainter& p = usePen(color);
    p.setBrush(Qt::NoBrush);
    const double r = radius * m_scaleX;
    p.drawEllipse(toDevice(x, y), r, r);
}

void PainterCanvas::disc(double x, double y, double radius, LadderColor color)
{
    QPainter& p = usePen(color);
    p.setBrush(ColorFromRGB(color));
    const double r = radius * m_scaleX;
    p.drawEllipse(toDevice(x, y), r, r);
    p.setBrush(Qt::NoBrush);
}

QPainter& PainterCanvas::usePen(LadderColor color)
{
    // The pen is set only when it differs: the printout may draw on the same painter in between.
    QPainter& p = painter();
    const QColor wanted = ColorFromRGB(color);
    const QPen& pen = p.pen();
    if (pen.color() != wanted || pen.style() != Qt::SolidLine || pen.widthF() != 0.0) {
        p.setPen(QPen(wanted, 0));
    }
    return p;
}

void PainterCanvas::setFont(std::string_view name, int size)
{
    if (name == m_fontName && size == m_fontSize) {
        return;
    }
    m_fontName = std::string(name);
    m_fontSize = size;
    m_entry = nullptr;
}

void PainterCanvas::setTextColor(LadderColor color)
{
    m_textColor = color;
}

PainterCanvas::FontEntry& PainterCanvas::entry()
{
    if (m_entry == nullptr) {
        auto& slot = m_fonts[{m_fontName, m_fontSize}];
        if (!slot) {
            QFont font;
            font.setFamilies(familiesFor(m_fontName));
            font.setPointSize(m_fontSize);
            // Plain pixels in the exact colour: the monitor and the tests find the highlight by its colour.
            font.setStyleStrategy(QFont::NoAntialias);
            slot = std::make_unique<FontEntry>(FontEntry{font, QFontMetricsF(font, device()), {}});
        }
        m_entry = slot.get();
    }
    return *m_entry;
}

double PainterCanvas::deviceWidth(const QString& text)
{
    FontEntry& e = entry();
    const auto found = e.widths.constFind(text);
    if (found != e.widths.constEnd()) {
        return *found;
    }
    const double width = e.metrics.horizontalAdvance(text);
    if (e.widths.size() < 4096) {
        e.widths.insert(text, width);
    }
    return width;
}

double PainterCanvas::textWidth(std::string_view text)
{
    return deviceWidth(FromAnsi(text)) / m_scaleX;
}

double PainterCanvas::textHeight(std::string_view)
{
    return entry().metrics.height() / m_scaleY;
}

void PainterCanvas::text(double x, double y, std::string_view text)
{
    QPainter& p = usePen(m_textColor);
    const FontEntry& e = entry();
    if (p.font() != e.font) {
        p.setFont(e.font);
    }
    const QPointF topLeft = toDevice(x, y);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + e.metrics.ascent()), FromAnsi(text));
}

// ---- ImageCanvas ----

namespace {
constexpr int kDotsPerMeter96 = 3780; // 96 dots per inch
}

ImageCanvas::ImageCanvas(QSize pixels)
    : PainterCanvas(pixels.width() / static_cast<double>(LadderScaleWidth),
                    pixels.height() / static_cast<double>(LadderScaleHeight), QPointF(0, 0)),
      m_image(pixels, QImage::Format_RGB32)
{
    m_image.setDotsPerMeterX(kDotsPerMeter96);
    m_image.setDotsPerMeterY(kDotsPerMeter96);
    m_image.fill(Qt::white);
}

ImageCanvas::~ImageCanvas() = default;

QPainter& ImageCanvas::painter()
{
    if (!m_painter) {
        m_painter = std::make_unique<QPainter>(&m_image);
    }
    return *m_painter;
}

const QImage& ImageCanvas::image()
{
    m_painter.reset();
    return m_image;
}

QRectF ImageCanvas::clearArea()
{
    return QRectF(QPointF(0, 0), QSizeF(m_image.size()));
}

// ---- PrinterCanvas ----

PrinterCanvas::PrinterCanvas(QPainter& painter, double scaleX, double scaleY, QPointF origin)
    : PainterCanvas(scaleX, scaleY, origin), m_painter(painter)
{
}

QPaintDevice* PrinterCanvas::device()
{
    return m_painter.device();
}

} // namespace km391
