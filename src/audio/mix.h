#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>

// The player's mix: the music the story sets, scaled by the player's music volume, and the effects at the
// player's effects volume; nothing of either while muted. While the game reads itself aloud, both drop by the
// player's ducking. Both follow the preferences the moment they change.
class Mix : public QObject
{
    Q_OBJECT
public:
    static Mix &instance();

    // What plays of music the story sets at this loudness (0 to 1); at 100 % and not muted, exactly that.
    double music(double story) const;
    // The loudness of every effect, 0 to 1.
    double effects() const;

    // The game's own voice speaks: music and effects drop by preferences::kSpeechDucking decibels until it stops.
    void setDucked(bool ducked);
    bool isDucked() const { return m_ducked; }
    // The factor of amplitude that ducking leaves of music and effects: 1 while nothing is said.
    double ducking() const;

    // Both channels carry the mix of both (preferences::kMono). Read on the sound server's thread.
    static bool isMono() { return s_mono.load(std::memory_order_relaxed); }
    // Left and right, each the mean of both, in place.
    static void toMono(std::int16_t *frames, std::int64_t count);

signals:
    // The player's music volume, effects volume, mute or ducking changed.
    void changed();

private:
    Mix();

    bool m_ducked = false;
    static std::atomic<bool> s_mono;
};
