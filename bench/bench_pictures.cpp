// Prints what the pictures cost at the screen's ratio (QT_SCALE_FACTOR, times the desktop's own): the start-up
// to the title window shown, the resident memory in the title and in the city, how long the pictures of each
// take to draw from the renderings the program carries, and how much of those the program carries. With
// --svg, the same pictures drawn from their SVGs by librsvg (rsvg-convert, a PNG written each time), which
// the game does not do: the way not taken, for comparison. bench/pictures.sh runs it at several ratios on a
// 3840 × 2160 X server. It measures and prints; it never fails.

#include "app/game.h"
#include "app/gamewindow.h"
#include "app/windowmanager.h"
#include "assets/assets.h"
#include "i18n/language.h"
#include "layouts/layout.h"
#include "layouts/layouts.h"
#include "process.h"
#include "save/savedrecord.h"
#include "startup/fonts.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace {

double mib(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// The pictures a window shows: its background and its controls' pictures, as the layout names them.
QStringList picturesOf(const layouts::Window &layout)
{
    QStringList ids;
    if (layout.background)
        ids << QString::fromLatin1(layout.background);
    for (const layouts::Control &c : layout.controls) {
        if (c.picture && !ids.contains(QString::fromLatin1(c.picture)))
            ids << QString::fromLatin1(c.picture);
    }
    return ids;
}

// The bytes of the pictures, as drawn for this ratio.
qint64 bytesOf(const QStringList &ids, qreal ratio)
{
    qint64 bytes = 0;
    for (const QString &id : ids)
        bytes += assets::picture(id, ratio).toImage().sizeInBytes();
    return bytes;
}

// Drawn from the renderings, nothing kept from before: milliseconds.
double drawFromRenderings(const QStringList &ids, qreal ratio)
{
    assets::forgetPictures();
    QElapsedTimer clock;
    clock.start();
    for (const QString &id : ids)
        assets::picture(id, ratio);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    assets::forgetPictures();
    return ms;
}

struct SvgFigures
{
    double ms = 0;
    double peakMiB = 0;
};

// Drawn from the SVGs by rsvg-convert at the same pixel sizes: milliseconds, and the largest memory one
// drawing took.
SvgFigures drawFromSvgs(const QStringList &ids, qreal ratio)
{
    const QString art = QStringLiteral(MORASTORY_ART);
    QTemporaryDir out;
    SvgFigures figures;
    for (const QString &id : ids) {
        const QString source = art + QLatin1Char('/')
            + (id == QLatin1String("newcity/Picture4") ? QStringLiteral("speaknew/Picture4") : id)
            + QStringLiteral(".svg");
        const QSize size = assets::picture(id, 1.0).size();
        QElapsedTimer clock;
        clock.start();
        QProcess rsvg;
        rsvg.start(QStringLiteral("rsvg-convert"),
                   { QStringLiteral("-w"), QString::number(qRound(size.width() * ratio)), QStringLiteral("-h"),
                     QString::number(qRound(size.height() * ratio)), QStringLiteral("-o"),
                     out.filePath(QStringLiteral("drawn.png")), source });
        rsvg.waitForFinished(-1);
        figures.ms += double(clock.nsecsElapsed()) / 1e6;
    }
    rusage children {};
    getrusage(RUSAGE_CHILDREN, &children);
    figures.peakMiB = double(children.ru_maxrss) / 1024.0;
    return figures;
}

// What the program carries of the pictures, by scale: "1x", "2x", …
void printRenderings()
{
    std::map<QString, qint64> byScale;
    static const QRegularExpression scaled(QStringLiteral("@(\\d)x\\.png$"));
    QDirIterator it(QStringLiteral(":/pictures"), QDir::Files, QDirIterator::Subdirectories);
    qint64 total = 0;
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        const QRegularExpressionMatch m = scaled.match(file.fileName());
        const qint64 bytes = file.size();
        byScale[m.hasMatch() ? m.captured(1) + QLatin1Char('x') : QStringLiteral("1x")] += bytes;
        total += bytes;
    }
    std::printf("renderings in the program:");
    for (const auto &[scale, bytes] : byScale)
        std::printf(" %s %.2f MiB,", qPrintable(scale), mib(bytes));
    std::printf(" together %.2f MiB\n", mib(total));
}

void waitShown(const double &shown)
{
    while (shown < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace

int main(int argc, char **argv)
{
    // The benchmark plays with a saved game of its own, never the player's.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();
    i18n::useChosenLanguage(QLocale::system().uiLanguages());
    const bool svg = app.arguments().contains(QStringLiteral("--svg"));

    // The game as the program plays it, its recordings beside the build's program.
    Game game(QCoreApplication::applicationDirPath() + QStringLiteral("/.."), makeWindow);
    double shown = -1;
    QObject::connect(&game.windows(), &WindowManager::windowCreated, [&](const QString &name) {
        QObject::connect(game.windows().window(*windowIdNamed(name)), &GameWindow::firstShown,
                         [&] { shown = bench::sinceProcessStart(); });
    });
    game.start();
    waitShown(shown);
    const double startUp = shown;
    GameWindow *title = game.windows().window(WindowId::Title);
    const qreal ratio = title->devicePixelRatioF();
    std::printf("ratio %.2f (%s, %s): title window first shown %.0f ms after process start\n", ratio,
                qPrintable(QGuiApplication::platformName()), qPrintable(i18n::languageCode(i18n::currentLanguage())),
                startUp * 1000);
    title->wait(1.0);
    const QStringList titlePictures = picturesOf(layouts::title());
    std::printf("  title: resident %.1f MiB, its pictures %.1f MiB\n", bench::residentMiB(),
                mib(bytesOf(titlePictures, ratio)));

    game.windows().close(WindowId::Title);
    savedrecord::write(savedrecord::kName, QStringLiteral("가나다"));
    shown = -1;
    game.windows().show(WindowId::City);
    waitShown(shown);
    GameWindow *city = game.windows().window(WindowId::City);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    city->wait(2.0);
    const QStringList cityPictures = picturesOf(layouts::city());
    std::printf("  city: resident %.1f MiB, its pictures %.1f MiB\n", bench::residentMiB(),
                mib(bytesOf(cityPictures, ratio)));

    std::printf("  drawn from the renderings: the title's pictures in %.0f ms, the city's in %.0f ms\n",
                drawFromRenderings(titlePictures, ratio), drawFromRenderings(cityPictures, ratio));
    if (svg) {
        const SvgFigures t = drawFromSvgs(titlePictures, ratio);
        const SvgFigures c = drawFromSvgs(cityPictures, ratio);
        std::printf("  drawn from the SVGs by librsvg (rsvg-convert): the title's pictures in %.0f ms, the city's in "
                    "%.0f ms; one drawing took at most %.0f MiB\n",
                    t.ms, c.ms, std::max(t.peakMiB, c.peakMiB));
        printRenderings();
    }
    game.windows().close(WindowId::City);
    return 0;
}
