#include "services/glass.h"

#include "layouts/controls.h"

#include <QCoreApplication>
#include <QPainter>

void paintGlassPanel(controls::PictureBox &panel, layouts::Colour &tint)
{
    if (tint == 0)
        tint = kDefaultGlassTint;

    panel.hide();
    // Let the window repaint what the panel covered.
    QCoreApplication::processEvents();

    // Always our own window's content: never whatever another program shows in the foreground.
    QWidget *window = panel.window();
    QWidget *inside = panel.client();
    const QRect area(inside->mapTo(window, QPoint(0, 0)), inside->size());
    QImage surface = window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);

    QPainter p(&surface);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.fillRect(surface.rect(), controls::toQColor(tint));
    p.end();

    panel.setSurface(surface);
    panel.show();
}

void dragPress(DragState &drag, QPointF at)
{
    drag.dragging = true;
    drag.startX = at.x();
    drag.startY = at.y();
}

bool dragMove(DragState &drag, controls::PictureBox &panel, QPointF at)
{
    if (!drag.dragging)
        return false;
    // The handle moves with the panel, so the pointer keeps its place on the handle.
    panel.moveTo(panel.left() + at.x() - drag.startX, panel.top() + at.y() - drag.startY);
    return true;
}

void dragRelease(DragState &drag)
{
    drag.dragging = false;
}
