#pragma once

#include "ui/overlay.h"

#include <QList>

// Every key and mouse gesture the game answers, in the game's words. The README's keyboard section says
// the same.
class HelpPanel : public Overlay
{
    Q_OBJECT
public:
    explicit HelpPanel(QWidget *host);

    struct Row
    {
        const char *keys; // empty: the row is a heading, what names the part of the game
        const char *what; // both in Korean, translated in the context "HelpPanel"
    };
    static const QList<Row> &rows();
    // The whole help as screen readers read it, one row a line, in the player's language.
    static QString text();
    // A text of the rows in the player's language.
    static QString shown(const char *text);
};
