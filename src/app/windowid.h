#pragma once

// The game's windows. Each one's layout (which keeps the window's name, "main", "newform", …) and how it
// is made are in one table, windows/windowtable.cpp.
enum class WindowId
{
    Title, // "main": the title and its menu
    NewGame, // "newform": typing the player's ID
    Loading, // "load": the staged loading screen
    Intro, // "speaknew": the guide 나오 welcomes the player
    City, // "newcity": the city story
    Spell, // "magic": casting the teleport spell
};
