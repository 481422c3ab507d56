/*
 * Draws two pictures for the message editor on a LadderCanvas: a ruler with variable brackets or a
 * caret triangle, and a bracket showing how many characters the chosen line holds. DrawVarMarkers
 * and DrawLineCapacity each clear their whole area first and then set the font, because the text
 * sizes measured on the canvas place what follows. Nothing is kept between calls; what belongs
 * outside the picture is returned as a SelectedVarLabel or a TooLongNote.
 */
#include "messages/MsgPictures.h"

#include "messages/MessageGrids.h"

#include <cmath>

namespace km391 {

namespace {

void clearPicture(LadderCanvas& canvas, const MsgPictureArea& area)
{
    canvas.fillBox(0, 0, area.width, area.height, area.back);
}

// The left edge of cell k (1-based); cellLeft(k + 1) is its right edge.
double cellLeft(const MsgPictureArea& area, double k)
{
    return area.origin + area.cellWidth * (k - 1);
}

void textCentred(LadderCanvas& canvas, double x, double y, const std::string& text)
{
    canvas.text(x - canvas.textWidth(text) / 2, y, text);
}

} // namespace

void DrawRuler(LadderCanvas& canvas, const MsgPictureArea& area)
{
    // Ticks step by the cell width rounded to a whole twip; with a width of 120 and the origin at
    // 35, tick 5 is the box from 635 to 650.
    const double c = std::round(area.cellWidth);
    const double t = std::round(area.height / 5);
    for (int i = 1; i <= 20; ++i) {
        const double x = area.origin + c * i;
        if (i % 5 == 0)
            canvas.fillBox(x, 0, x + 15, t, LadderBlack); // two pixels wide
        else
            canvas.line(x, 0, x, t, LadderBlack);
    }
}

SelectedVarLabel DrawVarMarkers(LadderCanvas& canvas, const MsgEditBuffer& box, const MsgPictureArea& area)
{
    clearPicture(canvas, area);
    DrawRuler(canvas, area);
    const double cw = area.cellWidth;
    const double h = area.height;
    const double f = std::round(h / 3);
    canvas.setFont(MsgPictureFont, MsgPictureFontSize);
    canvas.setTextColor(LadderBlack);
    const double dw = canvas.textWidth("1");
    const double dh = canvas.textHeight("1");
    const double yM = h / 2;
    const double yT = h / 2 - 0.6 * (h / 2 - dh / 2);

    const int selected = EditVarAtSelection(box);
    for (int i = 1; i <= EditVarCount(box); ++i) {
        if (i == selected)
            continue;
        const int s = EditVarStart(box, i);
        const int e = EditVarEnd(box, i);
        if (s == 0 || e == 0)
            continue;
        const int w = e - s + 1;
        const std::string number = std::to_string(i);
        const double tw = canvas.textWidth(number);
        // The centre of cells s to e: for 3 to 6, w is 4 and the centre lies 2 + 2 = 4 cells from
        // the origin.
        const double xC = area.origin + cw * (s - 1 + w / 2.0);
        // The left arm is set in by a fifth of a cell, so it stays apart from the right arm of a
        // variable that ends in the cell before.
        const double xL = cellLeft(area, s) + cw / 5;
        const double xR = cellLeft(area, e + 1);
        canvas.line(xL, yM, xL, yT, LadderBlack);
        canvas.line(xR, yM, xR, yT, LadderBlack);
        canvas.line(xL, yM, xC - tw / 2 + dw / 10, yM, LadderBlack);
        canvas.line(xC + tw / 2 - dw / 10, yM, xR, yM, LadderBlack);
        canvas.text(xC - tw / 2, h / 2 - dh / 2, number);
    }

    const double S = box.selStart;
    const double L = box.selLength;
    SelectedVarLabel label;
    if (selected > 0) {
        // S counts the characters before the selection, so no 1 is subtracted here; the bracket
        // spans the selection itself, not EditVarStart to EditVarEnd.
        const double xC = area.origin + cw * (S + L / 2);
        const double xL = area.origin + cw * S + cw / 5;
        const double xR = area.origin + cw * (S + L);
        const double yV = h / 2 + 2 * f / 3;
        canvas.line(xL, yM, xL, yT, LadderBlack);
        canvas.line(xR, yM, xR, yT, LadderBlack);
        canvas.line(xL, yM, xC - cw / 4, yM, LadderBlack);
        canvas.line(xC + cw / 4, yM, xR, yM, LadderBlack);
        canvas.line(xC - cw / 4, yM, xC, yV, LadderBlack);
        canvas.line(xC, yV, xC + cw / 4, yM, LadderBlack);
        // The name and the mode as the variable list shows them.
        const VarRow var = VarListRows(EditVarDescriptor(box, selected)).at(0);
        label.shown = true;
        label.caption = var.name + "\n (" + var.kind + ")";
        label.centre = xC;
        return label;
    }
    const double x = area.origin + cw * S;
    // With no variable selected, the triangle points at the boundary before cell S + 1. The
    // background box first removes a ruler tick standing there.
    canvas.fillBox(x - cw / 4, 0, x + cw / 4, f, area.back);
    canvas.line(x - cw / 4, f, x, 0, LadderBlack);
    canvas.line(x, 0, x + cw / 4, f, LadderBlack);
    canvas.line(x - cw / 4, f, x + cw / 4, f, LadderBlack);
    return label;
}

TooLongNote DrawLineCapacity(LadderCanvas& canvas, const MsgPictureArea& area, const MsgLineChoice& line,
                             int textLength)
{
    clearPicture(canvas, area);
    const double cw = area.cellWidth;
    canvas.setFont(MsgPictureFont, MsgPictureFontSize);
    canvas.setTextColor(LadderBlack);
    const double dw = canvas.textWidth("1");
    const double dh = canvas.textHeight("1");

    int n = 21;
    if (!line.password) {
        // The picture is already cleared at this point, so the print line leaves it blank and the
        // note as it was.
        if (line.lineIndex == 6)
            return TooLongNote::Keep; // printed, not displayed: no capacity to show
        n = line.capacity;
    }
    const double y1 = 0.05 * dh;
    const double y2 = 1.05 * dh;
    const double middle = area.origin + 10.5 * cw;
    if (n == 0) {
        const bool lineZero = line.lineIndex == 0;
        textCentred(canvas, middle, y1,
                    lineZero ? "Message Line No. is set to 0, the" : "This line number is not displayed");
        textCentred(canvas, middle, y2,
                    lineZero ? "message will not be displayed." : "by unit in current display format");
        return TooLongNote::Hide;
    }
    // A text that fills the line exactly still fits: with n 21, 21 characters give Hide, 22 give
    // the star and Show.
    const bool tooLong = textLength > n;
    const std::string mark = tooLong ? " *" : "";
    const std::string t1 = n == 7 ? "Display" : "Display Format";
    const std::string t2 = (n == 7 ? std::string("Length=") : std::string("Line Length=")) + std::to_string(n);
    const double xC = area.origin + cw * n / 2.0;
    const double xL = area.origin;
    const double xR = area.origin + cw * n;
    const double yB = std::round(0.9 * area.height);
    const double tw = canvas.textWidth(t2);
    canvas.line(xL, y2, xC - tw / 2 - dw / 10, y2, LadderBlack);
    canvas.line(xC + tw / 2 + dw / 10, y2, xR, y2, LadderBlack);
    canvas.line(xL, y2, xL, yB, LadderBlack);
    canvas.line(xR, y2, xR, yB, LadderBlack);
    textCentred(canvas, xC, y1, t1 + mark);
    textCentred(canvas, xC, y2, t2);
    return tooLong ? TooLongNote::Show : TooLongNote::Hide;
}

} // namespace km391
