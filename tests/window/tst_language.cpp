// The language the game shows: which one it starts in, from the desktop's list of languages and the
// player's preference, and a change of it while the game runs, which every window follows at once.

#include "accessibility/announcer.h"
#include "assets/assets.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "testsupport.h"
#include "ui/gamemenu.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"
#include "windows/city/citywindow.h"

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>

using i18n::Language;

namespace {

// One match is enough for true, so an empty text gives false. The three ranges are the composed
// syllables, the jamo and the compatibility jamo, so a lone letter such as ㅋ counts as much as 가.
bool hasHangul(const QString &text)
{
    // Static, so the pattern is compiled on the first call and shared by the later ones.
    static const QRegularExpression hangul(
        QStringLiteral("[\\x{AC00}-\\x{D7A3}\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}]"));
    return hangul.match(text).hasMatch();
}

// QImage's == takes images of different formats as different, so both sides of a comparison go
// through here to get the same one. A null pixmap gives a null image, and two null images are
// equal: check for null before relying on a match.
QImage image(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The drawing of a picture in a language, as the game keeps it.
QImage drawing(const QString &id, Language in)
{
    // The picture comes out in whichever language is current, so the language is switched for the
    // lookup and put back afterwards. The image has to be taken between the two calls; the
    // player's preference is not touched.
    const Language was = i18n::currentLanguage();
    i18n::showLanguage(in);
    const QImage result = image(assets::picture(id));
    i18n::showLanguage(was);
    return result;
}

// Lets the change of language reach every window.
void settle()
{
    // First what is already posted, then whatever is pending after that. Without this the checks
    // that follow a change could look at windows that have not yet handled it.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Qt Test pairs each _data() slot with the test of the same name and runs init() and cleanup()
// around every row, so each row starts from a fresh game with the automatic choice.
class TestLanguage : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fromDesktop_data();
    void fromDesktop();
    void atStart_data();
    void atStart();
    void openWindowFollows();
    void linesOnScreenFollow();
};

void TestLanguage::init()
{
    freshGame();
    // Korean is what the tests below take as their starting point. If either check fails here, Qt
    // Test does not run the test itself.
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Automatic)));
    QCOMPARE(i18n::currentLanguage(), Language::Korean);
}

// Runs after a failed test too, so a test that stops while English is chosen does not leave that
// choice to the next one.
void TestLanguage::cleanup()
{
    preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Automatic));
}

// The rows state the rule: the first entry that is Korean or English decides, entries in other
// languages are passed over, and a list with neither gives Korean. So "de", "en" gives en, while
// "de-DE", "de" gives ko.
void TestLanguage::fromDesktop_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nothing") << QStringList() << "ko";
    QTest::newRow("C") << QStringList { "C" } << "ko";
    QTest::newRow("Korean") << QStringList { "ko-KR", "ko" } << "ko";
    QTest::newRow("English") << QStringList { "en-GB", "en" } << "en";
    QTest::newRow("German") << QStringList { "de-DE", "de" } << "ko";
    QTest::newRow("German, then English") << QStringList { "de", "en" } << "en";
    QTest::newRow("Korean, then English") << QStringList { "ko", "en" } << "ko";
    QTest::newRow("English, then Korean") << QStringList { "en-US", "ko-KR" } << "en";
    // The French entry is passed over, and EN_us.UTF-8 still counts as English despite its
    // capitals, underscore and encoding.
    QTest::newRow("underscore and encoding") << QStringList { "fr_FR.UTF-8", "EN_us.UTF-8" } << "en";
    // kok begins with ko but is another language: matching by the first two letters would give
    // Korean here. The enx of the next row guards English in the same way, where a false match
    // would show as en.
    QTest::newRow("Konkani, then English") << QStringList { "kok-IN", "en" } << "en";
    QTest::newRow("Esperanto only") << QStringList { "eo", "enx" } << "ko";
}

void TestLanguage::fromDesktop()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, shown);
    QCOMPARE(i18n::languageCode(i18n::languageFromDesktop(languages)), shown);
}

