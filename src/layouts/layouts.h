#pragma once

#include "layouts/layout.h"

namespace layouts {

const Window &title();
const Window &newGame();
const Window &loading();
const Window &intro();
const Window &city();
const Window &spell();

} // namespace layouts
