#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace assets {

// The picture with the given identifier ("main/background", "newcity/Picture4", …), drawn for the language
// the game shows, or a null pixmap for an identifier the game does not have.
QPixmap picture(const QString &id);

// The icon of every window ("app/icon"), with all its sizes.
QIcon icon();

} // namespace assets
