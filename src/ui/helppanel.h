#pragma once

#include "ui/overlay.h"

// Every key and mouse gesture the game answers, in the game's words, as the key table lists them.
class HelpPanel : public Overlay
{
    Q_OBJECT
public:
    explicit HelpPanel(QWidget *host);

    // The whole help as screen readers read it, one line of the table a line, in the player's language.
    static QString text();
};
