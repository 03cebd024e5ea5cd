#include "startup/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFonts()
{
    for (const QString &file : shippedFontFiles())
        QFontDatabase::addApplicationFont(file);
    // Read after the shipped files are added, so that their families count too.
    const QStringList families = QFontDatabase::families();
    const bool hasGulim = families.contains(kGameFace) || families.contains(QStringLiteral("Gulim"));
    if (hasGulim)
        return;
    QStringList substitutes;
    for (const QString &face : gameFaceStandIns()) {
        if (families.contains(face))
            substitutes << face;
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(kGameFace, substitutes);
}
