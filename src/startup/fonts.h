#pragma once

#include <QString>

// The face the layouts ask for: a font family's name, the same on every desktop in every language.
inline const QString kGameFace = QStringLiteral("굴림");

// The face the layouts ask for, or a Korean face in its place where the system lacks it. Once, before the first
// window.
void installFonts();
