/*
 * Drawing calls become CanvasOp records appended to one list in call order, for a test to compare
 * with the operations it expects. Shapes and texts go through the same static builders a test can
 * call, so both sides fill the fields alike. Font and text colour are state: setting one records
 * an operation and also keeps the value for later texts.
 */
#include "support/RecordingCanvas.h"

namespace km391 {

void RecordingCanvas::clear()
{
    // A default CanvasOp has the kind Clear. Earlier operations stay in the list; reset() is what
    // empties it.
    m_ops.push_back(CanvasOp{});
}

CanvasOp RecordingCanvas::Line(double x1, double y1, double x2, double y2, LadderColor color)
{
    CanvasOp op;
    op.kind = CanvasOp::Line;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.color = color;
    return op;
}

CanvasOp RecordingCanvas::Box(double x1, double y1, double x2, double y2, LadderColor color)
{
    CanvasOp op = Line(x1, y1, x2, y2, color);
    op.kind = CanvasOp::Box;
    return op;
}

CanvasOp RecordingCanvas::Circle(double x, double y, double radius, LadderColor color)
{
    // The radius goes into x2 and y2 stays 0; operator== compares every field, so unused ones need
    // fixed values.
    CanvasOp op = Line(x, y, radius, 0, color);
    op.kind = CanvasOp::Circle;
    return op;
}

CanvasOp RecordingCanvas::Disc(double x, double y, double radius, LadderColor color)
{
    CanvasOp op = Circle(x, y, radius, color);
    op.kind = CanvasOp::Disc;
    return op;
}

CanvasOp RecordingCanvas::Text(double x, double y, std::string text, LadderColor color, std::string font)
{
    // size stays 0, so comparing text operations does not show the font size.
    CanvasOp op = Line(x, y, 0, 0, color);
    op.kind = CanvasOp::Text;
    op.text = std::move(text);
    op.font = std::move(font);
    return op;
}

void RecordingCanvas::line(double x1, double y1, double x2, double y2, LadderColor color)
{
    m_ops.push_back(Line(x1, y1, x2, y2, color));
}

void RecordingCanvas::fillBox(double x1, double y1, double x2, double y2, LadderColor color)
{
    m_ops.push_back(Box(x1, y1, x2, y2, color));
}

void RecordingCanvas::circle(double x, double y, double radius, LadderColor color)
{
    m_ops.push_back(Circle(x, y, radius, color));
}

void RecordingCanvas::disc(double x, double y, double radius, LadderColor color)
{
    m_ops.push_back(Disc(x, y, radius, color));
}

void RecordingCanvas::setFont(std::string_view name, int size)
{
    m_font = std::string(name);
    m_size = size;
    CanvasOp op;
    op.kind = CanvasOp::Font;
    op.font = m_font;
    op.size = size;
    m_ops.push_back(op);
}

void RecordingCanvas::setTextColor(LadderColor color)
{
    m_textColor = color;
    CanvasOp op;
    op.kind = CanvasOp::TextColor;
    op.color = color;
    m_ops.push_back(op);
}

double RecordingCanvas::textWidth(std::string_view text)
{
    // A width set for exactly this font and text wins; otherwise "ABC" in Arial gives 3 * 60 =
    // 180, at any font size.
    const auto found = m_widths.find({m_font, std::string(text)});
    if (found != m_widths.end()) {
        return found->second;
    }
    const double perChar = m_font == "Arial" ? 60.0 : m_font == "Arial Narrow" ? 40.0 : 50.0;
    return perChar * static_cast<double>(text.size());
}

double RecordingCanvas::textHeight(std::string_view)
{
    return m_font == "Arial Narrow" ? 90.0 : 100.0;
}

void RecordingCanvas::text(double x, double y, std::string_view text)
{
    m_ops.push_back(Text(x, y, std::string(text), m_textColor, m_font));
}

void RecordingCanvas::setWidth(std::string_view font, std::string_view text, double width)
{
    // Setting the same pair again replaces its width; reset() keeps it.
    m_widths[{std::string(font), std::string(text)}] = width;
}

} // namespace km391
