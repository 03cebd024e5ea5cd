// The game menu, the preferences and the help are opt-in: they keep to their own section of the store,
// damaged values read as defaults, the player's music volume scales what the story sets (fades included),
// every entry does what it says by keyboard and by mouse, F1 and M answer where they should, and the help
// says what the README says.

#include "keys/keys.h"
#include "layouts/controls/image.h"
#include "save/preferences.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"

#include <QFile>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTextLayout>

using namespace savedrecord;

namespace {

// A music player that logs every loudness it is given as "loudness <value>".
class LoudnessPlayer : public testing::RecordingPlayer
{
public:
    using RecordingPlayer::RecordingPlayer;
    void setLoudness(double loudness) override
    {
        testing::log() << QStringLiteral("loudness %1 %2").arg(loudness).arg(quintptr(this));
    }
};

// Every preference back at its default.
void resetPreferences()
{
    for (const preferences::Setting *s :
         { &preferences::kMusicVolume, &preferences::kEffectsVolume, &preferences::kMute, &preferences::kAutoSpeed,
           &preferences::kSkipUnseen, &preferences::kScale, &preferences::kLanguage })
        preferences::write(*s, s->fallback);
}

} // namespace

class TestMenu : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void preferencesKeepToTheirSection();
    void damagedPreferenceReadsAsDefault_data();
    void damagedPreferenceReadsAsDefault();
    void musicVolumeScalesTheFade();
    void effectsFollowTheirVolume();
    void panelFollowsAndWritesTheStore();
    void keysAfterAPanelInAWindowNotActive();
    void escapeOpensTheMenu_data();
    void escapeOpensTheMenu();
    void menuEntries_data();
    void menuEntries();
    void menuTakesEveryEvent();
    void f1OpensHelp_data();
    void f1OpensHelp();
    void muteKey_data();
    void muteKey();
    void helpShowsTheKeyTable();
    void keyNamesNeverBreak_data();
    void keyNamesNeverBreak();
    void menuWhereEscapeWorks();
};

void TestMenu::init()
{
    freshGame();
}

void TestMenu::cleanup()
{
    m_game.reset();
    resetPreferences();
}

void TestMenu::preferencesKeepToTheirSection()
{
    QVERIFY(write(kStory, "2"));
    QVERIFY(write(kName, "가<b>나"));
    QVERIFY(write(kMove, "1"));
    const QByteArray before = testing::storeSection(QStringLiteral("game"));
    QVERIFY(before.contains("name="));

    // Through the panel, as the player does it, and through the store itself.
    GameWindow *title = openActive(WindowId::Title);
    Panels::of(title)->openPreferences();
    Panels::of(title)->preferences()->findChild<QSlider *>(QStringLiteral("musicVolume"))->setValue(35);
    press(title, Qt::Key_Escape);
    press(title, Qt::Key_M);
    for (const preferences::Setting *s : { &preferences::kEffectsVolume, &preferences::kAutoSpeed,
                                           &preferences::kSkipUnseen, &preferences::kScale, &preferences::kSeenCity })
        QVERIFY(preferences::write(*s, s->highest));

    QCOMPARE(testing::storeSection(QStringLiteral("game")), before);
    const QByteArray own = testing::storeSection(QStringLiteral("preferences"));
    QVERIFY2(own.contains("musicVolume=35") && own.contains("mute=1") && own.contains("scale=400"), own.constData());
    QCOMPARE(read(kName), QStringLiteral("가<b>나"));
    QCOMPARE(read(kStory), QStringLiteral("2"));
}

void TestMenu::damagedPreferenceReadsAsDefault_data()
{
    QTest::addColumn<QByteArray>("line"); // as it stands in [preferences]
    QTest::addColumn<int>("volume"); // what kMusicVolume reads as
    QTest::addColumn<int>("scale"); // what kScale reads as
    QTest::newRow("good") << QByteArray("musicVolume=40\nscale=150") << 40 << 150;
    QTest::newRow("twice, as earlier versions wrote it") << QByteArray("musicVolume=40\nscale=2") << 40 << 200;
    QTest::newRow("once, as earlier versions wrote it") << QByteArray("musicVolume=40\nscale=1") << 40 << 100;
    QTest::newRow("not a number") << QByteArray("musicVolume=loud\nscale=big") << 100 << 100;
    QTest::newRow("above the range") << QByteArray("musicVolume=101\nscale=401") << 100 << 100;
    QTest::newRow("below the range") << QByteArray("musicVolume=-5\nscale=3") << 100 << 100;
    QTest::newRow("a list") << QByteArray("musicVolume=40, 60\nscale=1, 2") << 100 << 100;
    QTest::newRow("empty") << QByteArray("musicVolume=\nscale=") << 100 << 100;
    QTest::newRow("a fraction") << QByteArray("musicVolume=40.5\nscale=1.5") << 100 << 100;
}

