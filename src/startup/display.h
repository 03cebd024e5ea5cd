#pragma once

#include <QByteArray>
#include <QProcessEnvironment>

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
