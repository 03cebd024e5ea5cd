#include "save/store.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSettings>

namespace store {
namespace {

QString &applicationName()
{
    static QString name = QStringLiteral("morastory");
    return name;
}

QSettings open()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"), applicationName());
}

QHash<QString, QVariant> &unsaved()
{
    static QHash<QString, QVariant> values;
    return values;
}

bool save(const QString &key, const QVariant &value)
{
    QByteArray before;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSettings settings = open();
        if (attempt == 0) {
            QFile file(settings.fileName());
            if (file.open(QIODevice::ReadOnly))
                before = file.readAll();
        }
        settings.setValue(key, value);
        // QSettings writes through a temporary file that replaces the old one, so the file is never
        // half-written.
        settings.sync();
        if (settings.status() != QSettings::FormatError)
            return settings.status() == QSettings::NoError;
        // A file that cannot be parsed would keep the game from ever saving again. Keep what it held beside
        // it for the player, and start afresh.
        QSaveFile damaged(settings.fileName() + QStringLiteral(".damaged"));
        if (!damaged.open(QIODevice::WriteOnly) || damaged.write(before) != before.size() || !damaged.commit())
            return false;
        QFile::remove(settings.fileName());
    }
    return false;
}

} // namespace

QVariant read(const QString &key)
{
    if (const auto it = unsaved().constFind(key); it != unsaved().cend())
        return *it;
    return open().value(key);
}

bool write(const QString &key, const QVariant &value)
{
    const bool saved = save(key, value);
    if (saved)
        unsaved().remove(key);
    else
        unsaved().insert(key, value);
    return saved;
}

QString location()
{
    return open().fileName();
}

QString application()
{
    return applicationName();
}

void useApplication(const QString &name)
{
    applicationName() = name;
    unsaved().clear();
}

} // namespace store
