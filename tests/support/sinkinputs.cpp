/*
 * Runs pactl anew on each call and turns its text into one table of properties per stream or
 * client. The parser walks the lines once: a header starts a new table, and the lines after it
 * fill that table until the next header. Nothing is cached, so two calls in a row may see
 * different streams.
 */
#include "sinkinputs.h"

#include <QProcess>
#include <QRegularExpression>

namespace testing {

namespace {

// What `pactl list KIND` says of each of the server's objects of that kind, whose sections start with HEADER
// and its number.
QList<Stream> listed(const char *kind, QLatin1String header)
{
    // The value runs to the last quote of the line, so quotes inside a name are kept.
    static const QRegularExpression property(QLatin1String(R"re(^([\w.]+) = "(.*)"$)re"));
    static const QRegularExpression buffered(QLatin1String(R"(^Buffer Latency: (\d+) usec$)"));
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Headers and the latency line are matched in English; a translated listing would give no
    // streams.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), { QStringLiteral("list"), QString::fromLatin1(kind) });
    // If pactl cannot start, the output is empty, which callers cannot tell from a server without
    // streams.
    pactl.waitForFinished();
    QList<Stream> streams;
    for (const QString &row : QString::fromUtf8(pactl.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        const QString line = row.trimmed();
        if (line.startsWith(header)) {
            streams.append(Stream());
            streams.last().insert(QStringLiteral("index"), line.mid(header.size()));
        } else if (streams.isEmpty())
            continue;
        else if (const auto m = property.match(line); m.hasMatch())
            streams.last().insert(m.captured(1), m.captured(2));
        else if (const auto m = buffered.match(line); m.hasMatch())
            streams.last().insert(QStringLiteral("buffered.usec"), m.captured(1));
    }
    return streams;
}

} // namespace

QList<Stream> sinkInputs()
{
    return listed("sink-inputs", QLatin1String("Sink Input #"));
}

QList<Stream> clients()
{
    return listed("clients", QLatin1String("Client #"));
}

std::optional<Stream> sinkInput(const QString &mediaName)
{
    for (const Stream &stream : sinkInputs()) {
        if (stream.value(QStringLiteral("media.name")) == mediaName)
            return stream;
    }
    return std::nullopt;
}

} // namespace testing
