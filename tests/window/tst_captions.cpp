// Every sound the story makes, each effect and each change of music, in both story windows from their opening
// to their last step, has its caption on the step that makes it, in the language the game shows, Korean or
// English: one line for each sound, above the dialogue panel. A sound without a caption, or a caption without
// its English words, fails here.

#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/storywindow.h"
#include "testsupport.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

using testing::log;

class TestCaptions : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { freshGame(); }
    void cleanup();

    void everySoundCaptioned_data();
    void everySoundCaptioned();
};

void TestCaptions::cleanup()
{
    m_game.reset();
    for (const preferences::Setting *s : { &preferences::kCaptions, &preferences::kLanguage })
        preferences::write(*s, s->fallback);
}

void TestCaptions::everySoundCaptioned_data()
{
    QTest::addColumn<WindowId>("window");
    QTest::addColumn<int>("language"); // the preference: 1 Korean, 2 English
    for (const WindowId window : { WindowId::Intro, WindowId::City }) {
        QTest::addRow("%s, Korean", qPrintable(windowName(window))) << window << 1;
        QTest::addRow("%s, English", qPrintable(windowName(window))) << window << 2;
    }
}

void TestCaptions::everySoundCaptioned()
{
    QFETCH(WindowId, window);
    QFETCH(int, language);
    QVERIFY(savedrecord::write(savedrecord::kName, "가나다"));
    QVERIFY(preferences::write(preferences::kCaptions, 1));
    QVERIFY(preferences::write(preferences::kLanguage, language));
    const QRegularExpression hangul(QStringLiteral("[\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}\\x{AC00}-\\x{D7A3}]"));

    // The sounds since the panel last showed new lines: the effects, and every piece the window opens after its
    // first (which is the window's own music, not a change of it).
    qsizetype logged = 0;
    int pieces = 0;
    const auto soundsSince = [&](const QString &name) {
        QStringList sounds;
        for (; logged < log().size(); ++logged) {
            const QString &entry = log().at(logged);
            if (entry.startsWith(QLatin1String("effect ")))
                sounds << entry;
            else if (entry.startsWith(name + QLatin1String(" open ")) && pieces++ > 0)
                sounds << entry;
        }
        return sounds;
    };
    QStringList wrong; // every step whose captions are not its sounds'
    int heard = 0;
    int steps = 0;
    story::StoryWindow *story = nullptr;
    QString lastCaptions;
    const QString name = windowName(window);
    connect(&windows(), &WindowManager::windowCreated, this, [&](const QString &created) {
        if (created != name)
            return;
        story = qobject_cast<story::StoryWindow *>(windows().window(window));
        connect(
            &story->dialogue(), &story::Dialogue::linesShown, this,
            [&](const i18n::Words &, const i18n::Words &, const i18n::Words &captions) {
                const QStringList sounds = soundsSince(name);
                const QString text = story::Dialogue::captionText(captions);
                const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
                const int step = story->dialogue().counter();
                heard += int(sounds.size());
                ++steps;
                lastCaptions = text;
                bool right = lines.size() == sounds.size();
                for (const QString &line : lines)
                    right = right && !line.trimmed().isEmpty() && line.contains(hangul) == (language == 1);
                if (!right)
                    wrong << QStringLiteral("step %1: %2 -> [%3]").arg(step).arg(sounds.join(", "), lines.join(", "));
            });
    });

    const QPointer<GameWindow> w = openActive(window);
    QVERIFY(w && story);
    const int last = story->dialogue().lastStep();
    for (int step = 2; step <= last; ++step) {
        QVERIFY(testing::waitUntil([&] { return story->dialogue().isReady(); }));
        press(w, Qt::Key_Return);
        // The intro goes on to the city after its last step.
        if (!w || w->isLeaving())
            break;
        // What the step sounded like shows above the dialogue panel, as long as it had a sound.
        auto *line = w->findChild<QLabel *>(QStringLiteral("captions"));
        QCOMPARE(line && line->isVisible(), !lastCaptions.isEmpty());
        if (line && line->isVisible())
            QCOMPARE(line->text(), lastCaptions);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    // The opening and every step showed their lines, and the story made sounds.
    QCOMPARE(steps, last);
    QVERIFY(heard > 0);
}

MORASTORY_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
