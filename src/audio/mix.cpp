/*
 * Turns the player's preferences into the factors that sound is scaled by. The getters read the
 * preferences anew on each call, so the signals carry no values and a listener has to ask again.
 * Only the mono switch is cached, in an atomic, because another thread reads it.
 */
#include "audio/mix.h"

#include "save/preferences.h"

#include <cmath>

std::atomic<bool> Mix::s_mono = false;

Mix::Mix()
{
    s_mono = preferences::read(preferences::kMono) == 1;
    preferences::onChange(preferences::kMono, this, [] { s_mono = preferences::read(preferences::kMono) == 1; });
    preferences::onChange({ &preferences::kMusicVolume, &preferences::kEffectsVolume, &preferences::kMute }, this,
                          [this] { emit changed(); });
    preferences::onChange(preferences::kSpeechDucking, this, [this] {
        if (m_ducked)
            emit duckingChanged();
    });
}

Mix &Mix::instance()
{
    static Mix mix;
    return mix;
}

double Mix::ducking() const
{
    // Decibels to an amplitude factor: 20 gives 10^-1, a tenth, and 6 about half.
    return m_ducked ? std::pow(10.0, -preferences::read(preferences::kSpeechDucking) / 20.0) : 1.0;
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

void Mix::setDucked(bool ducked)
{
    if (ducked == m_ducked)
        return;
    m_ducked = ducked;
    emit duckingChanged();
}

void Mix::toMono(std::int16_t *frames, std::int64_t count)
{
    for (std::int64_t i = 0; i < count; ++i) {
        std::int16_t *frame = frames + 2 * i;
        // Summed as int, since two samples can exceed 16 bits: 30000 and 20000 make 50000, mean
        // 25000.
        const auto mean = std::int16_t((int(frame[0]) + int(frame[1])) / 2);
        frame[0] = mean;
        frame[1] = mean;
    }
}
