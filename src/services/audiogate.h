#pragma once

#include <QObject>

#include <functional>

// Sound is set up once the first window is on screen. Connecting to the sound server and opening the first
// piece take longer than drawing a window; held back until then, they no longer keep the player waiting
// for the game to appear. Nothing is lost meanwhile: what was asked for runs, in order, at release.
namespace audiogate {

// From now until release(), sound work waits. A release comes by itself after a second at the latest.
void hold();
// Runs what waited, in the order it was asked for.
void release();
bool isHeld();
// Runs the work now, or at release if the context still exists then.
void whenOpen(QObject *context, std::function<void()> work);

} // namespace audiogate
