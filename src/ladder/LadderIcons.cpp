/*
 * Paints the pictures of the ladder tools in code and turns them into icons and mouse cursors.
 * LadderToolIcon maps an image key to a drawing helper that paints on a fresh transparent image;
 * element and wire pictures go through the ladder's own Draw functions, scaled down by
 * PrinterCanvas. Keys without a fixed helper are looked up in the WireCodes table, and an unknown
 * key gives an empty icon. LadderCursor uses the same keys for custom pointers and relies on that
 * empty icon to fall back to the arrow.
 */
#include "ladder/LadderIcons.h"

#include "document/LadderCells.h"
#include "ladder/LadderEditor.h"
#include "widgets/LadderGeometry.h"
#include "widgets/PainterCanvas.h"
#include "ladder/modDraw.h"
#include "platform/Ansi.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace km391 {

namespace {

// Side of an icon in pixels. elementIcon and wireIcon scale with it, but the other helpers use
// fixed coordinates up to 15, so changing it means redrawing those.
constexpr int kSize = 16;

QImage blankImage()
{
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A QImage created by size has undefined pixels, so it must be filled before anything is
    // painted on it.
    image.fill(Qt::transparent);
    return image;
}

// An element symbol: the 400-unit element position across the icon.
QImage elementIcon(std::string_view kind)
{
    QImage image = blankImage();
    QPainter painter(&image);
    // The scale is 16 / 400 = 0.04 pixels per unit, and ladder y 0 falls on pixel row 8, the
    // middle.
    PrinterCanvas canvas(painter, kSize / 400.0, kSize / 400.0, QPointF(0, kSize / 2.0));
    const LadderDrawContext ctx;
    if (kind == SymContactNO) {
        DrawContactNO(ctx, canvas, 0, 0, PartContact, LadderBlack);
    } else if (kind == SymContactNC) {
        DrawContactNC(ctx, canvas, 0, 0, PartContact, LadderBlack);
    } else {
        DrawCoil(ctx, canvas, 0, 0, PartCoil, LadderBlack);
    }
    return image;
}

// A junction wire: the 200-unit junction and its 600-unit row fill the icon.
QImage wireIcon(const WireCodeEntry& wire)
{
    QImage image = blankImage();
    QPainter painter(&image);
    // kSize - 1 keeps the far edge inside the image: 200 units at 15 / 200 end at pixel 15, while
    // 16 / 200 would end at 16, one past the last. Width and height have different scales, so the
    // junction is stretched sideways.
    PrinterCanvas canvas(painter, (kSize - 1) / 200.0, (kSize - 1) / 600.0, QPointF(0, kSize / 2.0));
    const LadderDrawContext ctx;
    DrawWireCode(ctx, canvas, wire.code, 0, 0, PartJunction, LadderBlack);
    if (wire.connects == 0) {
        // "Clear Wire": a dotted cross where a wire would be.
        painter.setPen(QPen(Qt::gray, 1, Qt::DotLine));
        painter.drawLine(0, kSize / 2, kSize, kSize / 2);
        painter.drawLine(kSize / 2, 0, kSize / 2, kSize);
    }
    return image;
}

// An Or pattern: two rungs joined by a vertical wire on the left or right; "T" runs down from the top
// rung, "B" up from the bottom one (the arrow shows the direction of the drag).
QImage orPatternIcon(bool toLeft, bool downwards)
{
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    const int top = 3;
    const int bottom = 12;
    // With the joint on the left at x 3 the lower rung runs from 3 to 15; with the joint on the
    // right at 12 it runs from 0 to 12. The upper rung spans the whole icon in both cases.
    const int joint = toLeft ? 3 : 12;
    painter.drawLine(0, top, 15, top);
    painter.drawLine(toLeft ? 3 : 0, bottom, toLeft ? 15 : 12, bottom);
    painter.drawLine(joint, top, joint, bottom);
    const int arrowX = toLeft ? 10 : 5;
    const int from = downwards ? 5 : 10;
    const int to = downwards ? 10 : 5;
    painter.setPen(QPen(Qt::darkBlue, 1));
    painter.drawLine(arrowX, from, arrowX, to);
    // The barbs lie behind the tip: a downward arrow ends at y 10 with barbs at 8, an upward one
    // ends at 5 with barbs at 7.
    const int tip = downwards ? -2 : 2;
    painter.drawLine(arrowX, to, arrowX - 2, to + tip);
    painter.drawLine(arrowX, to, arrowX + 2, to + tip);
    return image;
}

// A rung line with a mark: "-" delete, "+" insert, "x" clear.
QImage rungIcon(char mark)
{
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(1, 0, 1, 15);
    painter.drawLine(14, 0, 14, 15);
    painter.drawLine(1, 5, 14, 5);
    painter.setPen(QPen(mark == 'x' ? Qt::darkRed : Qt::darkBlue, 2));
    // The plus shares this stroke with the minus and adds a vertical one that crosses it at (8,
    // 11).
    if (mark == '-' || mark == '+') {
        painter.drawLine(5, 11, 11, 11);
    }
    if (mark == '+') {
        painter.drawLine(8, 8, 8, 14);
    }
    if (mark == 'x') {
        painter.drawLine(5, 2, 10, 8);
        painter.drawLine(10, 2, 5, 8);
    }
    return image;
}

QImage pointerIcon()
{
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPolygonF arrow({{3, 1}, {3, 13}, {6, 10}, {9, 15}, {11, 14}, {8, 9}, {12, 9}});
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPolygon(arrow);
    return image;
}

QImage deleteIcon()
{
    QImage image = blankImage();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    painter.drawRect(1, 1, 13, 13);
    painter.setPen(QPen(Qt::darkRed, 2));
    painter.drawLine(4, 4, 11, 11);
    painter.drawLine(11, 4, 4, 11);
    return image;
}

} // namespace

