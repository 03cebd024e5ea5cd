#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <initializer_list>
#include <span>

// The player's preferences: whole numbers in their own section "preferences" of the same per-user store as
// the saved game. Nothing here reads or writes the saved game's section. A value that is missing, not a
// number or out of its range reads as its default.
namespace preferences {

// A value an earlier version of the game stored, and what it reads as now.
struct Earlier
{
    int stored;
    int readsAs;
};

// One preference and everything that belongs to it: how it is stored, what the README's table says of it,
// and, for one the player sets in a section of the game, its name there and what a change of it tells
// screen readers and says aloud. Its words are Korean, translated in the context of the section that
// shows them.
struct Setting
{
    const char *key; // in the store's section "preferences"
    int fallback;
    int lowest;
    int highest;
    const char *readme; // what it holds, in the README's table of preferences
    std::span<const Earlier> earlier = {};
    const char *section = nullptr; // the context of the words below
    const char *label = nullptr; // as the section shows it
    // What a change to each value says, from the lowest up (off, then on; or each choice) ...
    std::array<const char *, 3> told = {};
    // ... or, for one of many values, what it says with the value put in for %1.
    const char *toldValue = nullptr;
};

inline constexpr Setting kMusicVolume {
    .key = "musicVolume",
    .fallback = 100,
    .lowest = 0,
    .highest = 100,
    .readme = "loudness in percent, 0–100",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "배경음악 음량"),
};
inline constexpr Setting kEffectsVolume {
    .key = "effectsVolume",
    .fallback = 100,
    .lowest = 0,
    .highest = 100,
    .readme = "loudness in percent, 0–100",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "효과음 음량"),
};
inline constexpr Setting kMute {
    .key = "mute",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: no music and no effects",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "소리 끄기 (M)"),
};
inline constexpr Setting kAutoSpeed {
    .key = "autoSpeed",
    .fallback = 50,
    .lowest = 0,
    .highest = 100,
    .readme = "auto-forward, 0 slowest to 100 fastest",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "자동 진행 속도"),
};
inline constexpr Setting kSkipUnseen {
    .key = "skipUnseen",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: skipping also passes steps not seen yet",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "읽지 않은 대사도 건너뛰기"),
};
// Earlier versions stored the size as 1 or 2 (times).
inline constexpr Earlier kEarlierScales[] = { { 1, 100 }, { 2, 200 } };
inline constexpr Setting kScale {
    .key = "scale",
    .fallback = 100,
    .lowest = 100,
    .highest = 400,
    .readme = "the game's size in percent, 100–400 in steps of 25, as far as the screen has room (the 1 and 2 "
              "of earlier versions read as 100 and 200)",
    .earlier = kEarlierScales,
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "크기"),
    .toldValue = QT_TRANSLATE_NOOP("AccessibilityPanel", "크기: %1%"),
};
inline constexpr Setting kLanguage {
    .key = "language",
    .fallback = 0,
    .lowest = 0,
    .highest = 2,
    .readme = "0 as the desktop has it, 1 Korean, 2 English",
    .section = "PreferencesPanel",
    .label = QT_TRANSLATE_NOOP("PreferencesPanel", "언어"),
};
// The reading aids.
inline constexpr Setting kHighContrast {
    .key = "highContrast",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: the game's texts in white on black",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "고대비 (글자를 검은 바탕에 흰색으로)"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "고대비를 껐습니다."),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "고대비를 켰습니다.") },
};
inline constexpr Setting kFont {
    .key = "font",
    .fallback = 0,
    .lowest = 0,
    .highest = 2,
    .readme = "0 the game's, 1 a plain sans, 2 OpenDyslexic (in English)",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "글꼴"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "글꼴: 게임 글꼴"),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "글꼴: 읽기 쉬운 글꼴"),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "글꼴: OpenDyslexic") },
};
// The voicing and hearing aids.
inline constexpr Setting kSelfVoicing {
    .key = "selfVoicing",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: the game reads itself aloud (never over a screen reader)",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "음성 읽기 (게임이 스스로 읽어 줍니다, V)"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "음성 읽기를 껐습니다."),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "음성 읽기를 켰습니다.") },
};
inline constexpr Setting kSpeechRate {
    .key = "speechRate",
    .fallback = 0,
    .lowest = -100,
    .highest = 100,
    .readme = "the voice's pace, −100 to 100 (0 the voice's own)",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "읽기 속도"),
};
inline constexpr Setting kSpeechVolume {
    .key = "speechVolume",
    .fallback = 100,
    .lowest = 0,
    .highest = 100,
    .readme = "the voice's loudness in percent, 0–100",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "읽기 음량"),
};
inline constexpr Setting kSpeechDucking {
    .key = "speechDucking",
    .fallback = 6,
    .lowest = 0,
    .highest = 30,
    .readme = "decibels the music and effects drop by while the game speaks, 0–30",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "읽는 동안 음악 줄이기 (dB)"),
};
inline constexpr Setting kCaptions {
    .key = "captions",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: the story's sound effects and changes of music shown in words",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "소리 자막 (효과음과 음악이 바뀔 때 글로 보여 줍니다)"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "소리 자막을 껐습니다."),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "소리 자막을 켰습니다.") },
};
inline constexpr Setting kMono {
    .key = "mono",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: both channels carry the mix of both",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "모노 오디오 (두 귀에 같은 소리)"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "모노 오디오를 껐습니다."),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "모노 오디오를 켰습니다.") },
};
inline constexpr Setting kAdvanceKeepsAuto {
    .key = "advanceKeepsAuto",
    .fallback = 0,
    .lowest = 0,
    .highest = 1,
    .readme = "1: a click, Enter or Space during auto-forward takes a step and auto-forward goes on; 0: it ends "
              "auto-forward",
    .section = "AccessibilityPanel",
    .label = QT_TRANSLATE_NOOP("AccessibilityPanel", "자동 진행 중에 클릭해도 자동 진행 계속하기"),
    .told = { QT_TRANSLATE_NOOP("AccessibilityPanel", "클릭하면 자동 진행이 멈춥니다."),
              QT_TRANSLATE_NOOP("AccessibilityPanel", "클릭해도 자동 진행이 계속됩니다.") },
};
// The furthest step of each story read in any play-through; every step up to it counts as seen.
inline constexpr Setting kSeenIntro {
    .key = "seenIntro",
    .fallback = 0,
    .lowest = 0,
    .highest = 1000,
    .readme = "the furthest step of each story seen in any play-through",
};
inline constexpr Setting kSeenCity {
    .key = "seenCity",
    .fallback = 0,
    .lowest = 0,
    .highest = 1000,
    .readme = "the furthest step of each story seen in any play-through",
};

