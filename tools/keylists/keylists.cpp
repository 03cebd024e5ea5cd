// The README's and the manual page's lists of the keys and mouse gestures the game answers, written from the
// key table in English, as the help shows them in English:
//
//   keylists write README.md packaging/morastory.6   rewrites the lists between their markers
//   keylists check README.md packaging/morastory.6   compares them, and fails (status 1) where they differ

#include "blocks/block.h"
#include "i18n/language.h"
#include "keys/keys.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

namespace {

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

const QString kWhat = QStringLiteral("the keys");
const QString kCommand = QStringLiteral("make keys");
const blocks::Block kMarkdown { QStringLiteral(
                                    "<!-- keys: the key table's, written by `make keys`; the tests compare -->\n"),
                                QStringLiteral("<!-- keys: end -->\n"), kWhat, kCommand };
const blocks::Block kManual { QStringLiteral(
                                  ".\\\" keys: the key table's, written by `make keys`; the tests compare\n"),
                              QStringLiteral(".\\\" keys: end\n"), kWhat, kCommand };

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
    const int readme = blocks::writeOrCheck(write, args[2], kMarkdown, markdown());
    const int manualPage = blocks::writeOrCheck(write, args[3], kManual, manual());
    return readme || manualPage ? 1 : 0;
}
