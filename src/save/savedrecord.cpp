#include "save/savedrecord.h"

#include <QFile>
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

} // namespace

QString read(const char *name)
{
    QSettings store = openStore();
    return asText(store.value(key(name)));
}

bool write(const char *name, const QString &value)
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

QString location()
{
    return openStore().fileName();
}

} // namespace savedrecord