// Each setting is NAME=value, put into an environment from which the four language variables have
// been removed; a variable the row does not name is therefore unset, not inherited.
void TestLanguage::atStart_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("shown"); // with the preference at automatic
    QTest::newRow("LANGUAGE=en") << QStringList { "LANGUAGE=en" } << "en";
    QTest::newRow("LANG=C LANGUAGE=en") << QStringList { "LANG=C", "LANGUAGE=en" } << "en";
    QTest::newRow("LANG=en_GB.UTF-8") << QStringList { "LANG=en_GB.UTF-8" } << "en";
    QTest::newRow("LANG=C") << QStringList { "LANG=C" } << "ko";
    QTest::newRow("no language at all") << QStringList() << "ko";
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList { "LANG=de_DE.UTF-8" } << "ko";
    // LANGUAGE is a list separated by colons and goes before LANG: ko comes first in it, so the
    // English LANG does not count.
    QTest::newRow("LANGUAGE=ko:en") << QStringList { "LANG=en_US.UTF-8", "LANGUAGE=ko:en" } << "ko";
    QTest::newRow("LANGUAGE=de:en") << QStringList { "LANG=de_DE.UTF-8", "LANGUAGE=de:en" } << "en";
    QTest::newRow("LANG=ko_KR.UTF-8") << QStringList { "LANG=ko_KR.UTF-8" } << "ko";
    QTest::newRow("LC_ALL over LANG") << QStringList { "LANG=ko_KR.UTF-8", "LC_ALL=en_US.UTF-8" } << "en";
    QTest::newRow("LC_MESSAGES over LANG") << QStringList { "LANG=en_US.UTF-8", "LC_MESSAGES=ko_KR.UTF-8" } << "ko";
}

void TestLanguage::atStart()
{
    // The program's own decision, in a process of its own: Qt reads the desktop's languages once, at start.
    QFETCH(QStringList, environment);
    QFETCH(QString, shown);
    // Each row runs three times. Only preference 0, automatic, gives the row's own answer; 1 and 2
    // must give Korean and English whatever the environment says.
    const struct
    {
        const char *preference;
        QString shown;
    } preferences[] = { { "0", shown }, { "1", QStringLiteral("ko") }, { "2", QStringLiteral("en") } };
    for (const auto &preference : preferences) {
        // A new, empty directory for each run, removed at the end of the pass, so that neither the
        // tester's own settings nor those of the run before reach the probe.
        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : { "LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG" })
            env.remove(QLatin1String(name));
        // Split at the first equals sign only: LANGUAGE=ko:en becomes the name LANGUAGE and the
        // value ko:en, and a further equals sign would stay in the value.
        for (const QString &setting : environment)
            env.insert(setting.section('=', 0, 0), setting.section('=', 1));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        QProcess probe;
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(MORASTORY_LANGUAGE_PROBE), { QLatin1String(preference.preference) });
        // Also false when the probe could not be started, so a missing program fails here and not
        // as a wrong language.
        QVERIFY(probe.waitForFinished(10000));
        QCOMPARE(probe.exitCode(), 0);
        // The preference is added to both sides only so that a failure tells which of the three
        // runs it was, as in "en (preference 2)".
        QCOMPARE(QString::fromUtf8(probe.readAllStandardOutput()).trimmed() + " (preference " + preference.preference
                     + ")",
                 preference.shown + " (preference " + preference.preference + ")");
    }
}

