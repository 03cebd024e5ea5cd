#include "assets/assets.h"

#include "i18n/language.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPixmapCache>
#include <QRegularExpression>

static void initPictureResources()
{
    // The pictures live in a static library; their resource must be registered by hand.
    Q_INIT_RESOURCE(pictures);
}

namespace assets {
namespace {

QString resolve(const QString &id)
{
    // The city window's item panel is the intro window's picture.
    if (id == QLatin1String("newcity/Picture4"))
        return QStringLiteral("speaknew/Picture4");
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
    const QString file = resolve(id) + (dense ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
    // A picture with lettering has its own drawing for each language; the others are the same in both.
    QString path = QStringLiteral(":/pictures/") + file;
    if (i18n::currentLanguage() != i18n::Language::Korean) {
        const QString translated
            = QStringLiteral(":/pictures/%1/").arg(i18n::languageCode(i18n::currentLanguage())) + file;
        if (QFile::exists(translated))
            path = translated;
    }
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

QPixmap picture(const QString &id, double scale)
{
    if (scale == 1.0)
        return picture(id);
    const double screen = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QString key = QStringLiteral("%1@%2").arg(id).arg(scale);
    QPixmap pixmap;
    if (QPixmapCache::find(key + QLatin1Char('/') + i18n::languageCode(i18n::currentLanguage()), &pixmap))
        return pixmap;
    // The densest drawing, brought to the device pixels of its size on screen.
    const QPixmap drawn = picture(id);
    if (drawn.isNull())
        return drawn;
    const QSize logical = (QSizeF(drawn.size()) / drawn.devicePixelRatio() * scale).toSize();
    pixmap = drawn.scaled(logical * screen, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(screen);
    QPixmapCache::insert(key + QLatin1Char('/') + i18n::languageCode(i18n::currentLanguage()), pixmap);
    return pixmap;
}

QIcon icon()
{
    ensureResources();
    // Every size the art has ("icon-32.png", "icon-16.png"); the window system picks one.
    static const QRegularExpression sized(QStringLiteral("^icon-(\\d+)\\.png$"));
    QIcon result;
    const QDir app(QStringLiteral(":/pictures/app"));
    for (const QString &file : app.entryList(QDir::Files)) {
        if (const QRegularExpressionMatch m = sized.match(file); m.hasMatch()) {
            const int size = m.captured(1).toInt();
            result.addFile(app.filePath(file), QSize(size, size));
        }
    }
    return result;
}

} // namespace assets
