#pragma once

#include "layouts/layout.h"

#include <QPointF>

// What a panel drag remembers between its events.
struct DragState
{
    bool dragging = false;
    double startX = 0; // where the button went down, in twips inside the handle
    double startY = 0;
};

namespace controls {
class PictureBox;
}

// The tint of the first glass panel of a run, when none was chosen: red 1, green 255, blue 255.
inline constexpr layouts::Colour kDefaultGlassTint = 0xFFFF01;

// Paints a panel as tinted glass: the panel is hidden, the window repaints what lay beneath it, and that
// picture, combined with the tint by a bitwise AND, becomes the panel's drawing surface; then the panel is
// shown again. A tint of 0 is replaced by the default tint, in the caller's variable too.
void paintGlassPanel(controls::PictureBox &panel, layouts::Colour &tint);

// Dragging a panel by a handle inside it. Positions are the pointer's, in twips relative to the handle.
void dragPress(DragState &drag, QPointF at);
// Moves the panel by the pointer's movement; returns whether it moved (only while a drag is on).
bool dragMove(DragState &drag, controls::PictureBox &panel, QPointF at);
void dragRelease(DragState &drag);
