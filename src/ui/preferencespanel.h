#pragma once

#include "ui/overlay.h"

// 환경설정: the loudness of the music and of the effects, mute, the speed of auto-forward, whether skipping
// passes steps not read yet, the language; its 접근성 leads to the reading aids. Every change is stored at
// once.
class PreferencesPanel : public Overlay
{
    Q_OBJECT
public:
    explicit PreferencesPanel(QWidget *host);

signals:
    // 접근성 was chosen: the section opens over the preferences.
    void accessibilityChosen();
};
