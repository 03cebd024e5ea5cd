#pragma once

#include "app/windowid.h"

#include <QString>

#include <array>
#include <optional>

class Game;
class GameWindow;
namespace layouts {
struct Window;
}

// Every window of the game: its id, its layout and how it is made. The one place that knows all six.
struct WindowKind
{
    WindowId id;
    const layouts::Window &(*layout)();
    GameWindow *(*make)(Game &game);
};

const std::array<WindowKind, 6> &windowKinds();
const WindowKind &windowKind(WindowId id);

// The window's name, from its layout ("main", "newcity", …).
QString windowName(WindowId id);
// The id of the window with that name, if there is one.
std::optional<WindowId> windowIdNamed(const QString &name);
