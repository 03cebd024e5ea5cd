#include "save/savedrecord.h"
#include "save/store.h"
#include "teststore.h"

#include <QCoreApplication>

namespace testing {
namespace {

// The key the game's stores are under; each test program's is a key of its own beside the player's.
const char kParent[] = "HKEY_CURRENT_USER\\Software\\morastory";

// A name no other test program running now has: its process's.
QString testApplication()
{
    return QStringLiteral("test-%1").arg(QCoreApplication::applicationPid());
}

} // namespace

PrivateStore::PrivateStore()
{
    store::useApplication(testApplication());
}

PrivateStore::~PrivateStore()
{
    QSettings parent(QString::fromLatin1(kParent), QSettings::NativeFormat);
    parent.remove(store::application());
    parent.sync();
    store::useApplication(QStringLiteral("morastory"));
}

void PrivateStore::check() const
{
    if (store::application() == QLatin1String("morastory")
        || !savedrecord::location().endsWith(QLatin1Char('\\') + store::application()))
        qFatal("the saved record is not in the test's own key: %s", qPrintable(savedrecord::location()));
}

QSettings openStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("morastory"), store::application());
}

void clearStore()
{
    QSettings settings = openStore();
    settings.clear();
    settings.sync();
}

bool storeIsFile()
{
    return false;
}

} // namespace testing
