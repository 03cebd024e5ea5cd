#pragma once

namespace controls {
class Timer;
}

// The pause of timed sequences. It arms the window's pause timer and keeps handling events until the
// timer ticks, sleeping in between, so clicks and other timers run while a sequence waits. Pauses of one
// window share its timer: pauses that overlap all end at the deadline of the most recently started one.
class Pause
{
public:
    // msPerSecond: 1000 in every window but the loading window, whose pauses count 300 ms per second.
    Pause(controls::Timer *timer, int msPerSecond);

    void wait(double seconds);

    // The timer interval for a pause: seconds × msPerSecond, rounded to the nearest millisecond, halves to
    // even, within what a timer accepts.
    static int intervalFor(double seconds, int msPerSecond);

    // One program-wide pace for every pause: 1 is real time; tests lower it to run sequences quickly. The
    // order of events inside and between pauses does not change with it.
    static void setPace(double pace);
    static double pace();

    // Cuts these pauses to nothing while set: each only lets pending events run, and pauses still running
    // end with it, as they end at any later pause's deadline. Skipping through the story uses it, so moves
    // and fades go straight to their ends.
    void setCut(bool cut) { m_cut = cut; }

private:
    controls::Timer *m_timer;
    int m_msPerSecond;
    bool m_cut = false;
};
