/*
 * Tries the connections themselves to learn whether a window could be shown. whyNoDisplay() lets a
 * platform that needs no display pass, then probes DISPLAY and after it WAYLAND_DISPLAY, and the
 * first that answers ends the search with an empty string. When neither answers it returns a
 * sentence naming what was tried.
 */
#include "startup/display.h"

#include <QFile>
#include <QStringList>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

// A Linux desktop: an X server (DISPLAY, asked through libxcb) or a Wayland compositor (WAYLAND_DISPLAY, its
// socket in XDG_RUNTIME_DIR).

namespace {

bool xServerAnswers(const QString &display)
{
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    // xcb_connect() returns an object even when it fails, so the error is asked for here and the
    // object is disconnected either way.
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandAnswers(const QString &display, const QString &runtimeFolder)
{
    QString path = display;
    // An absolute path is used as it stands; a bare "wayland-0" with the folder "/run/user/1000"
    // becomes "/run/user/1000/wayland-0".
    if (!display.startsWith(QLatin1Char('/'))) {
        if (runtimeFolder.isEmpty())
            return false;
        path = runtimeFolder + QLatin1Char('/') + display;
    }
    const QByteArray socketPath = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The path must leave room for its closing zero, which the zeroed address supplies: with 108
    // bytes, 107 still fit.
    if (socketPath.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool answers = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return answers;
}

} // namespace

QString whyNoDisplay(const QProcessEnvironment &environment)
{
    // Only the platforms that live on a display; "offscreen", "vnc" or "eglfs" fail for reasons of their own.
    const QStringList platforms
        = environment.value(QStringLiteral("QT_QPA_PLATFORM")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // An unset variable gives an empty list and goes on to the probes, while one other platform,
    // as in "xcb;offscreen", ends the check.
    for (const QString &platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return {};
    }
    const QString x = environment.value(QStringLiteral("DISPLAY"));
    const QString wayland = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (x.isEmpty() && wayland.isEmpty())
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    if (!x.isEmpty() && xServerAnswers(x))
        return {};
    if (!wayland.isEmpty() && waylandAnswers(wayland, environment.value(QStringLiteral("XDG_RUNTIME_DIR"))))
        return {};
    if (wayland.isEmpty())
        return QStringLiteral("DISPLAY=%1 cannot be reached").arg(x);
    if (x.isEmpty())
        return QStringLiteral("WAYLAND_DISPLAY=%1 cannot be reached").arg(wayland);
    // Both values go in by one arg() call, so a "%2" inside the first is not replaced.
    return QStringLiteral("neither DISPLAY=%1 nor WAYLAND_DISPLAY=%2 can be reached").arg(x, wayland);
}
