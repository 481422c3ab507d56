#pragma once
// What the ladder drawing needs of a drawing surface. Coordinates are in the ladder's own units (see
// LadderGeometry.h); each surface maps them to its device once. Colours are RGB values as the program
// stores them (RGBColor). Texts are Windows-1252 byte strings.
//
// The surface keeps a current font and text colour, as the drawing routines set them and leave them.
#include "platform/ProgramColor.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace km391 {

using LadderColor = std::int32_t;

inline constexpr LadderColor LadderWhite = RGBColor(255, 255, 255);
inline constexpr LadderColor LadderBlack = RGBColor(0, 0, 0);
inline constexpr LadderColor LadderGridGrey = RGBColor(240, 240, 240);
inline constexpr LadderColor LadderEndGrey = RGBColor(160, 160, 160);

// Fonts of the ladder: labels, glyph letters, rung numbers and END; element names.
inline constexpr std::string_view LabelFontName = "Arial";
inline constexpr std::string_view NameFontName = "Arial Narrow";
inline constexpr int LadderFontSize = 8;

class LadderCanvas {
public:
    virtual ~LadderCanvas() = default;

    // True for the printer: the drawing erases nothing, draws no highlight and a black END marker.
    virtual bool isPrinter() const = 0;
    // Paints the whole surface white.
    virtual void clear() = 0;
    // A line from (x1, y1) to (x2, y2).
    virtual void line(double x1, double y1, double x2, double y2, LadderColor color) = 0;
    // The box with corners (x1, y1) and (x2, y2), outline and inside in color.
    virtual void fillBox(double x1, double y1, double x2, double y2, LadderColor color) = 0;
    // Circle outline centred at (x, y); the radius is in horizontal units and the circle is round on
    // the device.
    virtual void circle(double x, double y, double radius, LadderColor color) = 0;
    // Filled disc, as circle.
    virtual void disc(double x, double y, double radius, LadderColor color) = 0;
    virtual void setFont(std::string_view name, int size) = 0;
    virtual void setTextColor(LadderColor color) = 0;
    // Width and height of text in the current font, in ladder units.
    virtual double textWidth(std::string_view text) = 0;
    virtual double textHeight(std::string_view text) = 0;
    // Text in the current font and text colour with its top-left corner at (x, y).
    virtual void text(double x, double y, std::string_view text) = 0;
};

} // namespace km391
