#include "save/savedrecord.h"

#include "save/store.h"

#include <QStringList>

namespace savedrecord {
namespace {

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
    return asText(store::read(key(name)));
}

bool write(const char *name, const QString &value)
{
    return store::write(key(name), value);
}

QString location()
{
    return store::location();
}

} // namespace savedrecord
