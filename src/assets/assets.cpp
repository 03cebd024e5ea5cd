#include "assets/assets.h"

#include "assets/assettable.h"

#include <QGuiApplication>
#include <QPixmapCache>

static void initPictureResources()
{
    // The pictures live in a static library; their resource must be registered by hand.
    Q_INIT_RESOURCE(pictures);
}

namespace assets {
namespace {

QString resolve(const QString &id)
{
    for (const auto &[alias, target] : kAliases) {
        if (id == QLatin1String(alias.data(), qsizetype(alias.size())))
            return QLatin1String(target.data(), qsizetype(target.size()));
    }
    return id;
}

void ensureResources()
{
    static const bool done = (initPictureResources(), true);
    Q_UNUSED(done);
}

} // namespace

QPixmap picture(const QString &id)
{
    ensureResources();
    // On a screen of more than one device pixel to the logical pixel, the picture drawn at twice the size:
    // the same size on screen, with sharp lettering.
    const bool dense = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
    const QString path
        = QStringLiteral(":/pictures/") + resolve(id) + (dense ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
    QPixmap pixmap;
    if (!QPixmapCache::find(path, &pixmap)) {
        pixmap.load(path);
        if (!pixmap.isNull()) {
            pixmap.setDevicePixelRatio(dense ? 2.0 : 1.0);
            QPixmapCache::insert(path, pixmap);
        }
    }
    return pixmap;
}

QIcon icon()
{
    ensureResources();
    QIcon result;
    for (int size : kIconSizes)
        result.addFile(QStringLiteral(":/pictures/app/icon-%1.png").arg(size), QSize(size, size));
    return result;
}

} // namespace assets
