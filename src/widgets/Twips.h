#pragma once
// Layouts are given in twips; they become pixels at 15 twips per pixel.
#include <QRect>
#include <QWidget>

namespace km391 {

constexpr int TwipsPerPixel = 15;

// A length in twips, in whole pixels (rounded).
constexpr int Twips(int twips)
{
    return (twips + 7) / TwipsPerPixel;
}

// A length in pixels, in twips.
constexpr int PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
constexpr double PixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel;
}

// A rectangle given in twips, in pixels.
constexpr QRect TwipsRect(int left, int top, int width, int height)
{
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

// The height of a tab control's strip of tabs, in twips. The layouts of a tab page measure their tops
// from the top of the tab control, while the page of a QTabWidget starts below its tab bar.
constexpr int TabStripTwips = 360;

// A rectangle on a tab page whose top (in twips) is measured from the top of the tab control.
constexpr QRect TabPageRect(int left, int top, int width, int height)
{
    return TwipsRect(left, top - TabStripTwips, width, height);
}

// Puts widget at a place given in twips.
inline void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(TwipsRect(left, top, width, height));
}

} // namespace km391
