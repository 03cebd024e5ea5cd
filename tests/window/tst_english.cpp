// The English edition played through, and the Korean one beside it: the same game, the same saved values.
// In English, at every state a player meets (each pause of each window, each step, each panel, the message),
// no text on screen or for screen readers holds Hangul, the player's ID aside, and no text overflows the
// control that shows it.

#include "accessibility/announcer.h"
#include "keys/keys.h"
#include "layouts/controls/image.h"
#include "layouts/controls/label.h"
#include "layouts/controls/textbox.h"
#include "layouts/controls/timer.h"
#include "save/preferences.h"
#include "story/dialogue.h"
#include "story/reader.h"
#include "story/storywindow.h"
#include "testsupport.h"
#include "ui/accessibilitypanel.h"
#include "ui/gamemenu.h"
#include "ui/helppanel.h"
#include "ui/panels.h"
#include "ui/preferencespanel.h"
#include "voice/voice.h"
#include "windows/city/citywindow.h"
#include "windows/intro/introwindow.h"
#include "windows/spell/spellwindow.h"
#include "windows/title/titlewindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

using i18n::Language;
using namespace savedrecord;

namespace {

const QString kId = QStringLiteral("하린짱"); // a Korean ID, shown as typed in both editions

bool hasHangul(const QString &text)
{
    static const QRegularExpression hangul(
        QStringLiteral("[\\x{AC00}-\\x{D7A3}\\x{1100}-\\x{11FF}\\x{3130}-\\x{318F}]"));
    return hangul.match(text).hasMatch();
}

QString where(const QWidget *w)
{
    return w->window()->objectName() + QLatin1Char('/')
        + (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
}

// What a label draws, without the empty lines at its end, which draw nothing.
QString drawn(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// Every text on screen and every name screen readers read, and whether each fits its control: each problem
// once, named after the window and the control.
class Looker
{
public:
    QStringList problems;
    int looks = 0;

    void lookAtEverything()
    {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible())
                look(top);
        }
    }

    void look(QWidget *window)
    {
        ++looks;
        lookAt(window);
        // What the window says to screen readers by itself, told or waiting for the window to be active.
        if (auto *game = qobject_cast<GameWindow *>(window))
            words(window, QStringLiteral("announcement"), game->announcer()->text());
        for (QWidget *w : window->findChildren<QWidget *>()) {
            if (w->isVisibleTo(window))
                lookAt(w);
        }
    }

private:
    void note(const QString &problem)
    {
        if (!problems.contains(problem))
            problems << problem;
    }

    void words(const QWidget *w, const QString &kind, const QString &text)
    {
        if (hasHangul(QString(text).remove(kId)))
            note(QStringLiteral("Hangul in %1 %2: \"%3\"").arg(where(w), kind, shortened(text)));
    }

    // On one line, and not too long to read in a report.
    static QString shortened(QString text)
    {
        text = text.simplified();
        return text.size() > 160 ? text.left(80) + QStringLiteral(" … ") + text.right(70) : text;
    }

    void fits(const QWidget *w, const QString &text, QSize need, QSize room)
    {
        // A text without letters (the step counter, a number) is the same in every language.
        static const QRegularExpression letter(QStringLiteral("\\p{L}"));
        if (!letter.match(text).hasMatch())
            return;
        if (need.width() > room.width() || need.height() > room.height())
            note(QStringLiteral("%1 does not fit: \"%2\" needs %3x%4 in %5x%6")
                     .arg(where(w), shortened(text))
                     .arg(need.width())
                     .arg(need.height())
                     .arg(room.width())
                     .arg(room.height()));
    }

    void lookAt(QWidget *w)
    {
        if (w->isWindow()) {
            words(w, QStringLiteral("caption"), w->windowTitle());
            // Room for the caption beside the title bar's buttons.
            fits(w, w->windowTitle(), QSize(w->fontMetrics().horizontalAdvance(w->windowTitle()), 0),
                 QSize(w->width() - 100, 0));
        }
        words(w, QStringLiteral("accessible name"), w->accessibleName());
        words(w, QStringLiteral("accessible description"), w->accessibleDescription());
        if (auto *label = qobject_cast<controls::Label *>(w)) {
            const QString text = drawn(label->text());
            words(w, QStringLiteral("text"), text);
            if (text.isEmpty())
                return;
            const QFontMetrics metrics(label->font());
            if (label->isAutoSize()) {
                // It grows with its text: along its width the window must hold it (a roll scrolls up through
                // its panel, so its height is not looked at).
                for (const QString &line : text.split(QLatin1Char('\n'))) {
                    fits(w, line, QSize(label->x() + metrics.horizontalAdvance(line), 0),
                         QSize(label->parentWidget()->width(), 0));
                }
            } else {
                const QRect need = metrics.boundingRect(QRect(0, 0, label->width(), 100000),
                                                        int(label->alignment()) | Qt::TextWordWrap, text);
                fits(w, text, need.size(), label->size());
            }
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            words(w, QStringLiteral("text"), label->text());
            if (label->text().isEmpty() || label->width() == 0)
                return;
            const QSize need = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
            fits(w, label->text(), need, label->size() + QSize(1, 1));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            // A language is named in its own words on its choice.
            if (button->objectName() != QLatin1String("languageKorean"))
                words(w, QStringLiteral("text"), button->text());
            if (!button->text().isEmpty())
                fits(w, button->text(), button->sizeHint(), button->size() + QSize(1, 1));
        } else if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            words(w, QStringLiteral("caption"), frame->title());
            fits(w, frame->title(), QSize(frame->fontMetrics().horizontalAdvance(frame->title()), 0),
                 QSize(frame->width() - 12, 0));
        } else if (auto *line = qobject_cast<QLineEdit *>(w)) {
            words(w, QStringLiteral("text"), line->text());
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(w)) {
            words(w, QStringLiteral("text"), area->toPlainText());
        }
    }
};

} // namespace

