#pragma once

#include <QString>

// A block of a page (the README, the manual page) written from one of the game's tables: the lines between
// its two marker lines, written again from the table, or compared with it.
namespace blocks {

struct Block
{
    QString begin; // the marker lines around it, each a whole line
    QString end;
    QString what; // what it lists, for the messages: "the keys"
    QString command; // what writes it: "make keys"
};

// Writes wanted between the block's markers in the page at path (when write), or compares them. Returns the
// program's status: 0 when the page holds wanted (or now does), 1 when it does not or cannot be read or
// written, with what differs on standard error.
int writeOrCheck(bool write, const QString &path, const Block &block, const QString &wanted);

} // namespace blocks
