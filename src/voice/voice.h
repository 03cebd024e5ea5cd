#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;

// The game reading itself aloud (preferences::kSelfVoicing), for players who do not run a screen reader: what a
// screen reader is told (each step, each loading caption, what a window says as it opens, the spell, the
// message) and the control that has the keyboard, in the game's language, through the desktop's speech server
// (speech-dispatcher).
//
// It never speaks over a screen reader: while one runs, the game says nothing itself, and it only ever cuts
// off its own speech, never another program's. It talks to the speech server only while it is on.
namespace voice {

class Speaker;

class Voice : public QObject
{
    Q_OBJECT
public:
    static Voice &instance();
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

    // Whether a screen reader runs on this desktop (the accessibility bus says so).
    static bool isScreenReaderRunning();

signals:
    void statusChanged(voice::Voice::Status status);
    // The game's voice started speaking, or has said everything it had to say.
    void speakingChanged(bool speaking);

private:
    Voice();
    friend class Speaker;

    void follow();
    void connectToServer();
    void disconnectFromServer();
    // To the connection's thread; what it answers comes back to answered().
    void send(const std::function<void(Speaker &)> &command);
    void answered(quint64 connection);
    // The server has finished, cut off or not taken one of the game's texts.
    void onFinished(quint64 connection, int token);
    void setStatus(Status status);
    void sayFocus(QWidget *widget);
    void applySettings();

    struct Server; // the connection to the speech server, while there is one
    std::unique_ptr<Server> m_server;
    quint64 m_connections = 0; // the last connection's number
    QList<QPointer<QThread>> m_threads; // the connections' threads not yet ended
    int m_unanswered = 0; // commands the server has not yet answered
    QTimer m_watchdog; // how long it has not answered
    Status m_status = Status::Off;
    int m_tokens = 0; // the last text's number
    QSet<int> m_pending; // the game's texts the server has not finished
    QElapsedTimer m_focusSaid; // since the focus was last spoken
    bool m_closing = false; // turned off: the connection goes once the last words are said
    bool m_lastWordsSaid = false; // and those are one message
    bool m_screenReader = false;
};

} // namespace voice
