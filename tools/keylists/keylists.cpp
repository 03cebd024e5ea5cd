// The README's and the manual page's lists of the keys and mouse gestures the game answers, written from the
// key table in English, as the help shows them in English:
//
//   keylists write README.md packaging/morastory.6   rewrites the lists between their markers
//   keylists check README.md packaging/morastory.6   compares them, and fails (status 1) where they differ

#include "i18n/language.h"
#include "keys/keys.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace {

struct Format
{
    QString begin; // the marker lines around the list
    QString end;
    QString (*list)();
};

// The help holds each key's name together with no-break spaces and hyphens, and sets its quotes curly; a page's
// source keeps them plain, as the rest of its text, where a reader sees them and an editor finds them.
QString plain(QString text)
{
    text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x2011), QLatin1Char('-')).remove(QChar(0x2060));
    text.replace(QChar(0x2019), QLatin1Char('\'')).replace(QChar(0x201C), QLatin1Char('"'));
    return text.replace(QChar(0x201D), QLatin1Char('"'));
}

QString markdown()
{
    QString out;
    for (const keys::HelpLine &line : keys::helpLines()) {
        if (line.keys.isEmpty())
            out += QStringLiteral("\n**%1**\n\n| Keys and mouse | What they do |\n|---|---|\n").arg(plain(line.what));
        else
            out += QStringLiteral("| %1 | %2 |\n").arg(plain(line.keys), plain(line.what));
    }
    return out.mid(1) + QLatin1Char('\n'); // no blank line after the opening marker, one before the closing
}

// roff takes a minus for a hyphen unless told; a line may not start with a dot or a quote.
QString roff(QString text)
{
    text.replace(QLatin1Char('\\'), QLatin1String("\\e")).replace(QLatin1Char('-'), QLatin1String("\\-"));
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QLatin1String("\\&"));
    return text;
}

QString manual()
{
    QString out;
    for (const keys::HelpLine &line : keys::helpLines()) {
        if (line.keys.isEmpty())
            out += QStringLiteral(".SS %1\n").arg(roff(plain(line.what)));
        else
            out += QStringLiteral(".TP\n.B \"%1\"\n%2\n").arg(roff(plain(line.keys)), roff(plain(line.what)));
    }
    return out;
}

const Format kMarkdown { QStringLiteral("<!-- keys: the key table's, written by `make keys`; the tests compare -->\n"),
                         QStringLiteral("<!-- keys: end -->\n"), markdown };
const Format kManual { QStringLiteral(".\\\" keys: the key table's, written by `make keys`; the tests compare\n"),
                       QStringLiteral(".\\\" keys: end\n"), manual };

int run(bool write, const QString &path, const Format &format)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "keylists: cannot read %s\n", qPrintable(path));
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype begin = text.indexOf(format.begin);
    const qsizetype end = text.indexOf(format.end, begin);
    if (begin < 0 || end < 0) {
        std::fprintf(stderr, "keylists: %s has no list of keys: the lines %s and %s mark where it goes\n",
                     qPrintable(path), qPrintable(format.begin.trimmed()), qPrintable(format.end.trimmed()));
        return 1;
    }
    const qsizetype from = begin + format.begin.size();
    const QString listed = text.mid(from, end - from);
    const QString wanted = format.list();
    if (listed == wanted)
        return 0;
    if (write) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write((text.left(from) + wanted + text.mid(end)).toUtf8()) < 0
            || !out.commit()) {
            std::fprintf(stderr, "keylists: cannot write %s\n", qPrintable(path));
            return 1;
        }
        std::printf("keylists: wrote the keys into %s\n", qPrintable(path));
        return 0;
    }
    std::fprintf(stderr, "keylists: %s does not list the key table's keys (make keys writes them).\n",
                 qPrintable(path));
    const QStringList have = listed.split(QLatin1Char('\n'));
    const QStringList want = wanted.split(QLatin1Char('\n'));
    for (const QString &line : want) {
        if (!have.contains(line))
            std::fprintf(stderr, "  missing: %s\n", qPrintable(line));
    }
    for (const QString &line : have) {
        if (!want.contains(line))
            std::fprintf(stderr, "  not in the table: %s\n", qPrintable(line));
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 || (args[1] != QLatin1String("write") && args[1] != QLatin1String("check"))) {
        std::fprintf(stderr, "usage: keylists write|check README.md MANUAL_PAGE\n");
        return 2;
    }
    // The lists are the English help.
    i18n::showLanguage(i18n::Language::English);
    const bool write = args[1] == QLatin1String("write");
    const int readme = run(write, args[2], kMarkdown);
    const int manualPage = run(write, args[3], kManual);
    return readme || manualPage ? 1 : 0;
}
