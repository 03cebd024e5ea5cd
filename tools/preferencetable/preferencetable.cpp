// The README's table of the preferences, written from their entries (src/save/preferences.h):
//
//   preferencetable write README.md   rewrites the table between its markers
//   preferencetable check README.md   compares it, and fails (status 1) where they differ

#include "blocks/block.h"
#include "save/preferences.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>

namespace {

// A row for each preference; neighbours that say the same and have the same default share one.
QString markdown()
{
    QString out = QStringLiteral("| key | what | default |\n|---|---|---|\n");
    QStringList keys;
    for (std::size_t i = 0; i < std::size(preferences::kAll); ++i) {
        const preferences::Setting &setting = *preferences::kAll[i];
        keys << QStringLiteral("`%1`").arg(QLatin1String(setting.key));
        const preferences::Setting *next = i + 1 < std::size(preferences::kAll) ? preferences::kAll[i + 1] : nullptr;
        if (next && std::strcmp(next->readme, setting.readme) == 0 && next->fallback == setting.fallback)
            continue;
        out += QStringLiteral("| %1 | %2 | %3 |\n")
                   .arg(keys.join(QStringLiteral(", ")), QString::fromUtf8(setting.readme))
                   .arg(setting.fallback);
        keys.clear();
    }
    return out + QLatin1Char('\n'); // a blank line before the closing marker
}

const blocks::Block kReadme {
    QStringLiteral("<!-- preferences: their entries', written by `make preferences`; the tests compare -->\n"),
    QStringLiteral("<!-- preferences: end -->\n"), QStringLiteral("the preferences"), QStringLiteral("make preferences")
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 || (args[1] != QLatin1String("write") && args[1] != QLatin1String("check"))) {
        std::fprintf(stderr, "usage: preferencetable write|check README.md\n");
        return 2;
    }
    return blocks::writeOrCheck(args[1] == QLatin1String("write"), args[2], kReadme, markdown());
}
