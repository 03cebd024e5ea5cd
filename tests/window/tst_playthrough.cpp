// The whole game played through with the real music players and sound effects, while every music and
// effect file is missing, empty or garbage, on a machine without a sound server: it plays through
// silently, from the title to the spell's message, and neither the game nor Qt gives a single warning.

#include "layouts/controls/image.h"
#include "layouts/controls/textbox.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>

using controls::Image;
using namespace savedrecord;

class TestPlayThrough : public QObject
{
    Q_OBJECT
private slots:
    void brokenFiles_data();
    void brokenFiles();
};

void TestPlayThrough::brokenFiles_data()
{
    QTest::addColumn<QString>("files");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("garbage") << "garbage";
}

void TestPlayThrough::brokenFiles()
{
    QFETCH(QString, files);
    QTemporaryDir folder;
    for (const testing::Recording &r : testing::recordings()) {
        const QString path = folder.filePath(QStringLiteral("res/") + r.file);
        if (files == QLatin1String("empty"))
            QVERIFY(testing::writeFile(path, QByteArray()));
        else if (files == QLatin1String("garbage"))
            QVERIFY(testing::writeFile(path, QByteArray(3000, '\x42') + "RIFFMThd\xff\xfb"));
    }
    testing::clearStore();
    Pause::setPace(0.02);
    const testing::Warnings warnings;
    Game game(folder.path(), makeWindow); // the game's own players and effects
    game.start();
    auto window = [&](const char *name) { return game.windows().window(testing::windowId(QLatin1String(name))); };
    auto waitFor = [&](const char *name) {
        return testing::waitUntil([&] { return window(name) && window(name)->state() == GameWindow::State::Open; });
    };

    QTest::mouseClick(window("main")->control<Image>("a_new"), Qt::LeftButton);
    QVERIFY(waitFor("newform"));
    testing::type(window("newform")->control<controls::TextBox>("Text1"), QStringLiteral("가나다"));
    QTest::mouseClick(window("newform")->control<Image>("Image2"), Qt::LeftButton);
    QVERIFY(waitFor("speaknew"));
    for (int i = 0; i < 8; ++i)
        QTest::mouseClick(window("speaknew")->control<Image>("Image2"), Qt::LeftButton);
    QVERIFY(waitFor("newcity"));
    QCOMPARE(read(kStory), QStringLiteral("2"));
    for (int i = 0; i < 25; ++i)
        QTest::mouseClick(window("newcity")->control<Image>("Image3"), Qt::LeftButton);
    QCOMPARE(read(kMove), QStringLiteral("1"));

    testing::MessageCatcher messages;
    QTest::mouseClick(window("newcity")->control<Image>("Image3"), Qt::RightButton);
    QVERIFY(window("magic"));
    window("magic")->control<controls::TextBox>("Text1")->setText(QStringLiteral("순간 가나다방갈로"));
    QVERIFY(testing::waitUntil([&] { return !messages.texts.isEmpty(); }, 5000));
    QCOMPARE(messages.texts.first(), QStringLiteral("방으로 이동중 입니다."));
    QCOMPARE(game.windows().openWindows(), QStringList({ "magic", "newcity" }));

    // Qt's offscreen platform, which stands in for a screen here, cannot raise a window (the spell window comes
    // to the front) nor take a window's size limits (the message box's) and says so; the window systems the
    // game is shown on can, and there the program gives no warning at all (run_endtoend, tst_wayland).
    QStringList given = warnings.messages();
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        given.removeAll(QStringLiteral("This plugin does not support raise()"));
        given.removeAll(QStringLiteral("This plugin does not support propagateSizeHints()"));
    }
    QVERIFY2(given.isEmpty(), qPrintable(given.join(QLatin1Char('\n'))));
}

MORASTORY_TEST_MAIN(TestPlayThrough)
#include "tst_playthrough.moc"
