#include "startup/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

// Korean Windows has 굴림; every Windows 10 and 11 has Malgun Gothic, in every language; the NanumGothic the game
// ships is the last resort.
QStringList gameFaceStandIns()
{
    return { QStringLiteral("Malgun Gothic"), QStringLiteral("NanumGothic") };
}

// Windows has none of the faces the reading aids offer: the game ships them, in fonts\ beside the program.
QStringList shippedFontFiles()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    QStringList files;
    const QStringList names = folder.entryList({ QStringLiteral("*.ttf"), QStringLiteral("*.otf") }, QDir::Files);
    for (const QString &name : names)
        files << folder.filePath(name);
    return files;
}
