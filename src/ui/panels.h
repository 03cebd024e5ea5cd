#pragma once

#include "ui/gamemenu.h"

#include <QObject>
#include <optional>

class AccessibilityPanel;
class GameWindow;
class HelpPanel;
class PreferencesPanel;

// The game's panels over one window, and the keys no control of the window took that open them, as the key
// table has them: the game menu where the window has one, the help, the accessibility section, mute or sound
// again. The panels are made when first asked for.
class Panels : public QObject
{
    Q_OBJECT
public:
    // menu: the game menu that opens over this window, if any.
    Panels(GameWindow &window, std::optional<GameMenu::Kind> menu);

    // The panels of a window, once attached.
    static Panels *of(const QWidget *window);

    void openMenu();
    void openPreferences();
    void openHelp();
    void openAccessibility();
    GameMenu *menu() const { return m_menu; }
    PreferencesPanel *preferences() const { return m_preferences; }
    HelpPanel *help() const { return m_help; }
    AccessibilityPanel *accessibility() const { return m_accessibility; }

signals:
    // The menu's 대사록 and 자동진행 entries were chosen.
    void historyChosen();
    void autoForwardChosen();
    // One of the panels has closed.
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Opens the panel over the window, or, open already under others, closes those over it.
    void bringUp(Overlay *panel);

    GameWindow &m_window;
    std::optional<GameMenu::Kind> m_menuKind;
    GameMenu *m_menu = nullptr;
    PreferencesPanel *m_preferences = nullptr;
    HelpPanel *m_help = nullptr;
    AccessibilityPanel *m_accessibility = nullptr;
};
