#pragma once
// Canvases over a QPainter: the screen's backing store (ImageCanvas) and the printer (PrinterCanvas).
//
// A ladder unit maps to the device as device = origin + unit * scale, with separate horizontal and
// vertical scales (the picture's are not equal). Circles are round on the device: their radius is taken
// in horizontal units. Line ends and box corners land on whole device pixels, so neighbouring parts meet
// and an erase covers exactly what was drawn. Font sizes are points of the device's own resolution;
// text is drawn without antialiasing, so every pixel of it has the exact colour asked for.
#include "widgets/LadderCanvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPointF>

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <utility>

class QPainter;
class QPaintDevice;

namespace km391 {

class PainterCanvas : public LadderCanvas {
public:
    void clear() override;
    void line(double x1, double y1, double x2, double y2, LadderColor color) override;
    void fillBox(double x1, double y1, double x2, double y2, LadderColor color) override;
    void circle(double x, double y, double radius, LadderColor color) override;
    void disc(double x, double y, double radius, LadderColor color) override;
    void setFont(std::string_view name, int size) override;
    void setTextColor(LadderColor color) override;
    double textWidth(std::string_view text) override;
    double textHeight(std::string_view text) override;
    void text(double x, double y, std::string_view text) override;

    // The device point of a ladder point.
    QPointF toDevice(double x, double y) const;
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

protected:
    PainterCanvas(double scaleX, double scaleY, QPointF origin);
    // The painter to draw with (begun on the device); metrics are taken on device().
    virtual QPainter& painter() = 0;
    virtual QPaintDevice* device() = 0;
    // What clear() paints white (device pixels).
    virtual QRectF clearArea() = 0;

private:
    // A font with its metrics on the device and the widths measured so far (the same few labels are
    // measured over and over).
    struct FontEntry {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    FontEntry& entry();
    double deviceWidth(const QString& text);
    // The painter with a solid cosmetic pen of color.
    QPainter& usePen(LadderColor color);

    double m_scaleX;
    double m_scaleY;
    QPointF m_origin;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontEntry>> m_fonts;
    FontEntry* m_entry = nullptr;
    std::string m_fontName;
    int m_fontSize = 0;
    LadderColor m_textColor = LadderBlack;
};

// The ladder picture's backing store: a white image of the given pixel size that the whole picture
// (ladder units 0..LadderScaleWidth by 0..LadderScaleHeight) fills. What is drawn stays until it is
// drawn over or cleared.
class ImageCanvas : public PainterCanvas {
public:
    explicit ImageCanvas(QSize pixels);
    ~ImageCanvas() override;

    bool isPrinter() const override { return false; }
    // The picture as drawn so far (ends the open painter first).
    const QImage& image();

protected:
    QPainter& painter() override;
    QPaintDevice* device() override { return &m_image; }
    QRectF clearArea() override;

private:
    QImage m_image;
    std::unique_ptr<QPainter> m_painter;
};

// The printer: draws through a painter the caller has begun on a QPrinter (or any device) and keeps
// open; the caller chooses where a ladder unit lands (origin and scales in device pixels).
class PrinterCanvas : public PainterCanvas {
public:
    PrinterCanvas(QPainter& painter, double scaleX, double scaleY, QPointF origin = {});

    bool isPrinter() const override { return true; }

protected:
    QPainter& painter() override { return m_painter; }
    QPaintDevice* device() override;
    // Clearing a printed page has no meaning: nothing is painted.
    QRectF clearArea() override { return {}; }

private:
    QPainter& m_painter;
};

} // namespace km391
