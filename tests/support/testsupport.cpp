/*
 * Drives the game from the tests and watches what it does. GameFixture owns one game at a time,
 * opens its windows and sends input to controls found by object name, while MessageCatcher accepts
 * message boxes from a timer and Warnings gathers Qt's messages through a handler. Free functions
 * type and scroll, tie the help's rows to key actions, make sound files and fill or read the
 * store. The store functions branch on storeIsFile(), so that the same INI text serves both a file
 * and the registry.
 */
#include "testsupport.h"

#include "teststore.h"
#include "ui/overlay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMutex>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtEndian>

namespace testing {

// Looks at the window's direct children only, and gives the open panels in child order, not in the
// order they were opened.
QStringList openPanels(const QWidget *window)
{
    QStringList open;
    for (const QObject *child : window->children()) {
        if (const auto *panel = qobject_cast<const Overlay *>(child); panel && panel->isOpen())
            open << panel->objectName();
    }
    return open;
}

// A modal box runs an event loop of its own, so the test is stuck inside it; the timer still ticks
// there and accepts the box, which lets the test go on.
MessageCatcher::MessageCatcher()
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Counted on each tick, before any box is accepted, and with boxes that are not modal, so
        // that two boxes up together show as 2 even though only the active one is answered.
        int open = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(w) && w->isVisible();
        mostAtOnce = std::max(mostAtOnce, open);
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The box stays up until holdFor ticks have seen it: with holdFor at 5, about 100 ms.
            // The count starts again for the next box.
            if (++m_seen >= holdFor) {
                m_seen = 0;
                texts << box->text();
                captions << box->windowTitle();
                box->accept();
            }
        }
    });
    m_timer.start(20);
}

// The connections have the game as their context, so they end with it and a later game starts with
// fresh ones. Only windows created after the connection is made are recorded.
void GameFixture::makeGame(double pace, bool logWindows)
{
    m_game.reset(); // the old game's windows go before the new game's are made
    m_created.clear();
    m_game = testing::makeGame(pace);
    QObject::connect(&windows(), &WindowManager::windowCreated, m_game.get(), [this, logWindows](const QString &n) {
        m_created << n;
        if (logWindows)
            log() << "created " + n;
    });
    if (logWindows)
        QObject::connect(&windows(), &WindowManager::windowClosed, m_game.get(),
                         [](const QString &n) { log() << "closed " + n; });
}

// The order matters: the old game goes first, so that nothing it saves or logs while closing
// survives into the new game's empty store and log.
void GameFixture::freshGame(double pace)
{
    m_game.reset();
    clearStore();
    log().clear();
    makeGame(pace);
}

// A window that does not become active is still returned, with only a warning; null means that
// open() gave no window.
GameWindow *GameFixture::openActive(WindowId id)
{
    GameWindow *w = open(id);
    if (w) {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("%s did not become active", qPrintable(w->objectName()));
    }
    return w;
}

// Null when the wait runs out before the window exists.
GameWindow *GameFixture::waitFor(WindowId id)
{
    waitUntil([&] { return windows().window(id) != nullptr; });
    return windows().window(id);
}

namespace {

// Never returns null: a misspelt name ends the test program, with the window and the name in the
// message.
QWidget *controlOf(QWidget *window, const char *name)
{
    auto *control = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!control)
        qFatal("%s has no control %s", qPrintable(window->objectName()), name);
    return control;
}

// Delivers the event straight to the widget before returning. `button` is the one that caused the
// event, `buttons` those held once it has happened.
void sendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

void GameFixture::click(QWidget *window, const char *control, Qt::MouseButton button, QPoint at)
{
    QTest::mouseClick(controlOf(window, control), button, Qt::NoModifier, at);
}

void GameFixture::press(QWidget *window, const char *control, Qt::MouseButton button, QPoint at)
{
    QTest::mousePress(controlOf(window, control), button, Qt::NoModifier, at);
}