void TestMenu::damagedPreferenceReadsAsDefault()
{
    QFETCH(QByteArray, line);
    QFETCH(int, volume);
    QFETCH(int, scale);
    QVERIFY(testing::putInStore("[game]\nstory=2\n\n[preferences]\n" + line + "\n"));
    QCOMPARE(preferences::read(preferences::kMusicVolume), volume);
    QCOMPARE(preferences::read(preferences::kScale), scale);
    // A window opens on such a store, with its panel showing what is read.
    GameWindow *title = openActive(WindowId::Title);
    Panels::of(title)->openPreferences();
    QCOMPARE(Panels::of(title)->preferences()->findChild<QSlider *>(QStringLiteral("musicVolume"))->value(), volume);
}

void TestMenu::effectsFollowTheirVolume()
{
    // Every effect plays at the player's effects volume, nothing while muted; the music volume is not theirs.
    SoundEffects &effects = m_game->effects();
    QCOMPARE(effects.level(), 1.0);
    preferences::write(preferences::kEffectsVolume, 40);
    QCOMPARE(effects.level(), 0.4);
    preferences::write(preferences::kMusicVolume, 10);
    QCOMPARE(effects.level(), 0.4);
    preferences::write(preferences::kMute, 1);
    QCOMPARE(effects.level(), 0.0);
    preferences::write(preferences::kMute, 0);
    QCOMPARE(effects.level(), 0.4);
}

void TestMenu::musicVolumeScalesTheFade()
{
    // The title's closing fade steps the story's volume down; the player's volume scales every step.
    const auto fade = [this](int percent) {
        QVERIFY(preferences::write(preferences::kMusicVolume, percent));
        makeGame(0.02);
        m_game->setPlayerMaker([](QObject *parent) { return new LoudnessPlayer(parent); });
        GameWindow *title = open(WindowId::Title);
        QVERIFY(title);
        testing::log().clear();
        windows().close(title);
        QVERIFY(testing::waitUntil([&] { return !windows().window(WindowId::Title); }));
    };
    fade(100);
    const QStringList full = testing::log().filter(QStringLiteral("loudness"));
    fade(50);
    const QStringList half = testing::log().filter(QStringLiteral("loudness"));
    QVERIFY2(full.size() > 10, qPrintable(full.join('|')));
    QCOMPARE(half.size(), full.size());
    for (qsizetype i = 0; i < full.size(); ++i) {
        const double f = full[i].section(' ', 1, 1).toDouble();
        const double h = half[i].section(' ', 1, 1).toDouble();
        QVERIFY2(qFuzzyCompare(1 + h, 1 + f / 2),
                 qPrintable(QStringLiteral("step %1: %2 at 50 %, %3 at 100 %").arg(i).arg(h).arg(f)));
    }
    // The piece playing now follows the volume and mute at once.
    makeGame(0.02);
    m_game->setPlayerMaker([](QObject *parent) { return new LoudnessPlayer(parent); });
    QVERIFY(preferences::write(preferences::kMute, 1));
    GameWindow *title = open(WindowId::Title);
    testing::log().clear();
    QVERIFY(preferences::write(preferences::kMusicVolume, 20));
    QVERIFY(preferences::write(preferences::kMute, 0));
    // (Windows of the games before may still wait for their deletion: only this one's player counts.)
    const QString mine = QString::number(quintptr(title->music()));
    QStringList heard;
    for (const QString &entry : testing::log().filter(QStringLiteral("loudness")))
        if (entry.endsWith(mine))
            heard << entry.section(' ', 1, 1);
    QCOMPARE(heard, (QStringList { "0", "0.2" }));
    windows().close(title);
}

