/*
 * Doubles Qt's scale through the environment and remembers the factor for later callers.
 */
#include "startup/windowscale.h"

#include "save/preferences.h"

#include <QtGlobal>

namespace {
int scaleApplied = 1;
}

int applyWindowScale()
{
    scaleApplied = 1;
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || preferences::read(preferences::kScale) != 2)
        return scaleApplied;
    // Qt reads this while the application object is built.
    qputenv("QT_SCALE_FACTOR", "2");
    return scaleApplied = 2;
}

int windowScaleApplied()
{
    return scaleApplied;
}
