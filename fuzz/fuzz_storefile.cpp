// A whole store file, as other programs, older versions or a full disk may have left it, read and then
// written through the game's own path: the three values and every preference read, the player's ID saved.
// The write must reach the disk, keep the rest of the record, and keep a file it could not parse beside it,
// byte for byte.

#include "fail.h"
#include "save/preferences.h"
#include "save/savedrecord.h"
#include "save/store.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

[[noreturn]] void fail(const char *what)
{
    fuzz::fail("fuzz_storefile", what);
}

// The files live in memory where the system offers it: each input is a new folder, so that no settings
// file kept by Qt from an earlier input can answer for this one.
QTemporaryDir &root()
{
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/morastory-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/morastory-fuzz-XXXXXX"));
    return dir;
}

QString useFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QDir().mkpath(QFileInfo(savedrecord::location()).path());
    return savedrecord::location();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rest of the record as texts: "story", "move" and every preference.
QStringList readRecord()
{
    QStringList texts { savedrecord::read(savedrecord::kStory), savedrecord::read(savedrecord::kMove) };
    (void)savedrecord::storyNumber(texts[0]);
    (void)savedrecord::read(savedrecord::kName);
    for (const preferences::Setting *setting : preferences::kAll) {
        const int value = preferences::read(*setting);
        if (value < setting->lowest || value > setting->highest)
            fail("a preference out of its range");
        texts.append(savedrecord::asText(store::read(QStringLiteral("preferences/") + QLatin1String(setting->key))));
    }
    return texts;
}

// Every text as it was. One with half of a UTF-16 pair, which only an escape written into the file by hand
// gives, is exempt: Qt cannot write such a text back, and writes it without the half.
bool kept(const QStringList &before, const QStringList &after)
{
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i].isValidUtf16() && before[i] != after[i])
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    static int round = 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString folder = root().filePath(QString::number(++round));
    const QString file = useFolder(folder);
    if (!writeFile(file, bytes))
        fail("could not lay out the store file");

    const QStringList before = readRecord();
    const QString id = QStringLiteral("가나다");
    if (!savedrecord::write(savedrecord::kName, id))
        fail("the store refused the write");
    if (savedrecord::read(savedrecord::kName) != id)
        fail("the written ID did not read back");

    const bool damaged = QFileInfo::exists(file + QStringLiteral(".damaged"));
    if (damaged && readFile(file + QStringLiteral(".damaged")) != bytes)
        fail("the damaged file was not kept byte for byte");

    // As the next start of the game finds the store: read afresh from the disk.
    const QByteArray written = readFile(file);
    const QString check = folder + QStringLiteral("-check");
    if (!writeFile(useFolder(check), written))
        fail("could not copy the written store");
    if (savedrecord::read(savedrecord::kName) != id)
        fail("the ID did not reach the disk");
    // Writing the ID keeps the rest of the record, unless the file could not be parsed.
    if (!damaged && !kept(before, readRecord()))
        fail("writing the ID changed the rest of the record");

    QDir(folder).removeRecursively();
    QDir(check).removeRecursively();
    return 0;
}
