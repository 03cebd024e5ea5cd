#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace assets {

// The largest rendering the build makes of each picture: at 1, 2, 3 and 4 times its size.
inline constexpr int kLargestRendering = 4;

// The picture with the given identifier ("main/background", "newcity/Picture4", …), drawn for the language
// the game shows and for a screen of deviceRatio device pixels to the logical pixel: round(size × ratio)
// pixels, marked with that ratio, so that it shows at its own size in as many pixels as the screen has.
// A null pixmap for an identifier the game does not have.
QPixmap picture(const QString &id, qreal deviceRatio);
// The same, for the screen the game is on.
QPixmap picture(const QString &id);
// The same picture shown at `scale` times its size (the game's size), drawn for the screen's density at that
// size.
QPixmap shownAt(const QString &id, double scale);

// Lets go of every picture drawn so far; the next ask draws it again. What a window holds stays its own.
void forgetPictures();

// The icon of every window ("app/icon"), with all its sizes.
QIcon icon();

} // namespace assets
