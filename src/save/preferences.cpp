#include "save/preferences.h"

#include <QHash>
#include <QSettings>

#include <algorithm>

namespace preferences {
namespace {

QString key(const Setting &setting)
{
    return QStringLiteral("preferences/") + QLatin1String(setting.key);
}

// Values the store refused to keep, used for the rest of the run.
QHash<QString, int> &unsaved()
{
    static QHash<QString, int> values;
    return values;
}

} // namespace

int read(const Setting &setting)
{
    if (const auto it = unsaved().constFind(QLatin1String(setting.key)); it != unsaved().cend())
        return *it;
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"),
                          QStringLiteral("morastory"));
    bool ok = false;
    const int value = store.value(key(setting)).toString().trimmed().toInt(&ok);
    return ok && value >= setting.lowest && value <= setting.highest ? value : setting.fallback;
}

bool write(const Setting &setting, int value)
{
    value = std::clamp(value, setting.lowest, setting.highest);
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"),
                    QStringLiteral("morastory"));
    store.setValue(key(setting), value);
    store.sync();
    const bool saved = store.status() == QSettings::NoError;
    if (saved)
        unsaved().remove(QLatin1String(setting.key));
    else
        unsaved().insert(QLatin1String(setting.key), value);
    emit changes().changed(QLatin1String(setting.key));
    return saved;
}

Changes &changes()
{
    static Changes instance;
    return instance;
}

} // namespace preferences
