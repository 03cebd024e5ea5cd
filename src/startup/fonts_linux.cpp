#include "startup/fonts.h"

#include <QStringList>

// Debian's Korean faces: fonts-nanum (which the package depends on), fonts-baekmuk, fonts-noto-cjk.
QStringList gameFaceStandIns()
{
    return { QStringLiteral("NanumGothic"), QStringLiteral("Baekmuk Gulim"), QStringLiteral("Noto Sans CJK KR") };
}

// Debian installs every face the game uses (the package depends on them).
QStringList shippedFontFiles()
{
    return {};
}
