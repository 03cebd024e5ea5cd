#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

// The window system the game asks Qt for, or nothing to leave the choice to Qt. On a Wayland desktop that
// also runs an X server (Xwayland) the game takes the X server: only there can it centre its windows,
// open one beside another and fade them, as every window does. A platform the player names in
// QT_QPA_PLATFORM always wins. Where there is one window system, Qt's choice stands. The platform's:
// platform_<platform>.cpp.
QByteArray preferredPlatform(const QProcessEnvironment &environment);

// Whether the window system Qt runs on shows a window's opacity. Qt's windows on X11 (xcb), Windows and macOS
// take it; those on Wayland and Qt's offscreen platform do not, and warn at every request. Qt tells no
// application which platform can, so the game knows them by name.
bool platformShowsOpacity();