void TestMenu::panelFollowsAndWritesTheStore()
{
    // Every control writes its preference at once; the mute box and the M key never disagree.
    GameWindow *intro = openActive(WindowId::Intro);
    Panels::of(intro)->openPreferences();
    PreferencesPanel *panel = Panels::of(intro)->preferences();
    struct Row
    {
        const char *slider;
        const preferences::Setting &setting;
    };
    for (const Row &row :
         { Row { "musicVolume", preferences::kMusicVolume }, Row { "effectsVolume", preferences::kEffectsVolume },
           Row { "autoSpeed", preferences::kAutoSpeed } }) {
        auto *slider = panel->findChild<QSlider *>(QLatin1String(row.slider));
        QVERIFY(slider);
        slider->setFocus();
        const int before = preferences::read(row.setting);
        QTest::keyClick(slider, Qt::Key_PageDown);
        QCOMPARE(preferences::read(row.setting), before - 10);
    }
    auto *mute = panel->findChild<QAbstractButton *>(QStringLiteral("mute"));
    auto *skip = panel->findChild<QAbstractButton *>(QStringLiteral("skipUnseen"));
    // On the box itself (its label may be shorter than the row).
    QTest::mouseClick(skip, Qt::LeftButton, {}, QPoint(8, skip->height() / 2));
    QCOMPARE(preferences::read(preferences::kSkipUnseen), 1);
    QTest::mouseClick(mute, Qt::LeftButton, {}, QPoint(8, mute->height() / 2));
    QCOMPARE(preferences::read(preferences::kMute), 1);
    QVERIFY(preferences::write(preferences::kMute, 0));
    QVERIFY(!mute->isChecked());
}

void TestMenu::keysAfterAPanelInAWindowNotActive()
{
    // A desktop that sends the keys to the window under the pointer (or none that activates windows) leaves
    // the game's window inactive: the keys go where its own keyboard focus is, as the window system hands
    // them over. Once a panel has closed they still reach the window.
    GameWindow *title = open(WindowId::Title);
    QVERIFY(title);
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == &elsewhere);
    const auto key = [title](Qt::Key k) { QTest::keyClick(title->focusWidget() ? title->focusWidget() : title, k); };
    Panels *panels = Panels::of(title);
    key(Qt::Key_F1);
    QVERIFY(panels->help() && panels->help()->isOpen());
    key(Qt::Key_Escape);
    QVERIFY(!panels->help()->isOpen());
    key(Qt::Key_Escape);
    QVERIFY(panels->menu() && panels->menu()->isOpen());
    key(Qt::Key_Escape);
    QVERIFY(!Overlay::anyOpen(title));
    key(Qt::Key_F1);
    QVERIFY(panels->help()->isOpen());
}

void TestMenu::escapeOpensTheMenu_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("entries"); // none: Escape opens nothing there
    const QStringList title = { "계속하기", "환경설정", "접근성", "도움말" };
    const QStringList story = { "계속하기", "대사록", "자동 진행", "환경설정", "접근성", "도움말" };
    QTest::newRow("title") << "main" << title;
    QTest::newRow("new game") << "newform" << QStringList();
    QTest::newRow("intro") << "speaknew" << story;
    QTest::newRow("city") << "newcity" << story;
    QTest::newRow("spell window") << "magic" << QStringList();
}

void TestMenu::escapeOpensTheMenu()
{
    QFETCH(QString, window);
    QFETCH(QStringList, entries);
    QVERIFY(write(kName, "가나다"));
    GameWindow *w = openActive(testing::windowId(window));
    press(w, Qt::Key_Escape);
    GameMenu *menu = Panels::of(w)->menu();
    QCOMPARE(menu != nullptr && menu->isOpen(), !entries.isEmpty());
    if (menu) {
        QStringList shown;
        for (QPushButton *entry : menu->findChildren<QPushButton *>())
            shown << entry->text();
        QCOMPARE(shown, entries);
    }
    // No window is left by Escape.
    QTest::qWait(50);
    QCOMPARE(w->state(), GameWindow::State::Open);
}

