// The saved record: absent keys read as empty text, every value comes back exactly as written, and no
// content of the store file, nor a store that cannot be written, crashes the game or stops it. A damaged
// store file is kept aside and the store starts afresh, for the saved game and the preferences alike, so that
// what is written then reaches the disk.

#include "save/preferences.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

using namespace savedrecord;

namespace {

void removeStore()
{
    QFile::remove(location() + QStringLiteral(".damaged"));
    const QFileInfo info(location());
    if (info.isDir())
        QDir(info.filePath()).removeRecursively();
    else
        QFile::remove(info.filePath());
    // A file standing where the store's folder should be.
    const QFileInfo folder(info.path());
    if (folder.isFile())
        QFile::remove(folder.filePath());
}

// The value as the next start of the game finds it: read from the file, not from this run's memory.
QVariant onDisk(const QString &key)
{
    return QSettings(location(), QSettings::IniFormat).value(key);
}

bool writeStoreFile(const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(location()).path());
    QFile f(location());
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

} // namespace

class TestSavedRecord : public QObject, public testing::GameFixture
{
    Q_OBJECT
private slots:
    void init() { removeStore(); }
    void cleanupTestCase() { removeStore(); }

    void absentKeysReadEmpty();
    void roundTrip_data();
    void roundTrip();
    void writesAreSeenAtTheNextRead();
    void storeIsTheGamesOwnSection();
    void damagedFile_data();
    void damagedFile();
    void damagedFileAndPreferences();
    void unwritableStore_data();
    void unwritableStore();
};

void TestSavedRecord::absentKeysReadEmpty()
{
    for (const char *key : { kStory, kName, kMove })
        QCOMPARE(read(key), QString());
    QVERIFY(!QFileInfo::exists(location()));
}

void TestSavedRecord::roundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("story") << "1";
    QTest::newRow("empty") << "";
    QTest::newRow("one space") << " ";
    QTest::newRow("five spaces") << "     ";
    QTest::newRow("five Hangul syllables") << "가나다라마";
    QTest::newRow("outside the basic plane") << QString::fromUtf8("😀가😀");
    QTest::newRow("comma, like a list") << "a,b";
    QTest::newRow("looks like a stored type") << "@Variant(\\0\\0\\0\\x7f)";
    QTest::newRow("at sign") << "@";
    QTest::newRow("quotes and backslashes") << "\"\\n\\\"";
    QTest::newRow("line breaks") << "a\r\nb\nc";
    QTest::newRow("section header") << "\n[game]\nstory=2";
    QTest::newRow("markup") << "<b>이름</b>";
    QTest::newRow("nul character") << QString(QChar(0)) + "x";
    QTest::newRow("1 MB of digits") << QString(1 << 20, QChar(u'7'));
    QTest::newRow("1 MB of Hangul") << QString(1 << 20, QChar(u'가'));
}

void TestSavedRecord::roundTrip()
{
    QFETCH(QString, value);
#if defined(__SANITIZE_ADDRESS__)
    // QSettings grows its output a character at a time; the sanitizer's realloc copies every time, which
    // turns a megabyte of non-ASCII text into minutes. The release build covers it.
    if (value.size() > 100000 && value.front().unicode() > 0x7f)
        QSKIP("too slow under the address sanitizer");
#endif
    QVERIFY(write(kName, value));
    QVERIFY(write(kStory, "2"));
    QCOMPARE(read(kName), value);
    QCOMPARE(read(kStory), QStringLiteral("2"));
    QCOMPARE(read(kMove), QString());
}

void TestSavedRecord::writesAreSeenAtTheNextRead()
{
    QVERIFY(write(kMove, "0"));
    QCOMPARE(read(kMove), QStringLiteral("0"));
    // Another program (or a second game) changes the file behind our back: the next read sees it.
    QVERIFY(writeStoreFile("[game]\nmove=1\nstory=2\n"));
    QCOMPARE(read(kMove), QStringLiteral("1"));
    QVERIFY(write(kMove, "0"));
    QFile f(location());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("move=0"));
}

void TestSavedRecord::storeIsTheGamesOwnSection()
{
    QVERIFY(write(kStory, "1"));
    QVERIFY(location().endsWith(QStringLiteral("morastory/morastory.conf")));
    QFile f(location());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("[game]\nstory=1\n"));
}

