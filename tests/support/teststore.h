#pragma once

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

namespace testing {

// The saved record and the preferences of a test program, kept apart from the player's and from every other
// test program's while it runs: a folder of its own on Linux (XDG_CONFIG_HOME), a registry key of its own on
// Windows, removed when it ends. Made before the application, checked after it.
class PrivateStore
{
public:
    PrivateStore();
    ~PrivateStore();
    PrivateStore(const PrivateStore &) = delete;
    PrivateStore &operator=(const PrivateStore &) = delete;

    // Stops the program unless the saved record is in the private store.
    void check() const;

private:
    QTemporaryDir m_folder;
};

// The store as the game opens it, for tests that read its sections.
QSettings openStore();
// Everything in the store gone: no saved game, no preferences.
void clearStore();
// Whether the store is a file (Linux), which tests may write by hand or damage, or the registry (Windows).
bool storeIsFile();
// The store made to hold what an INI text says, and only that: the text itself where the store is a file, each
// value read from it (as QSettings reads an INI file) where it is the registry.
bool putInStore(const QByteArray &ini);
// A section of the store as its INI text: the file's own bytes from its "[name]" line, or, from the registry,
// "[name]" and a "key=value" line a key, in the order of the keys' names.
QByteArray storeSection(const QString &name);

} // namespace testing
