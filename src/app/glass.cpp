#include "app/glass.h"

#include "aids/aids.h"
#include "layouts/controls/appearance.h"
#include "layouts/controls/picturebox.h"

#include <QCoreApplication>
#include <QPainter>
#include <cmath>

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
    // The copy starts one pixel right of and below the panel's corner, whether or not the panel has a
    // border: a framed panel shows the window exactly beneath its inside, a borderless one shows it moved
    // up and left by a pixel.
    // A pixel of the designed size: as many at the game's size now.
    const double scale = aids::scale();
    const int pixel = static_cast<int>(std::lround(scale));
    const int x = static_cast<int>(std::nearbyint(panel.left() * scale / layouts::kTwipsPerPixel));
    const int y = static_cast<int>(std::nearbyint(panel.top() * scale / layouts::kTwipsPerPixel));
    const QRect source(QPoint(x + pixel, y + pixel), inside->size());

    // Whatever of the block lies outside the window stays black.
    const qreal ratio = window->devicePixelRatioF();
    QImage surface(inside->size() * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::black);
    QPainter p(&surface);
    if (const QRect part = source & window->rect(); !part.isEmpty())
        p.drawPixmap(part.topLeft() - source.topLeft(), window->grab(part));
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.fillRect(QRect(QPoint(0, 0), inside->size()), controls::toQColor(tint));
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