void TestSavedRecord::damagedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("story"); // what a read gives
    QTest::addColumn<bool>("kept"); // the store cannot parse it: the file is kept aside as ".damaged"
    QTest::newRow("not UTF-8") << QByteArray("[game]\nstory=1\nname=\xff\xfe\xc3(\x80\n") << "1" << false;
    QTest::newRow("truncated in a key") << QByteArray("[game]\nstory=2\nna") << "2" << false;
    QTest::newRow("truncated in the header") << QByteArray("[ga") << "" << false;
    QTest::newRow("unterminated quote") << QByteArray("[game]\nstory=\"2\nname=x\n") << "2\nname=x\n" << false;
    QTest::newRow("a list") << QByteArray("[game]\nstory=1,2\n") << "1,2" << false;
    // An item that looks like a typed value makes the store give the list back in another form.
    QTest::newRow("a list with a typed item")
        << QByteArray("[game]\nstory=@ByteArray,2)\n") << "@ByteArray,2)" << false;
    QTest::newRow("a list of typed items")
        << QByteArray("[game]\nstory=@ByteArray(1),@Invalid(),3\n") << "1,,3" << false;
    QTest::newRow("a stored type") << QByteArray("[game]\nstory=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\0)\n") << "" << false;
    QTest::newRow("a byte array") << QByteArray("[game]\nstory=@ByteArray(2)\n") << "2" << false;
    QTest::newRow("binary garbage") << QByteArray(4096, '\x01') << "" << true;
    QTest::newRow("a stray line before the section") << QByteArray("\x01\n[game]\nstory=1\n") << "1" << true;
    QTest::newRow("NUL bytes") << QByteArray("[game]\0story=1\n\0\0", 16) << "" << false;
    QTest::newRow("empty file") << QByteArray() << "" << false;
    QTest::newRow("huge value") << QByteArray("[game]\nstory=") + QByteArray(1 << 20, '7') + "\n"
                                << QString(1 << 20, QChar('7')) << false;
}

void TestSavedRecord::damagedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, story);
    QFETCH(bool, kept);
    QVERIFY(writeStoreFile(bytes));
    QCOMPARE(read(kStory), story);
    (void)read(kName);
    // And the game can go on saving. A file it cannot parse is kept aside, byte for byte, never silently
    // lost; one it can parse is simply written over.
    QVERIFY(write(kStory, "1"));
    QCOMPARE(read(kStory), QStringLiteral("1"));
    QVERIFY(write(kName, "가"));
    QCOMPARE(read(kName), QStringLiteral("가"));
    QCOMPARE(onDisk(QStringLiteral("game/story")).toString(), QStringLiteral("1"));
    QCOMPARE(onDisk(QStringLiteral("game/name")).toString(), QStringLiteral("가"));
    QFile damaged(location() + ".damaged");
    QCOMPARE(damaged.exists(), kept);
    if (kept) {
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), bytes);
    }
}

void TestSavedRecord::damagedFileAndPreferences()
{
    // A preference is the first thing written to a store that cannot be parsed: the file is kept aside as
    // for the saved game, and the preference, and the saved game after it, reach the disk.
    const QByteArray bytes(4096, '\x01');
    QVERIFY(writeStoreFile(bytes));
    QVERIFY(preferences::write(preferences::kMute, 1));
    QCOMPARE(onDisk(QStringLiteral("preferences/mute")).toInt(), 1);
    QVERIFY(write(kStory, "2"));
    QCOMPARE(onDisk(QStringLiteral("game/story")).toString(), QStringLiteral("2"));
    QCOMPARE(onDisk(QStringLiteral("preferences/mute")).toInt(), 1);
    QFile damaged(location() + ".damaged");
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), bytes);
    QVERIFY(preferences::write(preferences::kMute, 0));
}

void TestSavedRecord::unwritableStore_data()
{
    QTest::addColumn<QString>("obstacle");
    QTest::newRow("a folder where the file should be") << "folder";
    QTest::newRow("a file where the folder should be") << "file";
}

void TestSavedRecord::unwritableStore()
{
    QFETCH(QString, obstacle);
    const QFileInfo info(location());
    if (obstacle == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(info.filePath()));
    } else {
        QDir(info.path()).removeRecursively();
        QDir().mkpath(QFileInfo(info.path()).path());
        QFile f(info.path());
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Even as root, neither can become the store: the write is refused, and the run goes on with the value
    // unsaved, so that a game started now can still be played through.
    QVERIFY(!write(kStory, "1"));
    QCOMPARE(read(kStory), QStringLiteral("1"));
    QCOMPARE(read(kName), QString());

    // The game stays playable: the title window opens and continue leads on through the loading window.
    makeGame();
    m_game->start();
    GameWindow *title = windows().window(WindowId::Title);
    QVERIFY(title);
    click(title, "a_load");
    QVERIFY(testing::waitUntil([&] { return windows().openWindows() == QStringList { "speaknew" }; }));
    m_game.reset();

    // Once the store can be written again, saving works as before.
    removeStore();
    QVERIFY(write(kStory, "2"));
    QCOMPARE(read(kStory), QStringLiteral("2"));
    QVERIFY(QFileInfo(location()).isFile());
}

MORASTORY_TEST_MAIN(TestSavedRecord)
#include "tst_savedrecord.moc"
