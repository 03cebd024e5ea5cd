#include "aids/aids.h"

#include "i18n/language.h"
#include "save/preferences.h"
#include "startup/fonts.h"

namespace aids {
namespace {

// Beside the game's own face (kGameFace, as the desktop has it or as start-up's substitution gives it): a plain
// sans with large letter forms, and OpenDyslexic for Latin letters.
const QString kPlainFont = QStringLiteral("NanumBarunGothic");
const QString kDyslexicFont = QStringLiteral("OpenDyslexic");

bool isAid(const preferences::Setting &setting)
{
    // The language too: OpenDyslexic is the English game's. The size reaches the game through setScale().
    return &setting == &preferences::kHighContrast || &setting == &preferences::kFont
        || &setting == &preferences::kLanguage;
}

double g_scale = 1.0;

// Tells the followers of every change: an aid's preference, or the size.
class Changes : public QObject
{
    Q_OBJECT
public:
    Changes()
    {
        connect(&preferences::changes(), &preferences::Changes::changed, this,
                [this](const preferences::Setting &setting) {
                    if (isAid(setting))
                        emit changed();
                });
    }
signals:
    void changed();
};

Changes &changes()
{
    static Changes instance;
    return instance;
}

} // namespace

double scale()
{
    return g_scale;
}

void setScale(double scale)
{
    if (scale == g_scale)
        return;
    g_scale = scale;
    emit changes().changed();
}

bool highContrast()
{
    return preferences::read(preferences::kHighContrast) == 1;
}

QStringList fontFamilies()
{
    switch (preferences::read(preferences::kFont)) {
    case 1:
        return { kPlainFont, kGameFace };
    case 2:
        if (i18n::currentLanguage() == i18n::Language::English)
            return { kDyslexicFont, kPlainFont, kGameFace };
        return { kPlainFont, kGameFace };
    default:
        return { kGameFace };
    }
}

bool gameFont()
{
    return preferences::read(preferences::kFont) == 0;
}

void follow(QObject *object, std::function<void()> apply)
{
    apply();
    onChange(object, std::move(apply));
}

void onChange(QObject *object, std::function<void()> apply)
{
    QObject::connect(&changes(), &Changes::changed, object, std::move(apply));
}

} // namespace aids

#include "aids.moc"
