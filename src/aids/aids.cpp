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
    onChange(object, std::move(apply));
}

void onChange(QObject *object, std::function<void()> apply)
{
    QObject::connect(&changes(), &Changes::changed, object, std::move(apply));
}

} // namespace aids

#include "aids.moc"
