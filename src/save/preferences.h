#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// The player's preferences: whole numbers in their own section "preferences" of the same per-user store as
// the saved game. Nothing here reads or writes the saved game's section. A value that is missing, not a
// number or out of its range reads as its default.
namespace preferences {

struct Setting
{
    const char *key;
    int fallback;
    int lowest;
    int highest;
};

inline constexpr Setting kMusicVolume { "musicVolume", 100, 0, 100 }; // percent of what the story sets
inline constexpr Setting kEffectsVolume { "effectsVolume", 100, 0, 100 }; // percent
inline constexpr Setting kMute { "mute", 0, 0, 1 }; // 1: no music and no effects
inline constexpr Setting kAutoSpeed { "autoSpeed", 50, 0, 100 }; // auto-forward: 0 slowest, 100 fastest
inline constexpr Setting kSkipUnseen { "skipUnseen", 0, 0, 1 }; // 1: skipping also passes unread steps
// The game's size in percent, in steps of 25 up to what the screen has room for; the 1 and 2 of earlier
// versions (1× and 2×) read as 100 and 200.
inline constexpr Setting kScale { "scale", 100, 100, 400 };
inline constexpr Setting kLanguage { "language", 0, 0, 2 }; // 0 as the desktop has it, 1 Korean, 2 English
// The reading aids.
inline constexpr Setting kHighContrast { "highContrast", 0, 0, 1 }; // 1: every text in colours of high contrast
inline constexpr Setting kFont { "font", 0, 0, 2 }; // 0 the game's, 1 a plain sans, 2 OpenDyslexic (Latin letters)
// The voicing and hearing aids.
inline constexpr Setting kSelfVoicing { "selfVoicing", 0, 0, 1 }; // 1: the game reads itself aloud
inline constexpr Setting kSpeechRate { "speechRate", 0, -100, 100 }; // the voice's pace, 0 the voice's own
inline constexpr Setting kSpeechVolume { "speechVolume", 100, 0, 100 }; // percent
inline constexpr Setting kSpeechDucking { "speechDucking", 6, 0,
                                          30 }; // dB the music and effects drop by while it speaks
inline constexpr Setting kCaptions { "captions", 0, 0, 1 }; // 1: the story's sounds and music changes shown in words
inline constexpr Setting kMono { "mono", 0, 0, 1 }; // 1: both channels carry the mix of both
// 1: a click, Enter or Space during auto-forward takes the next step and auto-forward goes on; 0: it ends
// auto-forward.
inline constexpr Setting kAdvanceKeepsAuto { "advanceKeepsAuto", 0, 0, 1 };
// The furthest step of each story read in any play-through; every step up to it counts as seen.
inline constexpr Setting kSeenIntro { "seenIntro", 0, 0, 1000 };
inline constexpr Setting kSeenCity { "seenCity", 0, 0, 1000 };

// Every preference, in the order the README lists them.
inline constexpr const Setting *kAll[]
    = { &kMusicVolume,   &kEffectsVolume, &kMute, &kAutoSpeed,        &kSkipUnseen, &kScale,
        &kLanguage,      &kHighContrast,  &kFont, &kSelfVoicing,      &kSpeechRate, &kSpeechVolume,
        &kSpeechDucking, &kCaptions,      &kMono, &kAdvanceKeepsAuto, &kSeenIntro,  &kSeenCity };

int read(const Setting &setting);
// What a stored value reads as: any value at all may come from the store.
int valueOf(const Setting &setting, const QVariant &stored);
// Stores the value at once (clamped to the setting's range) and tells changes(). Returns false when the
// store refused the write; the value then holds for the rest of the run, unsaved.
bool write(const Setting &setting, int value);

// Raises changed(setting) after every write, so that what follows a preference (the loudness of the music
// playing now, say) follows it at once. The setting is one of the constants above: compare addresses.
class Changes : public QObject
{
    Q_OBJECT
signals:
    void changed(const preferences::Setting &setting);
};
Changes &changes();

} // namespace preferences
