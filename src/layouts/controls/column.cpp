/*
 * Keeps the rectangles taken at construction as a fixed base and works out the whole column from
 * them again on each label resize, so repeated fits never add growth to growth.
 */
#include "layouts/controls/column.h"

#include "layouts/controls/label.h"

#include <QEvent>
#include <algorithm>

namespace controls {
namespace {

Placed &placedOf(QWidget *widget)
{
    // Throws std::bad_cast when the widget is not also a Placed.
    return dynamic_cast<Placed &>(*widget);
}

} // namespace

Column::Column(QWidget *container, QList<Label *> labels, QList<QWidget *> covering, Grow grow)
    : QObject(container)
    , m_container { &placedOf(container), placedOf(container).askedTwips() }
    , m_grow(grow)
{
    for (Label *label : labels) {
        m_labels.append({ label, label->askedTwips() });
        label->installEventFilter(this);
    }
    for (QWidget *widget : covering)
        m_covering.append({ &placedOf(widget), placedOf(widget).askedTwips() });
    // The labels may have grown already, with the text the layout gives them.
    fit();
}

bool Column::eventFilter(QObject *, QEvent *event)
{
    // fit() resizes the labels itself; the flag keeps those events from starting it again.
    if (event->type() == QEvent::Resize && !m_fitting)
        fit();
    return false;
}

void Column::fit()
{
    m_fitting = true;
    double more = 0;
    for (const Part &label : std::as_const(m_labels)) {
        label.placed->setTwips(label.place.translated(0, more));
        // With labels 300 high, a first one grown to 420 moves the rest down 120; one that shrank
        // adds 0.
        more += std::max(0.0, label.placed->twipsHeight() - label.place.height());
    }
    const QRectF now = m_container.placed->twips();
    const double height = m_container.place.height() + more;
    // Growing up, a bottom at 2000 and a height of 1120 give a top of 880.
    const double top = m_grow == Grow::Up ? now.bottom() - height : now.top();
    m_container.placed->setTwips(QRectF(now.left(), top, now.width(), height));
    for (const Part &part : std::as_const(m_covering))
        part.placed->setTwips(part.place.adjusted(0, 0, 0, more));
    m_fitting = false;
}

} // namespace controls
