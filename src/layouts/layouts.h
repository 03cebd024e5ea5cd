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

} // namespace layouts