void TestMenu::menuEntries_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("byKeyboard");
    QTest::addColumn<QString>("result"); // the signal raised, or the panel left open ("" for none)
    for (const bool keyboard : { true, false }) {
        const char *by = keyboard ? "keyboard" : "mouse";
        for (const char *window : { "speaknew", "newcity" }) {
            QTest::addRow("%s %s 계속하기", window, by) << window << "계속하기" << keyboard << "";
            QTest::addRow("%s %s 대사록", window, by) << window << "대사록" << keyboard << "historyChosen";
            QTest::addRow("%s %s 자동 진행", window, by) << window << "자동 진행" << keyboard << "autoForwardChosen";
            QTest::addRow("%s %s 환경설정", window, by) << window << "환경설정" << keyboard << "preferencesPanel";
            QTest::addRow("%s %s 접근성", window, by) << window << "접근성" << keyboard << "accessibilityPanel";
            QTest::addRow("%s %s 도움말", window, by) << window << "도움말" << keyboard << "helpPanel";
        }
        QTest::addRow("main %s 계속하기", by) << "main"
                                              << "계속하기" << keyboard << "";
        QTest::addRow("main %s 환경설정", by) << "main"
                                              << "환경설정" << keyboard << "preferencesPanel";
        QTest::addRow("main %s 접근성", by) << "main"
                                            << "접근성" << keyboard << "accessibilityPanel";
        QTest::addRow("main %s 도움말", by) << "main"
                                            << "도움말" << keyboard << "helpPanel";
    }
}

void TestMenu::menuEntries()
{
    QFETCH(QString, window);
    QFETCH(QString, entry);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, result);
    QVERIFY(write(kName, "가나다"));
    GameWindow *w = openActive(testing::windowId(window));
    QWidget *focusBefore = QApplication::focusWidget();
    QSignalSpy history(Panels::of(w), &Panels::historyChosen);
    QSignalSpy autoForward(Panels::of(w), &Panels::autoForwardChosen);

    press(w, Qt::Key_Escape);
    GameMenu *menu = Panels::of(w)->menu();
    QVERIFY(menu && menu->isOpen() && Overlay::anyOpen(w));
    const QStringList entries = window == QLatin1String("main")
        ? QStringList { "계속하기", "환경설정", "접근성", "도움말" }
        : QStringList { "계속하기", "대사록", "자동 진행", "환경설정", "접근성", "도움말" };
    QStringList present;
    for (const char *e : { "계속하기", "대사록", "자동 진행", "환경설정", "접근성", "도움말" })
        if (menu->entry(e))
            present << e;
    QCOMPARE(present, entries);
    QCOMPARE(QApplication::focusWidget(), menu->entry(QStringLiteral("계속하기")));

    if (byKeyboard) {
        for (qsizetype i = 0; i < entries.indexOf(entry); ++i)
            press(w, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), menu->entry(entry));
        press(w, Qt::Key_Return);
    } else {
        QTest::mouseClick(menu->entry(entry), Qt::LeftButton);
    }

    QCOMPARE(history.size(), result == QLatin1String("historyChosen") ? 1 : 0);
    QCOMPARE(autoForward.size(), result == QLatin1String("autoForwardChosen") ? 1 : 0);
    const bool panel = result.endsWith(QLatin1String("Panel"));
    QCOMPARE(menu->isOpen(), panel); // a panel opens over the menu; everything else closes it
    QCOMPARE(Panels::of(w)->preferences() && Panels::of(w)->preferences()->isOpen(),
             result == QLatin1String("preferencesPanel"));
    QCOMPARE(Panels::of(w)->help() && Panels::of(w)->help()->isOpen(), result == QLatin1String("helpPanel"));
    QCOMPARE(Panels::of(w)->accessibility() && Panels::of(w)->accessibility()->isOpen(),
             result == QLatin1String("accessibilityPanel"));
    if (panel) {
        // Escape closes the panel and the keyboard is back on the entry; Escape again closes the menu.
        press(w, Qt::Key_Escape);
        QVERIFY(menu->isOpen());
        QCOMPARE(QApplication::focusWidget(), menu->entry(entry));
        press(w, Qt::Key_Escape);
    }
    QVERIFY(!menu->isOpen());
    QVERIFY(!Overlay::anyOpen(w));
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    QCOMPARE(w->state(), GameWindow::State::Open);
    QCOMPARE(windows().openWindows().size(), 1);
}

