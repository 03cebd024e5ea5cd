/*
 * Turns what the store holds into whole numbers within each setting's range, and writes such
 * numbers back. A read goes through key and the store to valueOf, which applies the rules for odd
 * values. A write clamps, stores, then emits the signal of one shared Changes object, which runs
 * the callbacks connected by onChange. No value is kept here, so a callback learns the new one by
 * reading again.
 */
#include "save/preferences.h"

#include "save/store.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstring>
#include <vector>

namespace preferences {
namespace {

QString key(const Setting &setting)
{
    return QStringLiteral("preferences/") + QLatin1String(setting.key);
}

bool same(const Setting &one, const Setting &other)
{
    // Each is stored under a key of its own.
    return std::strcmp(one.key, other.key) == 0;
}

// Tells every write, each to those who follow what was written.
class Changes : public QObject
{
    Q_OBJECT
signals:
    void changed(const preferences::Setting &setting);
};

Changes &changes()
{
    static Changes instance;
    return instance;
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
    if (!ok)
        return setting.fallback;
    // For kScale a stored "2" becomes 200. This comes before the range check, which would turn 2
    // into the fallback.
    for (const Earlier &earlier : setting.earlier) {
        if (value == earlier.stored) {
            value = earlier.readsAs;
            break;
        }
    }
    // Out of range gives the fallback, not the nearest bound: a stored scale of 500 reads as 100,
    // though write(500) stores 400.
    return value >= setting.lowest && value <= setting.highest ? value : setting.fallback;
}

bool write(const Setting &setting, int value)
{
    const bool saved = store::write(key(setting), std::clamp(value, setting.lowest, setting.highest));
    // Emitted even when the save was refused, since the store then keeps the value for the run and
    // reads return it.
    emit changes().changed(setting);
    return saved;
}

QString label(const Setting &setting)
{
    return setting.label ? QCoreApplication::translate(setting.section, setting.label) : QString();
}

QString told(const Setting &setting, int value)
{
    if (setting.toldValue)
        return QCoreApplication::translate(setting.section, setting.toldValue).arg(value);
    const int index = value - setting.lowest;
    if (index < 0 || index >= int(setting.told.size()) || !setting.told[index])
        return {};
    return QCoreApplication::translate(setting.section, setting.told[index]);
}

QString told(const Setting &setting)
{
    return told(setting, read(setting));
}

void onChange(const Setting &setting, QObject *receiver, std::function<void()> apply)
{
    onChange({ &setting }, receiver, std::move(apply));
}

void onChange(std::initializer_list<const Setting *> settings, QObject *receiver, std::function<void()> apply)
{
    // The connection ends with receiver. The list's pointers are copied, but not the settings,
    // which must outlive it.
    QObject::connect(
        &changes(), &Changes::changed, receiver,
        [followed = std::vector<const Setting *>(settings), apply = std::move(apply)](const Setting &changed) {
            if (std::any_of(followed.begin(), followed.end(),
                            [&changed](const Setting *s) { return same(*s, changed); }))
                apply();
        });
}

} // namespace preferences

#include "preferences.moc"
