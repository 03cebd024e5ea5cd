#pragma once

#include <initializer_list>
#include <vector>

// The story scripts as data: each step is a list of actions run in order when the player's click reaches
// its number. Texts may hold "{name}", which stands for the player's saved name, read at that moment. The
// texts are Korean, shown through their translations in the context "story".

namespace story {

enum class Op
{
    Speaker, // text: the speaker tag
    Set, // text: replaces the dialogue with one line
    Append, // text: adds a line after a line break (an empty one too)
    Show, // control
    Hide, // control
    SetText, // control, text: another label's text
    Effect, // text: the effect's file, as "\res\sound\money.wav"
    Wait, // seconds
    ShowWindow, //
    Loop, // passes, seconds: each pass waits, then runs the moves that follow up to EndLoop
    MoveLeft, // control, by: inside a loop
    GrowHeight, // control, by: inside a loop
    MoveTop, // control, by: inside a loop
    ShowInLoop, // control: inside a loop
    EndLoop, //
    FadeOut, // by: the volume step of each pass (0: none); ends with opacity 0 and the window shown
    FadeIn, // by: the volume step of each pass (0: none)
    ChangeMusic, // text: the new piece, as "\res\music\sp.mid"
    Save, // key, text: the value
};

struct Action
{
    Op op;
    const char *control = nullptr;
    const char *text = nullptr;
    double seconds = 0;
    int by = 0;
    int passes = 0;
    const char *key = nullptr; // of the saved record
};

struct Step
{
    int number;
    std::vector<Action> actions;
};

using Script = std::vector<Step>;

// Shorthands that read like the script.
inline Action speaker(const char *tag)
{
    return { Op::Speaker, nullptr, tag };
}
inline Action set(const char *line)
{
    return { Op::Set, nullptr, line };
}
inline Action append(const char *line)
{
    return { Op::Append, nullptr, line };
}
inline Action show(const char *control)
{
    return { Op::Show, control };
}
inline Action hide(const char *control)
{
    return { Op::Hide, control };
}
inline Action setText(const char *control, const char *text)
{
    return { Op::SetText, control, text };
}
inline Action effect(const char *file)
{
    return { Op::Effect, nullptr, file };
}
inline Action wait(double seconds)
{
    return { Op::Wait, nullptr, nullptr, seconds };
}
inline Action showWindow()
{
    return { Op::ShowWindow };
}
inline Action loop(int passes, double seconds)
{
    return { Op::Loop, nullptr, nullptr, seconds, 0, passes };
}
inline Action moveLeft(const char *control, int by)
{
    return { Op::MoveLeft, control, nullptr, 0, by };
}
inline Action growHeight(const char *control, int by)
{
    return { Op::GrowHeight, control, nullptr, 0, by };
}
inline Action moveTop(const char *control, int by)
{
    return { Op::MoveTop, control, nullptr, 0, by };
}
inline Action showInLoop(const char *control)
{
    return { Op::ShowInLoop, control };
}
inline Action endLoop()
{
    return { Op::EndLoop };
}
inline Action fadeOut(int volumeStep = 0)
{
    return { Op::FadeOut, nullptr, nullptr, 0, volumeStep };
}
inline Action fadeIn(int volumeStep = 0)
{
    return { Op::FadeIn, nullptr, nullptr, 0, volumeStep };
}
inline Action changeMusic(const char *file)
{
    return { Op::ChangeMusic, nullptr, file };
}
inline Action save(const char *key, const char *value)
{
    return { .op = Op::Save, .text = value, .key = key };
}

const Script &introScript();
const Script &cityScript();

} // namespace story
