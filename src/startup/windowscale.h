#pragma once

// The window size the player chose in the preferences, applied before the application starts: twice the
// size sets QT_SCALE_FACTOR=2, unless the player set QT_SCALE_FACTOR already, which always wins. Returns the
// factor it applied (1 when it changed nothing).
int applyWindowScale();
// What applyWindowScale() applied in this run.
int windowScaleApplied();
