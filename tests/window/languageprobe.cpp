// The language the game starts in, as the program decides it: "languageprobe [PREFERENCE]" stores the
// preference (0 automatic, 1 Korean, 2 English) when given, then prints "ko" or "en" for the desktop's
// languages in this process's environment.

#include "i18n/language.h"
#include "save/preferences.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && !preferences::write(preferences::kLanguage, QByteArray(argv[1]).toInt()))
        return 1;
    const i18n::Language chosen = i18n::chosenLanguage(QLocale::system().uiLanguages());
    std::printf("%s\n", qPrintable(i18n::languageCode(chosen)));
    return 0;
}
