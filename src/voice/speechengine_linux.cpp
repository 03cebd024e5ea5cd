// The speech engine on a Linux desktop: its speech server, speech-dispatcher, through libspeechd.

#include "voice/speechengine.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <functional>
#include <libspeechd.h>
#include <utility>

namespace voice {
namespace {

// A speech server that has not answered for this long has stopped: the game falls silent rather than wait on
// it. Starting one (the first connection of a session starts it) takes a second or two.
constexpr int kAnswerLimitMs = 8000;
// As the program ends, how long each connection is given to say goodbye to the server.
constexpr int kGoodbyeMs = 1000;

// One connection to the speech server, on a thread of its own: libspeechd waits for every answer, and a server
// that stops answering must not stop the game. Each of its signals names the connection, so that what comes
// from one the engine has let go of is known.
class Speaker : public QObject
{
    Q_OBJECT
public:
    explicit Speaker(quint64 connection)
        : m_id(connection)
    { }
    ~Speaker() override
    {
        const QMutexLocker lock(&s_mutex);
        s_speakers.remove(m_client);
    }

    void open()
    {
        char *error = nullptr;
        m_connection = spd_open2("morastory", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        free(error);
        if (!m_connection) {
            emit failed(m_id);
            return;
        }
        m_client = spd_get_client_id(m_connection);
        {
            const QMutexLocker lock(&s_mutex);
            s_speakers.insert(m_client, this);
        }
        m_connection->callback_end = onServerEvent;
        m_connection->callback_cancel = onServerEvent;
        spd_set_notification_on(m_connection, SPD_END);
        spd_set_notification_on(m_connection, SPD_CANCEL);
        spd_set_data_mode(m_connection, SPD_DATA_TEXT);
        spd_set_punctuation(m_connection, SPD_PUNCT_NONE);
    }

    void close()
    {
        if (!m_connection)
            return;
        {
            const QMutexLocker lock(&s_mutex);
            s_speakers.remove(m_client);
        }
        // Only the game's own speech, never a screen reader's.
        spd_cancel(m_connection);
        spd_close(m_connection);
        m_connection = nullptr;
        m_messages.clear();
    }

    void setRate(int rate)
    {
        if (m_connection)
            spd_set_voice_rate(m_connection, rate);
    }

    void setVolume(int percent)
    {
        // The server's scale runs from -100 to 100, its loudest.
        if (m_connection)
            spd_set_volume(m_connection, percent * 2 - 100);
    }

    void setLanguage(const QByteArray &code)
    {
        if (m_connection)
            spd_set_language(m_connection, code.constData());
    }

    void say(int utterance, const QString &text)
    {
        const int message = m_connection ? spd_say(m_connection, SPD_TEXT, text.toUtf8().constData()) : 0;
        if (message <= 0)
            emit ended(m_id, utterance);
        else
            m_messages.insert(message, utterance);
    }

    void cutOff()
    {
        if (m_connection && !m_messages.isEmpty())
            spd_cancel(m_connection);
    }

signals:
    void failed(quint64 connection);
    void ended(quint64 connection, int utterance);
    // A command has been carried out.
    void answered(quint64 connection);

private:
    // On libspeechd's own thread: to the speaker's, where the message's utterance is known by the time it
    // arrives (spd_say has returned).
    static void onServerEvent(size_t message, size_t client, SPDNotificationType)
    {
        const QMutexLocker lock(&s_mutex);
        if (Speaker *speaker = s_speakers.value(int(client))) {
            QMetaObject::invokeMethod(
                speaker,
                [speaker, message] {
                    if (const int utterance = speaker->m_messages.take(int(message)); utterance > 0)
                        emit speaker->ended(speaker->m_id, utterance);
                },
                Qt::QueuedConnection);
        }
    }

    static inline QMutex s_mutex;
    static inline QHash<int, Speaker *> s_speakers; // by the server's name for their connections

    quint64 m_id;
    SPDConnection *m_connection = nullptr;
    int m_client = 0;
    QHash<int, int> m_messages; // the server's messages, to the voice's utterances
};

// The engine, on the game's thread: it sends its connection commands and hears back, both queued, and lets go
// of a connection that does not answer.
class SpeechDispatcher final : public SpeechEngine
{
public:
    SpeechDispatcher()
    {
        m_watchdog.setSingleShot(true);
        m_watchdog.setInterval(kAnswerLimitMs);
        connect(&m_watchdog, &QTimer::timeout, this, [this] {
            qInfo("The speech server has not answered for %d s: the game stops speaking.", kAnswerLimitMs / 1000);
            close();
            emit unavailable();
        });
        if (!std::exchange(s_goodbyeAtTheEnd, true))
            qAddPostRoutine(sayGoodbye);
        s_engines.insert(this);
    }

