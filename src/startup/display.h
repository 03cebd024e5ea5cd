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

// The line that says no display can be reached and how to start the game, or nothing when one answers.
QByteArray noDisplayMessage(const QProcessEnvironment &environment);

// Why no display can be reached, in the environment's own words ("DISPLAY=:5 cannot be reached"), or nothing
// when the display it names answers or when QT_QPA_PLATFORM names a platform that needs none. What names a
// display and how it is asked are the platform's: display_<platform>.cpp.
QString whyNoDisplay(const QProcessEnvironment &environment);
