#include "aids/aids.h"

#include "i18n/language.h"
#include "save/preferences.h"

namespace aids {
namespace {

// The game's own face: 굴림, as the desktop has it or as startup's substitution gives it.
const QString kGameFont = QStringLiteral("굴림");
const QString kPlainFont = QStringLiteral("NanumBarunGothic");
const QString kDyslexicFont = QStringLiteral("OpenDyslexic");

bool isAid(const preferences::Setting &setting)
{
    // The language too: OpenDyslexic is the English game's.
    return &setting == &preferences::kHighContrast || &setting == &preferences::kFont
        || &setting == &preferences::kLanguage;
}

} // namespace

bool highContrast()
{
    return preferences::read(preferences::kHighContrast) == 1;
}

QStringList fontFamilies()
{
    switch (preferences::read(preferences::kFont)) {
    case 1:
        return { kPlainFont, kGameFont };
    case 2:
        if (i18n::currentLanguage() == i18n::Language::English)
            return { kDyslexicFont, kPlainFont, kGameFont };
        return { kPlainFont, kGameFont };
    default:
        return { kGameFont };
    }
}

bool gameFont()
{
    return preferences::read(preferences::kFont) == 0;
}

void follow(QObject *object, std::function<void()> apply)
{
    apply();
    QObject::connect(&preferences::changes(), &preferences::Changes::changed, object,
                     [apply = std::move(apply)](const preferences::Setting &setting) {
                         if (isAid(setting))
                             apply();
                     });
}

} // namespace aids
