/*
 * Holds back what Qt logs while the application object is being made, and turns its fatal abort
 * into one plain line and exit code 1 when no display can be reached. Call
 * holdWindowSystemMessages() before making the QApplication and releaseWindowSystemMessages()
 * after it; on a fatal message the handler releases by itself. Whether a display is there is found
 * by connecting to those the environment names.
 */
#include "startup/display.h"

#include <QFile>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace {

// A message Qt gave while its window system started, kept to be given again.
struct HeldMessage
{
    QtMsgType type;
    // Copies, since the context's pointers need not outlive the handler call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

// Keeps null apart from empty, so that pointer() can give back null where Qt gave null.
QByteArray nullable(const char *text)
{
    return text ? QByteArray(text) : QByteArray();
}

const char *pointer(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

void holdingHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray line = noDisplayMessage(QProcessEnvironment::systemEnvironment());
        if (!line.isEmpty()) {
            std::fprintf(stderr, "%s\n", line.constData());
            std::fflush(stderr);
            // Nothing has been written yet that an orderly exit would have to finish.
            std::_Exit(1);
        }
        // Puts the earlier handler back first, so the held messages come out before the fatal one
        // and the call below does not end up in this function again.
        releaseWindowSystemMessages();
        qt_message_output(type, context, text);
        return;
    }
    const std::lock_guard lock(heldMutex);
    held.push_back(
        { type, nullable(context.file), context.line, nullable(context.function), nullable(context.category), text });
}

bool xServerAnswers(const QString &display)
{
    // xcb_connect() returns an object even on failure, never null, so it is always checked for an
    // error and always disconnected.
    xcb_connection_t *connection = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

bool waylandAnswers(const QString &display, const QString &runtimeFolder)
{
    // An absolute name is used as it is; "wayland-0" with the folder "/run/user/1000" becomes
    // "/run/user/1000/wayland-0".
    QString path = display;
    if (!display.startsWith(QLatin1Char('/'))) {
        if (runtimeFolder.isEmpty())
            return false;
        path = runtimeFolder + QLatin1Char('/') + display;
    }
    const QByteArray socketPath = QFile::encodeName(path);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // A path that just fills sun_path is refused too: one byte must stay for the ending zero,
    // which the zeroed address supplies.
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

void holdWindowSystemMessages()
{
    previousHandler = qInstallMessageHandler(holdingHandler);
}

void releaseWindowSystemMessages()
{
    // Null means that nothing is being held, so a second release does nothing.
    if (!previousHandler)
        return;
    // Must come before the loop below, or each message given again would be held again.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    std::vector<HeldMessage> messages;
    {
        // The lock covers only the swap, so no message handler runs under it.
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(pointer(message.file), message.line, pointer(message.function),
                                         pointer(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

QByteArray noDisplayMessage(const QProcessEnvironment &environment)
{
    // Only the platforms that live on a display; "offscreen", "vnc" or "eglfs" fail for reasons of their own.
    const QStringList platforms
        = environment.value(QStringLiteral("QT_QPA_PLATFORM")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // One other platform in the list is enough for an empty result: "xcb;offscreen" stops at its
    // second entry. An unset variable gives an empty list and goes on to the displays.
    for (const QString &platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0);
        if (name != QLatin1String("xcb") && !name.startsWith(QLatin1String("wayland")))
            return {};
    }
    const QString x = environment.value(QStringLiteral("DISPLAY"));
    const QString wayland = environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    QString why;
    if (x.isEmpty() && wayland.isEmpty()) {
        why = QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    } else {
        // One display that answers is enough: the failure then has another cause, and Qt's own
        // message is the one to show.
        if (!x.isEmpty() && xServerAnswers(x))
            return {};
        if (!wayland.isEmpty() && waylandAnswers(wayland, environment.value(QStringLiteral("XDG_RUNTIME_DIR"))))
            return {};
        if (wayland.isEmpty())
            why = QStringLiteral("DISPLAY=%1 cannot be reached").arg(x);
        else if (x.isEmpty())
            why = QStringLiteral("WAYLAND_DISPLAY=%1 cannot be reached").arg(wayland);
        else
            why = QStringLiteral("neither DISPLAY=%1 nor WAYLAND_DISPLAY=%2 can be reached").arg(x, wayland);
    }
    return QStringLiteral("morastory: no display to show the game on (%1); start it from a desktop session, "
                          "or with QT_QPA_PLATFORM=offscreen (or another Qt platform) for testing")
        .arg(why)
        .toLocal8Bit();
}
