#include "aids/aids.h"

#include "aids/size.h"
#include "i18n/language.h"
#include "save/preferences.h"
#include "startup/fonts.h"

namespace aids {
namespace {

// Beside the game's own face (kGameFace, as the desktop has it or as start-up's substitution gives it): a plain
// sans with large letter forms, and OpenDyslexic for Latin letters.
const QString kPlainFont = QStringLiteral("NanumBarunGothic");
const QString kDyslexicFont = QStringLiteral("OpenDyslexic");

// Tells the followers of every change: an aid's preference, or the size.
class Changes : public QObject
{
    Q_OBJECT
public:
    Changes()
    {
        // The language too: OpenDyslexic is the English game's.
        preferences::onChange({ &preferences::kHighContrast, &preferences::kFont, &preferences::kLanguage }, this,
                              [this] { emit changed(); });
        connect(&size(), &Size::changed, this, &Changes::changed);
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
    return size().scale();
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
