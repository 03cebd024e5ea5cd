#pragma once

// Sends what Qt has asked of the window system for the windows (an opacity, a move) at once. Qt sends its
// requests when the next event from the window system arrives; an effect that runs on timers alone, as a fade
// does, would leave a compositing desktop showing the window as the last event found it (invisible after a
// fade-in, until the player moves the mouse). Nothing where the window system takes each request as it comes.
// The platform's: windowsystem_<platform>.cpp.
void sendToWindowSystem();
