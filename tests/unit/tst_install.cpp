// Where the game finds its recordings: beside the program, as it always has, and otherwise in the data
// folder of an installation (cmake --install), also after that installation has been moved elsewhere.
// Which window system it asks for on the desktop it finds.

#include "startup/platform.h"
#include "testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// The game's name of a file in res ("\res\music\title.mp3").
QString gameName(const QString &relative)
{
    return QStringLiteral("\\res\\") + QString(relative).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Every recording the build made, relative to its res folder ("music/title.mp3").
QStringList recordings()
{
    const QDir res(QStringLiteral(MORASTORY_BUILD_DIR "/res"));
    QStringList files;
    QDirIterator it(res.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << res.relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private slots:
    void besideTheProgramFirst();
    void installed();
    void windowSystem_data();
    void windowSystem();
};

void TestInstall::besideTheProgramFirst()
{
    QTemporaryDir dir;
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString data = dir.filePath(QStringLiteral("share/morastory"));
    QVERIFY(QDir().mkpath(data + QStringLiteral("/res/music")));
    const QString name = gameName(QStringLiteral("music/title.mp3"));

    // Only the data folder has res: the installed game.
    QVERIFY(QDir().mkpath(bin));
    QCOMPARE(Game(bin, makeWindow).filePath(name), data + QStringLiteral("/res/music/title.mp3"));

    // res beside the program as well (a build, or the game laid out as it always was): that one is used.
    QVERIFY(QDir().mkpath(bin + QStringLiteral("/res")));
    QCOMPARE(Game(bin, makeWindow).filePath(name), bin + QStringLiteral("/res/music/title.mp3"));

    // Neither has one: the place beside the program, where the game has always looked.
    QVERIFY(QDir(bin + QStringLiteral("/res")).removeRecursively());
    QVERIFY(QDir(dir.filePath(QStringLiteral("share"))).removeRecursively());
    QCOMPARE(Game(bin, makeWindow).filePath(name), bin + QStringLiteral("/res/music/title.mp3"));
}

void TestInstall::installed()
{
    const QStringList files = recordings();
    QCOMPARE(files.size(), 10);

    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("usr"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(
        QStringLiteral(MORASTORY_CMAKE),
        { QStringLiteral("--install"), QStringLiteral(MORASTORY_BUILD_DIR), QStringLiteral("--prefix"), prefix });
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
    // The program in games (as Debian has it for a game), its data in share.
    QVERIFY(QFileInfo(prefix + QStringLiteral("/games/morastory")).isExecutable());
    QVERIFY(!QFileInfo::exists(prefix + QStringLiteral("/bin")));

    // Found from the program's folder, and still found once the whole installation has moved.
    const QString moved = dir.filePath(QStringLiteral("elsewhere/usr"));
    for (const QString &root : { prefix, moved }) {
        if (root == moved) {
            QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("elsewhere"))));
            QVERIFY(QDir().rename(prefix, moved));
        }
        const Game game(root + QStringLiteral("/games"), makeWindow);
        for (const QString &file : files) {
            const QString path = game.filePath(gameName(file));
            QCOMPARE(path, root + QStringLiteral("/share/morastory/res/") + file);
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
        }
    }
}

void TestInstall::windowSystem_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QByteArray>("platform");
    QTest::newRow("X desktop: Qt chooses") << QStringList { "DISPLAY=:0", "XDG_SESSION_TYPE=x11" } << QByteArray();
    QTest::newRow("Wayland with Xwayland: X")
        << QStringList { "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0" } << QByteArray("xcb");
    QTest::newRow("Wayland session with Xwayland: X")
        << QStringList { "DISPLAY=:1", "XDG_SESSION_TYPE=wayland", "XDG_CURRENT_DESKTOP=KDE" } << QByteArray("xcb");
    QTest::newRow("Wayland without an X server: Qt chooses")
        << QStringList { "WAYLAND_DISPLAY=wayland-0" } << QByteArray();
    QTest::newRow("the player's own choice wins")
        << QStringList { "DISPLAY=:0", "WAYLAND_DISPLAY=wayland-0", "QT_QPA_PLATFORM=wayland" } << QByteArray();
    QTest::newRow("offscreen, as the tests run")
        << QStringList { "WAYLAND_DISPLAY=w", "DISPLAY=:0", "QT_QPA_PLATFORM=offscreen" } << QByteArray();
    QTest::newRow("nothing at all") << QStringList {} << QByteArray();
}

void TestInstall::windowSystem()
{
    QFETCH(QStringList, variables);
    QFETCH(QByteArray, platform);
    QProcessEnvironment environment;
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
    QCOMPARE(preferredPlatform(environment), platform);
}

MORASTORY_UNIT_TEST_MAIN(TestInstall)
#include "tst_install.moc"