void TestMenu::menuTakesEveryEvent()
{
    // While the menu is open, neither a click on the dialogue panel nor Enter nor a right press reaches the
    // story; the right button closes the menu.
    QVERIFY(write(kName, "가나다"));
    auto *city = openActive(WindowId::City);
    testing::log().clear();
    press(city, Qt::Key_Escape);
    QVERIFY(Panels::of(city)->menu() && Panels::of(city)->menu()->isOpen());
    auto *area = city->control<controls::Image>("Image3");
    const QPoint corner = area->mapTo(city, QPoint(2, 2)); // outside the menu's panel
    QTest::mouseClick(Panels::of(city)->menu(), Qt::LeftButton, {}, Panels::of(city)->menu()->mapFrom(city, corner));
    QTest::qWait(100);
    QVERIFY(Panels::of(city)->menu()->isOpen());
    QTest::mousePress(Panels::of(city)->menu(), Qt::RightButton, {}, Panels::of(city)->menu()->mapFrom(city, corner));
    QVERIFY(!Panels::of(city)->menu()->isOpen());
    QTest::qWait(100);
    QVERIFY2(testing::log().isEmpty(), qPrintable(testing::log().join('|')));
    QVERIFY(!windows().window(WindowId::Spell));
}

void TestMenu::f1OpensHelp_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("help");
    QTest::newRow("title") << "main" << true;
    QTest::newRow("new game, in the ID box") << "newform" << true;
    QTest::newRow("intro") << "speaknew" << true;
    QTest::newRow("city") << "newcity" << true;
    QTest::newRow("spell window") << "magic" << false;
}

void TestMenu::f1OpensHelp()
{
    QFETCH(QString, window);
    QFETCH(bool, help);
    QVERIFY(write(kName, "가나다"));
    GameWindow *w = openActive(testing::windowId(window));
    QWidget *focusBefore = QApplication::focusWidget();
    press(w, Qt::Key_F1);
    QCOMPARE(Panels::of(w)->help() != nullptr && Panels::of(w)->help()->isOpen(), help);
    if (!help)
        return;
    QCOMPARE(Panels::of(w)->help()->findChild<QWidget *>(QStringLiteral("helpText"))->accessibleDescription(),
             HelpPanel::text());
    press(w, Qt::Key_Escape);
    QVERIFY(!Overlay::anyOpen(w));
    QCOMPARE(QApplication::focusWidget(), focusBefore);
}

void TestMenu::muteKey_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("box"); // the text box that has the keyboard, if any
    QTest::newRow("title") << "main"
                           << "";
    QTest::newRow("intro") << "speaknew"
                           << "";
    QTest::newRow("city") << "newcity"
                          << "";
    QTest::newRow("loading") << "load"
                             << "";
    QTest::newRow("new game, ID box") << "newform"
                                      << "Text1";
    QTest::newRow("spell box") << "magic"
                               << "Text1";
}

void TestMenu::muteKey()
{
    QFETCH(QString, window);
    QFETCH(QString, box);
    QVERIFY(write(kName, "가나다"));
    GameWindow *w = openActive(testing::windowId(window));
    if (!box.isEmpty()) {
        auto *text = w->control<QWidget>(box.toLatin1().constData());
        QCOMPARE(QApplication::focusWidget(), text);
        const auto typed = [text] {
            if (auto *line = qobject_cast<QLineEdit *>(text))
                return line->text();
            return qobject_cast<QPlainTextEdit *>(text)->toPlainText();
        };
        const QString before = typed();
        press(w, Qt::Key_M);
        QCOMPARE(typed(), before + QStringLiteral("m"));
        QCOMPARE(preferences::read(preferences::kMute), 0);
        return;
    }
    press(w, Qt::Key_M);
    QCOMPARE(preferences::read(preferences::kMute), 1);
    press(w, Qt::Key_M);
    QCOMPARE(preferences::read(preferences::kMute), 0);
}

