#pragma once

#include "layouts/layout.h"

#include <QColor>
#include <QFont>

namespace controls {

// The layouts' colours and fonts as this desktop shows them.
QColor toQColor(layouts::Colour colour);
// In the families the reading aids choose now, at the game's size now: follow them (aids::follow) to keep up
// with a change.
QFont fontFor(const layouts::Font &font);

} // namespace controls
