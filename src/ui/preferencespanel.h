#pragma once

#include "ui/overlay.h"

// 환경설정: the loudness of the music and of the effects, mute, the speed of auto-forward, whether skipping
// passes steps not read yet, and the window size from the next start. Every change is stored at once.
class PreferencesPanel : public Overlay
{
    Q_OBJECT
public:
    explicit PreferencesPanel(QWidget *host);

    // Whether the screen the host is on has room for the game's windows at twice their size.
    static bool roomForDoubleSize(const QWidget *host);

signals:
    // 접근성 was chosen: the section opens over the preferences.
    void accessibilityChosen();
};
