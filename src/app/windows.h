#pragma once

#include "app/windowid.h"

#include <QSize>
#include <QString>
#include <array>
#include <optional>

class Game;
class GameWindow;
namespace layouts {
struct Window;
}

// The game menu that Escape opens over a window: none, the title's, or the story's, which adds the history
// and auto-forward.
enum class MenuKind
{
    None,
    Title,
    Story
};

// Every window of the game: its id, its layout, how it is made, and the panels it offers. The one place that
// knows all six.
struct WindowKind
{
    WindowId id;
    const layouts::Window &(*layout)();
    GameWindow *(*make)(Game &game);
    MenuKind menu;
    bool help; // F1 opens the help
};

const std::array<WindowKind, 6> &windowKinds();
const WindowKind &windowKind(WindowId id);

// A new window of the game, with its panels attached.
GameWindow *makeWindow(Game &game, WindowId id);

// The window's name, from its layout ("main", "newcity", …).
QString windowName(WindowId id);
// The id of the window with that name, if there is one.
std::optional<WindowId> windowIdNamed(const QString &name);
// The client area of the largest window, in pixels at the game's own size.
QSize largestWindow();
