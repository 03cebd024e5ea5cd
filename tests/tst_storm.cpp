// A storm of input at random moments: clicks, double-clicks, presses and releases of either button,
// moves, typing and close requests, fired at whatever windows are open, also in the middle of fades,
// pauses, steps and hand-overs. Whatever happens: never two of the five game windows open at once (the
// spell window aside), never more than one message box, and the saved record holds only what the game
// writes. MORASTORY_STORM_EVENTS sets the number of events (default 3000); the seed is printed and
// MORASTORY_STORM_SEED replays one.

#include "layouts/controls.h"
#include "testsupport.h"

#include <QFile>
#include <QRandomGenerator>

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
    });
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
    const QPoint at(int(random.bounded(std::max(1, target->width()))), int(random.bounded(std::max(1, target->height()))));
    const Qt::MouseButton button = random.bounded(4) == 0 ? Qt::RightButton : Qt::LeftButton;
    switch (random.bounded(10)) {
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
        static const QStringList texts = {"가", "나다", " ", "순간 ", "방갈로", "x", "😀", "<b>"};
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
            static const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape,
                                           Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Menu};
            QWidget *target = w->focusWidget() ? w->focusWidget() : w;
            QTest::keyClick(target, keys[random.bounded(int(std::size(keys)))]);
        }
        break;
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
    QFile::remove(location());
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
    QVERIFY2(QStringList({"", "1", "2"}).contains(read(kStory)), qPrintable(read(kStory)));
    QVERIFY2(QStringList({"", "0", "1"}).contains(read(kMove)), qPrintable(read(kMove)));
    QVERIFY(controls::visibleLength(read(kName)) <= 5);
    qInfo("%d runs of the game; record: story '%s', name '%s', move '%s'; %lld messages", m_runs,
          qPrintable(read(kStory)), qPrintable(read(kName)), qPrintable(read(kMove)), qsizetype(messages.texts.size()));
}

MORASTORY_TEST_MAIN(TestStorm)
#include "tst_storm.moc"
