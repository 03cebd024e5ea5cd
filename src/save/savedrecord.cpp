#include "save/savedrecord.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

namespace savedrecord {
namespace {

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"),
                     QStringLiteral("morastory"));
}

QString key(const char *name)
{
    return QStringLiteral("game/") + QLatin1String(name);
}

// A store edited by hand or damaged may hold a list or another type where the game wrote text.
QString asText(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::QStringList:
        return value.toStringList().join(QLatin1Char(','));
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.canConvert<QString>() ? value.toString() : QString();
    }
}

// Values the store refused to keep. The run goes on with them, so that a game whose record cannot be
// written (a full disk, a folder in the file's place) is still played through; they are not saved.
QHash<QString, QString> &unsaved()
{
    static QHash<QString, QString> values;
    return values;
}

} // namespace

QString read(const char *name)
{
    if (const auto it = unsaved().constFind(QLatin1String(name)); it != unsaved().cend())
        return *it;
    QSettings store = openStore();
    return asText(store.value(key(name)));
}

static bool writeToStore(const char *name, const QString &value)
{
    QByteArray before;
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSettings store = openStore();
        if (attempt == 0) {
            QFile file(store.fileName());
            if (file.open(QIODevice::ReadOnly))
                before = file.readAll();
        }
        store.setValue(key(name), value);
        // QSettings writes through a temporary file that replaces the old one, so the file is never
        // half-written.
        store.sync();
        if (store.status() != QSettings::FormatError)
            return store.status() == QSettings::NoError;
        // A store file that cannot be parsed would keep the game from ever saving again. Keep what it
        // held beside it for the player, and start afresh.
        QSaveFile damaged(store.fileName() + QStringLiteral(".damaged"));
        if (!damaged.open(QIODevice::WriteOnly) || damaged.write(before) != before.size() || !damaged.commit())
            return false;
        QFile::remove(store.fileName());
    }
    return false;
}

bool write(const char *name, const QString &value)
{
    const bool saved = writeToStore(name, value);
    if (saved)
        unsaved().remove(QLatin1String(name));
    else
        unsaved().insert(QLatin1String(name), value);
    return saved;
}

QString location()
{
    return openStore().fileName();
}

} // namespace savedrecord
