#include "i18n/language.h"

#include "save/preferences.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace i18n {
namespace {

Language g_current = Language::Korean; // the source's, with no catalogue of the game's loaded

// The catalogues loaded now: the game's and Qt's.
std::unique_ptr<QTranslator> &gameCatalogue()
{
    static std::unique_ptr<QTranslator> catalogue;
    return catalogue;
}
std::unique_ptr<QTranslator> &qtCatalogue()
{
    static std::unique_ptr<QTranslator> catalogue;
    return catalogue;
}

void unload(std::unique_ptr<QTranslator> &catalogue)
{
    if (catalogue) {
        QCoreApplication::removeTranslator(catalogue.get());
        catalogue.reset();
    }
}

// The application does not own an installed translator, so the catalogue variable keeps it alive.
// When loading or installing fails, the variable stays empty and texts appear as written in the
// code.
void load(std::unique_ptr<QTranslator> &catalogue, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, folder) && QCoreApplication::installTranslator(translator.get()))
        catalogue = std::move(translator);
}

} // namespace

Language languageFromDesktop(const QStringList &languages)
{
    // "ko_KR.UTF-8" is cut at "-" to "ko_KR.UTF", then at "_" to "ko". Other languages are passed
    // over: "fr-FR", "en-US", "ko-KR" gives English.
    for (const QString &tag : languages) {
        // "ko", "ko-KR", "ko_KR.UTF-8", "en-GB": the language is what comes before the first separator.
        const QString language = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("ko"))
            return Language::Korean;
        if (language == QLatin1String("en"))
            return Language::English;
    }
    return Language::Korean;
}

Language chosenLanguage(const QStringList &desktop)
{
    // A stored number that matches no case ends up with the desktop's list, as Automatic does.
    switch (LanguageChoice(preferences::read(preferences::kLanguage))) {
    case LanguageChoice::Korean:
        return Language::Korean;
    case LanguageChoice::English:
        return Language::English;
    case LanguageChoice::Automatic:
        break;
    }
    return languageFromDesktop(desktop);
}

void showLanguage(Language language)
{
    // The first time in Korean too: Qt's words come from a catalogue in either language.
    if (language == g_current && qtCatalogue())
        return;
    g_current = language;
    // Each catalogue put in or taken out tells every window, which shows its words again.
    unload(gameCatalogue());
    unload(qtCatalogue());
    if (language == Language::English)
        load(gameCatalogue(), QStringLiteral("morastory_en"), QStringLiteral(":/i18n"));
    // Qt's own words (the message box's button) in the game's language too: 확인 in Korean, as the desktop says it.
    load(qtCatalogue(), language == Language::English ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ko"),
         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

Language currentLanguage()
{
    return g_current;
}

void useChosenLanguage(const QStringList &desktop)
{
    showLanguage(chosenLanguage(desktop));
    // With these desktop languages, in place of those of an earlier call.
    static std::unique_ptr<QObject> following;
    following = std::make_unique<QObject>();
    preferences::onChange(preferences::kLanguage, following.get(),
                          [desktop] { showLanguage(chosenLanguage(desktop)); });
}

QString languageCode(Language language)
{
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("ko");
}

} // namespace i18n
