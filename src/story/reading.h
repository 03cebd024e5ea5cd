#pragma once

#include <QList>
#include <QString>

namespace story {

// One dialogue step as the player saw it: the speaker tag and the lines, one line to a line break.
struct Said
{
    QString speaker;
    QString lines;
};

// What reading the story keeps for the whole run, across the intro's hand-over to the city: the history of
// every step shown, and whether the story goes on by itself.
struct Reading
{
    QList<Said> history; // oldest first
    bool autoForward = false;
};

} // namespace story
