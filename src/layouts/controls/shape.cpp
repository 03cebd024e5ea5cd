/*
 * Paints the widget's whole rectangle in its palette's window colour; Placed gives it its place.
 */
#include "layouts/controls/shape.h"

#include <QPainter>

namespace controls {

Shape::Shape(QWidget *parent)
    : QWidget(parent)
    , Placed(this)
{ }

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
}

} // namespace controls
