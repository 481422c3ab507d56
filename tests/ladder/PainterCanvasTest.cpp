// The painter canvases: the screen's backing store and the printer canvas over a plain painter.
#include "widgets/LadderGeometry.h"
#include "widgets/PainterCanvas.h"
#include "platform/ProgramColor.h"
#include "ladder/modDraw.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace km391 {
namespace {

constexpr LadderColor kCanvasRed = 240;  // red 240, green 0, blue 0

// Number of pixels of exactly color inside the ladder-unit box.
int CountColor(ImageCanvas& canvas, double x1, double y1, double x2, double y2, QColor color = ColorFromRGB(kCanvasRed))
{
    const QImage& image = canvas.image();
    const QPoint a = canvas.toDevice(x1, y1).toPoint();
    const QPoint b = canvas.toDevice(x2, y2).toPoint();
    int count = 0;
    for (int py = a.y(); py <= b.y(); ++py) {
        for (int px = a.x(); px <= b.x(); ++px) {
            if (image.pixelColor(px, py) == color) {
                ++count;
            }
        }
    }
    return count;
}

TEST(PainterCanvas, HighlightedRungOnTheScreenImage)
{
    ImageCanvas canvas(QSize(440, 411));
    LadderDrawContext ctx;
    ctx.screen = &canvas;
    ctx.highlightColor = kCanvasRed;
    ctx.highlightStyle = 1;
    DrawLadderGrid(ctx);
    // Row 2: a contact in ink in column 1, the selected coil in highlight, a wire between.
    DrawContactNO(ctx, canvas, 424, 900, PartContact, LadderBlack);
    DrawElementLabel(ctx, canvas, 424, 900, "I1", "", PartContact, LadderBlack);
    DrawWireLR(ctx, canvas, 824, 900, PartJunction, LadderBlack);
    DrawSelectedElement(ctx, canvas, 4024, 900, "Coil NO", "K", "1", "4E", PartCoil);

    // The coil's circle, its label above and the highlight lines are red...
    EXPECT_GT(CountColor(canvas, 4024, 800, 4424, 1000), 10);
    EXPECT_GT(CountColor(canvas, 4072, 648, 4376, 796), 3);
    EXPECT_GT(CountColor(canvas, 4048, 620, 4400, 630), 10);
    EXPECT_GT(CountColor(canvas, 4048, 1170, 4400, 1180), 10);
    // ...and nothing else is: not the contact, not another row.
    EXPECT_EQ(CountColor(canvas, 224, 600, 4000, 1200), 0);
    EXPECT_EQ(CountColor(canvas, 0, 0, 4690, 590), 0);
    EXPECT_EQ(CountColor(canvas, 0, 1210, 4690, 4790), 0);
    // The contact's lead is black on the rung line.
    EXPECT_GT(CountColor(canvas, 430, 890, 550, 910, QColor(Qt::black)), 5);
    // The rails are drawn black down the whole picture.
    EXPECT_EQ(canvas.image().pixelColor(canvas.toDevice(LeftRailX, 3000).toPoint()), QColor(Qt::black));

    canvas.clear();
    EXPECT_EQ(CountColor(canvas, 0, 0, 4690, 4790, QColor(Qt::white)),
              canvas.image().width() * canvas.image().height());
}

TEST(PainterCanvas, TextMetricsAreInLadderUnits)
{
    ImageCanvas canvas(QSize(440, 411));
    canvas.setFont(LabelFontName, LadderFontSize);
    const double width = canvas.textWidth("END");
    const double height = canvas.textHeight("END");
    // An 8-point font at 96 dpi is some 11 pixels high; the picture is about 0.086 pixels per unit.
    EXPECT_GT(height, 100);
    EXPECT_LT(height, 200);
    EXPECT_GT(width, 150);
    EXPECT_LT(width, 400);
    const double labelWidth = canvas.textWidth("Door open");
    canvas.setFont(NameFontName, LadderFontSize);
    EXPECT_LE(canvas.textWidth("Door open"), labelWidth);
}

TEST(PainterCanvas, PrinterCanvasErasesNothing)
{
    QImage page(400, 400, QImage::Format_RGB32);
    page.fill(Qt::blue);
    QPainter painter(&page);
    PrinterCanvas printer(painter, 0.1, 0.1, QPointF(0, 0));
    EXPECT_TRUE(printer.isPrinter());
    LadderDrawContext ctx;
    DrawContactNC(ctx, printer, 424, 300, PartContact, LadderBlack);
    DrawElementLabel(ctx, printer, 424, 300, "I1", "", PartContact, LadderBlack);
    DrawEndRung(printer, 0, 900, 0);
    printer.clear();
    painter.end();
    int white = 0;
    int black = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            white += c == QColor(Qt::white);
            black += c == QColor(Qt::black);
        }
    }
    EXPECT_EQ(white, 0);
    EXPECT_GT(black, 50);
}

} // namespace
} // namespace km391
