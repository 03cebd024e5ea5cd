#pragma once

#include "i18n/language.h"

#include <QObject>
#include <QString>
#include <memory>

namespace voice {

// The desktop's speech engine as the game's voice uses it: one connection at a time, which says the game's texts
// and tells when each has ended. Every call returns at once, whatever the engine does, so that an engine that
// hangs never holds up the game; what it answers comes back as signals on the thread it was made on, never from
// within a call.
class SpeechEngine : public QObject
{
    Q_OBJECT
public:
    // Connects to the engine; what is sent before it is connected waits for it. unavailable() follows if there
    // is none and none can be started.
    virtual void open() = 0;
    // Cuts off the game's speech and lets go of the connection; nothing more is heard from it.
    virtual void close() = 0;

    // The voice's pace, from -100 (slowest) to 100, 0 the voice's own.
    virtual void setRate(int rate) = 0;
    // Its loudness in percent, 100 the loudest.
    virtual void setVolume(int percent) = 0;
    // The language of what is said next.
    virtual void setLanguage(i18n::Language language) = 0;
    // Says plain text (the engine reads markup as the letters it is written in); `utterance` is the voice's
    // number for it (1 and up), which ended() gives back once it has been said, cut off or refused.
    virtual void say(int utterance, const QString &text) = 0;
    // Cuts off what the game is saying, and only that: never a screen reader's or another program's speech.
    virtual void cutOff() = 0;

signals:
    void ended(int utterance);
    // There is no engine, or it has stopped answering: the connection is gone.
    void unavailable();
};

// This platform's speech engine; the build chooses the files that make it.
std::unique_ptr<SpeechEngine> makeSpeechEngine();

} // namespace voice
