// Renders every window of the game, in the states that matter, to PNG files: the game at a glance.
//   gallery OUTPUT_DIR [ko|en] [AID...]   (the language, Korean when not given; the reading aids on:
//   contrast, plain, dyslexic, size=PERCENT; and captions, the sound captions)

#include "app/game.h"
#include "app/gamewindow.h"
#include "app/pause.h"
#include "app/windowmanager.h"
#include "i18n/language.h"
#include "layouts/controls/image.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "save/savedrecord.h"
#include "startup/display.h"
#include "startup/fonts.h"
#include "startup/platform.h"
#include "story/dialogue.h"
#include "story/historyview.h"
#include "story/reader.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"
#include "windows/spell/spellwindow.h"
#include "windows/windowtable.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>

namespace {

// Set in main once the arguments are accepted; save() builds each path from it, so no picture may
// be taken before that.
QDir g_out;
// Raised by each save() and compared with the expected total at the end of main.
int g_count = 0;

// grab() renders the widget itself rather than the screen, so this works on the offscreen
// platform, and equally for a window, a message box or the inner widget of a scroll area.
void save(QWidget *window, const QString &name)
{
    window->grab().save(g_out.filePath(name + QStringLiteral(".png")));
    std::printf("%s.png\n", qPrintable(name));
    ++g_count;
}

// The events are delivered directly, so the image's handlers have run when this returns; main
// relies on that when it looks up the window a click opened.
void click(GameWindow *w, const char *name, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(w->control<controls::Image>(name), button);
}

} // namespace

