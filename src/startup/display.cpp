/*
 * Holds back Qt's messages while its window system starts, then either replays them or ends the
 * program with one line. Holding installs holdingHandler, which queues copies under a mutex.
 * Releasing restores the earlier handler and sends the queue through it in order. A fatal message
 * is decided on the spot, because Qt aborts once its handler returns.
 */
#include "startup/display.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace {

// A message Qt gave while its window system started, kept to be given again.
struct HeldMessage
{
    QtMsgType type;
    // Owned copies, as the context's pointers need not outlive the handler call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
// Also the mark that holding is on: null makes a release do nothing.
QtMessageHandler previousHandler = nullptr;

// Null stays distinct from empty, so that pointer can give null back on replay.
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
        // The held messages go out first, so the fatal one keeps its place as the last. This must
        // run without heldMutex, which the release locks itself.
        releaseWindowSystemMessages();
        qt_message_output(type, context, text);
        return;
    }
    const std::lock_guard lock(heldMutex);
    held.push_back(
        { type, nullable(context.file), context.line, nullable(context.function), nullable(context.category), text });
}

} // namespace

void holdWindowSystemMessages()
{
    previousHandler = qInstallMessageHandler(holdingHandler);
}

void releaseWindowSystemMessages()
{
    if (!previousHandler)
        return;
    // Restored before the replay, or qt_message_output would hand each message back to
    // holdingHandler.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
    std::vector<HeldMessage> messages;
    {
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
    const QString why = whyNoDisplay(environment);
    if (why.isEmpty())
        return {};
    return QStringLiteral("morastory: no display to show the game on (%1); start it from a desktop session, "
                          "or with QT_QPA_PLATFORM=offscreen (or another Qt platform) for testing")
        .arg(why)
        .toLocal8Bit();
}
