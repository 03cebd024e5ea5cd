// A storm of input at random moments: clicks, double-clicks, presses and releases of either button,
// moves, the wheel, typing, every key the game answers (Ctrl held and released among them) and close
// requests, fired at whatever windows are open, also in the middle of fades, pauses, steps, skips,
// auto-forward, open panels and hand-overs. Whatever happens: never two of the five game windows open at
// once (the spell window aside), no intro hands over twice, never more than one message box, and the saved
// record holds only what the game writes, in its own three keys. MORASTORY_STORM_EVENTS sets the number of events
// (default 3000); the seed is printed and MORASTORY_STORM_SEED replays one.

#include "layouts/controls/image.h"
#include "layouts/controls/textbox.h"
#include "save/preferences.h"
#include "testsupport.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QWheelEvent>
#include <iterator>

using namespace savedrecord;

class TestStorm : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void storm();

private:
    void fire(QRandomGenerator &random);
    void newGame();

    QStringList m_problems;
    int m_runs = 0;
    int m_handOvers = 0;
    int m_introHandOvers = 0;
    QString m_lastClosed;
};

void TestStorm::newGame()
{
    makeGame(0.02);
    ++m_runs;
    connect(&windows(), &WindowManager::windowCreated, this, [this](const QString &name) {
        QStringList open = windows().openWindows();
        open.removeAll(QStringLiteral("magic"));
        if (open.size() > 1)
            m_problems << QStringLiteral("%1 opened while %2 open").arg(name, open.join(','));
        // The intro hands over to the city once: a city that opens right as the intro closed is its hand-over.
        if (name == QLatin1String("speaknew"))
            m_introHandOvers = 0;
        if (name == QLatin1String("newcity") && m_lastClosed == QLatin1String("speaknew")) {
            ++m_handOvers;
            if (++m_introHandOvers > 1)
                m_problems << QStringLiteral("the intro handed over %1 times").arg(m_introHandOvers);
        }
        m_lastClosed.clear();
    });
    connect(&windows(), &WindowManager::windowClosed, this, [this](const QString &name) { m_lastClosed = name; });
    QMetaObject::invokeMethod(m_game.get(), &Game::start, Qt::QueuedConnection);
}

void TestStorm::fire(QRandomGenerator &random)
{
    const QStringList open = windows().openWindows();
    if (open.isEmpty())
        return;
    GameWindow *w = windows().window(testing::windowId(open.at(int(random.bounded(qsizetype(open.size()))))));
    if (!w || w->isLeaving())
        return;
    // Mostly the click areas and text boxes, sometimes anything.
    QList<QWidget *> targets;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (c->isVisible() && (qobject_cast<controls::Image *>(c) || qobject_cast<controls::TextBox *>(c)))
            targets << c;
    }
    targets << w;
    QWidget *target = targets.at(int(random.bounded(qsizetype(targets.size()))));
    const QPoint at(int(random.bounded(std::max(1, target->width()))),
                    int(random.bounded(std::max(1, target->height()))));
    const Qt::MouseButton button = random.bounded(4) == 0 ? Qt::RightButton : Qt::LeftButton;
    switch (random.bounded(11)) {
    case 0:
    case 1:
    case 2:
        QTest::mouseClick(target, button, {}, at);
        break;
    case 3:
        QTest::mouseDClick(target, button, {}, at);
        break;
    case 4:
        QTest::mousePress(target, button, {}, at);
        break;
    case 5:
        QTest::mouseRelease(target, button, {}, at);
        break;
    case 6: {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton,
                         random.bounded(2) ? button : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        break;
    }
    case 7:
    case 8: {
        static const QStringList texts = { "가", "나다", " ", "순간 ", "방갈로", "x", "😀", "<b>" };
        if (auto *box = w->findChild<controls::TextBox *>()) {
            box->setFocus();
            testing::type(box, texts.at(int(random.bounded(qsizetype(texts.size())))));
        }
        break;
    }
    case 9:
        if (random.bounded(8) == 0)
            w->close();
        else {
            // The keys the game answers, to whatever has the keyboard in the window, or the window.
            static const Qt::Key keys[]
                = { Qt::Key_Return,  Qt::Key_Enter, Qt::Key_Space,  Qt::Key_Escape,  Qt::Key_Tab,
                    Qt::Key_Backtab, Qt::Key_Menu,  Qt::Key_F1,     Qt::Key_M,       Qt::Key_A,
                    Qt::Key_Up,      Qt::Key_Down,  Qt::Key_PageUp, Qt::Key_PageDown };
            QWidget *target = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(target, keys[random.bounded(int(std::size(keys)))]);
        }
        break;
    case 10: {
        QWidget *focus = w->focusWidget() ? w->focusWidget() : w;
        switch (random.bounded(3)) {
        case 0: // Ctrl goes down and stays down until it comes up, or a later event says otherwise
            QTest::keyPress(focus, Qt::Key_Control, Qt::ControlModifier);
            break;
        case 1:
            QTest::keyRelease(focus, Qt::Key_Control);
            break;
        default: {
            const int delta = random.bounded(2) ? 120 : -120;
            testing::wheel(target, QPointF(at), delta);
            break;
        }
        }
        break;
    }
    }
}

