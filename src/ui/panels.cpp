#include "ui/panels.h"

#include "aids/size.h"
#include "app/gamewindow.h"
#include "keys/keys.h"
#include "save/preferences.h"
#include "ui/accessibilitypanel.h"
#include "ui/helppanel.h"
#include "ui/preferencespanel.h"

#include <QKeyEvent>

Panels::Panels(GameWindow &window, std::optional<GameMenu::Kind> menu)
    : QObject(&window)
    , m_window(window)
    , m_menuKind(menu)
{
    // of() finds the object by this name among the window's direct children; the two must stay the
    // same.
    setObjectName(QStringLiteral("panels"));
    window.installEventFilter(this);
}

Panels *Panels::of(const QWidget *window)
{
    return window->findChild<Panels *>(QStringLiteral("panels"), Qt::FindDirectChildrenOnly);
}

void Panels::openMenu()
{
    if (!m_menuKind)
        return;
    if (!m_menu) {
        m_menu = new GameMenu(&m_window, *m_menuKind);
        connect(m_menu, &GameMenu::historyChosen, this, &Panels::historyChosen);
        connect(m_menu, &GameMenu::autoForwardChosen, this, &Panels::autoForwardChosen);
        connect(m_menu, &GameMenu::preferencesChosen, this, &Panels::openPreferences);
        connect(m_menu, &GameMenu::helpChosen, this, &Panels::openHelp);
        connect(m_menu, &GameMenu::accessibilityChosen, this, &Panels::openAccessibility);
        connect(m_menu, &Overlay::closed, this, &Panels::closed);
    }
    bringUp(m_menu);
}

void Panels::openPreferences()
{
    if (!m_preferences) {
        m_preferences = new PreferencesPanel(&m_window);
        connect(m_preferences, &PreferencesPanel::accessibilityChosen, this, &Panels::openAccessibility);
        connect(m_preferences, &Overlay::closed, this, &Panels::closed);
    }
    bringUp(m_preferences);
}

void Panels::openHelp()
{
    if (!m_help) {
        m_help = new HelpPanel(&m_window);
        connect(m_help, &Overlay::closed, this, &Panels::closed);
    }
    bringUp(m_help);
}

void Panels::openAccessibility()
{
    if (!m_accessibility) {
        m_accessibility = new AccessibilityPanel(&m_window);
        connect(m_accessibility, &Overlay::closed, this, &Panels::closed);
    }
    bringUp(m_accessibility);
}

void Panels::bringUp(Overlay *panel)
{
    if (!panel->isOpen()) {
        panel->open();
        return;
    }
    // Open already, under others that opened over it (the help, then the accessibility section, then F1 again):
    // back to it, as it was left, the panels over it closed from the top down, each giving the keyboard back.
    const QObjectList &stack = m_window.children(); // in the order they are drawn, the last on top
    for (qsizetype i = stack.size() - 1; i >= 0 && stack.at(i) != panel; --i) {
        if (auto *over = qobject_cast<Overlay *>(stack.at(i)); over && over->isOpen())
            over->close();
    }
}

bool Panels::eventFilter(QObject *, QEvent *event)
{
    // Keys no control of the window took reach the window itself; a text box that has the keyboard takes its
    // letters (M) and never passes them on.
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const bool fresh = !key->isAutoRepeat();
    switch (keys::actionFor(key, keys::placeOf(&m_window))) {
    case keys::Action::Back:
        if (fresh && !m_window.isLeaving() && !m_window.putAway())
            openMenu();
        break;
    case keys::Action::Help:
        if (fresh && !m_window.isLeaving())
            openHelp();
        break;
    case keys::Action::Accessibility:
        if (fresh && !m_window.isLeaving())
            openAccessibility();
        break;
    case keys::Action::Larger:
    case keys::Action::Smaller:
    case keys::Action::ActualSize: {
        aids::Size &size = aids::size();
        const keys::Action action = keys::actionFor(key, keys::placeOf(&m_window));
        size.choose(action == keys::Action::ActualSize   ? 100
                        : action == keys::Action::Larger ? size.percent() + aids::Size::kStep
                                                         : size.percent() - aids::Size::kStep);
        // Said where the player is.
        m_window.announce(size.told());
        break;
    }
    case keys::Action::SelfVoicing:
        if (fresh) {
            preferences::write(preferences::kSelfVoicing, preferences::read(preferences::kSelfVoicing) ? 0 : 1);
            // Said where the player is (the accessibility section says it itself when it is open), by the game's
            // voice when it has one, and why it stays silent when it does not.
            if (!m_accessibility || !m_accessibility->isOpen())
                m_window.announce(AccessibilityPanel::selfVoicingTold());
        }
        break;
    case keys::Action::Mute:
        if (fresh)
            preferences::write(preferences::kMute, preferences::read(preferences::kMute) ? 0 : 1);
        break;
    default:
        return false;
    }
    key->accept();
    return true;
}