void TestMenu::helpShowsTheKeyTable()
{
    // The help is the key table: its headings and lines, in order, as the table makes them. A row added to the
    // table shows here without a word of the help changed.
    GameWindow *w = openActive(WindowId::Title);
    press(w, Qt::Key_F1);
    HelpPanel *help = Panels::of(w)->help();
    QVERIFY(help && help->isOpen());
    auto *text = help->findChild<QScrollArea *>(QStringLiteral("helpText"));
    auto *grid = qobject_cast<QGridLayout *>(text->widget()->layout());
    QVERIFY(grid);
    QList<keys::HelpLine> shown;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const auto label = [&](int column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
        };
        if (!label(0))
            continue;
        // A heading spans both columns: the same label sits in each.
        if (label(0) == label(1))
            shown.append({ QString(), label(0)->text() });
        else
            shown.append({ label(0)->text(), label(1)->text() });
    }
    const QList<keys::HelpLine> table = keys::helpLines();
    QCOMPARE(shown.size(), table.size());
    for (qsizetype i = 0; i < table.size(); ++i) {
        QCOMPARE(shown[i].keys, table[i].keys);
        QCOMPARE(shown[i].what, table[i].what);
    }
    QCOMPARE(text->accessibleDescription(), HelpPanel::text());

    // The keyboard reads it where the window is too small for all of it: the page keys and the arrows move
    // the text.
    QVERIFY(testing::waitUntil([&] { return text->verticalScrollBar()->maximum() > 0; }));
    text->setFocus();
    press(w, Qt::Key_PageDown);
    const int paged = text->verticalScrollBar()->value();
    QVERIFY(paged > 0);
    press(w, Qt::Key_Up);
    QVERIFY(text->verticalScrollBar()->value() < paged);
    press(w, Qt::Key_Down);
    QCOMPARE(text->verticalScrollBar()->value(), paged);
}

void TestMenu::keyNamesNeverBreak_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("Korean") << int(i18n::LanguageChoice::Korean);
    QTest::newRow("English") << int(i18n::LanguageChoice::English);
}

void TestMenu::keyNamesNeverBreak()
{
    // However narrow the help is, a key's name is never cut in two ("Down / Arrow", "right- / click"): each of
    // its labels laid out as Qt wraps it at the narrowest, every break Qt may make taken, and none falls inside
    // a name, in the list of keys or in what a line says they do. The windows' sentences name keys as the help
    // does, and those names hold too.
    QFETCH(int, choice);
    QVERIFY(preferences::write(preferences::kLanguage, choice));
    QCoreApplication::processEvents();
    QStringList names;
    for (const keys::Row &row : keys::table())
        names << QCoreApplication::translate("keys", row.name);
    names.removeDuplicates();
    GameWindow *w = openActive(WindowId::City);
    press(w, Qt::Key_F1);
    QVERIFY(Panels::of(w)->help() && Panels::of(w)->help()->isOpen());
    const QList<QLabel *> labels = Panels::of(w)
                                       ->help()
                                       ->findChild<QScrollArea *>(QStringLiteral("helpText"))
                                       ->widget()
                                       ->findChildren<QLabel *>();
    QStringList texts;
    for (const QLabel *label : labels)
        texts << label->text();
    for (const keys::Row &row : keys::table()) {
        if (row.gesture == keys::Gesture::Key)
            texts << keys::name(row.key, row.modifiers);
    }
    QSet<QString> met;
    for (const QString &text : std::as_const(texts)) {
        QTextLayout layout(text, labels.first()->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        QString plain; // the text as the names are written, and where each of its lines starts in it
        QList<qsizetype> breaks;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(1);
            if (line.textStart() > 0)
                breaks << plain.size();
            plain += testing::plain(text.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        QCOMPARE(plain, testing::plain(text));
        for (const QString &name : std::as_const(names)) {
            for (qsizetype at = plain.indexOf(name, 0, Qt::CaseInsensitive); at >= 0;
                 at = plain.indexOf(name, at + 1, Qt::CaseInsensitive)) {
                met << name;
                for (const qsizetype cut : std::as_const(breaks))
                    QVERIFY2(cut <= at || cut >= at + name.size(),
                             qPrintable(QStringLiteral("\"%1\" breaks in \"%2\"").arg(name, plain)));
            }
        }
    }
    QCOMPARE(met.size(), names.size());
}

void TestMenu::menuWhereEscapeWorks()
{
    // The window table says which windows have a game menu, the key table where Escape acts: the same windows.
    for (const WindowKind &kind : windowKinds()) {
        const QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCOMPARE(keys::actionFor(&escape, kind.place) == keys::Action::Back, kind.menu.has_value());
    }
}

MORASTORY_TEST_MAIN(TestMenu)
#include "tst_menu.moc"
