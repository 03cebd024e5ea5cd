#pragma once

#include "layouts/layout.h"

#include <QString>

namespace layouts {

const Window &title();
const Window &newGame();
const Window &loading();
const Window &intro();
const Window &city();
const Window &spell();

// The layout of the window with the given name ("main", "newform", …), or nullptr.
const Window *byName(const QString &name);

} // namespace layouts
