#pragma once

#include "layouts/layout.h"

#include <QColor>
#include <QFont>

namespace controls {

// The layouts' colours and fonts as this desktop shows them.
QColor toQColor(layouts::Colour colour);
QFont fontFor(const layouts::Font &font);

} // namespace controls
