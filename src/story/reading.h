#pragma once

#include "i18n/words.h"

#include <QList>
#include <QString>

namespace story {

// One dialogue step as the player saw it: the speaker tag and the lines, as written, so that the history
// shows them in the language the game shows now.
struct Said
{
    i18n::Words speaker;
    i18n::Words lines;
    i18n::Words captions; // what the step's sounds were, when the player has captions
};

// What reading the story keeps for the whole run, across the intro's hand-over to the city: the history of
// every step shown, and whether the story goes on by itself.
struct Reading
{
    QList<Said> history; // oldest first
    bool autoForward = false;
};

} // namespace story