// No button is held after the release, hence NoButton. A null point means the middle of the
// control, so (0, 0) cannot ask for its corner.
void GameFixture::release(QWidget *window, const char *control, Qt::MouseButton button, QPoint at)
{
    QWidget *w = controlOf(window, control);
    sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, at.isNull() ? w->rect().center() : at);
}

void GameFixture::move(QWidget *window, const char *control, QPoint to, Qt::MouseButtons held)
{
    sendMouse(controlOf(window, control), QEvent::MouseMove, Qt::NoButton, held, to);
}

// Leaves the button down: the test ends the drag with release(). The move names no button of its
// own, only the held one.
void GameFixture::drag(QWidget *window, const char *control, QPoint from, QPoint to, Qt::MouseButton button)
{
    QWidget *w = controlOf(window, control);
    sendMouse(w, QEvent::MouseButtonPress, button, button, from);
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, button, to);
}

void GameFixture::press(QWidget *window, Qt::Key key)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(target, key);
}

// A plain or shifted letter brings its text, so that an input box receives it as typed: Key_M
// gives "m", with Shift "M". Qt's letter keys have the codes of the capitals, which is why
// QChar(key) works. With Ctrl or Alt no text is set here.
void GameFixture::press(QWidget *window, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z && !(modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        text = modifiers & Qt::ShiftModifier ? QString(QChar(key)) : QString(QChar(key)).toLower();
    if (text.isEmpty())
        QTest::keyClick(target, Qt::Key(key), modifiers);
    else
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
}

// The action a row of the help promises, found by its exact wording. A::None marks a known row
// that promises no single action; nullopt means the wording is not known here, so a reworded row
// needs its entry changed too.
std::optional<keys::Action> promised(const keys::Row &row)
{
    using A = keys::Action;
    // The help's words, as the key table writes them (Korean, the catalogue's sources).
    static const QHash<QString, A> said {
        { QStringLiteral("메뉴 열기와 닫기 (타이틀 화면과 이야기 화면)"), A::Back },
        { QStringLiteral("도움말 (타이틀, 새로운게임, 이야기 화면)"), A::Help },
        { QStringLiteral("소리 끄기와 켜기 (입력 칸에서는 M이 입력됨)"), A::Mute },
        { QStringLiteral("접근성 (입력 칸에서는 A가 입력됨)"), A::Accessibility },
        { QStringLiteral("음성 읽기 켜기와 끄기 (입력 칸에서는 V가 입력됨)"), A::SelfVoicing },
        { QStringLiteral("게임을 크게"), A::Larger },
        { QStringLiteral("게임을 작게"), A::Smaller },
        { QStringLiteral("게임을 원래 크기로"), A::ActualSize },
        { QStringLiteral("메뉴의 항목 고르기"), A::Press },
        { QStringLiteral("메뉴 고르기"), A::Press },
        { QStringLiteral("만든이 카드 옮기기 (어느 버튼으로나)"), A::None },
        { QStringLiteral("만든이 카드 치우기"), A::Back },
        { QStringLiteral("아이디 칸에서 시작하기"), A::Press },
        { QStringLiteral("다음 대사"), A::Press },
        { QStringLiteral("대사록 열기"), A::History },
        { QStringLiteral("대사록 넘기기"), A::None },
        { QStringLiteral("대사록 닫기 (Esc, 오른쪽 클릭도)"), A::CloseAtBottom },
        { QStringLiteral("누르고 있는 동안 건너뛰기 (이미 본 대사만, 환경설정에서 바꿀 수 있음)"), A::Skip },
        { QStringLiteral("자동 진행 켜기와 끄기"), A::AutoForward },
        { QStringLiteral("대화창 숨기기 (아무 키나 클릭으로 다시 보기)"), A::HidePanel },
        { QStringLiteral("아이템 창 옮기기, 닫기 (인트로 화면)"), A::None },
        { QStringLiteral("마법 사용 창 열기 (시티 화면)"), A::RightPress },
        { QStringLiteral("주문을 입력해 마법 쓰기"), A::None },
    };
    // Moving between the entries, the buttons or the boxes: forward with Tab and Down, back with Shift+Tab and Up.
    static const QStringList moves { QStringLiteral("메뉴와 환경설정에서 항목 사이 이동"),
                                     QStringLiteral("메뉴 사이 이동"),
                                     QStringLiteral("아이디 칸, 뒤로가기, 시작하기 사이 이동") };
    const QString what = QString::fromUtf8(row.what);
    // These rows share one wording among several keys, so the key decides the direction; any other
    // key under that wording counts as unknown.
    if (moves.contains(what)) {
        if (row.key == Qt::Key_Tab || row.key == Qt::Key_Down)
            return A::Next;
        if (row.key == Qt::Key_Backtab || row.key == Qt::Key_Up)
            return A::Previous;
        return std::nullopt;
    }
    if (!said.contains(what))
        return std::nullopt;
    return said.value(what);
}

// Rows with unknown wording are left out just like those that promise no action, since both come
// to None here.
bool isWindowKey(const keys::Row &row)
{
    return row.section == keys::Section::Everywhere && row.gesture == keys::Gesture::Key
        && !(row.where & keys::Place::Panel) && promised(row).value_or(keys::Action::None) != keys::Action::None;
}

// Sends one key event per character, keeping a surrogate pair together: for "a" followed by a pair
// (size 3), i = 0 sends one unit, then i = 1 sends two and the loop ends at 3. A high surrogate at
// the very end goes alone.
void type(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, n), Qt::NoModifier);
        i += n - 1;
    }
}

