// The saved record survives the game being killed in the middle of a save: after a SIGKILL at a random
// moment, the record is always readable and each key holds a value the game wrote (the old one or the
// new one), never a mixture or nothing. MORASTORY_KILL_RUNS sets how many kills (default 40); the seed
// is printed, and MORASTORY_KILL_SEED replays one.

#include "testsupport.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <csignal>

class TestKillSave : public QObject
{
    Q_OBJECT
private slots:
    void killedMidSave();
};

void TestKillSave::killedMidSave()
{
    const int runs
        = qEnvironmentVariableIsSet("MORASTORY_KILL_RUNS") ? qEnvironmentVariableIntValue("MORASTORY_KILL_RUNS") : 40;
    const quint32 seed = qEnvironmentVariableIsSet("MORASTORY_KILL_SEED")
        ? quint32(qEnvironmentVariableIntValue("MORASTORY_KILL_SEED"))
        : QRandomGenerator::global()->generate();
    qInfo("seed %u, %d kills", seed, runs);
    QRandomGenerator random(seed);
    const QString helper = QStringLiteral(MORASTORY_SAVEHELPER);
    const QRegularExpression name(QStringLiteral("^name=(이름\\d+)?$"), QRegularExpression::MultilineOption);

    for (int run = 0; run < runs; ++run) {
        QProcess writer;
        writer.start(helper, { "write" });
        QVERIFY(writer.waitForStarted());
        // However slowly the helper starts (a loaded machine, a sanitizer build), the kill falls while
        // it saves: after its first round, at a random moment among the rounds that follow.
        QVERIFY(writer.waitForReadyRead(60000));
        QVERIFY(writer.readAllStandardOutput().startsWith("saving"));
        QTest::qWait(int(random.bounded(0, 60)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished());

        QProcess reader;
        reader.start(helper, { "read" });
        QVERIFY(reader.waitForFinished());
        const QString state = QString::fromUtf8(reader.readAllStandardOutput());
        QVERIFY2(state.contains(QLatin1String("status=0\n")), qPrintable(state));
        QVERIFY2(QRegularExpression(QStringLiteral("^story=[12]?$"), QRegularExpression::MultilineOption)
                     .match(state)
                     .hasMatch(),
                 qPrintable(state));
        QVERIFY2(QRegularExpression(QStringLiteral("^move=[01]?$"), QRegularExpression::MultilineOption)
                     .match(state)
                     .hasMatch(),
                 qPrintable(state));
        QVERIFY2(name.match(state).hasMatch(), qPrintable(state));
        // A whole round was saved before the kill, so no key may have fallen back to nothing.
        QVERIFY2(!state.contains(QLatin1String("story=\n")) && !state.contains(QLatin1String("move=\n"))
                     && !state.contains(QLatin1String("name=\n")),
                 qPrintable(state));
    }
}

MORASTORY_UNIT_TEST_MAIN(TestKillSave)
#include "tst_killsave.moc"
