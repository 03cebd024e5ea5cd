/*
 * Reads and writes whole-number settings through the store, putting every value that comes back
 * through one range check and signalling after each write.
 */
#include "save/preferences.h"

#include "save/store.h"

#include <algorithm>

namespace preferences {
namespace {

QString key(const Setting &setting)
{
    return QStringLiteral("preferences/") + QLatin1String(setting.key);
}

} // namespace

int read(const Setting &setting)
{
    return valueOf(setting, store::read(key(setting)));
}

int valueOf(const Setting &setting, const QVariant &stored)
{
    bool ok = false;
    int value = stored.toString().trimmed().toInt(&ok);
    // The address picks out the scale, so pass kScale itself, never a copy: a stored "2" becomes
    // 200, where unconverted it would fall below 100 and read as the default.
    if (ok && &setting == &kScale && (value == 1 || value == 2))
        value *= 100;
    return ok && value >= setting.lowest && value <= setting.highest ? value : setting.fallback;
}

bool write(const Setting &setting, int value)
{
    const bool saved = store::write(key(setting), std::clamp(value, setting.lowest, setting.highest));
    emit changes().changed(setting);
    return saved;
}

Changes &changes()
{
    static Changes instance;
    return instance;
}

} // namespace preferences
