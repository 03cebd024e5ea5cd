// Started where no display can be reached, the game says so in one line on stderr, with how to start it,
// and ends with status 1: no abort, no core dump, no page of toolkit messages.

#include "testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace {

// An X display number that no server holds: no socket and no lock file for it.
QString freeXDisplay()
{
    // Counting starts at 150, well above the low numbers that desktop sessions usually take.
    // Nothing is reserved: the number is only free at the moment of the look.
    for (int n = 150;; ++n) {
        // Either file alone rules a number out: with a socket X150 or a lock .X150-lock present,
        // the search goes on and may return ":151".
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
            return QStringLiteral(":%1").arg(n);
    }
}

} // namespace

class TestNoDisplay : public QObject
{
    Q_OBJECT
private slots:
    void oneLineAndStatusOne_data();
    void oneLineAndStatusOne();
};

void TestNoDisplay::oneLineAndStatusOne_data()
{
    // Looked up once, so that each row's DISPLAY and the reason expected on stderr name the same
    // number.
    const QString x = freeXDisplay();
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("why");
    QTest::newRow("DISPLAY names a display with no server")
        << QStringList { QStringLiteral("DISPLAY=") + x } << QStringLiteral("(DISPLAY=%1 cannot be reached)").arg(x);
    QTest::newRow("neither DISPLAY nor WAYLAND_DISPLAY")
        << QStringList {} << QStringLiteral("(neither DISPLAY nor WAYLAND_DISPLAY is set)");
    QTest::newRow("the player names xcb, with no server")
        << QStringList { QStringLiteral("DISPLAY=") + x, QStringLiteral("QT_QPA_PLATFORM=xcb") }
        << QStringLiteral("(DISPLAY=%1 cannot be reached)").arg(x);
    QTest::newRow("Wayland and X named, neither there (the game asks for X)")
        << QStringList { QStringLiteral("DISPLAY=") + x, QStringLiteral("WAYLAND_DISPLAY=wayland-gone") }
        << QStringLiteral("(neither DISPLAY=%1 nor WAYLAND_DISPLAY=wayland-gone can be reached)").arg(x);
    QTest::newRow("a Wayland session with no compositor")
        << QStringList { QStringLiteral("WAYLAND_DISPLAY=wayland-gone"), QStringLiteral("XDG_SESSION_TYPE=wayland") }
        << QStringLiteral("(WAYLAND_DISPLAY=wayland-gone cannot be reached)");
}

void TestNoDisplay::oneLineAndStatusOne()
{
    QFETCH(QStringList, variables);
    QFETCH(QString, why);

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The test may itself run on a desktop. Without this removal, a row that leaves DISPLAY out
    // would inherit the real one and the game would find a display.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    // A Wayland socket name such as wayland-gone is looked up in this folder, so an empty one
    // keeps the session's own compositor out of reach, also under its default name.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    // Split at the first '=' only: "DISPLAY=:150" gives DISPLAY and ":150", and a value may itself
    // hold further '=' signs.
    for (const QString &variable : variables)
        environment.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));

    QProcess game;
    game.setProcessEnvironment(environment);
    game.start(QStringLiteral(MORASTORY_PROGRAM), {});
    // A game that found a display after all would keep running and fail here after a minute.
    QVERIFY(game.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(game.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(game.readAllStandardError());

    // Comes before the exit code, which means something only after a normal exit.
    QVERIFY2(game.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("killed by a signal:\n") + err));
    QCOMPARE(game.exitCode(), 1);
    QCOMPARE(out, QString());
    QVERIFY2(err.endsWith(QLatin1Char('\n')) && err.count(QLatin1Char('\n')) == 1, qPrintable(err));
    QCOMPARE(err,
             QStringLiteral("morastory: no display to show the game on %1; start it from a desktop session, "
                            "or with QT_QPA_PLATFORM=offscreen (or another Qt platform) for testing\n")
                 .arg(why));
    // The game has to give up before it creates anything in its configuration folder, which
    // XDG_CONFIG_HOME above places in the temporary home.
    QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("config/morastory"))));
}

MORASTORY_UNIT_TEST_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
