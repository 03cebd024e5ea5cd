// A stand-in for the game at its saves, for the kill test: "write" saves what a new game and the city scene
// save, over and over, as the game does; "read" prints the record as a fresh process finds it.

#include "save/savedrecord.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTextStream>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    using namespace savedrecord;
    if (mode == QLatin1String("write")) {
        for (int round = 0;; ++round) {
            // A new game: story, name, move.
            write(kStory, QStringLiteral("1"));
            write(kName, QStringLiteral("이름%1").arg(round));
            write(kMove, QStringLiteral("0"));
            // The city: story first, and move once the spell is given.
            write(kStory, QStringLiteral("2"));
            write(kMove, QStringLiteral("1"));
            if (round == 0) {
                // Tell the test that saving is under way, so that its kill falls among the saves.
                std::fputs("saving\n", stdout);
                std::fflush(stdout);
            }
        }
    }
    if (mode == QLatin1String("read")) {
        QSettings store(location(), QSettings::IniFormat);
        QTextStream out(stdout);
        out << "status=" << int(store.status()) << "\n";
        for (const char *key : { kStory, kName, kMove })
            out << key << "=" << read(key) << "\n";
        return 0;
    }
    return 2;
}