void TestLanguage::openWindowFollows()
{
    // The title window with the preferences open over it: the player picks English there, and the caption,
    // the menu's names, the pictures and the open panel change at once; then back to Korean, exactly as it was.
    GameWindow *title = openActive(WindowId::Title);
    QVERIFY(title);
    const QString caption = title->windowTitle();
    QCOMPARE(caption, QStringLiteral("모라벨 - Morabel Velunor"));
    auto *menuArt = title->control<controls::Image>("Image1");
    const QImage koreanMenu = image(menuArt->picture());
    // Without this, a picture missing in both languages would pass the comparisons below, null
    // against null.
    QVERIFY(!koreanMenu.isNull());
    press(title, Qt::Key_Escape);
    Panels *panels = Panels::of(title);
    QVERIFY(panels->menu() && panels->menu()->isOpen());
    QTest::mouseClick(panels->menu()->findChild<QPushButton *>(QStringLiteral("preferences")), Qt::LeftButton);
    PreferencesPanel *prefs = panels->preferences();
    QVERIFY(prefs && prefs->isOpen());
    QCOMPARE(prefs->title(), QStringLiteral("환경설정"));
    auto *english = prefs->findChild<QRadioButton *>(QStringLiteral("languageEnglish"));
    auto *korean = prefs->findChild<QRadioButton *>(QStringLiteral("languageKorean"));
    QVERIFY(english && korean);
    QCOMPARE(korean->text(), QStringLiteral("한국어"));

    // A radio button takes clicks only on its mark and text, not on the empty space beside them,
    // so the click goes near the left edge and not to the centre.
    QTest::mouseClick(english, Qt::LeftButton, {}, QPoint(4, english->height() / 2));
    settle();
    QCOMPARE(preferences::read(preferences::kLanguage), int(i18n::LanguageChoice::English));
    QCOMPARE(i18n::currentLanguage(), Language::English);
    QCOMPARE(title->windowTitle(), QStringLiteral("Morabel Velunor"));
    QCOMPARE(title->control<controls::Image>("a_new")->accessibleName(), QStringLiteral("New game"));
    QCOMPARE(prefs->title(), QStringLiteral("Preferences"));
    QCOMPARE(prefs->findChild<QSlider *>(QStringLiteral("musicVolume"))->accessibleName(),
             QStringLiteral("Music volume"));
    // Each language keeps its own name on its choice; a screen reader hears it in the language shown.
    QCOMPARE(korean->text(), QStringLiteral("한국어"));
    QCOMPARE(korean->accessibleName(), QStringLiteral("Korean"));
    QCOMPARE(image(menuArt->picture()), drawing(QStringLiteral("main/Image1"), Language::English));
    // The match above would also hold if both languages had the same drawing; this shows that the
    // picture did change.
    QVERIFY(image(menuArt->picture()) != koreanMenu);
    QVERIFY(prefs->isOpen());
    // The button clicked still has the keyboard, so the change of language must keep the panel's
    // widgets and the player's place among them.
    QCOMPARE(QApplication::focusWidget(), english);
    // Only labels are looked at, so the Korean choice, a radio button that keeps its Hangul name,
    // is not caught. Labels hidden within the panel are passed over.
    for (QWidget *w : prefs->findChildren<QWidget *>()) {
        if (auto *label = qobject_cast<QLabel *>(w); label && label->isVisibleTo(prefs))
            QVERIFY2(!hasHangul(label->text()), qPrintable(label->text()));
    }

    QTest::mouseClick(korean, Qt::LeftButton, {}, QPoint(4, korean->height() / 2));
    settle();
    QCOMPARE(i18n::currentLanguage(), Language::Korean);
    QCOMPARE(title->windowTitle(), caption);
    QCOMPARE(title->control<controls::Image>("a_new")->accessibleName(), QStringLiteral("새로운게임"));
    QCOMPARE(prefs->title(), QStringLiteral("환경설정"));
    QCOMPARE(korean->accessibleName(), QStringLiteral("한국어"));
    QCOMPARE(image(menuArt->picture()), koreanMenu);

    // Automatic follows the desktop, which the tests pin to Korean.
    QTest::mouseClick(english, Qt::LeftButton, {}, QPoint(4, english->height() / 2));
    // English was chosen just before, so Korean at the end can only come from this choice and not
    // from what was already shown.
    auto *automatic = prefs->findChild<QRadioButton *>(QStringLiteral("languageAutomatic"));
    QTest::mouseClick(automatic, Qt::LeftButton, {}, QPoint(4, automatic->height() / 2));
    settle();
    QCOMPARE(preferences::read(preferences::kLanguage), int(i18n::LanguageChoice::Automatic));
    QCOMPARE(i18n::currentLanguage(), Language::Korean);
    QCOMPARE(title->windowTitle(), caption);
}

