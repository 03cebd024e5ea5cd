// Draws a stand-in for every picture of the game until the real art exists: a flat colour of the exact
// pixel size with the identifier written on it, and a resource list that bundles them into the program.

#include "assets/assettable.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

namespace {

// The hue comes from the first byte of the identifier's SHA-1, so a picture keeps its colour from
// run to run. Fixed saturation and value leave the ground dark enough for white text.
QColor colourFor(std::string_view id)
{
    const QByteArray hash = QCryptographicHash::hash(QByteArray(id.data(), qsizetype(id.size())),
                                                     QCryptographicHash::Sha1);
    // The cast matters where char is signed: byte 0x80 must count as 128, giving hue 180, not a
    // negative hue. The largest byte, 255, gives 358, inside the 0 to 359 that fromHsv accepts.
    return QColor::fromHsv(quint8(hash[0]) * 360 / 256, 90, 150);
}

QImage draw(std::string_view id, int width, int height, bool transparent)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(transparent ? QColor(Qt::transparent) : colourFor(id));
    QPainter p(&image);
    const QColor ink = transparent ? QColor(Qt::black) : QColor(Qt::white);
    p.setPen(ink);
    // A one-pixel outline extends one pixel past the given size, so the right and bottom edges
    // would be clipped without the subtraction.
    p.drawRect(0, 0, width - 1, height - 1);
    QFont font = p.font();
    // A height of 30 gives 10 pixels; 90 is capped at 12 and 9 is raised to 6.
    font.setPixelSize(qMax(6, qMin(12, height / 3)));
    p.setFont(font);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter | Qt::TextWrapAnywhere,
               QString::fromLatin1(id.data(), qsizetype(id.size())));
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QGuiApplication constructor, which picks the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: placeholders OUTPUT_DIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QStringList files;

    auto save = [&](const QImage &image, const QString &name) {
        const QString path = out.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        if (!image.save(path, "PNG"))
            return false;
        // Recorded only after a successful write, and relative to the output directory, where the
        // resource list that names it also lies.
        files << name;
        return true;
    };

    for (const auto &info : assets::kPictures) {
        const QString name = QString::fromLatin1(info.id.data(), qsizetype(info.id.size())) + ".png";
        if (!save(draw(info.id, info.width, info.height, info.transparent), name))
            return 1;
    }
    for (int size : assets::kIconSizes) {
        QImage icon(size, size, QImage::Format_ARGB32);
        icon.fill(QColor(0x2f, 0x5f, 0xc8));
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(size * 0.2, size * 0.2, size * 0.6, size * 0.6));
        // Ends painting before save reads the image, as the painter is still in scope.
        p.end();
        if (!save(icon, QStringLiteral("app/icon-%1.png").arg(size)))
            return 1;
    }

    // Written last, once every picture has been saved; an earlier failure returns before touching
    // it.
    QFile qrc(out.filePath("pictures.qrc"));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream s(&qrc);
    s << "<RCC>\n  <qresource prefix=\"/pictures\">\n";
    for (const QString &f : files)
        s << "    <file>" << f << "</file>\n";
    s << "  </qresource>\n</RCC>\n";
    return 0;
}
