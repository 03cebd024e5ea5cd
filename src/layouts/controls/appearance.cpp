/*
 * Turns the layouts' colour values and font descriptions into Qt's, reading the application
 * palette and the reading aids afresh on each call, so a result already handed out does not follow
 * later changes.
 */
#include "layouts/controls/appearance.h"

#include "aids/aids.h"

#include <QApplication>
#include <QPalette>
#include <cmath>

namespace controls {

QColor toQColor(layouts::Colour colour)
{
    const QPalette palette = QApplication::palette();
    switch (colour) {
    case layouts::kWindowBackground:
        return palette.color(QPalette::Base);
    case layouts::kWindowText:
        return palette.color(QPalette::Text);
    case layouts::kButtonFace:
        return palette.color(QPalette::Button);
    case layouts::kButtonText:
    case layouts::kNoColour:
        return palette.color(QPalette::ButtonText);
    default:
        // Red sits in the lowest byte: 0x0000FF gives pure red, 0xFF0000 pure blue.
        return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
    }
}

QFont fontFor(const layouts::Font &font)
{
    QFont f;
    f.setFamilies(aids::fontFamilies());
    // Points at 96 dpi, in logical pixels: 9 pt is a 12-pixel line, as the layouts were measured.
    f.setPixelSize(int(std::lround(font.points * 96.0 / 72.0 * aids::scale())));
    f.setBold(font.bold);
    return f;
}

} // namespace controls
