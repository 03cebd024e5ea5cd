/*
 * Gives a test program a store in its own temporary folder by setting XDG_CONFIG_HOME, so the
 * object must exist before anything looks up the configuration path and must outlive the last use
 * of the store.
 */
#include "save/savedrecord.h"
#include "save/store.h"
#include "teststore.h"

#include <QFile>

namespace testing {

PrivateStore::PrivateStore()
{
    qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
}

PrivateStore::~PrivateStore() = default;

void PrivateStore::check() const
{
    if (!savedrecord::location().startsWith(m_folder.path()))
        qFatal("the saved record is not in the test's own folder: %s", qPrintable(savedrecord::location()));
}

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"), store::application());
}

void clearStore()
{
    QFile::remove(savedrecord::location());
}

bool storeIsFile()
{
    return true;
}

} // namespace testing
