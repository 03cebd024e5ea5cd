#include "voice/voice.h"

#include "i18n/language.h"
#include "save/preferences.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <libspeechd.h>
#include <unistd.h>

namespace voice {
namespace {

// After the focus is spoken, what the window says next waits for it rather than cutting it off.
constexpr int kFocusFirstMs = 700;
// Turned off, the last words ("self-voicing off") are said before the connection goes, or this long at most.
constexpr int kLastWordsMs = 5000;
// A speech server that has not answered for this long has stopped: the game falls silent rather than wait on
// it. Starting one (the first connection of a session starts it) takes a second or two.
constexpr int kAnswerLimitMs = 8000;

QString words(const char *text)
{
    return QCoreApplication::translate("voice::Voice", text);
}

// An environment variable of another process of this user, empty when it cannot be read.
QByteArray environmentOf(const QString &pid, const QByteArray &name)
{
    QFile file(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = name + '=';
    for (const QByteArray &entry : file.readAll().split('\0')) {
        if (entry.startsWith(prefix))
            return entry.mid(prefix.size());
    }
    return {};
}

// Orca, the desktop's screen reader, running for this desktop session: it does not always set the
// accessibility bus's ScreenReaderEnabled.
bool orcaRuns()
{
    // A screen reader hears the game through the accessibility bus, which the session bus leads to: without
    // one, none listens to this game.
    const QByteArray session = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (session.isEmpty())
        return false;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        if (pid.isEmpty() || !pid.at(0).isDigit())
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "orca")
            continue;
        if (QFileInfo(QStringLiteral("/proc/%1").arg(pid)).ownerId() != getuid())
            continue;
        // One on another desktop session is not this player's.
        if (environmentOf(pid, "DBUS_SESSION_BUS_ADDRESS") == session)
            return true;
    }
    return false;
}

} // namespace

// One connection to the speech server, on a thread of its own: libspeechd waits for every answer, and a server
// that stops answering must not stop the game. The voice sends it commands and hears back, both queued; what
// it hears from a connection it has let go of, it ignores.
class Speaker : public QObject
{
public:
    Speaker(Voice *voice, quint64 connection)
        : m_voice(voice)
        , m_id(connection)
    { }
    ~Speaker() override
    {
        const QMutexLocker lock(&s_mutex);
        s_speakers.remove(m_client);
    }

    bool open()
    {
        char *error = nullptr;
        m_connection = spd_open2("morastory", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
        free(error);
        if (!m_connection)
            return false;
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
        return true;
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

    void configure(int rate, int volume)
    {
        if (!m_connection)
            return;
        spd_set_voice_rate(m_connection, rate);
        // The server's scale runs from -100 to 100, its loudest.
        spd_set_volume(m_connection, volume * 2 - 100);
    }

    // Says `text`; `token` is the voice's name for it, reported back once it is finished, cut off or failed.
    void say(int token, const QString &text, const QString &language, bool interrupt)
    {
        if (!m_connection) {
            finished(token);
            return;
        }
        if (interrupt && !m_messages.isEmpty())
            spd_cancel(m_connection);
        if (language != m_language) {
            spd_set_language(m_connection, language.toLatin1().constData());
            m_language = language;
        }
        const int message = spd_say(m_connection, SPD_TEXT, text.toUtf8().constData());
        if (message <= 0)
            finished(token);
        else
            m_messages.insert(message, token);
    }

    void cancel()
    {
        if (m_connection && !m_messages.isEmpty())
            spd_cancel(m_connection);
    }

private:
    // On libspeechd's own thread: to the speaker's, where the message's token is known by the time it arrives
    // (spd_say has returned).
    static void onServerEvent(size_t message, size_t client, SPDNotificationType)
    {
        const QMutexLocker lock(&s_mutex);
        if (Speaker *speaker = s_speakers.value(int(client))) {
            QMetaObject::invokeMethod(
                speaker, [speaker, message] { speaker->finished(speaker->m_messages.take(int(message))); },
                Qt::QueuedConnection);
        }
    }

    void finished(int token)
    {
        if (token <= 0)
            return;
        Voice *voice = m_voice;
        const quint64 id = m_id;
        QMetaObject::invokeMethod(
            voice, [voice, id, token] { voice->onFinished(id, token); }, Qt::QueuedConnection);
    }

    static inline QMutex s_mutex;
    static inline QHash<int, Speaker *> s_speakers; // by the server's name for their connections

    Voice *m_voice;
    quint64 m_id;
    SPDConnection *m_connection = nullptr;
    int m_client = 0;
    QHash<int, int> m_messages; // the server's messages, to the voice's tokens
    QString m_language;
};

struct Voice::Server
{
    quint64 id;
    QThread *thread;
    Speaker *speaker;
};

Voice &Voice::instance()
{
    static Voice *voice = new Voice;
    return *voice;
}

Voice::Voice()
{
    preferences::onChange(preferences::kSelfVoicing, this, [this] { follow(); });
    preferences::onChange({ &preferences::kSpeechRate, &preferences::kSpeechVolume }, this,
                          [this] { applySettings(); });
    // A program without windows (a tool, a test) has no focus to speak.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_status == Status::On)
                sayFocus(now);
        });
    }
    m_watchdog.setSingleShot(true);
    m_watchdog.setInterval(kAnswerLimitMs);
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        // The server has stopped answering: the game falls silent and plays on.
        qInfo("The speech server has not answered for %d s: the game stops speaking.", kAnswerLimitMs / 1000);
        disconnectFromServer();
        if (m_status == Status::On)
            setStatus(Status::NoSpeech);
    });
    // The connection says goodbye to the server before the program ends, unless the server no longer listens.
    qAddPostRoutine([] {
        Voice &voice = instance();
        voice.disconnectFromServer();
        for (const QPointer<QThread> &thread : std::as_const(voice.m_threads)) {
            if (thread)
                thread->wait(1000);
        }
    });
    follow();
}