void TestStorm::storm()
{
    const int events = qEnvironmentVariableIsSet("MORASTORY_STORM_EVENTS")
        ? qEnvironmentVariableIntValue("MORASTORY_STORM_EVENTS")
        : 3000;
    const quint32 seed = qEnvironmentVariableIsSet("MORASTORY_STORM_SEED")
        ? quint32(qEnvironmentVariableIntValue("MORASTORY_STORM_SEED"))
        : QRandomGenerator::global()->generate();
    qInfo("seed %u, %d events", seed, events);
    QRandomGenerator random(seed);
    testing::clearStore();
    // Ctrl skips unread steps too, so skipping happens from the first run on.
    preferences::write(preferences::kSkipUnseen, 1);
    testing::MessageCatcher messages;
    messages.holdFor = 3;

    newGame();
    int fired = 0;
    QTimer storm;
    // Fired from a timer, so the events land inside running fades, pauses and steps too.
    connect(&storm, &QTimer::timeout, this, [&] {
        storm.setInterval(int(random.bounded(25)));
        if (windows().openWindows().isEmpty()) {
            newGame();
            return;
        }
        ++fired;
        fire(random);
    });
    storm.start(0);
    QVERIFY(testing::waitUntil([&] { return fired >= events; }, 30 * 60 * 1000));
    storm.stop();
    m_game.reset();

    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join('\n')));
    QVERIFY(messages.mostAtOnce <= 1);
    QVERIFY2(QStringList({ "", "1", "2" }).contains(read(kStory)), qPrintable(read(kStory)));
    QVERIFY2(QStringList({ "", "0", "1" }).contains(read(kMove)), qPrintable(read(kMove)));
    QVERIFY(controls::visibleLength(read(kName)) <= 5);
    // Nothing but the game's three values in its section: the preferences and the note of the steps read
    // keep to their own.
    QSettings store = testing::openStore();
    store.beginGroup("game");
    QStringList keys = store.childKeys();
    keys.removeAll("story");
    keys.removeAll("name");
    keys.removeAll("move");
    QVERIFY2(keys.isEmpty(), qPrintable(keys.join(',')));
    qInfo("%d runs of the game, %d hand-overs from the intro; record: story '%s', name '%s', move '%s'; %lld messages",
          m_runs, m_handOvers, qPrintable(read(kStory)), qPrintable(read(kName)), qPrintable(read(kMove)),
          qsizetype(messages.texts.size()));
}

MORASTORY_TEST_MAIN(TestStorm)
#include "tst_storm.moc"