class TestEnglish : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void playThrough_data();
    void playThrough();
    void spellTaughtAsCast();
    void helpNamesEveryKey();
    void whySilentIsEnglish();

private:
    void lookAtPauses(GameWindow *window);
    Looker m_looker;
    bool m_looking = false;
};

void TestEnglish::init()
{
    freshGame();
    m_looker = {};
}

void TestEnglish::cleanup()
{
    preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::Automatic));
}

void TestEnglish::lookAtPauses(GameWindow *window)
{
    // Every pause of a window is a moment the player sees: its loading captions, its steps' middles.
    if (auto *pause = window->findChild<controls::Timer *>(QStringLiteral("TmrWait"))) {
        QObject::connect(pause, &controls::Timer::ticked, window, [this] {
            if (m_looking)
                m_looker.lookAtEverything();
        });
    }
}

void TestEnglish::playThrough_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("Korean") << int(i18n::LanguageChoice::Korean);
    QTest::newRow("English") << int(i18n::LanguageChoice::English);
}

void TestEnglish::playThrough()
{
    QFETCH(int, choice);
    static QHash<int, QStringList> saved; // each edition's three values, the other's to compare
    QVERIFY(preferences::write(preferences::kLanguage, choice));
    QCoreApplication::processEvents();
    const bool english = choice == int(i18n::LanguageChoice::English);
    QCOMPARE(i18n::currentLanguage(), english ? Language::English : Language::Korean);
    m_looking = english;
    connect(&windows(), &WindowManager::windowCreated, this,
            [this](const QString &name) { lookAtPauses(windows().window(testing::windowId(name))); });
    // The message box, looked at while it is open, then closed as the player would.
    QStringList messages;
    QTimer messageWatch;
    connect(&messageWatch, &QTimer::timeout, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            if (m_looking)
                m_looker.look(box);
            messages << box->windowTitle() + QLatin1Char('|') + box->text();
            box->accept();
        }
    });
    messageWatch.start(10);
    const auto look = [this] {
        if (m_looking)
            m_looker.lookAtEverything();
    };

    // The title, its maker card, its roll and its panels.
    GameWindow *title = openActive(WindowId::Title);
    QVERIFY(title);
    look();
    click(title, "a_maker");
    look();
    press(title, "Image3", Qt::RightButton);
    release(title, "Image3", Qt::RightButton);
    QTest::mouseDClick(title->control<controls::Image>("Image4"), Qt::LeftButton);
    QVERIFY(testing::waitUntil([&] { return m_game->runValue<TitleWindow::RunState>().rollReady == 1; }));
    look();
    click(title, "Image7");
    press(title, Qt::Key_Escape);
    Panels *panels = Panels::of(title);
    look();
    panels->openPreferences();
    look();
    panels->preferences()->close();
    panels->openHelp();
    look();
    panels->help()->close();
    panels->menu()->close();
    QVERIFY(!Overlay::anyOpen(title));

    // A new game: an empty ID first, then the ID, through the loading window into the intro.
    click(title, "a_new");
    GameWindow *newGame = waitFor(WindowId::NewGame);
    QVERIFY(newGame);
    look();
    click(newGame, "Image2");
    testing::type(newGame->control<controls::TextBox>("Text1"), kId);
    click(newGame, "Image2");
    auto *intro = qobject_cast<IntroWindow *>(waitFor(WindowId::Intro));
    QVERIFY(intro);
    look();
    for (int step = 2; step <= 9; ++step) {
        click(intro, "Image2");
        look();
    }

    // The city, its panels and marks on the way, to the spell.
    auto *city = qobject_cast<CityWindow *>(waitFor(WindowId::City));
    QVERIFY(city);
    look();
    for (int step = 2; step <= 26; ++step) {
        click(city, "Image3");
        look();
        if (step == 12) {
            city->reader().setAutoForward(true);
            look();
            city->reader().setAutoForward(false);
            QVERIFY(city->reader().showHistory());
            look();
            press(city, Qt::Key_Escape);
            press(city, Qt::Key_Escape);
            look();
            // The panels in a window smaller than the title's.
            Panels *cityPanels = Panels::of(city);
            cityPanels->openPreferences();
            look();
            cityPanels->preferences()->close();
            cityPanels->openHelp();
            look();
            cityPanels->help()->close();
            cityPanels->openAccessibility();
            look();
            cityPanels->accessibility()->close();
            cityPanels->menu()->close();
        }
    }
    QCOMPARE(city->dialogue().counter(), 26);
    // The city teaches the words the spell window answers.
    const QString words = SpellWindow::spellWords(kId);
    QVERIFY2(city->dialogue().lines().contains(words), qPrintable(city->dialogue().lines()));

    click(city, "Image3", Qt::RightButton);
    auto *spell = qobject_cast<SpellWindow *>(windows().window(WindowId::Spell));
    QVERIFY(spell);
    look();
    spell->control<controls::TextBox>("Text1")->setText(SpellWindow::firstWord());
    spell->check();
    look();
    QVERIFY(messages.isEmpty());
    spell->control<controls::TextBox>("Text1")->setText(words);
    QVERIFY(testing::waitUntil([&] { return !messages.isEmpty(); }, 5000));
    QCOMPARE(messages.first(),
             english ? QStringLiteral("Morabel|Moving to your room.") : QStringLiteral("모라벨|방으로 이동중 입니다."));

    const QStringList values { read(kStory), read(kName), read(kMove) };
    QCOMPARE(values, QStringList({ "2", kId, "1" }));
    saved[choice] = values;
    if (english && saved.contains(int(i18n::LanguageChoice::Korean)))
        QCOMPARE(values, saved[int(i18n::LanguageChoice::Korean)]);
    if (english) {
        QVERIFY(m_looker.looks > 100);
        for (const QString &problem : std::as_const(m_looker.problems))
            qWarning("%s", qPrintable(problem));
        QVERIFY2(m_looker.problems.isEmpty(), "the English edition shows Hangul or overflows (see above)");
    }
}

