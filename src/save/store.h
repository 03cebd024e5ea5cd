#pragma once

#include <QString>
#include <QVariant>

// The player's own settings store (application "morastory"), which keeps the saved game and the
// preferences in sections of their own: every key is "section/name". This is the one place that opens it.
//
// A write is durable before it returns. A store file that cannot be parsed is kept beside it as
// "<file>.damaged", byte for byte, and the store starts afresh, so that the write and every later one reach
// the disk. A write the store refuses (a full disk, a folder in the file's place) is kept for the rest of the
// run instead, so that the game can still be played through; reads see it.
namespace store {

// The stored value, the one kept for the run if the store refused it, or an invalid QVariant.
QVariant read(const QString &key);

// Returns false when the store refused the value.
bool write(const QString &key, const QVariant &value);

// Where the store lives on this machine.
QString location();

// The application whose store is opened: "morastory", or the name a test program keeps a store of its own
// under (where the store is the registry, no folder can hold it apart).
QString application();
void useApplication(const QString &name);

} // namespace store
