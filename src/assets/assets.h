#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace assets {

// The picture with the given identifier ("main/background", "newcity/Picture4", …), drawn for the language
// the game shows, or a null pixmap for an identifier the game does not have.
QPixmap picture(const QString &id);
// The same picture shown at `scale` times its designed size (the game's size), drawn for the screen's density
// at that size.
QPixmap picture(const QString &id, double scale);

// The icon of every window ("app/icon"), with all its sizes.
QIcon icon();

} // namespace assets
