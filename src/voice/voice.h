#pragma once

#include "i18n/language.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

// The game reading itself aloud (preferences::kSelfVoicing), for players who do not run a screen reader: what a
// screen reader is told (each step, each loading caption, what a window says as it opens, the spell, the
// message) and the control that has the keyboard, in the game's language, through the desktop's speech engine.
//
// It never speaks over a screen reader: while one runs, the game says nothing itself, and it only ever cuts
// off its own speech, never another program's. It talks to the speech engine only while it is on.
namespace voice {

class ScreenReaderCheck;
class SpeechEngine;

class Voice : public QObject
{
    Q_OBJECT
public:
    // The game's voice, through this desktop's speech engine.
    static Voice &instance();
    // A voice through other parts than the desktop's (a test's fakes).
    Voice(std::unique_ptr<SpeechEngine> engine, std::unique_ptr<ScreenReaderCheck> screenReader);
    ~Voice() override;

    enum class Status
    {
        Off, // the player has not turned it on
        On,
        ScreenReader, // on, and silent: a screen reader runs
        NoSpeech, // on, and silent: the desktop has no speech server or no voice
    };
    Status status() const { return m_status; }
    // Why the game does not speak, in the player's language; empty when it is off or speaks.
    static QString statusText(Status status);

    enum class Mode
    {
        Interrupt, // cuts off what the game is saying
        Queue, // after what it is saying
    };
    // Says a text of the game, as plain text; nothing unless it is on and may speak.
    void say(const QString &text, Mode mode = Mode::Interrupt);
    // What a screen reader is told: a focus just spoken is not cut off by it.
    void tell(const QString &text);
    // Cuts off the game's own speech.
    void stop();
    bool isSpeaking() const { return !m_pending.isEmpty(); }

    // A text as it is read aloud: emoticons and the jamo of chat-speak left out, so that they are not spelt
    // out as punctuation; the no-break spaces, hyphens and joiners that keep a key's name on one line read as
    // the plain characters, which every speech engine knows.
    static QString spokenForm(const QString &text);

signals:
    void statusChanged(voice::Voice::Status status);
    // The game's voice started speaking, or has said everything it had to say.
    void speakingChanged(bool speaking);

private:
    void follow();
    void connectToEngine();
    void disconnectFromEngine();
    // The engine has finished, cut off or refused one of the game's texts.
    void onEnded(int utterance);
    void setStatus(Status status);
    void sayFocus(QWidget *widget);
    void applySettings();

    std::unique_ptr<SpeechEngine> m_engine;
    std::unique_ptr<ScreenReaderCheck> m_screenReader;
    bool m_connected = false; // to the engine
    std::optional<i18n::Language> m_language; // what the connection was last told to speak
    Status m_status = Status::Off;
    int m_utterances = 0; // the last text's number
    QSet<int> m_pending; // the game's texts the engine has not finished
    QElapsedTimer m_focusSaid; // since the focus was last spoken
    bool m_closing = false; // turned off: the connection goes once the last words are said
    bool m_lastWordsSaid = false; // and those are one message
};

} // namespace voice