QIcon LadderToolIcon(const QString& imageKey)
{
    const std::string key = ToAnsi(imageKey);
    QImage image;
    if (key == "ContactNO") {
        image = elementIcon(SymContactNO);
    } else if (key == "ContactNC") {
        image = elementIcon(SymContactNC);
    } else if (key == "CoilNO") {
        image = elementIcon(SymCoilNO);
    } else if (key == "WiresTL" || key == "WiresTR" || key == "WiresBL" || key == "WiresBR") {
        // In "WiresTL" index 5 is T, for downwards, and index 6 is L, for left. The comparisons
        // above ensure that both characters exist.
        image = orPatternIcon(key[6] == 'L', key[5] == 'T');
    } else if (key == "Pointer") {
        image = pointerIcon();
    } else if (key == "Delete" || key == "DeleteAll") {
        image = deleteIcon();
    } else if (key == "ClearRung") {
        image = rungIcon('x');
    } else if (key == "DeleteRung") {
        image = rungIcon('-');
    } else if (key == "InsertRung") {
        image = rungIcon('+');
    } else {
        for (const WireCodeEntry& wire : WireCodes) {
            // A wire that is not offered gets no icon even when its key matches.
            if (key == wire.pictureKey && wire.offered) {
                image = wireIcon(wire);
            }
        }
    }
    // QPixmap needs a running GUI application, so icons can be requested only once that exists.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QCursor LadderCursor(int pointer, const QString& iconKey)
{
    switch (pointer) {
    case PointerHourglass:
        return QCursor(Qt::WaitCursor);
    case PointerNoDrop:
        return QCursor(Qt::ForbiddenCursor);
    case PointerCustom: {
        const QIcon icon = LadderToolIcon(iconKey);
        if (!icon.isNull()) {
            // The hot spot is the centre of the picture, (8, 8).
            return QCursor(icon.pixmap(kSize, kSize), kSize / 2, kSize / 2);
        }
        return QCursor(Qt::ArrowCursor);
    }
    default:
        return QCursor(Qt::ArrowCursor);
    }
}

} // namespace km391
