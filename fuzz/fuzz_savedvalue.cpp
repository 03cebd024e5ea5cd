// Each saved value as the store gives it back: any bytes, in any of the types a store file can hold, read as
// the saved game's text and as every preference.

#include "fail.h"
#include "i18n/words.h"
#include "save/preferences.h"
#include "save/savedrecord.h"

#include <QDataStream>
#include <QStringList>
#include <QVariant>
#include <cstdint>

namespace {

[[noreturn]] void fail(const char *what)
{
    fuzz::fail("fuzz_savedvalue", what);
}

// The first byte says what the store holds, the rest is its content.
QVariant storedValue(const std::uint8_t *data, size_t size)
{
    if (size == 0)
        return QVariant();
    const QByteArray rest(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    switch (data[0] % 5) {
    case 0: // text, as UTF-8
        return QString::fromUtf8(rest);
    case 1: // text, as UTF-16 code units, lone surrogates and all
        return QString(reinterpret_cast<const QChar *>(rest.constData()), rest.size() / 2);
    case 2: // "@ByteArray(...)"
        return rest;
    case 3: // "a,b,c": a list
        return QString::fromUtf8(rest).split(QLatin1Char('\0'));
    default: { // "@Variant(...)": a value of any type, streamed as the store streams it
        QDataStream in(rest);
        in.setVersion(QDataStream::Qt_4_0);
        QVariant value;
        in >> value;
        return value;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    const QVariant value = storedValue(data, size);
    const QString text = savedrecord::asText(value);
    if (value.typeId() == QMetaType::QString && text != value.toString())
        fail("text did not read as itself");

    // What the game does with each of the three values.
    (void)savedrecord::storyNumber(text);
    (void)(text == QLatin1String("1"));
    // The player's ID is put into the story exactly once, as it stands, whatever it holds.
    const QString said = i18n::Words("story", "<{name}> {name}", text).shown();
    if (said != QLatin1Char('<') + text + QStringLiteral("> ") + text)
        fail("the ID was not put in as it stands");

    for (const preferences::Setting *setting : preferences::kAll) {
        const int v = preferences::valueOf(*setting, value);
        if (v < setting->lowest || v > setting->highest)
            fail("a preference out of its range");
    }
    return 0;
}
