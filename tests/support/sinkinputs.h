#pragma once

// The streams the sound server plays, as the desktop's mixer sees them: read from `pactl list sink-inputs`,
// for the sound tests and the sound benchmark.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace testing {

// One stream's properties ("media.name", "application.name", …), in "buffered.usec" how much of it the
// server holds, and in "index" its number on the server.
using Stream = QHash<QString, QString>;

QList<Stream> sinkInputs();
// The programs connected to the server, with the same kinds of properties ("application.name", …).
QList<Stream> clients();
// The stream of that name (the game names its streams after their files), if the server plays one.
std::optional<Stream> sinkInput(const QString &mediaName);

} // namespace testing