Voice::~Voice()
{
    disconnectFromServer();
}

QString Voice::statusText(Status status)
{
    switch (status) {
    case Status::ScreenReader:
        return words(QT_TR_NOOP("화면 낭독기가 켜져 있어 게임은 스스로 읽지 않습니다. 화면 낭독기가 읽어 줍니다."));
    case Status::NoSpeech:
        return words(QT_TR_NOOP(
            "음성을 낼 수 없어 읽어 주지 못합니다. 음성 서버(speech-dispatcher)가 없거나 응답하지 않습니다."));
    case Status::Off:
    case Status::On:
        break;
    }
    return {};
}

bool Voice::isScreenReaderRunning()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        QDBusMessage get
            = QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
        get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
        const QDBusReply<QDBusVariant> enabled = bus.call(get, QDBus::Block, 500);
        if (enabled.isValid() && enabled.value().variant().toBool())
            return true;
    }
    return orcaRuns();
}

void Voice::follow()
{
    const bool wanted = preferences::read(preferences::kSelfVoicing) == 1;
    if (!wanted) {
        if (m_status == Status::Off)
            return;
        const bool spoke = m_status == Status::On && m_server;
        setStatus(Status::Off);
        if (spoke) {
            // What says that it is off is still said (the window tells it next); then the game lets go of the
            // speech server.
            m_closing = true;
            m_lastWordsSaid = false;
            QTimer::singleShot(kLastWordsMs, this, [this] {
                if (m_closing)
                    disconnectFromServer();
            });
        } else {
            disconnectFromServer();
        }
        return;
    }
    // Turned on again before the last words of turning it off were done: a connection of its own, afresh.
    if (m_closing)
        disconnectFromServer();
    if (isScreenReaderRunning()) {
        disconnectFromServer();
        setStatus(Status::ScreenReader);
    } else {
        // Heard from once connected; silent, and saying so, if no server answers.
        connectToServer();
        setStatus(Status::On);
    }
}

void Voice::connectToServer()
{
    if (m_server)
        return;
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("speech"));
    const quint64 id = ++m_connections;
    auto *speaker = new Speaker(this, id);
    speaker->moveToThread(thread);
    connect(thread, &QThread::finished, speaker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    m_threads.removeAll(nullptr);
    m_threads.append(thread);
    thread->start();
    m_server.reset(new Server { id, thread, speaker });
    send([this, id](Speaker &server) {
        const bool opened = server.open();
        QMetaObject::invokeMethod(
            this,
            [this, id, opened] {
                // No server, and none could be started.
                if (!opened && m_server && m_server->id == id) {
                    disconnectFromServer();
                    if (m_status == Status::On)
                        setStatus(Status::NoSpeech);
                }
            },
            Qt::QueuedConnection);
    });
    applySettings();
}

