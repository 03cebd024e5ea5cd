/*
 * Gives the game's face installed Korean substitutes when the system has it under neither of its
 * two names.
 */
#include "startup/fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installFonts()
{
    const QStringList families = QFontDatabase::families();
    const bool hasGulim = families.contains(kGameFace) || families.contains(QStringLiteral("Gulim"));
    if (hasGulim)
        return;
    QStringList substitutes;
    // Qt tries substitutes in list order, so NanumGothic comes first.
    for (const char *face : { "NanumGothic", "Baekmuk Gulim", "Noto Sans CJK KR" }) {
        if (families.contains(QLatin1String(face)))
            substitutes << QLatin1String(face);
    }
    if (!substitutes.isEmpty())
        QFont::insertSubstitutions(kGameFace, substitutes);
}
