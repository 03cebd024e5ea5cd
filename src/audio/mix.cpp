#include "audio/mix.h"

#include "save/preferences.h"

Mix::Mix()
{
    connect(&preferences::changes(), &preferences::Changes::changed, this, [this](const preferences::Setting &s) {
        if (&s == &preferences::kMusicVolume || &s == &preferences::kEffectsVolume || &s == &preferences::kMute)
            emit changed();
    });
}

Mix &Mix::instance()
{
    static Mix mix;
    return mix;
}

double Mix::music(double story) const
{
    const int percent = preferences::read(preferences::kMute) ? 0 : preferences::read(preferences::kMusicVolume);
    return percent == 100 ? story : story * percent / 100.0;
}

double Mix::effects() const
{
    return preferences::read(preferences::kMute) ? 0.0 : preferences::read(preferences::kEffectsVolume) / 100.0;
}
