#pragma once

#include "layouts/layout.h"

#include <QSize>

namespace layouts {

const Window &title();
const Window &newGame();
const Window &loading();
const Window &intro();
const Window &city();
const Window &spell();

// The client area of the largest window, in pixels at the designed size.
QSize largestWindow();

// The sizes the game can be shown at: 1 and steps of 0.25 above it, up to the largest at which the largest
// window, with its frame and caption, still fits the room (a screen's available area, in its logical pixels).
inline constexpr double kScaleStep = 0.25;
// And never above four times: the largest the pictures are drawn at (their renderings).
inline constexpr double kLargestScale = 4.0;
double largestScale(const QSize &room);

} // namespace layouts
