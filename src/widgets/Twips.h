#pragma once
// Layouts are given in twips; they become pixels at 15 twips per pixel.
#include <QRect>

namespace km391 {

constexpr int Twips(int twips)
{
    return (twips + 7) / 15;
}

// A rectangle given in twips, in pixels.
inline QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

// The places on a tab control's pages are measured from the top of the tab control; a page starts
// below its tab strip, this high.
constexpr int TabStripTwips = 360;

} // namespace km391