void TestLanguage::linesOnScreenFollow()
{
    // The city at the guard's step, with the history open: the lines, the speaker, what screen readers read
    // and the history change language in place; nothing is told again, saved or moved on.
    using namespace savedrecord;
    QVERIFY(write(kStory, "2") && write(kName, "가나다") && write(kMove, "0"));
    auto *city = qobject_cast<CityWindow *>(openActive(WindowId::City));
    QVERIFY(city);
    // Five clicks, each named by the step it leads to; the counter must then stand at 6.
    for (int step = 2; step <= 6; ++step)
        click(city, "Image3");
    story::Dialogue &dialogue = city->dialogue();
    QCOMPARE(dialogue.counter(), 6);
    auto *speaker = city->control<controls::Label>("Label2");
    auto *lines = city->control<controls::Label>("Label3");
    const QString koreanLines = lines->text();
    const QString koreanSpeaker = speaker->text();
    QCOMPARE(koreanSpeaker, QStringLiteral("<아파트경비:루파>"));
    QVERIFY(koreanLines.startsWith(QStringLiteral("가나다니마. 집값 내셔야져!\r\n")));
    QVERIFY(city->reader().showHistory());
    const QStringList koreanHistory = city->reader().history()->entries();
    QCOMPARE(koreanHistory.size(), 6); // the opening lines and five steps
    // Made after the clicks, so it counts only what is told during the two changes of language.
    QSignalSpy told(city->announcer(), &Announcer::told);

    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::English)));
    settle();
    QCOMPARE(speaker->text(), QStringLiteral("<Lupa, apartment guard>"));
    QVERIFY2(lines->text().startsWith(QStringLiteral("Hey 가나다! Rent’s due!\r\n")), qPrintable(lines->text()));
    QCOMPARE(lines->text().count(QStringLiteral("\r\n")), koreanLines.count(QStringLiteral("\r\n")));
    // The player's name is Hangul in either language, so it is taken out before looking for Korean
    // left behind.
    QVERIFY(!hasHangul(QString(lines->text()).remove(QStringLiteral("가나다"))));
    // The area says what the keys do in the new words; the lines are not told again.
    QCOMPARE(dialogue.area()->accessibleName(), QStringLiteral("Dialogue"));
    QCOMPARE(dialogue.area()->accessibleDescription(),
             QStringLiteral(
                 "Press Enter or Space to continue. Press the Menu\u00A0key or Shift+F10 to open the spell window."));
    // Read anew, since the list taken before is a copy in Korean. The same number of entries shows
    // that the old ones were put into English and none was added.
    const QStringList englishHistory = city->reader().history()->entries();
    QCOMPARE(englishHistory.size(), koreanHistory.size());
    QVERIFY2(englishHistory.last().startsWith(QStringLiteral("<Lupa, apartment guard>\nHey 가나다!")),
             qPrintable(englishHistory.last()));
    for (const QString &entry : englishHistory)
        QVERIFY2(!hasHangul(QString(entry).remove(QStringLiteral("가나다"))), qPrintable(entry));
    QCOMPARE(city->reader().history()->title(), QStringLiteral("History"));
    QCOMPARE(dialogue.counter(), 6);
    QCOMPARE(told.size(), 0);
    QCOMPARE(read(kMove), QStringLiteral("0"));

    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Korean)));
    settle();
    // Compared whole with what was kept before the first change: going to English and back must
    // lose nothing.
    QCOMPARE(lines->text(), koreanLines);
    QCOMPARE(speaker->text(), koreanSpeaker);
    QCOMPARE(city->reader().history()->entries(), koreanHistory);
    QCOMPARE(told.size(), 0);
}

MORASTORY_TEST_MAIN(TestLanguage)
#include "tst_language.moc"