    ~SpeechDispatcher() override
    {
        s_engines.remove(this);
        close();
    }

    void open() override
    {
        if (m_speaker)
            return;
        auto *thread = new QThread;
        thread->setObjectName(QStringLiteral("speech"));
        m_connection = ++m_connections;
        m_speaker = new Speaker(m_connection);
        m_speaker->moveToThread(thread);
        connect(thread, &QThread::finished, m_speaker, &QObject::deleteLater);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(m_speaker, &Speaker::failed, this, [this](quint64 connection) {
            // No server, and none could be started.
            if (connection == m_connection) {
                close();
                emit unavailable();
            }
        });
        connect(m_speaker, &Speaker::ended, this, [this](quint64 connection, int utterance) {
            if (connection == m_connection)
                emit ended(utterance);
        });
        connect(m_speaker, &Speaker::answered, this, &SpeechDispatcher::answered);
        s_threads.removeAll(nullptr);
        s_threads.append(thread);
        thread->start();
        send([](Speaker &speaker) { speaker.open(); });
    }

    void close() override
    {
        m_unanswered = 0;
        m_watchdog.stop();
        if (!m_speaker)
            return;
        // The connection closes on its own thread, which then ends; if the server no longer answers, it waits
        // there and the game does not.
        Speaker *speaker = std::exchange(m_speaker, nullptr);
        m_connection = 0;
        QMetaObject::invokeMethod(
            speaker,
            [speaker] {
                speaker->close();
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
    }

    void setRate(int rate) override
    {
        send([rate](Speaker &speaker) { speaker.setRate(rate); });
    }

    void setVolume(int percent) override
    {
        send([percent](Speaker &speaker) { speaker.setVolume(percent); });
    }

    void setLanguage(i18n::Language language) override
    {
        const QByteArray code = language == i18n::Language::English ? "en" : "ko";
        send([code](Speaker &speaker) { speaker.setLanguage(code); });
    }

    void say(int utterance, const QString &text) override
    {
        send([utterance, text](Speaker &speaker) { speaker.say(utterance, text); });
    }

    void cutOff() override
    {
        send([](Speaker &speaker) { speaker.cutOff(); });
    }

private:
    // To the connection's thread, which answers once it has carried it out.
    void send(const std::function<void(Speaker &)> &command)
    {
        if (!m_speaker)
            return;
        Speaker *speaker = m_speaker;
        const quint64 connection = m_connection;
        if (m_unanswered++ == 0)
            m_watchdog.start();
        QMetaObject::invokeMethod(
            speaker,
            [speaker, connection, command] {
                command(*speaker);
                emit speaker->answered(connection);
            },
            Qt::QueuedConnection);
    }

    void answered(quint64 connection)
    {
        if (connection != m_connection || m_unanswered == 0)
            return;
        // Measured from the last answer: a server that answers keeps its connection however much it is sent.
        if (--m_unanswered == 0)
            m_watchdog.stop();
        else
            m_watchdog.start();
    }

    // The connections say goodbye to the server before the program ends, unless the server no longer listens.
    static void sayGoodbye()
    {
        for (SpeechDispatcher *engine : std::as_const(s_engines))
            engine->close();
        for (const QPointer<QThread> &thread : std::as_const(s_threads)) {
            if (thread)
                thread->wait(kGoodbyeMs);
        }
    }

    static inline bool s_goodbyeAtTheEnd = false;
    static inline QSet<SpeechDispatcher *> s_engines;
    static inline QList<QPointer<QThread>> s_threads; // the connections' threads not yet ended

    Speaker *m_speaker = nullptr; // the open connection, on its thread
    quint64 m_connection = 0; // its number; 0 while none is open
    quint64 m_connections = 0; // the last connection's number
    int m_unanswered = 0; // commands the server has not yet answered
    QTimer m_watchdog; // how long it has not answered
};

} // namespace

std::unique_ptr<SpeechEngine> makeSpeechEngine()
{
    return std::make_unique<SpeechDispatcher>();
}

} // namespace voice

#include "speechengine_linux.moc"
