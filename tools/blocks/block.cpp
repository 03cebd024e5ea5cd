/*
 * Finds the text between a block's two markers in a page and compares it with the wanted text,
 * then either accepts it, replaces it or reports the lines that differ. The page is read once, and
 * the same decoded text serves for the search, the comparison and the rewrite. Nothing is written
 * unless the caller asks for it and the texts differ.
 */
#include "blocks/block.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <cstdio>

namespace blocks {

int writeOrCheck(bool write, const QString &path, const Block &block, const QString &wanted)
{
    const QByteArray tool = QCoreApplication::applicationName().toUtf8();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", tool.constData(), qPrintable(path));
        return 1;
    }
    const QString text = QString::fromUtf8(file.readAll());
    const qsizetype begin = text.indexOf(block.begin);
    // The search for the end marker starts at the begin marker, so an end marker standing earlier
    // in the page is not taken.
    const qsizetype end = text.indexOf(block.end, begin);
    if (begin < 0 || end < 0) {
        std::fprintf(stderr, "%s: %s does not list %s: the lines %s and %s mark where they go\n", tool.constData(),
                     qPrintable(path), qPrintable(block.what), qPrintable(block.begin.trimmed()),
                     qPrintable(block.end.trimmed()));
        return 1;
    }
    const qsizetype from = begin + block.begin.size();
    const QString listed = text.mid(from, end - from);
    if (listed == wanted)
        return 0;
    if (write) {
        // QSaveFile writes to a temporary file and replaces the page only on commit(), so a failed
        // write leaves the old page whole.
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write((text.left(from) + wanted + text.mid(end)).toUtf8()) < 0
            || !out.commit()) {
            std::fprintf(stderr, "%s: cannot write %s\n", tool.constData(), qPrintable(path));
            return 1;
        }
        std::printf("%s: wrote %s into %s\n", tool.constData(), qPrintable(block.what), qPrintable(path));
        return 0;
    }
    std::fprintf(stderr, "%s: %s does not list %s as the game has them (%s writes them).\n", tool.constData(),
                 qPrintable(path), qPrintable(block.what), qPrintable(block.command));
    const QStringList have = listed.split(QLatin1Char('\n'));
    const QStringList want = wanted.split(QLatin1Char('\n'));
    // Lines are looked up by content, not position: a line that only moved is reported by neither
    // loop, though the status is still 1.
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

} // namespace blocks
