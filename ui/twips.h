#pragma once
// Positions and sizes are given in twips (1/1440 inch): 15 twips a logical pixel at 96 dpi.

#include <QRect>
#include <QSize>

namespace tolvane::ui {

constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel;
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Twips(left), Twips(top), Twips(width), Twips(height));
}

constexpr QSize TwipsSize(int width, int height) {
    return QSize(Twips(width), Twips(height));
}

}  // namespace tolvane::ui
