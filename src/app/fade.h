#pragma once

class VolumeControl;

// What a fade needs from its window: the window's own pause, showing it, setting its opacity and letting
// pending events run.
class FadeTarget
{
public:
    virtual ~FadeTarget() = default;
    virtual void wait(double seconds) = 0;
    virtual void showWindow() = 0;
    virtual void setAlpha(int alpha) = 0;
    virtual void processEvents() = 0;
};

// The volume change a fade makes at each of its steps, if any.
struct VolumeStep
{
    VolumeControl *volume = nullptr;
    int delta = 0; // added at every step: +5 rising, -5 falling, -15 falling steeply
    bool beforePause = false; // the loading window steps its volume before the pause of each step
};

// Every fade has 18 steps of 15 and ends exactly on 255 or 0.
inline constexpr int kFadeSteps = 18;
inline constexpr int kFadeStep = 15;
inline constexpr double kFadePause = 0.03;

// Opacity 0, show; then for 0, 15, …, 255: pause, show, set the opacity, let events run.
void fadeIn(FadeTarget &window, VolumeStep volume = {});

// For 255, 240, …, 0: pause, set the opacity, let events run.
void fadeOut(FadeTarget &window, VolumeStep volume = {});
