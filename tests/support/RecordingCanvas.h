#pragma once
// A canvas that keeps every operation, for checking what the ladder drawing does. Its font metrics are
// fixed and fake, so positions that depend on text size are predictable:
//   "Arial": 60 units per character, 100 high; "Arial Narrow": 40 per character, 90 high;
//   any other font 50 per character, 100 high.
// A width can be set for one exact text (setWidth) to place a text on a chosen boundary.
#include "widgets/LadderCanvas.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace km391 {

struct CanvasOp {
    enum Kind { Clear, Line, Box, Circle, Disc, Font, TextColor, Text };
    Kind kind = Clear;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0; // Circle/Disc: centre in (x1, y1), radius in x2
    LadderColor color = 0;                 // Text: the current text colour
    std::string text;                      // Text: the text; Font: the font name; Text also keeps
    std::string font;                      // the current font name here
    int size = 0;

    bool operator==(const CanvasOp&) const = default;
};

class RecordingCanvas : public LadderCanvas {
public:
    explicit RecordingCanvas(bool printer = false) : m_printer(printer) {}

    bool isPrinter() const override { return m_printer; }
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

    // Gives text the width width in font.
    void setWidth(std::string_view font, std::string_view text, double width);

    const std::vector<CanvasOp>& ops() const { return m_ops; }
    void reset() { m_ops.clear(); }
    const std::string& fontName() const { return m_font; }
    LadderColor textColor() const { return m_textColor; }

    // Shorthands for the expected operations.
    static CanvasOp Line(double x1, double y1, double x2, double y2, LadderColor color);
    static CanvasOp Box(double x1, double y1, double x2, double y2, LadderColor color);
    static CanvasOp Circle(double x, double y, double radius, LadderColor color);
    static CanvasOp Disc(double x, double y, double radius, LadderColor color);
    static CanvasOp Text(double x, double y, std::string text, LadderColor color, std::string font);

private:
    bool m_printer;
    std::vector<CanvasOp> m_ops;
    std::string m_font = "Arial";
    int m_size = 8;
    LadderColor m_textColor = 0;
    std::map<std::pair<std::string, std::string>, double> m_widths;
};

} // namespace km391
