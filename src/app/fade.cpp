/*
 * Runs a fade as a blocking loop over the window, stepping its opacity and, if asked, a volume
 * together.
 */
#include "app/fade.h"

#include "audio/music.h"

namespace {

void stepVolume(const VolumeStep &step)
{
    if (step.volume && step.delta != 0)
        step.volume->setVolume(step.volume->volume() + step.delta);
}

void pause(FadeTarget &window, const VolumeStep &volume)
{
    if (volume.beforePause)
        stepVolume(volume);
    window.wait(kFadePause);
    if (!volume.beforePause)
        stepVolume(volume);
}

} // namespace

void fadeIn(FadeTarget &window, VolumeStep volume)
{
    window.setAlpha(0);
    window.showWindow();
    for (int i = 0; i < kFadeSteps; ++i) {
        pause(window, volume);
        window.showWindow();
        // i runs from 0 to 17, so the last step sets 17 * 15 = 255, fully opaque; the first
        // repeats the 0 set above.
        window.setAlpha(i * kFadeStep);
        window.processEvents();
    }
}

void fadeOut(FadeTarget &window, VolumeStep volume)
{
    for (int i = 0; i < kFadeSteps; ++i) {
        pause(window, volume);
        window.setAlpha(255 - i * kFadeStep);
        window.processEvents();
    }
}
