#pragma once

#include "ui/overlay.h"

// 접근성: the reading aids, each a preference kept for the next start and outside the saved game. Shift+A
// opens it from any window; the game menu and the preferences lead to it. Every change is told to screen
// readers in the words of the window it is made in.
class AccessibilityPanel : public Overlay
{
    Q_OBJECT
public:
    explicit AccessibilityPanel(QWidget *host);

    // What a change of self-voicing says, in the player's language: its entry's words, or, when the voice stays
    // silent, why.
    static QString selfVoicingTold();
};
