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

// Qt's window system starts inside QApplication's constructor, and without a display Qt aborts there with a
// page of messages. Between these two calls Qt's messages are held back: when the window system fails to
// start because no display can be reached, the player gets the one line of noDisplayMessage and the program
// ends with status 1; any other failure goes on as Qt has it. Once QApplication stands, the held messages
// go out as they came.
void holdWindowSystemMessages();
void releaseWindowSystemMessages();

// The line that says no display can be reached and how to start the game, or nothing when the display that
// DISPLAY or WAYLAND_DISPLAY names answers, or when QT_QPA_PLATFORM names a platform that needs neither.
QByteArray noDisplayMessage(const QProcessEnvironment &environment);

// The window size the player chose in the preferences, applied before the application starts: twice the
// size sets QT_SCALE_FACTOR=2, unless the player set QT_SCALE_FACTOR already, which always wins. Returns the
// factor it applied (1 when it changed nothing).
int applyWindowScale();
// What applyWindowScale() applied in this run.
int windowScaleApplied();
