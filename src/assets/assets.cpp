#include "assets/assets.h"

#include "i18n/language.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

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

// The pictures drawn so far, by resource and ratio; a window closing lets go of them (forgetPictures()).
QHash<QString, QPixmap> &drawn()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

// The rendering to draw from at that ratio: the one of that many times the size where the ratio is a whole
// number the build renders, else the next larger one, brought down (above the largest, the largest, brought
// up).
int renderingFor(qreal ratio)
{
    const int whole = qRound(ratio);
    if (qFuzzyCompare(ratio, qreal(whole)))
        return std::clamp(whole, 1, kLargestRendering);
    return std::clamp(int(std::ceil(ratio)), 1, kLargestRendering);
}

// The rendering's file in the resource, in the language the game shows where the picture has lettering.
QString renderingPath(const QString &id, int times)
{
    const QString file = resolve(id) + (times == 1 ? QStringLiteral(".png") : QStringLiteral("@%1x.png").arg(times));
    if (i18n::currentLanguage() != i18n::Language::Korean) {
        const QString translated
            = QStringLiteral(":/pictures/%1/").arg(i18n::languageCode(i18n::currentLanguage())) + file;
        if (QFile::exists(translated))
            return translated;
    }
    return QStringLiteral(":/pictures/") + file;
}

// The picture in round(size × ratio) pixels, marked with the screen's ratio: it shows at ratio ÷ screen times
// its size.
QPixmap draw(const QString &id, qreal deviceRatio, qreal screen)
{
    ensureResources();
    const qreal ratio = deviceRatio > 0 && std::isfinite(deviceRatio) ? deviceRatio : 1.0;
    const int times = renderingFor(ratio);
    const QString path = renderingPath(id, times);
    const QString key = path + QLatin1Char('|') + QString::number(ratio, 'g', 12) + QLatin1Char('|')
        + QString::number(screen, 'g', 12);
    if (const auto found = drawn().constFind(key); found != drawn().cend())
        return *found;

    QImage image(path);
    if (image.isNull())
        return {};
    // The renderings are exactly that many times the picture's size.
    const QSize size = image.size() / times;
    const QSize pixels(qRound(size.width() * ratio), qRound(size.height() * ratio));
    if (image.size() != pixels) {
        // Averaged over the rendering's pixels (premultiplied, so see-through edges keep their colour): as
        // sharp as a drawing at that size, where blowing up a smaller one would blur the lettering.
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(screen > 0 && std::isfinite(screen) ? screen : ratio);
    drawn().insert(key, pixmap);
    return pixmap;
}

} // namespace

QPixmap picture(const QString &id, qreal deviceRatio)
{
    return draw(id, deviceRatio, deviceRatio);
}

QPixmap picture(const QString &id)
{
    return picture(id, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
}

QPixmap shownAt(const QString &id, double scale)
{
    const qreal screen = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    return draw(id, screen * scale, screen);
}

void forgetPictures()
{
    drawn().clear();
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
