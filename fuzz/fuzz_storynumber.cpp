// "story" as the store gives it back: any text at all, read as a number.

#include "fail.h"
#include "save/savedrecord.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace {

[[noreturn]] void fail(const char *what)
{
    fuzz::fail("fuzz_storynumber", what);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size)
{
    // Mostly UTF-8; after a 0xff byte, UTF-16 code units, lone surrogates and all, as an escape in the store
    // file can give them.
    const char *bytes = reinterpret_cast<const char *>(data);
    const QString text = size > 0 && data[0] == 0xff
        ? QString(reinterpret_cast<const QChar *>(bytes + 1), qsizetype((size - 1) / 2))
        : QString::fromUtf8(bytes, qsizetype(size));

    const std::optional<double> number = savedrecord::storyNumber(text);
    if (number && !std::isfinite(*number))
        fail("a number that is not finite");
    // Spaces and tabs around the text change nothing.
    if (savedrecord::storyNumber(QStringLiteral(" \t") + text + QStringLiteral("\t ")) != number)
        fail("spaces around the text changed its number");
    // A few plain digits read as themselves.
    bool digits = !text.isEmpty() && text.size() <= 9;
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (digits && number != double(text.toInt()))
        fail("plain digits did not read as themselves");
    return 0;
}