void Voice::disconnectFromServer()
{
    m_closing = false;
    m_unanswered = 0;
    m_watchdog.stop();
    if (!m_server)
        return;
    // The connection closes on its own thread, which then ends; if the server no longer answers, it waits there
    // and the game does not.
    Speaker *speaker = m_server->speaker;
    QMetaObject::invokeMethod(
        speaker,
        [speaker] {
            speaker->close();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    m_server.reset();
    if (!m_pending.isEmpty()) {
        m_pending.clear();
        emit speakingChanged(false);
    }
}

void Voice::send(const std::function<void(Speaker &)> &command)
{
    Speaker *speaker = m_server->speaker;
    const quint64 id = m_server->id;
    if (m_unanswered++ == 0)
        m_watchdog.start();
    QMetaObject::invokeMethod(
        speaker,
        [this, speaker, id, command] {
            command(*speaker);
            QMetaObject::invokeMethod(
                this, [this, id] { answered(id); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void Voice::answered(quint64 connection)
{
    if (!m_server || m_server->id != connection || m_unanswered == 0)
        return;
    // Measured from the last answer: a server that answers keeps its connection however much it is sent.
    if (--m_unanswered == 0)
        m_watchdog.stop();
    else
        m_watchdog.start();
}

void Voice::applySettings()
{
    if (!m_server)
        return;
    const int rate = preferences::read(preferences::kSpeechRate);
    const int volume = preferences::read(preferences::kSpeechVolume);
    send([rate, volume](Speaker &server) { server.configure(rate, volume); });
}

void Voice::setStatus(Status status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit statusChanged(status);
}

void Voice::say(const QString &text, Mode mode)
{
    if (!m_server || (m_status != Status::On && (!m_closing || m_lastWordsSaid)))
        return;
    const QString spoken = spokenForm(text);
    if (spoken.isEmpty())
        return;
    // A screen reader started since: the game falls silent, its own speech cut off.
    if (!m_closing && isScreenReaderRunning()) {
        disconnectFromServer();
        setStatus(Status::ScreenReader);
        return;
    }
    const bool interrupt = mode == Mode::Interrupt && !m_pending.isEmpty();
    const QString language
        = i18n::currentLanguage() == i18n::Language::English ? QStringLiteral("en") : QStringLiteral("ko");
    const int token = ++m_tokens;
    send([token, spoken, language, interrupt](Speaker &server) { server.say(token, spoken, language, interrupt); });
    m_lastWordsSaid = m_closing;
    const bool was = isSpeaking();
    m_pending.insert(token);
    if (!was)
        emit speakingChanged(true);
}

void Voice::tell(const QString &text)
{
    const bool afterFocus = m_focusSaid.isValid() && m_focusSaid.elapsed() < kFocusFirstMs && isSpeaking();
    say(text, afterFocus ? Mode::Queue : Mode::Interrupt);
}

void Voice::stop()
{
    if (m_server && !m_pending.isEmpty())
        send([](Speaker &server) { server.cancel(); });
}

void Voice::onFinished(quint64 connection, int token)
{
    if (!m_server || m_server->id != connection || !m_pending.remove(token))
        return;
    if (m_pending.isEmpty()) {
        emit speakingChanged(false);
        if (m_closing)
            disconnectFromServer();
    }
}

void Voice::sayFocus(QWidget *widget)
{
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
    if (!control)
        return;
    QStringList parts { control->text(QAccessible::Name) };
    if (control->state().checkable)
        parts << (control->state().checked ? words(QT_TR_NOOP("선택됨")) : words(QT_TR_NOOP("선택 안 됨")));
    else if (const QString value = control->text(QAccessible::Value); !value.isEmpty())
        parts << value;
    parts << control->text(QAccessible::Description);
    parts.removeAll(QString());
    if (parts.isEmpty())
        return;
    say(parts.join(QLatin1Char('\n')));
    m_focusSaid.start();
}

QString Voice::spokenForm(const QString &text)
{
    static const QRegularExpression emoticons(QStringLiteral(
        // ^^ ^^; ^^;;   -_- =_= T_T -_-;;   ㅡㅡ;;   ;;   ~   and the jamo of chat-speak: ㅎ ㅠㅠ ㅋㅋ
        "\\^+[;:]*|(?<![A-Za-z0-9])[-=ㅡT]_+[-=ㅡT](?![A-Za-z0-9]);*|ㅡ+;*|;{2,}|~+|[\\x{3131}-\\x{318E}]+"));
    QString spoken = text;
    spoken.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    spoken.replace(QChar(0x2011), QLatin1Char('-')).remove(QChar(0x2060));
    spoken.remove(emoticons);
    // What is left of a line once its emoticons are gone.
    static const QRegularExpression spaces(QStringLiteral("[ \\t]{2,}"));
    spoken.replace(spaces, QStringLiteral(" "));
    return spoken.trimmed();
}

} // namespace voice
