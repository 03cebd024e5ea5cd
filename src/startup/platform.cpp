/*
 * Matches Qt's platform name against three names; any other gives false.
 */
#include "startup/platform.h"

#include <QGuiApplication>

bool platformShowsOpacity()
{
    const QString name = QGuiApplication::platformName();
    return name == QLatin1String("xcb") || name == QLatin1String("windows") || name == QLatin1String("cocoa");
}
