/*
 * Turns a rectangle in twips into widget geometry, keeping the asked-for rectangle beside the
 * constrained one.
 */
#include "layouts/controls/placed.h"

#include "aids/aids.h"

#include <QWidget>
#include <algorithm>

namespace controls {

using layouts::toPixels;

Placed::Placed(QWidget *self)
    : m_self(self)
{
    aids::onChange(self, [this] { reapply(); });
}

void Placed::setTwips(const QRectF &twips)
{
    // Kept unconstrained, so reapply() starts from the request and not from an earlier adjustment.
    m_asked = twips;
    m_twips = constrain(twips);
    m_self->setGeometry(toPixels(m_twips.x()), toPixels(m_twips.y()), std::max(0, toPixels(m_twips.width())),
                        std::max(0, toPixels(m_twips.height())));
    placed();
}

void Placed::reapply()
{
    setTwips(m_asked);
}

} // namespace controls
