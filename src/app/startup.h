#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// What the program sets up before the game starts: the window system and the fonts.

// The face the layouts ask for, "굴림", or a Korean face in its place where the system lacks it.
void installFonts();

// The window system the game asks Qt for, or nothing to leave the choice to Qt. On a Wayland desktop that
// also runs an X server (Xwayland) the game takes the X server: only there can it centre its windows,
// open one beside another and fade them, as every window does. A platform the player names in
// QT_QPA_PLATFORM always wins.
QByteArray preferredPlatform(const QProcessEnvironment &environment);
