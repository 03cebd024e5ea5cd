#pragma once

#include <QLocale>
#include <QStringList>

// The two languages of the game. Korean is the language the game is written in; English is a translation.
// The player chooses in the preferences; "automatic", the default, follows the desktop.
namespace i18n {

enum class Language
{
    Korean,
    English
};

// The preference's values.
enum class LanguageChoice
{
    Automatic = 0,
    Korean = 1,
    English = 2
};

// The language a desktop's list of languages asks for, most wanted first (as QLocale::uiLanguages() gives
// it): the first of Korean and English in the list; Korean when it names neither.
Language languageFromDesktop(const QStringList &languages);

// The language the preference chooses, with the desktop's list for "automatic".
Language chosenLanguage(const QStringList &desktop);

// Shows the game in the language from now on: its catalogue, and Qt's own for English (in Korean the game
// keeps the buttons Qt has always given it). Every window, panel and picture follows at once.
void showLanguage(Language language);
Language currentLanguage();

// Shows the language the preference chooses now, and again whenever the preference changes. The desktop's
// list is read by the caller: the program passes QLocale::system().uiLanguages(), the tests pin their own.
void useChosenLanguage(const QStringList &desktop);

// "ko" or "en".
QString languageCode(Language language);

} // namespace i18n