// Every preference, in the order of the README's table; neighbours with the same words share a row.
inline constexpr const Setting *kAll[]
    = { &kMusicVolume,   &kEffectsVolume, &kMute, &kAutoSpeed,        &kSkipUnseen, &kScale,
        &kLanguage,      &kHighContrast,  &kFont, &kSelfVoicing,      &kSpeechRate, &kSpeechVolume,
        &kSpeechDucking, &kCaptions,      &kMono, &kAdvanceKeepsAuto, &kSeenIntro,  &kSeenCity };

int read(const Setting &setting);
// What a stored value reads as: any value at all may come from the store.
int valueOf(const Setting &setting, const QVariant &stored);
// Stores the value at once (clamped to the setting's range) and tells those who follow the setting. Returns
// false when the store refused the write; the value then holds for the rest of the run, unsaved.
bool write(const Setting &setting, int value);

// The setting's name in the section that shows it, in the player's language.
QString label(const Setting &setting);
// What a change of the setting to value tells, in the player's language; empty for one that tells nothing.
QString told(const Setting &setting, int value);
// The same, for the value it has now.
QString told(const Setting &setting);

// Calls apply after every write of the setting (or of any of the settings), for as long as receiver lives, so
// that what follows a preference (the loudness of the music playing now, say) follows it at once.
void onChange(const Setting &setting, QObject *receiver, std::function<void()> apply);
void onChange(std::initializer_list<const Setting *> settings, QObject *receiver, std::function<void()> apply);

} // namespace preferences