int main(int argc, char **argv)
{
    // The directory is removed when main returns. The variable has to be set before anything reads
    // the configuration, and the platform before QApplication, whose constructor loads the
    // platform plugin.
    QTemporaryDir config; // a saved game of its own, never the player's
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Windows come and go during the tour, and the last one closing must not ask the application
    // to quit halfway.
    QApplication::setQuitOnLastWindowClosed(false);
    installFonts();
    const QString lang = argc >= 3 ? QString::fromLatin1(argv[2]) : QStringLiteral("ko");
    bool usage = argc < 2 || (lang != QLatin1String("ko") && lang != QLatin1String("en"));
    // Aids start at the third argument, so the language must be given before them: "gallery out
    // contrast" takes "contrast" for the language and ends in the usage text. "plain" and
    // "dyslexic" write the same preference, so they are alternatives. For "size=150", mid(5) drops
    // the five characters of "size=" and leaves 150.
    for (int i = 3; i < argc; ++i) {
        const QLatin1String aid(argv[i]);
        if (aid == QLatin1String("contrast"))
            preferences::write(preferences::kHighContrast, 1);
        else if (aid == QLatin1String("plain"))
            preferences::write(preferences::kFont, 1);
        else if (aid == QLatin1String("dyslexic"))
            preferences::write(preferences::kFont, 2);
        else if (aid == QLatin1String("captions"))
            preferences::write(preferences::kCaptions, 1);
        else if (aid.startsWith(QLatin1String("size=")))
            preferences::write(preferences::kScale, QString(aid).mid(5).toInt());
        else
            usage = true;
    }
    // Status 2 means wrong arguments; 1, at the end, means the wrong number of pictures.
    if (usage) {
        std::fprintf(stderr,
                     "usage: gallery OUTPUT_DIR [ko|en] [contrast] [plain|dyslexic] [size=PERCENT] [captions]\n");
        return 2;
    }
    i18n::showLanguage(lang == QLatin1String("en") ? i18n::Language::English : i18n::Language::Korean);
    g_out.setPath(QString::fromLocal8Bit(argv[1]));
    // Creates the output directory itself, with any parents it lacks.
    g_out.mkpath(QStringLiteral("."));

    Pause::setPace(0.05);
    // No music and no effects: the gallery is quiet.
    Game game(config.filePath(QStringLiteral("silence")), makeWindow);
    WindowManager &windows = game.windows();

    // Title: the menu, the maker panel, the roll.
    GameWindow *title = windows.show(WindowId::Title);
    save(title, QStringLiteral("title-menu"));
    click(title, "a_maker");
    save(title, QStringLiteral("title-maker"));
    QTest::mousePress(title->control<controls::Image>("Image3"), Qt::RightButton);
    QTest::mouseRelease(title->control<controls::Image>("Image3"), Qt::RightButton);
    QTest::mouseDClick(title->control<controls::Image>("Image4"), Qt::LeftButton);
    // main never enters app.exec(), so timers fire only in event loops run inside the calls it
    // makes, such as this wait. It gives the roll 2.5 s to come up before its picture.
    QTest::qWait(2500);
    save(title, QStringLiteral("title-roll"));
    click(title, "Image7");
    // The panels over the night: the menu, the preferences and the accessibility section.
    Panels *titlePanels = Panels::of(title);
    // The menu is opened first and stays open beneath the two panels; each of these is closed
    // before the next opens, and the menu last.
    titlePanels->openMenu();
    save(title, QStringLiteral("title-menu-panel"));
    titlePanels->openPreferences();
    save(title, QStringLiteral("title-preferences"));
    titlePanels->preferences()->close();
    titlePanels->openAccessibility();
    save(title, QStringLiteral("title-accessibility"));
    titlePanels->accessibility()->close();
    titlePanels->menu()->close();

    // New game: the warning about an empty ID.
    click(title, "a_new");
    GameWindow *newGame = windows.window(WindowId::NewGame);
    bool warned = false;
    // Connected before the click that sets off the warning, so that no tick is missed. The picture
    // is taken at the first tick, and the flag keeps later ticks from taking it again. The flag is
    // captured by reference, which holds because it lives until main returns.
    QObject::connect(newGame->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, newGame, [&] {
        if (!warned) {
            warned = true;
            save(newGame, QStringLiteral("newgame-warning"));
        }
    });
    click(newGame, "Image2");

    // Loading, at its last caption: a saved game that resumes nowhere keeps it there.
    savedrecord::write(savedrecord::kStory, QStringLiteral("3"));
    // The words typed into the spell window near the end are made from this same name, so change
    // both together.
    savedrecord::write(savedrecord::kName, QStringLiteral("가나다"));
    savedrecord::write(savedrecord::kMove, QStringLiteral("0"));
    // newGame is not used after this; from here each window is looked up by its id once it has
    // been handed to.
    windows.handOver(newGame, WindowId::Loading);
    save(windows.window(WindowId::Loading), QStringLiteral("loading-last-caption"));

    // The intro at steps 1, 5, 7 and 9.
    windows.handOver(windows.window(WindowId::Loading), WindowId::Intro);
    auto *intro = qobject_cast<IntroWindow *>(windows.window(WindowId::Intro));
    save(intro, QStringLiteral("intro-step1"));
    // Step 1 is already showing when this is connected, so it is saved directly above; the later
    // steps are caught as the dialogue announces them.
    QObject::connect(&intro->dialogue(), &story::Dialogue::stepShown, intro, [&](int step) {
        if (step == 5 || step == 7 || step == 9)
            save(intro, QStringLiteral("intro-step%1").arg(step));
    });
    // The city at its start-up, with both title cards.
    bool cards = false;
    // The city is created while the intro is being clicked through, so this must be connected
    // before those clicks. Its start-up passes by itself; a tick of its timer is the chance to
    // catch the moment when Image2 is visible and the window fully opaque (alpha 255). The inner
    // lambda copies the city pointer because that local is gone by the time the timer ticks.
    QObject::connect(&windows, &WindowManager::windowCreated, &windows, [&](const QString &name) {
        if (name != QLatin1String("newcity"))
            return;
        GameWindow *city = windows.window(WindowId::City);
        QObject::connect(city->control<controls::Timer>("TmrWait"), &controls::Timer::ticked, city, [&, city] {
            if (!cards && city->control<controls::Image>("Image2")->isVisible() && city->alpha() == 255) {
                cards = true;
                save(city, QStringLiteral("city-startup"));
            }
        });
    });
    // From step 1, eight clicks reach step 9, the last one pictured; the city must exist when they
    // are done, as it is looked up next.
    for (int i = 0; i < 8; ++i)
        click(intro, "Image2");

    // The city at steps 2, 12, 19 and 26; at step 12 its panels and the auto-forward mark.
    auto *city = qobject_cast<CityWindow *>(windows.window(WindowId::City));
    // The city starts at step 1, so the first click brings step 2. The file names come from this
    // counter, not from the dialogue, so one click must stay one step.
    for (int step = 2; step <= 26; ++step) {
        click(city, "Image3");
        if (step == 2 || step == 12 || step == 19 || step == 26)
            save(city, QStringLiteral("city-step%1").arg(step));
        if (step != 12)
            continue;
        Panels *panels = Panels::of(city);
        panels->openMenu();
        save(city, QStringLiteral("city-menu"));
        panels->openPreferences();
        save(city, QStringLiteral("city-preferences"));
        panels->preferences()->close();
        panels->openAccessibility();
        save(city, QStringLiteral("city-accessibility"));
        // Its rows and the help's whole sheet, below what the window has room for too.
        save(panels->accessibility()->findChild<QScrollArea *>(QStringLiteral("rows"))->widget(),
             QStringLiteral("city-accessibility-rows"));
        panels->accessibility()->close();
        panels->openHelp();
        save(city, QStringLiteral("city-help"));
        // widget() is the scroll area's whole content, so the picture is not cut to the visible
        // part. The search goes by object name and its result is used unchecked: renaming
        // "helpText" in the panel means renaming it here.
        save(panels->help()->findChild<QScrollArea *>(QStringLiteral("helpText"))->widget(),
             QStringLiteral("city-help-sheet"));
        panels->help()->close();
        panels->menu()->close();
        city->reader().showHistory();
        save(city, QStringLiteral("city-history"));
        city->reader().history()->close();
        // Switched on for the picture only; left on, the text could move forward by itself and the
        // counter would no longer match the step.
        city->reader().setAutoForward(true);
        save(city, QStringLiteral("city-auto"));
        city->reader().setAutoForward(false);
        city->reader().hidePanel();
        save(city, QStringLiteral("city-panel-hidden"));
        // The panel is brought back for the pictures of steps 19 and 26.
        city->reader().showPanel();
    }

    // The spell window, revealed.
    click(city, "Image3", Qt::RightButton);
    auto *spell = qobject_cast<SpellWindow *>(windows.window(WindowId::Spell));
    spell->control<controls::TextBox>("Text1")->setText(SpellWindow::firstWord());
    spell->check();
    save(spell, QStringLiteral("spell-revealed"));
    // Its message, over it.
    QTimer message;
    // The second check() below shows a modal box and waits for it, so nothing after the call can
    // picture or close it. This timer fires inside the box's own event loop, saves it and accepts
    // it, which lets check() return.
    QObject::connect(&message, &QTimer::timeout, &message, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); box && box->isVisible()) {
            save(box, QStringLiteral("spell-message"));
            box->accept();
        }
    });
    message.start(50);
    // Replaces the "0" written for the loading window, before the second check() runs.
    savedrecord::write(savedrecord::kMove, QStringLiteral("1"));
    spell->control<controls::TextBox>("Text1")->setText(SpellWindow::spellWords(QStringLiteral("가나다")));
    spell->check();
    message.stop();

    std::printf("%d pictures in %s\n", g_count, qPrintable(g_out.absolutePath()));
    // The total is 6 of the title, 1 of the new game, 1 of the loading window, 4 of the intro, 14
    // of the city and 2 of the spell window. Several are taken from signals, and one that never
    // came shows up only here, as a short count. Adding or dropping a picture means changing this
    // number.
    return g_count == 28 ? 0 : 1;
}
