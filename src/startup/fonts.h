#pragma once

#include <QString>
#include <QStringList>

// The face the layouts ask for: a font family's name, the same on every desktop in every language.
inline const QString kGameFace = QStringLiteral("굴림");

// The face the layouts ask for, or a Korean face in its place where the system lacks it. Once, before the first
// window.
void installFonts();

// The faces that may stand in for the game's face, best first; installFonts() takes those the system has. Each
// platform names its own: fonts_<platform>.cpp.
QStringList gameFaceStandIns();
// The font files the game carries with it, where the system's own faces would not do (fonts_<platform>.cpp);
// installFonts() adds them to the faces the game can use.
QStringList shippedFontFiles();
