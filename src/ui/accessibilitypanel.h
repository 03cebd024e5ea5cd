#pragma once

#include "ui/overlay.h"

namespace preferences {
struct Setting;
}

// 접근성: the reading aids, each a preference kept for the next start and outside the saved game. Shift+A
// opens it from any window; the game menu and the preferences lead to it. Every change is told to screen
// readers in the words of the window it is made in.
class AccessibilityPanel : public Overlay
{
    Q_OBJECT
public:
    explicit AccessibilityPanel(QWidget *host);

    // What the change of an aid says, in the player's language; empty for a preference that is no aid.
    static QString change(const preferences::Setting &setting);
};