// Offers the turn to the target and then to each parent, up to and including its window, until one
// accepts it.
void wheel(QWidget *target, QPointF at, int delta)
{
    const QPointF global = target->mapToGlobal(at);
    for (QWidget *w = target; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        QWheelEvent event(at, global, QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(w, &event);
        if (event.isAccepted())
            return;
        // Into the parent's coordinates: (5, 5) in a child placed at (10, 20) becomes (15, 25).
        // The global point stays as it was.
        at += w->pos();
    }
}

// Makes the missing folders and replaces an existing file; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 440 Hz stereo sine at half of full scale, whose root mean square is 0.5 / √2, about 0.35.
// Needs sox, and lame for an mp3; false when either cannot run or fails.
bool makeTone(const QString &path, double seconds)
{
    QDir().mkpath(QFileInfo(path).path());
    // An mp3 is encoded as the game's own are, by lame, whose header tells the decoder the encoder's delay and
    // padding: decoded, it lasts exactly its seconds, with no silence before or after the tone.
    const bool mp3 = path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive);
    // For "x.mp3" sox writes "x.mp3.wav" first, which is removed below whether or not the encoding
    // succeeds.
    const QString made = mp3 ? path + QStringLiteral(".wav") : path;
    const QStringList args { "-n",   "-r",  "44100", "-c", "2", "-b", "16", made, "synth", QString::number(seconds),
                             "sine", "440", "vol",   "0.5" };
    if (QProcess::execute(QStringLiteral("sox"), args) != 0)
        return false;
    if (!mp3)
        return true;
    const bool encoded = QProcess::execute(QStringLiteral("lame"), { "--quiet", "-b", "128", made, path }) == 0;
    QFile::remove(made);
    return encoded;
}

// Eight notes of a quarter of a second each, so two seconds of music, built in memory without any
// outside program.
QByteArray midiFile()
{
    QByteArray track;
    auto event = [&](quint8 delta, std::initializer_list<quint8> bytes) {
        // One byte holds the delay only up to 127 ticks: in a MIDI file a set high bit means that
        // the number goes on in the next byte.
        track.append(char(delta));
        for (quint8 b : bytes)
            track.append(char(b));
    };
    event(0, { 0xC0, 0x00 }); // piano
    for (quint8 note : { 60, 64, 67, 72, 67, 64, 60, 64 }) {
        event(0, { 0x90, note, 0x70 });
        event(48, { 0x80, note, 0x40 }); // a quarter of a second at 120 beats a minute and 96 ticks a beat
    }
    event(0, { 0xFF, 0x2F, 0x00 });
    QByteArray file("MThd");
    file.append(QByteArray::fromHex("000000060000000100"
                                    "60"));
    file.append("MTrk");
    // The track's length stands before its data and in big-endian order, so the track has to be
    // complete before the file is put together.
    const quint32 size = qToBigEndian(quint32(track.size()));
    file.append(reinterpret_cast<const char *>(&size), 4);
    file.append(track);
    return file;
}

