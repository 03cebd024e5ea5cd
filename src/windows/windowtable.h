#pragma once

#include "app/windowid.h"
#include "keys/keys.h"
#include "ui/gamemenu.h"

#include <QString>
#include <optional>
#include <span>

class Game;
class GameWindow;
namespace layouts {
struct Window;
}

// Every window of the game: its id, its layout, how it is made, where it is for the keys, and the game menu
// that Escape opens over it, if any. The one place that knows them all, with the panels and readers attached
// to them.
struct WindowKind
{
    WindowId id;
    const layouts::Window &(*layout)();
    GameWindow *(*make)(Game &game);
    keys::Place place;
    std::optional<GameMenu::Kind> menu;
};

std::span<const WindowKind> windowKinds();
const WindowKind &windowKind(WindowId id);

// A new window of the game, with its panels attached: the window manager makes every window with it.
GameWindow *makeWindow(Game &game, WindowId id);

// The window's name, from its layout ("main", "newcity", …).
QString windowName(WindowId id);
// The id of the window with that name, if there is one.
std::optional<WindowId> windowIdNamed(const QString &name);
