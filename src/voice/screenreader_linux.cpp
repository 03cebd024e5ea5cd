// Whether a screen reader runs on a Linux desktop: the accessibility bus says so, or Orca runs in this session.

#include "voice/screenreader.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <unistd.h>

namespace voice {
namespace {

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

class AccessibilityBus final : public ScreenReaderCheck
{
public:
    bool isRunning() override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (bus.isConnected()) {
            QDBusMessage get = QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
            get << QStringLiteral("org.a11y.Status") << QStringLiteral("ScreenReaderEnabled");
            const QDBusReply<QDBusVariant> enabled = bus.call(get, QDBus::Block, 500);
            if (enabled.isValid() && enabled.value().variant().toBool())
                return true;
        }
        return orcaRuns();
    }
};

} // namespace

std::unique_ptr<ScreenReaderCheck> makeScreenReaderCheck()
{
    return std::make_unique<AccessibilityBus>();
}

} // namespace voice