// Takes the first two space-separated fields of each line, skipping blank lines and # comments. A
// list that cannot be opened ends the program, rather than letting a test pass over no recordings.
QList<Recording> recordings()
{
    QList<Recording> list;
    QFile file(QFINDTESTDATA("../../assets/sound/recordings.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("the list of recordings cannot be read");
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // value() gives an empty string for a field the line lacks, where at() would assert.
        list.append({ fields.value(0), fields.value(1) });
    }
    return list;
}

namespace {

// Shared by the handler and the Warnings object, because a message handler is a plain function
// with no object to keep them in. Messages may come from any thread, hence the mutex around the
// list.
QMutex warningsMutex;
QStringList caught;
QtMessageHandler beforeWarnings = nullptr;

void catchWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        const QMutexLocker lock(&warningsMutex);
        caught << message;
    }
    // Everything is passed on, so the test's output still shows it. The lock is gone by now, so
    // the earlier handler does not run under it.
    beforeWarnings(type, context, message);
}

} // namespace

// Only one may live at a time: a second would store catchWarnings as its own predecessor, and the
// handler would then call itself endlessly.
Warnings::Warnings()
{
    const QMutexLocker lock(&warningsMutex);
    caught.clear();
    beforeWarnings = qInstallMessageHandler(catchWarnings);
}

Warnings::~Warnings()
{
    qInstallMessageHandler(beforeWarnings);
}

QStringList Warnings::messages() const
{
    // The copy is made while the lock is held, so another thread's warning cannot change the list
    // halfway.
    const QMutexLocker lock(&warningsMutex);
    return caught;
}

// For the registry the text goes through a temporary INI file, so that QSettings does the parsing
// and the unescaping.
bool putInStore(const QByteArray &ini)
{
    if (storeIsFile())
        return writeFile(savedrecord::location(), ini);
    // Keys left from before would otherwise remain beside the new ones.
    clearStore();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("store.ini"));
    if (!writeFile(file, ini))
        return false;
    const QSettings from(file, QSettings::IniFormat);
    QSettings to = openStore();
    for (const QString &key : from.allKeys())
        to.setValue(key, from.value(key));
    // Writes the values out now, so that status() covers the writing too.
    to.sync();
    return to.status() == QSettings::NoError;
}

// Empty when the section is missing, whichever kind the store is.
QByteArray storeSection(const QString &name)
{
    if (storeIsFile()) {
        QFile f(savedrecord::location());
        const QByteArray text = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        const qsizetype start = text.indexOf("[" + name.toUtf8() + "]");
        if (start < 0)
            return {};
        // The section ends before the line break that precedes the next "[": in "[a]\nx=1\n[b]"
        // section a is "[a]\nx=1", without its last line break. The last section runs to the end
        // of the file, since a length of -1 takes the rest.
        const qsizetype end = text.indexOf("\n[", start + 1);
        return text.mid(start, end < 0 ? -1 : end - start);
    }
    QSettings store = openStore();
    store.beginGroup(name);
    // Only the keys directly in the section; those in groups below it are not listed.
    QStringList keys = store.childKeys();
    if (keys.isEmpty())
        return {};
    keys.sort();
    QByteArray text = "[" + name.toUtf8() + "]\n";
    for (const QString &key : keys)
        text += key.toUtf8() + "=" + store.value(key).toString().toUtf8() + "\n";
    return text;
}

} // namespace testing
