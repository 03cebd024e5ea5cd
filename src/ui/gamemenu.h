#pragma once

#include "ui/overlay.h"

class QPushButton;

// The game menu that Escape opens: 계속하기 closes it; in the story windows 대사록 and 자동진행 close it
// and say so (historyChosen, autoForwardChosen); 환경설정, 접근성 and 도움말 ask for their panels over it. It never
// leaves the window.
class GameMenu : public Overlay
{
    Q_OBJECT
public:
    enum class Kind
    {
        Title,
        Story
    };
    GameMenu(QWidget *host, Kind kind);

    // The entry with that text, for the tests and for screen readers' names alike.
    QPushButton *entry(const QString &text) const;

signals:
    // Asked once the menu has closed: the history opens over the window, not over the menu.
    void historyChosen();
    void autoForwardChosen();
    void preferencesChosen();
    void helpChosen();
    void accessibilityChosen();

private:
    QList<QPushButton *> m_entries;
};

// A button of the game's panels, in their look (GameStyle); Enter presses it as Space does, and the arrow keys go
// to the previous or next control of the panel.
QPushButton *makeEntry(const QString &text, QWidget *parent);
