/*
 * Font setup queries Qt's font database, so installFonts() needs the application object to exist.
 * preferredPlatform() reads only the environment it is given, so it can run before that object is
 * built.
 */
#include "app/startup.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFonts()
{
    const QStringList families = QFontDatabase::families();
    const bool hasGulim = families.contains(QStringLiteral("굴림")) || families.contains(QStringLiteral("Gulim"));
    if (hasGulim)
        return;
    QStringList substitutes;
    // Order is preference: Qt tries substitutes in the order listed.
    for (const char *face : {"NanumGothic", "Baekmuk Gulim", "Noto Sans CJK KR"}) {
        if (families.contains(QLatin1String(face)))
            substitutes << QLatin1String(face);
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(QStringLiteral("굴림"), substitutes);
}

QByteArray preferredPlatform(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
        return {};
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty()
                         || environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland");
    const bool xServer = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    // Both must be present: with Wayland alone, xcb would have no server to connect to, so the
    // result stays empty.
    return wayland && xServer ? QByteArrayLiteral("xcb") : QByteArray();
}
