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
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QWidget>
#include <libspeechd.h>
#include <unistd.h>

namespace voice {
namespace {

// The voice the speech server's callbacks reach, on its thread.
QPointer<Voice> g_voice;

// After the focus is spoken, what the window says next waits for it rather than cutting it off.
constexpr int kFocusFirstMs = 700;
// Turned off, the last words ("self-voicing off") are said before the connection goes, or this long at most.
constexpr int kLastWordsMs = 5000;

QString words(const char *text)
{
    return QCoreApplication::translate("Voice", text);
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

void onSpeechEvent(size_t message, size_t, SPDNotificationType kind)
{
    // On the speech server's thread.
    if (Voice *voice = g_voice.data())
        QMetaObject::invokeMethod(voice, "onEvent", Qt::QueuedConnection, Q_ARG(int, int(message)),
                                  Q_ARG(int, int(kind)));
}

} // namespace

struct Voice::Server
{
    SPDConnection *connection;
};

Voice &Voice::instance()
{
    static Voice *voice = new Voice;
    return *voice;
}

Voice::Voice()
{
    g_voice = this;
    connect(&preferences::changes(), &preferences::Changes::changed, this, [this](const preferences::Setting &s) {
        if (&s == &preferences::kSelfVoicing)
            follow();
        else if (&s == &preferences::kSpeechRate || &s == &preferences::kSpeechVolume)
            applySettings();
    });
    // A program without windows (a tool, a test) has no focus to speak.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        connect(app, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && m_status == Status::On)
                sayFocus(now);
        });
    }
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
        return words(
            QT_TR_NOOP("이 컴퓨터에서는 음성을 낼 수 없어 읽어 주지 못합니다 (speech-dispatcher가 없습니다)."));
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
        setStatus(connectToServer() ? Status::On : Status::NoSpeech);
    }
}

bool Voice::connectToServer()
{
    if (m_server)
        return true;
    char *error = nullptr;
    SPDConnection *connection = spd_open2("morastory", "main", nullptr, SPD_MODE_THREADED, nullptr, 1, &error);
    free(error);
    if (!connection)
        return false;
    m_server.reset(new Server { connection });
    connection->callback_end = onSpeechEvent;
    connection->callback_cancel = onSpeechEvent;
    spd_set_notification_on(connection, SPD_END);
    spd_set_notification_on(connection, SPD_CANCEL);
    spd_set_data_mode(connection, SPD_DATA_TEXT);
    spd_set_punctuation(connection, SPD_PUNCT_NONE);
    m_language.clear();
    applySettings();
    return true;
}

void Voice::disconnectFromServer()
{
    m_closing = false;
    if (!m_server)
        return;
    // Only the game's own speech, never a screen reader's.
    spd_cancel(m_server->connection);
    spd_close(m_server->connection);
    m_server.reset();
    m_language.clear();
    if (!m_pending.isEmpty()) {
        m_pending.clear();
        emit speakingChanged(false);
    }
}

void Voice::applySettings()
{
    if (!m_server)
        return;
    spd_set_voice_rate(m_server->connection, preferences::read(preferences::kSpeechRate));
    // The server's scale runs from -100 to 100, its loudest.
    spd_set_volume(m_server->connection, preferences::read(preferences::kSpeechVolume) * 2 - 100);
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
    if (mode == Mode::Interrupt && !m_pending.isEmpty())
        spd_cancel(m_server->connection);
    const QString language
        = i18n::currentLanguage() == i18n::Language::English ? QStringLiteral("en") : QStringLiteral("ko");
    if (language != m_language) {
        spd_set_language(m_server->connection, language.toLatin1().constData());
        m_language = language;
    }
    const int message = spd_say(m_server->connection, SPD_TEXT, spoken.toUtf8().constData());
    if (message <= 0)
        return;
    m_lastWordsSaid = m_closing;
    const bool was = isSpeaking();
    m_pending.insert(message);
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
        spd_cancel(m_server->connection);
}

void Voice::onEvent(int message, int kind)
{
    Q_UNUSED(kind);
    if (!m_pending.remove(message))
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
    spoken.remove(emoticons);
    // What is left of a line once its emoticons are gone.
    static const QRegularExpression spaces(QStringLiteral("[ \\t]{2,}"));
    spoken.replace(spaces, QStringLiteral(" "));
    return spoken.trimmed();
}

} // namespace voice
