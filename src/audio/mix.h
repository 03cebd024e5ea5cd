#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>

// The player's mix: the music the story sets, scaled by the player's music volume, and the effects at the
// player's effects volume; nothing of either while muted. While the game reads itself aloud, every stream drops by
// the player's ducking (SoundStream applies it). All follow the preferences the moment they change.
class Mix : public QObject
{
    Q_OBJECT
public:
    static Mix &instance();

    // What plays of music the story sets at this loudness (0 to 1); at 100 % and not muted, exactly that.
    double music(double story) const;
    // The loudness of every effect, 0 to 1.
    double effects() const;

    // The game's own voice speaks (the run follows it): music and effects drop by preferences::kSpeechDucking
    // decibels until it stops.
    void setDucked(bool ducked);
    bool isDucked() const { return m_ducked; }
    // The factor of amplitude that ducking leaves of every stream: 1 while nothing is said.
    double ducking() const;

    // Both channels carry the mix of both (preferences::kMono). Read on the sound server's thread.
    static bool isMono() { return s_mono.load(std::memory_order_relaxed); }
    // Left and right, each the mean of both, in place.
    static void toMono(std::int16_t *frames, std::int64_t count);

signals:
    // The player's music volume, effects volume or mute changed.
    void changed();
    // ducking() changed: the voice began or stopped speaking, or the player's ducking changed while it speaks.
    void duckingChanged();

private:
    Mix();

    bool m_ducked = false;
    static std::atomic<bool> s_mono;
};