void TestEnglish::spellTaughtAsCast()
{
    // The English spell is built as the Korean one: a first word, the player's ID, a last word; what shows
    // the spell begins it.
    QCOMPARE(SpellWindow::spellWords(kId), QStringLiteral("순간 하린짱방갈로"));
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::English)));
    QCOMPARE(SpellWindow::firstWord(), QStringLiteral("Blink"));
    QCOMPARE(SpellWindow::spellWords(kId), QStringLiteral("Blink 하린짱 Bungalow"));
    QVERIFY(SpellWindow::spellWords(kId).startsWith(SpellWindow::firstWord() + QLatin1Char(' ')));
    // Compared by the same rule: the first word shows it, the words cast it, a prefix of them does not.
    QVERIFY(SpellWindow::reaches(QStringLiteral("Blink"), SpellWindow::firstWord()));
    QVERIFY(!SpellWindow::reaches(QStringLiteral("Blin"), SpellWindow::firstWord()));
    QVERIFY(!SpellWindow::reaches(QStringLiteral("Blink 하린짱 Bung"), SpellWindow::spellWords(kId)));
}

void TestEnglish::helpNamesEveryKey()
{
    // In English the keys have the names English desktops give them, one name each, the same in the help and in
    // what the windows tell screen readers.
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::English)));
    QStringList helpKeys;
    for (const keys::HelpLine &line : keys::helpLines())
        helpKeys += testing::plain(line.keys).split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (const keys::Row &row : keys::table()) {
        const QString name = QCoreApplication::translate("keys", row.name);
        QVERIFY2(!name.isEmpty() && !hasHangul(name), row.name);
        QVERIFY2(helpKeys.contains(name), qPrintable(name));
    }
    // How the toolkit spells them, not how a player reads them.
    for (const char *toolkit : { "Escape", "PageUp", "PageDown", "Up", "Down", "Wheel up", "Right button" })
        QVERIFY2(!helpKeys.contains(QLatin1String(toolkit)), toolkit);
    QCOMPARE(keys::name(Qt::Key_Escape), QStringLiteral("Esc"));
    QCOMPARE(keys::name(Qt::Key_PageUp), QStringLiteral("Page\u00A0Up"));
    QVERIFY(!hasHangul(HelpPanel::text()));

    // The windows' sentences name the keys as the help does.
    auto *city = qobject_cast<story::StoryWindow *>(openActive(WindowId::City));
    QVERIFY(city);
    const QString hint = city->dialogue().area()->accessibleDescription();
    for (const QString &key : { keys::name(Qt::Key_Return), keys::name(Qt::Key_Space), keys::name(Qt::Key_Menu),
                                keys::name(Qt::Key_F10, Qt::ShiftModifier) })
        QVERIFY2(hint.contains(key), qPrintable(hint + " / " + key));
    QCOMPARE(hint,
             QStringLiteral("Press Enter or Space to continue. Press the Menu\u00A0key or Shift+F10 to open the "
                            "spell window."));
}

void TestEnglish::whySilentIsEnglish()
{
    // Shown and told only where the game's voice cannot speak: no play-through meets them.
    QVERIFY(preferences::write(preferences::kLanguage, int(i18n::LanguageChoice::English)));
    for (const auto status : { voice::Voice::Status::ScreenReader, voice::Voice::Status::NoSpeech }) {
        const QString why = voice::Voice::statusText(status);
        QVERIFY2(!why.isEmpty() && !hasHangul(why), qPrintable(why));
    }
}

MORASTORY_TEST_MAIN(TestEnglish)
#include "tst_english.moc"
