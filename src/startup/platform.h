#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// The window system the game asks Qt for, or nothing to leave the choice to Qt. On a Wayland desktop that
// also runs an X server (Xwayland) the game takes the X server: only there can it centre its windows,
// open one beside another and fade them, as every window does. A platform the player names in
// QT_QPA_PLATFORM always wins.
QByteArray preferredPlatform(const QProcessEnvironment &environment);
