#pragma once

#include <QObject>

// The player's mix: the music the story sets, scaled by the player's music volume, and the effects at the
// player's effects volume; nothing of either while muted. Both follow the preferences the moment they change.
class Mix : public QObject
{
    Q_OBJECT
public:
    static Mix &instance();

    // What plays of music the story sets at this loudness (0 to 1); at 100 % and not muted, exactly that.
    double music(double story) const;
    // The loudness of every effect, 0 to 1.
    double effects() const;

signals:
    // The player's music volume, effects volume or mute changed.
    void changed();

private:
    Mix();
};
